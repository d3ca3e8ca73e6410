/*
 * Plays the reveal of one result slot, driven by its animation. Start hooks three handlers to the
 * animation's events, and Reveal fires the trigger that sets it going. Two handlers play sounds;
 * the third clones an effect chosen by batch size, emits its particles and books its removal.
 */
#include "progress/GachaParticleManager.h"

#include "engine/ParticleSystem.h"
#include "progress/GachaManager.h"
#include "ui/AudioManager.h"

namespace progress {

void GachaParticleManager::Start() {
  if (!Slot) return;
  Slot->On("GachaRollEfxOn", [this] { GachaRollEfxOn(); });
  Slot->On("ParticleOn", [this] { ParticleOn(); });
  Slot->On("GachaResultEfxOn", [this] { GachaResultEfxOn(); });
}

void GachaParticleManager::Reveal() {
  if (Slot) Slot->SetTrigger(kRevealTrigger);
}

void GachaParticleManager::GachaRollEfxOn() {
  if (ui::AudioManager::instance) ui::AudioManager::instance->PlayGachaEfx("GachaRoll");
}

void GachaParticleManager::GachaResultEfxOn() {
  if (ui::AudioManager::instance) ui::AudioManager::instance->PlayGachaEfx("GachaResult");
}

void GachaParticleManager::ParticleOn() {
  const GachaManager* gacha = GachaManager::instance;
  if (!isParticle || !gacha || !Slot || !Slot->Parent()) return;
  const int n = gacha->gachaNumForParticle;
  const engine::Object* effect = n == 1 ? gacha->Particle_Big : n == 11 ? gacha->Particle_Medium : gacha->Particle_Small;
  if (!effect) return;
  // The copy sits beside the slot, at its place and turn, and goes when its sparks have.
  engine::Object* copy = Slot->Parent()->AddChild(effect->Clone());
  // The running number keeps the names apart. The removal timer is keyed by name, so a second
  // effect does not share a key with one still waiting.
  copy->SetName(effect->Name() + "(" + std::to_string(effects_++) + ")");
  copy->position = Slot->position;
  copy->rotation = Slot->rotation;
  copy->SetActive(true);
  // The effect may be a particle system itself or only hold some as children, so both are tried.
  if (auto* sparks = dynamic_cast<engine::ParticleSystem*>(copy)) sparks->Emit(int(sparks->maxParticles));
  for (auto& child : copy->Children())
    if (auto* sparks = dynamic_cast<engine::ParticleSystem*>(child.get())) sparks->Emit(int(sparks->maxParticles));
  Invoke("EffectOff" + copy->Name(), kEffectLife, [copy] { copy->Destroy(); });
}

}  // namespace progress
