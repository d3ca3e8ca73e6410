/*
 * A routine steps boosterNum through 0, 1 and 2 while Update picks the matching sprite, from the
 * power or idle set as OpponentManager's sprint flag says.
 */
#include "run/BoosterAnimManager.h"

#include "events/ChallengeManager.h"
#include "run/OpponentManager.h"

namespace run {

void BoosterAnimManager::Start() {
  StartRoutine([this] {
    boosterNum = (boosterNum + 1) % 3;
    return 0.1f;
  });
}

// An index outside a short or empty list gives none. The result refers to the caller's strings, so
// those must outlive it.
static const std::string& FrameOf(const std::vector<std::string>& frames, int i, const std::string& none) {
  return i >= 0 && i < int(frames.size()) ? frames[size_t(i)] : none;
}

void BoosterAnimManager::Update(float) {
  if (!Sr) return;
  const OpponentManager* om = OpponentManager::instance;
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  const bool jetpack = om && om->opponentNum == alwaysOnNum;
  if (!jetpack && (!races || races->isChallengeFinish || races->challengeOpponentDistance <= 0.0)) {
    Sr->sprite = None;
    return;
  }
  const bool power = om && om->isSprintForBooster;
  Sr->sprite = FrameOf(power ? BoosterPower : BoosterIdle, boosterNum, None);
}

}  // namespace run
