/*
 * Formats distances in metres as HUD text. Each form picks its own precision for short distances,
 * and the longer ones end in KmForm, directly or through FineKm.
 */
#include "ui/HudDistance.h"

#include "record/DataCtrl.h"
#include "ui/NumberFormat.h"
#include "ui/UnitNumber.h"

namespace ui {

// Falls back to language 1 while no record is loaded.
static int Language() { return record::DataCtrl::dataCtrl ? record::DataCtrl::dataCtrl->Language() : 1; }

std::string KmForm(double metres) { return ChangeNumber(FormatWhole(metres / 1000.0), Language()) + " km"; }

// Three decimals of a kilometre up to 10,000 km, where the unit notation takes over.
static std::string FineKm(double metres) {
  // 1,234,567 m becomes 1,234.567 km; from 10,000 km on the decimals are dropped.
  const double km = metres / 1000.0;
  if (km < 10000.0) return FormatGrouped(km, 3) + " km";
  return KmForm(metres);
}

std::string CurrentDistanceForm(double metres) {
  if (metres < 1000.0) return FormatFixed(metres, 1) + " m";
  return FineKm(metres);
}

std::string GoalDistanceForm(double metres) {
  if (metres < 1000.0) return FormatWhole(metres) + " m";
  return KmForm(metres);
}

std::string GoldModeGoalForm(double metres) {
  if (metres < 1000.0) return FormatWhole(metres) + " m";
  const double km = metres / 1000.0;
  // Without this step a goal of 1500 m would go through the whole-kilometre form and lose its
  // half.
  if (km < 10.0) return FormatGrouped(km, 1) + " km";
  return KmForm(metres);
}

std::string ChallengeGoalForm(double metres) {
  if (metres < 1000.0) return FormatFixed(metres, 1) + " m";
  return KmForm(metres);
}

std::string GapDistanceForm(float metres) {
  const double m = metres;
  if (m < 1000.0) return FormatWhole(m) + " m";
  return FineKm(m);
}

}  // namespace ui
