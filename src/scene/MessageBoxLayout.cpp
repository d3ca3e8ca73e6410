/*
 * Builds the notice box and the animation that shows it. An Animator named "Message" stays on the
 * canvas while its clips switch, move, scale and fade the child plate "Box", which carries the
 * text. The trigger named by MessageManager starts a showing, and the graph returns to hidden by
 * itself when the clip ends. The manager receives the animator and the label, which is all it
 * needs to set a text and fire the trigger.
 */
#include "scene/MessageBoxLayout.h"

#include "engine/Animator.h"
#include "scene/UiKit.h"

namespace scene {

namespace {

// Over the stage, clear of the top of an open panel and its close button.
constexpr engine::Vec2 kPlace{540, 470};
constexpr engine::Vec2 kBox{960, 104};
// Shared by the plate's colour and the alpha track, so the held frames match the plate as built.
constexpr float kBoxAlpha = 0.9f;
// Arrival, hold and departure of one showing, in seconds.
constexpr float kIn = 0.18f, kOutStart = 1.7f, kOutEnd = 2.0f;

// The path "Box" must stay equal to the name of the plate made in BuildMessageBox, since tracks
// find their target by name.
engine::AnimTrack Track(engine::AnimProperty property, std::vector<engine::Keyframe> keys) {
  return engine::AnimTrack{"Box", property, std::move(keys)};
}

engine::AnimationClip HiddenClip() {
  engine::AnimationClip clip{"MessageHidden", 0.1f, true, {}, {}};
  clip.tracks.push_back(Track(engine::AnimProperty::Active, {{0, 0}}));
  return clip;
}

// Drops in easing out, holds, then rises and folds shut easing in.
engine::AnimationClip ShowClip(const std::string& name) {
  using P = engine::AnimProperty;
  engine::AnimationClip clip{name, kOutEnd, false, {}, {}};
  clip.tracks.push_back(Track(P::Active, {{0, 1}, {kOutEnd, 0}}));
  // With kIn at 0.18 the early keys fall at 0.072 and 0.126 s. Offsets are around 0, the plate's
  // own position under the animator.
  clip.tracks.push_back(Track(P::PosY, {{0, -36}, {kIn * 0.4f, -10}, {kIn * 0.7f, -2}, {kIn, 0},
                                        {kOutStart, 0}, {kOutStart + 0.15f, -6}, {kOutEnd, -30}}));
  clip.tracks.push_back(Track(P::ScaleX, {{0, 0.92f}, {kIn * 0.6f, 1.03f}, {kIn, 1}}));
  // Overshoots to 1.04 at 0.108 s, then settles; the fold reaches zero height just as the Active
  // track switches off.
  clip.tracks.push_back(Track(P::ScaleY, {{0, 0.8f}, {kIn * 0.6f, 1.04f}, {kIn, 1},
                                          {kOutStart, 1}, {kOutStart + 0.15f, 0.85f}, {kOutEnd, 0}}));
  clip.tracks.push_back(Track(P::Alpha, {{0, 0}, {kIn, kBoxAlpha}, {kOutStart, kBoxAlpha}, {kOutEnd, 0}}));
  return clip;
}

void AddGraph(engine::Animator& box) {
  box.AddParameter(ui::MessageManager::kTrigger, engine::ParamKind::Trigger);
  box.AddState({"Hidden", HiddenClip(), 1.0f, ""});
  // Two identical showings let a message that comes while one shows start it afresh.
  box.AddState({"Show", ShowClip("MessageShow"), 1.0f, ""});
  box.AddState({"ShowAgain", ShowClip("MessageShowAgain"), 1.0f, ""});
  box.SetDefaultState("Hidden");
  const engine::AnimCondition on{ui::MessageManager::kTrigger, engine::AnimCondition::Mode::If, 0};
  box.AddTransition({"Hidden", "Show", {on}, false});
  box.AddTransition({"Show", "ShowAgain", {on}, false});
  box.AddTransition({"ShowAgain", "Show", {on}, false});
  // No condition here: the showing runs to its end and then falls back to hidden.
  box.AddTransition({"Show", "Hidden", {}, true});
  box.AddTransition({"ShowAgain", "Hidden", {}, true});
}

}  // namespace

void BuildMessageBox(engine::Object& canvas, ui::MessageManager& messages) {
  auto* message = canvas.Add<engine::Animator>("Message");
  message->position = kPlace;
  engine::Image* box = kit::Plate(*message, "Box", {0, 0}, kBox, kit::palette::Backdrop);
  box->color.a = kBoxAlpha;
  // Keeps the box out of sight until the graph drives it; the animator's own object stays active.
  box->SetActive(false);
  engine::Text* text = kit::Label(*box, "MessageText", {0, 0}, {kBox.x - 48, kBox.y - 12}, kit::type::Body);
  text->wrap = true;
  AddGraph(*message);
  messages.Message = message;
  messages.MessageText = text;
}

}  // namespace scene
