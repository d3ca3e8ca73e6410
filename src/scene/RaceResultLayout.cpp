/*
 * Builds three race overlays on the canvas, all inactive at first: an animated start caption, a
 * result panel and a completion panel. Each builder creates its objects and stores pointers to
 * them in the challenge manager, which reaches the texts and buttons through those fields later;
 * the caption's animator is also shared with the player manager. Button presses go back to the
 * challenge manager through callbacks that hold it by reference, so it must outlive the buttons.
 */
#include "scene/RaceResultLayout.h"

#include "engine/Animator.h"
#include "events/ChallengeManager.h"
#include "run/PlayerManager.h"
#include "scene/UiKit.h"
#include "ui/ChallengeTextAnimManager.h"

namespace scene {

namespace {

using engine::Vec2;
using events::ChallengeManager;
namespace palette = kit::palette;
namespace type = kit::type;

constexpr float kCaptionY = 760;
constexpr Vec2 kResultCentre{540, 900};
// The start caption is a splash over the stage, larger than any panel text.
constexpr float kCaptionSize = 120;

// The path has to match the name of the label that BuildStartCaption puts under the animator, or
// the keys have nothing to move.
engine::AnimTrack Track(engine::AnimProperty property, std::vector<engine::Keyframe> keys) {
  return engine::AnimTrack{"ChallengeStartText", property, std::move(keys)};
}

// "Ready..." breathes while the runner gets set; "GO!" bursts out and fades, and its
// end hides the caption.
void AddCaptionGraph(engine::Animator& caption) {
  using P = engine::AnimProperty;
  engine::AnimationClip steady{"Steady", 0.8f, true, {}, {}};
  // X and Y carry the same keys, so the text grows evenly by 6% and returns to 1 at 0.8 s, where
  // the loop restarts without a jump.
  steady.tracks.push_back(Track(P::ScaleX, {{0, 1}, {0.4f, 1.06f}, {0.8f, 1}}));
  steady.tracks.push_back(Track(P::ScaleY, {{0, 1}, {0.4f, 1.06f}, {0.8f, 1}}));
  // Go ends at alpha 0, so this single key makes the caption opaque again when Steady plays.
  steady.tracks.push_back(Track(P::Alpha, {{0, 1}}));
  engine::AnimationClip go{"Go", 1.0f, false, {}, {}};
  go.tracks.push_back(Track(P::ScaleX, {{0, 0.6f}, {0.12f, 1.35f}, {0.25f, 1.1f}, {1.0f, 1.2f}}));
  go.tracks.push_back(Track(P::ScaleY, {{0, 0.6f}, {0.12f, 1.35f}, {0.25f, 1.1f}, {1.0f, 1.2f}}));
  go.tracks.push_back(Track(P::Alpha, {{0, 1}, {0.7f, 1}, {1.0f, 0}}));
  // The last event sits exactly on the clip's 1.0 s length, when the fade has reached 0; a change
  // of length has to move it too.
  go.events = {{0.0f, "StartSound"}, {0.05f, "SpaceOpponenetSound"}, {1.0f, "StartTextOff"}};
  caption.AddParameter("StartText", engine::ParamKind::Trigger);
  caption.AddState({"Steady", steady, 1.0f, ""});
  caption.AddState({"Go", go, 1.0f, ""});
  caption.SetDefaultState("Steady");
  // The trigger cuts into Steady at once, wherever its loop stands, while Go has no condition and
  // returns to Steady only after playing out.
  caption.AddTransition({"Steady", "Go", {{"StartText", engine::AnimCondition::Mode::If, 0}}, false});
  caption.AddTransition({"Go", "Steady", {}, true});
}

void BuildStartCaption(engine::Object& canvas, MainRefs& refs) {
  auto* caption = canvas.Add<engine::Animator>("ChallengeTextObj");
  caption->position = {540, kCaptionY};
  engine::Text* text = kit::StageLabel(*caption, "ChallengeStartText", {0, 0}, {1000, 170}, kCaptionSize, palette::Gold);
  text->outline = 6;
  AddCaptionGraph(*caption);
  caption->SetActive(false);
  refs.challengeManager->ChallengeTextObj = caption;
  refs.challengeManager->ChallengeStartText = text;
  refs.playerManager->ChallengeTextAnim = caption;
  ui::ChallengeTextAnimManager::Bind(*caption);
}

// A dim layer that keeps taps off the stage and the HUD while an overlay shows.
void Backdrop(engine::Object& overlay) {
  engine::Image* dim = kit::Plate(overlay, "Backdrop", {540, 960}, {1080, 1920}, palette::Backdrop, 0);
  dim->raycastTarget = true;
}

// Hands the label back through the caption reference, so callers pass the manager's field
// directly. The label is inset from the button: a 360 by 130 button gets a 328 by 114 label.
engine::Button* ResultButton(engine::Object& panel, const char* name, const char* look, Vec2 at, Vec2 size,
                             engine::Text*& caption) {
  engine::Button* b = kit::KitButton(panel, name, look, at, size);
  caption = kit::Label(*b, "Text", {0, -3}, {size.x - 32, size.y - 16}, type::RowTitle);
  return b;
}

void BuildResultPanel(engine::Object& canvas, ChallengeManager& races) {
  auto* panel = canvas.Add("ChallengeResultPanel");
  Backdrop(*panel);
  kit::PanelFrame(*panel, "Frame", kResultCentre, {900, 640});
  races.ChallengeResultText = kit::Label(*panel, "ChallengeResultText", {540, 660}, {800, 90}, type::PanelTitle,
                                         palette::Gold);
  races.ChallengeRewradInfoText =
      kit::Label(*panel, "ChallengeRewradInfoText", {540, 850}, {780, 190}, type::RowTitle, palette::TextOnDark);
  races.ChallengeRewradInfoText->wrap = true;
  const float buttonY = 1110;
  races.RewardBtn = ResultButton(*panel, "RewardBtn", "BtnBlue", {330, buttonY}, {360, 130}, races.RewardBtnText);
  // The cast holds because ResultButton has just returned a Button; the field itself has a more
  // general type. This button passes 1 to the handler it shares with OkBtn, which passes 0.
  static_cast<engine::Button*>(races.RewardBtn)
      ->Bind("ChallengeManager.ChallengeResultBtn", [&races] { races.ChallengeResultBtn(1); }, "1");
  engine::Button* ads = ResultButton(*panel, "AdsRewardBtn", "BtnGreen", {750, buttonY}, {360, 130},
                                     races.AdsRewardBtnText);
  kit::Picture(*ads, "Icon", "icon_video", {-130, -3}, {64, 64});
  // Makes room for the icon, which covers -162 to -98 from the button's centre: the narrowed label
  // now runs from -100 to 160.
  races.AdsRewardBtnText->position.x = 30;
  races.AdsRewardBtnText->size.x = 260;
  ads->Bind("ChallengeManager.AdsRewardx3Btn", [&races] { races.AdsRewardx3Btn(); });
  races.AdsRewardBtn = ads;
  // Spans 340 to 740 on the same row as the other two buttons, which cover 150 to 510 and 570 to
  // 930, so it overlaps both and is meant to replace them, not join them.
  races.OkBtn = ResultButton(*panel, "OkBtn", "BtnBlue", {540, buttonY}, {400, 130}, races.OkBtnText);
  static_cast<engine::Button*>(races.OkBtn)
      ->Bind("ChallengeManager.ChallengeResultBtn", [&races] { races.ChallengeResultBtn(0); }, "0");
  // The buttons are hidden separately from the panel, so activating the panel alone shows none of
  // them.
  for (engine::Object* b : {races.RewardBtn, races.AdsRewardBtn, races.OkBtn}) b->SetActive(false);
  panel->SetActive(false);
  races.ChallengeResultPanel = panel;
}

void BuildCompletePanel(engine::Object& canvas, ChallengeManager& races) {
  auto* panel = canvas.Add("ChallengeCompletePanel");
  Backdrop(*panel);
  kit::PanelFrame(*panel, "Frame", kResultCentre, {900, 720});
  races.ChallengeCompleteInfoText[0] =
      kit::Label(*panel, "ChallengeCompleteInfoText[0]", {540, 630}, {800, 90}, type::PanelTitle, palette::Gold);
  kit::Picture(*panel, "Trophy", "icon_achievements", {540, 770}, {160, 160});
  races.ChallengeCompleteInfoText[1] =
      kit::Label(*panel, "ChallengeCompleteInfoText[1]", {540, 910}, {800, 110}, type::Body);
  races.ChallengeCompleteInfoText[2] =
      kit::Label(*panel, "ChallengeCompleteInfoText[2]", {540, 1020}, {800, 100}, type::Body, palette::Secondary);
  // Starts at 1 because entry 0 is the heading; only the two body texts are set to wrap.
  for (size_t i = 1; i < 3; ++i) races.ChallengeCompleteInfoText[i]->wrap = true;
  engine::Button* ok = ResultButton(*panel, "OkBtn", "BtnBlue", {540, 1160}, {400, 130}, races.ChallengeCompleteBtnText);
  ok->Bind("ChallengeManager.ChallengeCompletePanelOff", [&races] { races.ChallengeCompletePanelOff(); });
  panel->SetActive(false);
  races.ChallengeCompletePanel = panel;
}

}  // namespace

// Both the challenge manager and the player manager must be set in refs, as they are dereferenced
// without a check.
void BuildRaceOverlays(engine::Object& canvas, MainRefs& refs) {
  BuildStartCaption(canvas, refs);
  BuildResultPanel(canvas, *refs.challengeManager);
  BuildCompletePanel(canvas, *refs.challengeManager);
}

}  // namespace scene
