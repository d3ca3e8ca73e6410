#include "events/ChallengeOpponent.h"

namespace events::race_stage {

// Wired to the opponent runner once it lands.
void OpponentEnter(int) {}
void OpponentReady() {}
void OpponentWheelsTurn(int) {}
void OpponentStop(int, bool) {}
void ResetRunIntensity() {}

}  // namespace events::race_stage
