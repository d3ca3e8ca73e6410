#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

// Small cosmetic particles (dust, sweat, water splashes). Particles are plain data the
// video adapter draws; they never feed back into game rules, so their own cheap
// generator is enough.
class ParticleSystem : public Object {
public:
  struct Particle {
    Vec2 position;  // local to the system
    Vec2 velocity;
    float age = 0.0f;
    float life = 1.0f;
    float size = 1.0f;
  };

  using Object::Object;
  std::string sprite;
  Color color{1, 1, 1, 1};
  float startSpeed = 1.0f;
  float emissionRate = 10.0f;  // particles per second while playing
  float lifetime = 0.6f;
  float startSize = 0.15f;
  float gravity = -2.0f;       // world units per second squared
  float direction = 90.0f;     // degrees; 90 = up
  float spread = 40.0f;        // degrees either side
  size_t maxParticles = 200;
  Vec2 emitArea;               // particles start anywhere in this box around the origin
  bool playing = true;

  void Emit(int count);
  void Step(float dt) override;
  const std::vector<Particle>& Particles() const { return particles_; }

protected:
  std::unique_ptr<Object> CloneSelf() const override {
    return std::unique_ptr<Object>(new ParticleSystem(*this));
  }

private:
  float NextUnit();
  std::vector<Particle> particles_;
  float pending_ = 0.0f;
  uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace engine
