/*
 * Spawn clones a template below its parent, fires the burst and attaches this behaviour, whose
 * Start schedules the removal so that spent copies do not pile up.
 */
#include "run/ParticleManager.h"

#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace run {

void ParticleManager::Start() {
  Invoke("DestroySelf", kLifetime, [this] { DestroySelf(); });
}

ParticleManager* ParticleManager::Spawn(engine::Scene& scene, const engine::Object& particleTemplate,
                                        engine::Object& parent, engine::Vec2 at, int count) {
  engine::Object* copy = parent.AddChild(particleTemplate.Clone());
  copy->SetActive(true);
  copy->position = at;
  // A template that is not a ParticleSystem is still shown, without a burst.
  if (auto* particles = dynamic_cast<engine::ParticleSystem*>(copy)) particles->Emit(count);
  return scene.AddBehaviour<ParticleManager>(copy);
}

}  // namespace run
