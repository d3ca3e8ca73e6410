#pragma once
#include <string>

namespace ui {

// The distance forms of the HUD, in metres. The km form is whole kilometres through the
// unit notation of the current language, followed by " km".
std::string KmForm(double metres);
// The runner's current distance in every mode: 999.9 m, 1.000 km … 9,999.999 km, then the km form.
std::string CurrentDistanceForm(double metres);
// Goals: whole metres below 1 km, then the km form.
std::string GoalDistanceForm(double metres);
// The gold-mode goal keeps one decimal of a kilometre below 10 km (1.5 km).
std::string GoldModeGoalForm(double metres);
// The plain challenge goal keeps one decimal of a metre below 1 km.
std::string ChallengeGoalForm(double metres);
// The gap to the opponent, whole metres below 1 km, then as the current distance.
std::string GapDistanceForm(float metres);

}  // namespace ui
