#pragma once
#include "engine/Object.h"

namespace engine {

// A falling body for tossed objects (a coin, a token): takes impulses, obeys gravity,
// moves its own position.
class Body2D : public Object {
public:
  using Object::Object;
  Vec2 velocity;
  float mass = 1.0f;
  float gravityScale = 1.0f;
  float angularVelocity = 0.0f;  // degrees per second
  static constexpr float kGravity = -9.81f;
  bool simulated = true;

  void AddImpulse(Vec2 impulse) { velocity = velocity + impulse * (1.0f / mass); }
  void Step(float dt) override {
    if (!ActiveSelf()) return;
    if (simulated) {
      velocity.y += kGravity * gravityScale * dt;
      position = position + velocity * dt;
      rotation += angularVelocity * dt;
    }
    Object::Step(dt);
  }

protected:
  std::unique_ptr<Object> CloneSelf() const override { return std::unique_ptr<Object>(new Body2D(*this)); }
};

}  // namespace engine
