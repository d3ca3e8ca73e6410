#pragma once

// What the races ask of the opponent runner and of the scrolling stage.
namespace events::race_stage {

// Speed and looks of opponent num for the race that starts.
void OpponentEnter(int num);
// The opponent's getting-ready clip.
void OpponentReady();
// Vehicle opponents turn their wheels while the race is undecided.
void OpponentWheelsTurn(int num);
// The opponent figure stops and shows the outcome.
void OpponentStop(int num, bool playerWon);
// The race backgrounds start from rest.
void ResetRunIntensity();

}  // namespace events::race_stage
