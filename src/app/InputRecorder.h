#pragma once
#include <cstdint>
#include <fstream>
#include <set>
#include <string>

namespace engine { class Button; class Game; class InputBox; }

namespace app {

// Writes what the player does, as the input script format, while a session runs: taps
// on the stage, keys, presses, releases and clicks of buttons by their binding, slider
// gestures and typed text, each
// at the game time of the frame that delivers it. With the seed and frame time in the
// header, `stride --headless --seed N --script FILE` plays the same session again. Every
// line is flushed as it is written, so a crash still leaves the recording whole.
class InputRecorder {
public:
  struct Header {
    uint64_t seed = 0;
    std::string scene;
    std::string dt;  // the --dt text the session ran with, empty for the headless default
  };
  // False when the file cannot be written.
  bool Open(const std::string& path, const Header& header);
  // Before the frame: what the frame is about to deliver.
  void Observe(engine::Game& game);
  // A line of what happened that is no input (a video watched to the end, a comment).
  void Write(double time, const std::string& what) { if (out_.is_open()) Line(time, what); }
  void Comment(const std::string& text);
  // The last line of a recording: the session's end.
  void Close(double time);
  bool IsOpen() const { return out_.is_open(); }

private:
  void Line(double time, const std::string& what);
  std::string Target(engine::Button& button) const;
  static engine::InputBox* FocusAfterTouches(engine::Game& game);
  std::string SliderFraction(engine::Game& game, engine::Button& slider, float x) const;

  std::ofstream out_;
  engine::Button* down_ = nullptr;  // the button under the finger since its press
  bool downWasStage_ = false;
  std::set<std::string> held_;
};

}  // namespace app
