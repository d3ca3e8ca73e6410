#pragma once
#include <string>

namespace run {

// The runner's notices and sounds. Each does nothing when its manager is absent, so the
// runner also works in a scene without messages or sound.
void ShowMessage(int number);
void PlayEffect(const std::string& clip);
void PlayRewardEffect(const std::string& clip);

}  // namespace run
