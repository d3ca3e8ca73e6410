/*
 * Spawns, moves and retires particles. Step emits first, so new particles also move and age in
 * that same step, then drops those past their life. Turning playing off stops the steady emission
 * but lets existing particles finish.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ParticleSystem::NextUnit() {
  // The unsigned product wraps by design. The top 24 bits fit a float exactly, so the result stays
  // below 1.
  seed_ = seed_ * 1664525u + 1013904223u;
  return float(seed_ >> 8) / float(1u << 24);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && particles_.size() < maxParticles; ++i) {
    const float angle = (direction + (NextUnit() * 2.0f - 1.0f) * spread) * 3.14159265f / 180.0f;
    const float speed = startSpeed * (0.6f + 0.8f * NextUnit());
    Particle p;
    if (emitArea.x > 0.0f || emitArea.y > 0.0f)
      p.position = {(NextUnit() - 0.5f) * emitArea.x, (NextUnit() - 0.5f) * emitArea.y};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.life = lifetime * (0.7f + 0.6f * NextUnit());
    p.size = startSize * (0.7f + 0.6f * NextUnit());
    particles_.push_back(p);
  }
}

void ParticleSystem::Step(float dt) {
  if (!ActiveSelf()) return;
  if (playing && emissionRate > 0.0f) {
    // Carries the fraction over: 10 per second at 60 frames adds about 0.17 a frame, one particle
    // roughly every sixth.
    pending_ += emissionRate * dt;
    const int whole = int(pending_);
    pending_ -= float(whole);
    Emit(whole);
  }
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  Object::Step(dt);
}

}  // namespace engine
