#include "ui/HoldToRepeat.h"

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace ui {

namespace {
const char* const kArm = "HoldArm";
}

void HoldToRepeat::Attach(engine::Button& button, engine::Object& owningPanel, std::function<void()> action,
                          std::function<bool()> keepGoing) {
  button_ = &button;
  panel_ = &owningPanel;
  action_ = std::move(action);
  keepGoing_ = std::move(keepGoing);
  button.onClick = [this] { action_(); };
  button.onPress = [this] {
    isArmed = false;
    CancelInvoke(kArm);
    Invoke(kArm, kArmDelay, [this] { isArmed = true; });
  };
  button.onRelease = [this] { Release(); };
}

void HoldToRepeat::Release() {
  isArmed = false;
  if (scene) CancelInvoke(kArm);
}

void HoldToRepeat::Update(float) {
  if (!isArmed) return;
  // A panel closed under the finger, or a hidden button, ends the hold for good.
  if (!panel_ || !panel_->ActiveInHierarchy() || !button_ || !button_->ActiveInHierarchy()) {
    Release();
    return;
  }
  if (keepGoing_ && !keepGoing_()) {
    Release();
    return;
  }
  action_();
}

void HoldToRepeat::OnDestroy() {
  isArmed = false;
  action_ = nullptr;
  keepGoing_ = nullptr;
}

HoldToRepeat* AddHoldToRepeat(engine::Scene& scene, engine::Button& button, engine::Object& owningPanel, std::function<void()> action,
                              std::function<bool()> keepGoing) {
  // Held by the scene root, not the button: a behaviour on a hidden object does not
  // run, and a hold must notice the panel closing under it rather than resume later.
  auto* hold = scene.AddBehaviour<HoldToRepeat>(&scene.World());
  hold->Attach(button, owningPanel, std::move(action), std::move(keepGoing));
  return hold;
}

}  // namespace ui
