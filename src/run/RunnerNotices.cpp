/*
 * Forwards the runner's messages and sounds to the message and audio managers, looking them up
 * anew at each call.
 */
#include "run/RunnerNotices.h"

#include "ui/AudioManager.h"
#include "ui/MessageManager.h"

namespace run {

void ShowMessage(int number) {
  if (ui::MessageManager::instance) ui::MessageManager::instance->MessageOn(number);
}

void PlayEffect(const std::string& clip) {
  if (ui::AudioManager::instance) ui::AudioManager::instance->PlayEfx(clip);
}

// Reward sounds take their own audio call, apart from other effects.
void PlayRewardEffect(const std::string& clip) {
  if (ui::AudioManager::instance) ui::AudioManager::instance->PlayRewardEfx(clip);
}

}  // namespace run
