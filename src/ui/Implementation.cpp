#include "ui/Implementation.h"

#include "events/AdsBuffManager.h"
#include "platform/Services.h"

namespace ui {

void Implementation::OnDestroy() {
  if (!ReleaseCurrent()) return;
  // A video still showing as the scene goes has no one left to reward.
  if (platform::RewardedVideo* video = platform::Services(*this).video) video->Forget();
}

void Implementation::ShowRewardedVideo() {
  platform::RewardedVideo* video = platform::Services(*this).video;
  if (!video) return;
  video->Show([](bool completed) {
    if (implementation) implementation->CompleteMethod(completed);
  });
}

void Implementation::CompleteMethod(bool completed) {
  if (completed && events::AdsBuffManager::instance) events::AdsBuffManager::instance->AdsResult();
}

}  // namespace ui
