#include "events/ChallengeManager.h"

namespace events {
ChallengeManager* ChallengeManager::instance = nullptr;

// The decision itself comes with the races; until then a step decides nothing.
void ChallengeManager::ChallegeFinishCheck() {}
}
