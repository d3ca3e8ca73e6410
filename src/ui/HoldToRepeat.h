#pragma once
#include <functional>

#include "engine/Behaviour.h"

namespace engine { class Button; class Object; class Scene; }

namespace ui {

// Press-and-hold on a panel button: the ordinary click runs the action once; a press
// also arms the button after kArmDelay by a delayed call that a release cancels, and
// while armed and the owning panel shows, the action runs once every frame. Every
// hold-to-repeat button of the game (upgrades, claims, combine, refine) uses this one.
class HoldToRepeat : public engine::Behaviour {
public:
  static constexpr float kArmDelay = 0.2f;

  // Wires press, release and click of the button. The action may refuse (and say so);
  // `keepGoing` is asked before each repeated run and stops the hold when it says no,
  // so a repeat never runs past the moment its action stopped making sense.
  void Attach(engine::Button& button, engine::Object& owningPanel, std::function<void()> action,
              std::function<bool()> keepGoing = {});

  bool isArmed = false;  // the flag the delayed call raises

  void Update(float dt) override;
  void OnDestroy() override;
  void Release();

private:
  engine::Button* button_ = nullptr;
  engine::Object* panel_ = nullptr;
  std::function<void()> action_;
  std::function<bool()> keepGoing_;
};

// Adds a HoldToRepeat behaviour to the scene for the button and attaches it. The button
// and panel live as long as the scene (panel rows are built once).
HoldToRepeat* AddHoldToRepeat(engine::Scene& scene, engine::Button& button, engine::Object& owningPanel, std::function<void()> action,
                              std::function<bool()> keepGoing = {});

}  // namespace ui
