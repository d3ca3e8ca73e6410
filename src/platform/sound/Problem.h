#pragma once
#include <string>

namespace platform {
namespace sound {

// The first fault met while reading one recipe; reading goes on but adds nothing.
class Problem {
public:
  bool Any() const { return !text_.empty(); }
  void Note(const std::string& where, const std::string& what);
  const std::string& Text() const { return text_; }

private:
  std::string text_;
};

// The path of a field inside a recipe, as faults name it: "layers[0].env".
std::string Join(const std::string& where, const std::string& key);
// A number the way the faults write it.
std::string Show(double v);

}  // namespace sound
}  // namespace platform
