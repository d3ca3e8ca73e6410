#pragma once
#include <string>

#include "platform/RewardedVideo.h"

namespace engine { class Game; class Object; }

namespace platform {

class SponsorClip;

// The rewarded video of a desktop game without an ad network: a full-screen sponsor clip
// the game draws itself over whatever scene is active, with a countdown and a close
// button. Watching it to the end completes it; closing it early does not. A scene that
// unloads under a showing clip takes the clip with it and nothing is reported.
class SponsorVideo : public RewardedVideo {
public:
  static constexpr float kDefaultSeconds = 15.0f;

  // The game must outlive this service's clips: destroy the game (its scenes) first.
  SponsorVideo(engine::Game& game, float seconds);

  void Show(Done done) override;
  bool IsShowing() const override { return clip_ != nullptr; }
  void Forget() override { done_ = nullptr; }
  void Finish() override { End(true); }
  void Close() override { End(false); }
  float Seconds() const { return seconds_; }

private:
  friend class SponsorClip;
  void End(bool completed);
  void ClipGone(const SponsorClip* clip);

  engine::Game& game_;
  float seconds_;
  Done done_;
  SponsorClip* clip_ = nullptr;
  engine::Object* overlay_ = nullptr;
};

}  // namespace platform
