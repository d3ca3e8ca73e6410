/*
 * Turns distances and amounts into display text, changing from metres to kilometres at 1000, and
 * falls back to plain whole numbers or empty text while the UI or language manager is absent.
 */
#include "progress/ProgressText.h"

#include "ui/LanguageManager.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"

namespace progress::text {

std::string T(size_t n) {
  return ui::LanguageManager::languageManager ? ui::LanguageManager::languageManager->T(n) : "";
}

std::string Number(double amount) {
  return ui::UIManager::instance ? ui::UIManager::instance->ChangeNumber(amount) : ui::FormatWhole(amount);
}

static std::string Kilometres(double metres) {
  const double km = metres / 1000.0;
  // 12345 metres reads as 12.345 km; from 10000 km on, Number shortens the figure.
  if (km < 10000.0) return ui::FormatGrouped(km, 3) + " km";
  return Number(km) + " km";
}

std::string Speed(double metres) {
  if (metres < 1000.0) return ui::FormatGrouped(metres, 2) + " m";
  return Kilometres(metres);
}

std::string RunDistance(double metres) {
  if (metres < 1000.0) return ui::FormatWhole(metres) + " m";
  return Kilometres(metres);
}

std::string Goal(double metres) {
  if (metres < 1000.0) return ui::FormatWhole(metres) + " m";
  return Number(metres / 1000.0) + " km";
}

}  // namespace progress::text
