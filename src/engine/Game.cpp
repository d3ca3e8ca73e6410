/*
 * Owns the running scene, a second scene for what outlives loads, and the order of work in a
 * frame. Frame delivers input, runs updates, steps and animates objects, runs scheduled calls,
 * then sweeps destroyed objects and finally performs a requested load. The pressed button, dragged
 * slider and focused box are plain pointers to objects the scenes own, so they are cleared before
 * those objects are freed.
 */
#include "engine/Game.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/HitTest.h"
#include "engine/InputBox.h"
#include "engine/Slider.h"

namespace engine {

Game::Game() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, this)) {}

Game::~Game() {
  // The scene goes first, while the kept-alive behaviours it may refer to still exist.
  if (active_) active_->Unload();
  persistent_->Unload();
}

void Game::RegisterScene(const std::string& name, int buildIndex, Builder builder) {
  scenes_[name] = Entry{buildIndex, std::move(builder)};
}

// With a scene running, the load waits for the end of the frame, so the caller is not destroyed
// while its code runs. A second request in the same frame replaces the first.
void Game::LoadScene(const std::string& name) {
  if (!active_) LoadNow(name);
  else pendingLoad_ = name;
}

static void MoveObjectTo(Object* object, Object& newRoot) {
  Object* parent = object->Parent();
  if (!parent || object == &newRoot) return;
  newRoot.AddChild(parent->DetachChild(object));
}

void Game::LoadNow(const std::string& name) {
  auto it = scenes_.find(name);
  // An unknown name leaves the current scene running.
  if (it == scenes_.end()) return;
  pressedButton_ = nullptr;
  draggedSlider_ = nullptr;
  focusedInput = nullptr;
  if (active_) {
    // Kept-alive behaviours move with their objects; the rest of the scene goes.
    std::vector<Behaviour*> keep;
    // Collected first, because Detach takes entries out of the list walked here.
    for (auto& b : active_->Behaviours())
      if (b->keepAlive_ && !b->destroyed_) keep.push_back(b.get());
    for (Behaviour* b : keep) {
      Object* root = b->gameObject ? b->gameObject->Root() : nullptr;
      // Screen objects go to the canvas and others to the world, so each stays in its own
      // coordinate space.
      Object& target = (root && root->GetSpace() == Space::Screen) ? persistent_->Canvas() : persistent_->World();
      if (b->gameObject && b->gameObject != root) MoveObjectTo(b->gameObject, target);
      auto owned = active_->Detach(b);
      persistent_->Attach(std::move(owned), b->gameObject);
    }
    active_->Unload();
    active_.reset();
  }
  active_ = std::make_unique<Scene>(name, it->second.buildIndex, this);
  it->second.builder(*active_);
  // Every behaviour stores itself (Awake) before any start step runs.
  std::vector<Behaviour*> fresh;
  // A copy of the list, since an Awake may add behaviours; StartPending wakes those.
  for (auto& b : active_->Behaviours()) fresh.push_back(b.get());
  for (Behaviour* b : fresh) {
    b->awoken_ = true;
    b->Awake();
  }
  StartPending(*active_);
  active_->Sweep();
}

void Game::StartPending(Scene& scene) {
  // The index and the fresh size allow a Start to add behaviours: the list may grow and move, and
  // the new ones are reached in this same pass.
  for (size_t i = 0; i < scene.Behaviours().size(); ++i) {
    Behaviour* b = scene.Behaviours()[i].get();
    if (b->started_ || b->destroyed_) continue;
    if (!b->awoken_) {
      b->awoken_ = true;
      b->Awake();
    }
    b->started_ = true;
    b->Start();
  }
}

Button* Game::ButtonAt(Vec2 screen) {
  if (!active_) return nullptr;
  Object* hit = HitTest(*active_, screen);
  // The hit may be a label or icon inside a button, so the search climbs to the nearest button
  // above it.
  for (Object* o = hit; o; o = o->Parent())
    if (auto* b = dynamic_cast<Button*>(o)) return b;
  return nullptr;
}

// Needs a dragged slider and an active scene; callers check the slider first.
void Game::SlideTo(Vec2 screen) {
  const ScreenRect r = ScreenBounds(*draggedSlider_, active_->camera);
  draggedSlider_->SetFromScreen(screen.x, r.x0, r.x1);
}

void Game::DeliverPointer(const PointerEvent& e) {
  if (e.kind == PointerEvent::Kind::Move) {
    if (draggedSlider_) SlideTo(e.position);
    return;
  }
  if (e.kind == PointerEvent::Kind::Down) {
    Button* b = ButtonAt(e.position);
    if (active_) {
      // A touch focuses the field under it, or takes the focus away.
      if (focusedInput) {
        focusedInput->focused = false;
        focusedInput->composition.clear();
      }
      focusedInput = nullptr;
      for (Object* o = HitTest(*active_, e.position); o && !focusedInput; o = o->Parent())
        focusedInput = dynamic_cast<InputBox*>(o);
      if (focusedInput) focusedInput->focused = true;
    }
    // The focus has already been settled here, so touching a disabled button or empty space still
    // takes it from a box.
    if (!b || !b->interactable) return;
    pressedButton_ = b;
    b->pressed = true;
    // A slider is a button too; it jumps to the touched spot before onPress runs, so the handler
    // sees the new value.
    draggedSlider_ = dynamic_cast<Slider*>(b);
    if (draggedSlider_) SlideTo(e.position);
    if (b->onPress) b->onPress();
    return;
  }
  if (draggedSlider_) SlideTo(e.position);
  draggedSlider_ = nullptr;
  Button* down = pressedButton_;
  // Cleared before the callbacks, so during onRelease and onClick no button counts as held.
  pressedButton_ = nullptr;
  if (!down) return;
  down->pressed = false;
  if (down->onRelease) down->onRelease();
  // The press handler may have hidden or removed things; click only if still under the finger.
  if (ButtonAt(e.position) == down && down->interactable && down->onClick) down->onClick();
}

void Game::DeliverTyping() {
  // Taken even without a focus, so old keystrokes do not land in a box focused later.
  const std::string typed = input.TakeTyped();
  // A box that was hidden (its panel closed) keeps no focus.
  if (focusedInput && !focusedInput->ActiveInHierarchy()) {
    focusedInput->focused = false;
    focusedInput->composition.clear();
    focusedInput = nullptr;
  }
  if (!focusedInput) {
    input.textInputArea.reset();
    return;
  }
  if (!typed.empty()) focusedInput->Type(typed);
  // While an input method composes, Backspace edits its text, not the box's.
  if (input.GetKeyDown("Backspace") && input.Composing().empty()) focusedInput->Backspace();
  focusedInput->composition = input.Composing();
  const ScreenRect r = ScreenBounds(*focusedInput, active_->camera);
  input.textInputArea = Input::Area{r.x0, r.y0, r.x1, r.y1};
}

void Game::DeliverInput() {
  for (const PointerEvent& e : input.TakePointerEvents()) DeliverPointer(e);
  DeliverTyping();
}

// True when the object is about to be swept with a destroyed ancestor.
static bool IsGoing(const Object* o) {
  for (; o; o = o->Parent())
    if (o->IsDestroyed()) return true;
  return false;
}

static void AdvanceAnimators(Object& o, float dt) {
  // A hidden object stops the walk for its whole branch. Children are indexed anew each time
  // because event handlers may add some.
  if (!o.ActiveSelf()) return;
  if (auto* a = dynamic_cast<Animator*>(&o)) a->Advance(dt);
  for (size_t i = 0; i < o.Children().size(); ++i) AdvanceAnimators(*o.Children()[i], dt);
}

void Game::RunUpdates(Scene& scene) {
  StartPending(scene);
  for (size_t i = 0; i < scene.Behaviours().size(); ++i) {
    Behaviour* b = scene.Behaviours()[i].get();
    // A behaviour added by another's Update is not started yet and is skipped; the next frame
    // starts it before its first Update.
    if (b->destroyed_ || !b->enabled || !b->started_) continue;
    if (b->gameObject && !b->gameObject->ActiveInHierarchy()) continue;
    b->Update(deltaTime);
  }
}

void Game::Frame(float realDeltaTime) {
  if (!active_) return;
  // The clamp comes before the scale, so a long stall counts as kMaxDeltaTime at most. With
  // timeScale 0 updates still run, with a delta of 0.
  deltaTime = std::clamp(realDeltaTime, 0.0f, kMaxDeltaTime) * timeScale;
  time += deltaTime;
  ++frameCount;

  DeliverInput();                                                  // 1
  RunUpdates(*persistent_);                                        // 2
  RunUpdates(*active_);
  active_->World().Step(deltaTime);
  active_->Canvas().Step(deltaTime);
  AdvanceAnimators(active_->World(), deltaTime);                   // 3
  AdvanceAnimators(active_->Canvas(), deltaTime);
  scheduler.RunDue(time);                                          // 4
  if (onFrameEnd) onFrameEnd(*this);                               // 5
  input.EndFrame();
  // These checks must precede the sweeps, which free the objects; afterwards the pointers could no
  // longer be examined.
  if (IsGoing(pressedButton_)) pressedButton_ = nullptr;
  if (IsGoing(draggedSlider_)) draggedSlider_ = nullptr;
  if (IsGoing(focusedInput)) focusedInput = nullptr;
  persistent_->Sweep();
  active_->Sweep();
  // The exchange empties the request before loading, so a LoadScene call made while the new scene
  // wakes is kept for the next frame.
  if (!pendingLoad_.empty()) LoadNow(std::exchange(pendingLoad_, {}));
}

}  // namespace engine
