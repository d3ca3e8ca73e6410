/*
 * Parses an input script into events sorted by time. ParseScript splits the text into lines and
 * numbers them, and ParseLine turns each into an event, nothing or a fault. Lines that type text
 * are recognised first, because their text may hold '#' and spaces that the word-by-word reading
 * of the other actions would lose. The first fault ends the parse and empties the event list, so a
 * script is delivered whole or not at all.
 */
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Input.h"

namespace app {

static std::string Fault(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// "T type BOX TEXT": TEXT is everything after the one space that follows BOX.
static bool TypedText(const std::string& raw, std::string& box, std::string& text) {
  std::istringstream in(raw);
  std::string timeText, verb;
  if (!(in >> timeText >> verb) || verb != "type") return false;
  if (!(in >> box)) return false;
  const auto at = in.tellg();
  // In "1 type Box Hi" the stream stops at 10, just after Box, and the text starts at 11. Further
  // spaces belong to the text. When Box ends the line, tellg gives -1 and the text is empty, which
  // is still a valid type line.
  text = at < 0 || size_t(at) >= raw.size() ? "" : raw.substr(size_t(at) + 1);
  return true;
}

// An empty result means two things: with `error` empty the line was blank or a comment, otherwise
// it was faulty. The caller has to look at `error` first.
static std::optional<ScriptEvent> ParseLine(const std::string& raw, int line, std::string& error) {
  std::string box, typed;
  const bool typeLine = TypedText(raw, box, typed);
  std::string text = typeLine ? raw : raw.substr(0, raw.find('#'));
  std::istringstream in(text);
  std::string timeText, verb;
  if (!(in >> timeText)) return std::nullopt;  // blank or comment
  ScriptEvent e;
  e.line = line;
  try {
    size_t used = 0;
    e.time = std::stod(timeText, &used);
    // stod stops quietly at the first character it cannot use: "1.5s" gives 1.5 with 3 of 4
    // characters used, so the lengths are compared. The throw lands in the handler below, giving
    // every bad time the same message.
    if (used != timeText.size() || !std::isfinite(e.time) || e.time < 0) throw std::invalid_argument(timeText);
  } catch (const std::exception&) {
    error = Fault(line, "\"" + timeText + "\" is not a time in seconds");
    return std::nullopt;
  }
  if (!(in >> verb)) {
    error = Fault(line, "a time needs an action after it");
    return std::nullopt;
  }
  std::vector<std::string> rest;
  if (typeLine) {
    e.kind = ScriptEvent::Kind::Type;
    e.name = box;
    e.arg = typed;
    return e;
  }
  // Reached only when no box name followed the verb, since TypedText accepts the line otherwise.
  if (verb == "type") {
    error = Fault(line, "\"type\" needs the name of an input box and the text");
    return std::nullopt;
  }
  for (std::string w; in >> w;) rest.push_back(w);
  // Sets `error` itself, so a caller only has to return when it gives false.
  auto need = [&](size_t min, size_t max) {
    if (rest.size() >= min && rest.size() <= max) return true;
    error = Fault(line, "wrong number of words for \"" + verb + "\"");
    return false;
  };
  using K = ScriptEvent::Kind;
  if (verb == "tap") {
    if (!need(0, 0)) return std::nullopt;
    e.kind = K::Tap;
  } else if (verb == "quit") {
    if (!need(0, 0)) return std::nullopt;
    e.kind = K::Quit;
  } else if (verb == "key") {
    if (!need(1, 2)) return std::nullopt;
    e.name = rest[0];
    if (!engine::Input::IsKeyName(e.name)) {
      error = Fault(line, "unknown key \"" + e.name + "\" (the keys are " + engine::Input::KeyNames() + ")");
      return std::nullopt;
    }
    e.kind = K::Key;
    // Without a third word the event stays a Key, pressed for one frame; "down" and "up" turn it
    // into half of a longer hold.
    if (rest.size() == 2) {
      if (rest[1] == "down") e.kind = K::KeyDown;
      else if (rest[1] == "up") e.kind = K::KeyUp;
      else { error = Fault(line, "a key is \"down\" or \"up\", not \"" + rest[1] + "\""); return std::nullopt; }
    }
  } else if (verb == "click" || verb == "press" || verb == "release") {
    if (!need(1, 2)) return std::nullopt;
    if (rest[0].find('.') == std::string::npos) {
      error = Fault(line, "\"" + rest[0] + "\" is not Manager.Method");
      return std::nullopt;
    }
    e.kind = verb == "click" ? K::Click : verb == "press" ? K::Press : K::Release;
    e.name = rest[0];
    // Left unset when the script names no argument, which the player hands to the button search as
    // a null pointer.
    if (rest.size() == 2) e.arg = rest[1];
  } else if (verb == "slide") {
    if (!need(2, 2)) return std::nullopt;
    char* end = nullptr;
    const double f = std::strtod(rest[1].c_str(), &end);
    // The range test is written as a negation so that "nan", which fails every comparison, is
    // refused too. The check on `end` refuses trailing characters, as in "0.5x".
    if (*end != '\0' || !(f >= 0.0 && f <= 1.0)) {
      error = Fault(line, "a slide goes to a fraction from 0 to 1, not \"" + rest[1] + "\"");
      return std::nullopt;
    }
    e.kind = K::Slide;
    e.name = rest[0];
    e.arg = rest[1];
  } else if (verb == "video") {
    if (!need(1, 1)) return std::nullopt;
    if (rest[0] != "finish" && rest[0] != "close") {
      error = Fault(line, "a video is \"finish\"ed or \"close\"d, not \"" + rest[0] + "\"");
      return std::nullopt;
    }
    e.kind = rest[0] == "finish" ? K::VideoFinish : K::VideoClose;
  } else if (verb == "screenshot") {
    if (!need(1, 1)) return std::nullopt;
    e.kind = K::Screenshot;
    e.name = rest[0];
  } else {
    error = Fault(line, "unknown action \"" + verb + "\"");
    return std::nullopt;
  }
  return e;
}

ScriptParse ParseScript(const std::string& text) {
  ScriptParse out;
  std::istringstream in(text);
  int line = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++line;
    // The stream treats '\r' as a space between words, but the text of a type line would keep it.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string error;
    auto e = ParseLine(raw, line, error);
    if (!error.empty()) {
      out.events.clear();
      out.error = error;
      return out;
    }
    if (e) out.events.push_back(*e);
  }
  // The player reads the list front to back and stops at the first event not yet due, so order
  // matters. The stable sort keeps lines with equal times as written, for example a key's "down"
  // before its "up".
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return out;
}

}  // namespace app
