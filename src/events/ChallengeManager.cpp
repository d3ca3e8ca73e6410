#include "events/ChallengeManager.h"

namespace events {
ChallengeManager* ChallengeManager::instance = nullptr;
}
