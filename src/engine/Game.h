#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

class Button;
class InputBox;
class Slider;

// The frame loop. Each frame, in this order:
//   1. input events are delivered (taps and buttons, typed text; keys are readable all frame);
//   2. every behaviour's Update runs in the scene's start order (kept-alive ones first),
//      then the objects' own motion (particles, bodies);
//   3. animators advance by the frame time and fire the clip events they pass;
//   4. due delayed calls and timed routines run, in game time;
//   5. the frame-end hook draws and commits the store; destroyed things are swept and a
//      requested scene load happens.
// The frame time is clamped to kMaxDeltaTime so a stalled window never jumps the game.
class Game {
public:
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
  using Builder = std::function<void(Scene&)>;

  Game();
  ~Game();

  void RegisterScene(const std::string& name, int buildIndex, Builder builder);
  // Immediate when no scene is loaded yet, otherwise at the end of the current frame.
  void LoadScene(const std::string& name);
  Scene* ActiveScene() { return active_.get(); }
  // Holds behaviours kept alive across loads (moved there when the next scene loads).
  Scene& Persistent() { return *persistent_; }

  void Frame(float realDeltaTime);

  Input input;
  Scheduler scheduler;
  float timeScale = 1.0f;
  float deltaTime = 0.0f;       // scaled, clamped frame time of the current frame
  double time = 0.0;            // game time
  long frameCount = 0;
  std::function<void(Game&)> onFrameEnd;
  // The services the game was started with, for the game layers to reach (the engine
  // never looks inside).
  std::any context;

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // The button a pointer at this canvas position would reach, or nullptr.
  Button* ButtonAt(Vec2 screen);
  InputBox* focusedInput = nullptr;
  // The language code of the shown texts ("ja", "ko", "zh" …), for drawing: the same
  // Han character takes a Japanese, Korean or Chinese shape by it. Empty = not told.
  std::string textLanguage;

private:
  void DeliverInput();
  void DeliverPointer(const PointerEvent& e);
  void DeliverTyping();
  void SlideTo(Vec2 screen);
  void RunUpdates(Scene& scene);
  void StartPending(Scene& scene);
  void LoadNow(const std::string& name);

  struct Entry {
    int buildIndex;
    Builder builder;
  };
  std::map<std::string, Entry> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::string pendingLoad_;
  Button* pressedButton_ = nullptr;
  Slider* draggedSlider_ = nullptr;
  bool quitRequested_ = false;
};

}  // namespace engine
