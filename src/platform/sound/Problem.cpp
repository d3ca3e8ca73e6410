/*
 * Keeps a recipe's first fault and formats the paths and numbers quoted in it.
 */
#include "platform/sound/Problem.h"

#include <sstream>

namespace platform {
namespace sound {

void Problem::Note(const std::string& where, const std::string& what) {
  if (text_.empty()) text_ = where.empty() ? what : where + ": " + what;
}

std::string Join(const std::string& where, const std::string& key) {
  return where.empty() ? key : where + "." + key;
}

std::string Show(double v) {
  std::ostringstream s;
  // The stream's default six digits show 0.1f as 0.1.
  s << v;
  return s.str();
}

}  // namespace sound
}  // namespace platform
