#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of an input script: "T tap", "T key NAME [down|up]", "T click|press|release
// Manager.Method [ARG]", "T slide Manager.Slider FRACTION", "T type BOX TEXT",
// "T screenshot FILE.png", "T video finish|close" (the rewarded video showing is watched
// to the end or closed early), "T quit". '#' starts a comment, except in the TEXT of a
// type line, which is the rest of the line as it stands.
struct ScriptEvent {
  enum class Kind { Tap, Key, KeyDown, KeyUp, Click, Press, Release, Slide, Type, Screenshot, Quit, VideoFinish, VideoClose };
  double time = 0.0;
  Kind kind = Kind::Tap;
  std::string name;  // key name, binding, input box or file
  std::optional<std::string> arg;  // button argument, slide fraction, typed text
  int line = 0;
};

struct ScriptParse {
  std::vector<ScriptEvent> events;  // sorted by time, ties in file order
  std::string error;                // "line N: ..." for the first bad line
};

ScriptParse ParseScript(const std::string& text);

}  // namespace app
