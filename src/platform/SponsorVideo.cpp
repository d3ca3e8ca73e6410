#include "platform/SponsorVideo.h"

#include <algorithm>

#include "engine/Game.h"
#include "platform/SponsorClip.h"

namespace platform {

SponsorVideo::SponsorVideo(engine::Game& game, float seconds) : game_(game), seconds_(std::max(1.0f, seconds)) {}

void SponsorVideo::Show(Done done) {
  engine::Scene* scene = game_.ActiveScene();
  if (clip_) return;
  if (!scene) {
    // Nothing to draw on: the video is unavailable, which grants nothing.
    if (done) done(false);
    return;
  }
  done_ = std::move(done);
  // Added last to the canvas, so it is drawn over everything and takes every tap.
  overlay_ = scene->Canvas().Add("RewardedVideo");
  overlay_->position = {0, 0};
  clip_ = scene->AddBehaviour<SponsorClip>(overlay_, *this, seconds_);
  clip_->Build(*overlay_);
}

void SponsorVideo::End(bool completed) {
  if (!clip_) return;
  clip_->DestroySelf();
  overlay_->Destroy();
  clip_ = nullptr;
  overlay_ = nullptr;
  // Taken first: the callback may ask for the next video.
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(completed);
}

void SponsorVideo::ClipGone(const SponsorClip* clip) {
  // Only the showing clip's unplanned end (its scene unloading) drops the callback.
  if (clip != clip_) return;
  clip_ = nullptr;
  overlay_ = nullptr;
  done_ = nullptr;
}

}  // namespace platform
