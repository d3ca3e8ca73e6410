// Input scripts (--script): a script either parses whole or is refused naming a line, and
// what parses is in time order with every event fit to play.
#include <algorithm>
#include <cmath>
#include <string>

#include "FuzzCheck.h"
#include "app/Script.h"
#include "engine/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const app::ScriptParse parsed = app::ParseScript(std::string(fuzz::Text(data, size)));
  if (!parsed.error.empty()) {
    fuzz::Require(parsed.events.empty(), "a refused script kept events");
    fuzz::Require(parsed.error.rfind("line ", 0) == 0, "a refusal names no line");
    return 0;
  }
  fuzz::Require(std::is_sorted(parsed.events.begin(), parsed.events.end(),
                               [](const auto& a, const auto& b) { return a.time < b.time; }),
                "events out of time order");
  for (const app::ScriptEvent& e : parsed.events) {
    fuzz::Require(std::isfinite(e.time) && e.time >= 0, "an event at no real time");
    fuzz::Require(e.line > 0, "an event without its line");
    if (e.kind == app::ScriptEvent::Kind::Key || e.kind == app::ScriptEvent::Kind::KeyDown ||
        e.kind == app::ScriptEvent::Kind::KeyUp) {
      fuzz::Require(engine::Input::IsKeyName(e.name), "a key the game has no name for");
    }
  }
  return 0;
}
