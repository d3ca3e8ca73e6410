#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Object;
class Scene;
}

namespace run {

// On a spawned particle object (a puff of dust, a drop of sweat): it removes itself
// 2 s after it starts, when its particles have long faded.
class ParticleManager : public engine::Behaviour {
public:
  static constexpr float kLifetime = 2.0f;

  void Start() override;

  // A shown copy of the template at a world position below `parent`, bursting `count`
  // particles at once, with its manager attached.
  static ParticleManager* Spawn(engine::Scene& scene, const engine::Object& particleTemplate, engine::Object& parent,
                                engine::Vec2 at, int count);
};

}  // namespace run
