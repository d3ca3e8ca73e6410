#include "ui/Implementation.h"

#include "events/AdsBuffManager.h"
#include "record/Services.h"

namespace ui {

Implementation* Implementation::implementation = nullptr;

void Implementation::Awake() { implementation = this; }

void Implementation::OnDestroy() {
  if (implementation != this) return;
  implementation = nullptr;
  // A video still showing as the scene goes has no one left to reward.
  if (platform::RewardedVideo* video = record::Services(*this).video) video->Forget();
}

void Implementation::ShowRewardedVideo() {
  platform::RewardedVideo* video = record::Services(*this).video;
  if (!video) return;
  video->Show([](bool completed) {
    if (implementation) implementation->CompleteMethod(completed);
  });
}

void Implementation::CompleteMethod(bool completed) {
  if (completed && events::AdsBuffManager::instance) events::AdsBuffManager::instance->AdsResult();
}

}  // namespace ui
