#include "platform/SponsorClip.h"

#include <cmath>
#include <string>

#include "engine/Bar.h"
#include "engine/Button.h"
#include "platform/SponsorVideo.h"

namespace platform {

namespace {

using engine::Vec2;

constexpr float kPi = 3.14159265f;
// The sky and track scroll at these speeds, in pixels a second.
constexpr float kHillSpeed = 90.0f, kCloudSpeed = 30.0f;

engine::Image* Picture(engine::Object& parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size) {
  auto* im = parent.Add<engine::Image>(name);
  im->sprite = sprite;
  im->position = at;
  im->size = size;
  im->raycastTarget = false;
  return im;
}

// A band drawn twice side by side, so it can scroll without a seam.
engine::Object* Band(engine::Object& parent, const std::string& name, const std::string& sprite, float y, float height) {
  auto* band = parent.Add(name);
  band->position = {0, y};
  Picture(*band, "A", sprite, {540, 0}, {1080, height});
  Picture(*band, "B", sprite, {1620, 0}, {1080, height});
  return band;
}

float EaseOut(float t) {
  t = engine::Clamp01(t);
  return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}

// 0 before a, 1 after b, eased between.
float Phase(float t, float a, float b) { return EaseOut((t - a) / (b - a)); }

}  // namespace

void SponsorClip::Build(engine::Object& root) {
  // Takes every tap that lands on the clip, so nothing underneath is pressed.
  auto* back = root.Add<engine::Image>("Backdrop");
  back->position = {540, 960};
  back->size = {1080, 1920};
  back->color = engine::Color::Hex(0x7CC8FF);
  Picture(root, "Sky", "sponsor_sky", {540, 960}, {1080, 1920});
  clouds_ = Band(root, "Clouds", "sponsor_clouds", 520, 420);
  hills_ = Band(root, "Hills", "sponsor_hills", 1190, 560);
  track_ = Picture(root, "Track", "sponsor_track", {540, 1640}, {1080, 560});
  for (size_t i = 0; i < bubbles_.size(); ++i)
    bubbles_[i] = Picture(root, "Bubble" + std::to_string(i), "sponsor_bubble", {0, 0}, {56, 56});
  mascot_ = Picture(root, "Mascot", "sponsor_mascot", {-200, 1330}, {360, 520});
  logo_ = Picture(root, "Logo", "sponsor_logo", {540, 700}, {860, 480});
  endCard_ = Picture(root, "EndCard", "sponsor_endcard", {540, 1000}, {940, 1180});
  flash_ = Picture(root, "Flash", "", {540, 960}, {1080, 1920});
  flash_->color = engine::Color{1, 1, 1, 0};

  // The viewer's controls, clear of the top strip: the seconds left in a ring, the close
  // button, the progress.
  // The dark disc stays whole under the number while the ring around it is cut away.
  auto* disc = Picture(root, "RingBack", "", {120, 290}, {124, 124});
  disc->color = engine::Color::Hex(0x1C2536, 0.8f);
  disc->cornerRadius = 62;
  ring_ = Picture(root, "Ring", "sponsor_ring", {120, 290}, {140, 140});
  countdown_ = root.Add<engine::Text>("Countdown");
  countdown_->position = {120, 292};
  countdown_->size = {110, 80};
  countdown_->fontSize = 56;
  countdown_->color = engine::Color::Hex(0xFFFFFF);
  countdown_->outline = 3;
  auto* close = root.Add<engine::Button>("CloseBtn");
  close->sprite = "btn_close";
  close->position = {960, 290};
  close->size = {130, 130};
  SponsorVideo& owner = owner_;
  close->Bind("RewardedVideo.Close", [&owner] { owner.Close(); });
  progress_ = root.Add<engine::Bar>("Progress");
  progress_->position = {540, 1900};
  progress_->size = {1080, 16};
  progress_->cornerRadius = 0;
  progress_->backColor = engine::Color::Hex(0x0F1522, 0.5f);
  progress_->fillColor = engine::Color::Hex(0xFFC531);
  Animate(0.0f);
}

void SponsorClip::Update(float dt) {
  if (ended_) return;
  elapsed_ += dt;
  Animate(seconds_ > 0 ? elapsed_ / seconds_ : 1.0f);
  if (elapsed_ >= seconds_) {
    ended_ = true;
    owner_.End(true);
  }
}

void SponsorClip::OnDestroy() { owner_.ClipGone(this); }

// t runs from 0 to 1 over the clip: the mascot races in (0-0.45), the logo lands
// (0.35-0.6), a flash turns to the end card (0.62-0.7), which holds to the end.
void SponsorClip::Animate(float t) {
  const float seconds = t * seconds_;
  hills_->position.x = -std::fmod(seconds * kHillSpeed, 1080.0f);
  clouds_->position.x = -std::fmod(seconds * kCloudSpeed, 1080.0f);

  const float stride = std::sin(seconds * 2 * kPi * 3.0f);
  const float run = Phase(t, 0.0f, 0.4f);
  mascot_->position = {-200 + run * 740, 1330 - std::fabs(stride) * 36};
  mascot_->rotation = stride * 5.0f;
  mascot_->SetActive(t < 0.66f);

  const float pop = Phase(t, 0.35f, 0.5f);
  logo_->scale = {0.4f + 0.6f * pop, 0.4f + 0.6f * pop};
  logo_->color.a = pop;
  logo_->SetActive(t >= 0.35f && t < 0.66f);

  // The flash peaks as the end card appears, hiding the cut.
  const float flashIn = Phase(t, 0.6f, 0.64f), flashOut = Phase(t, 0.64f, 0.72f);
  flash_->color.a = t < 0.64f ? flashIn : 1.0f - flashOut;
  endCard_->SetActive(t >= 0.64f);
  const float settle = Phase(t, 0.64f, 0.8f);
  endCard_->scale = {0.9f + 0.1f * settle, 0.9f + 0.1f * settle};

  for (size_t i = 0; i < bubbles_.size(); ++i) {
    // Each bubble rises on its own column and period, wrapping from the bottom.
    const float period = 2.2f + 0.37f * float(i);
    const float rise = std::fmod(seconds + float(i) * 0.9f, period) / period;
    bubbles_[i]->position = {140 + 160 * float(i) + 30 * std::sin(seconds * 2 + float(i)), 1500 - rise * 1100};
    bubbles_[i]->color.a = 0.85f * (1.0f - rise);
  }

  const float remaining = Remaining();
  countdown_->text = std::to_string(int(std::ceil(remaining - 1e-4f)));
  progress_->maxValue = 1.0f;
  progress_->value = engine::Clamp01(t);
  ring_->fillAmount = seconds_ > 0 ? engine::Clamp01(remaining / seconds_) : 0.0f;
  ring_->fillMethod = engine::FillMethod::Radial;
}

}  // namespace platform
