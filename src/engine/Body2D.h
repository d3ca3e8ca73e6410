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
  // An optional box in the parent's units that the body bounces inside (a floor and two
  // walls); bounce keeps that share of the speed into a side, friction takes that share
  // of the sliding speed at each floor contact.
  bool bounded = false;
  float floorY = 0.0f, minX = 0.0f, maxX = 0.0f;
  float bounce = 0.3f, friction = 0.4f;

  void AddImpulse(Vec2 impulse) { velocity = velocity + impulse * (1.0f / mass); }
  void Step(float dt) override {
    if (!ActiveSelf()) return;
    if (simulated) {
      velocity.y += kGravity * gravityScale * dt;
      position = position + velocity * dt;
      rotation += angularVelocity * dt;
      if (bounded) KeepInside();
    }
    Object::Step(dt);
  }

  bool Resting() const { return bounded && position.y <= floorY && velocity.y == 0.0f && velocity.x == 0.0f; }

protected:
  std::unique_ptr<Object> CloneSelf() const override { return std::unique_ptr<Object>(new Body2D(*this)); }

private:
  void KeepInside() {
    // Slower than this after a contact counts as still, so a resting body stops jittering.
    constexpr float kStill = 0.05f;
    if (position.x < minX || position.x > maxX) {
      position.x = position.x < minX ? minX : maxX;
      velocity.x = -velocity.x * bounce;
    }
    if (position.y >= floorY) return;
    position.y = floorY;
    velocity.y = -velocity.y * bounce;
    velocity.x *= 1.0f - friction;
    angularVelocity *= 1.0f - friction;
    if (velocity.y < kStill * 20) velocity.y = 0.0f;
    if (velocity.x < kStill && velocity.x > -kStill) velocity.x = 0.0f;
    if (velocity.y == 0.0f && velocity.x == 0.0f) angularVelocity = 0.0f;
  }
};

}  // namespace engine
