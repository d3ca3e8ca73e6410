#include "scene/TitleScene.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "scene/MainScene.h"
#include "scene/UiKit.h"
#include "ui/TitleManager.h"

namespace scene {

namespace {

namespace palette = kit::palette;
namespace type = kit::type;

// The tap line breathes so the screen reads as waiting for the player.
void AddBreathing(engine::Animator& line) {
  engine::AnimationClip clip{"TouchBreath", 1.6f, true, {}, {}};
  const std::vector<engine::Keyframe> keys{{0, 1}, {0.8f, 1.06f}, {1.6f, 1}};
  clip.tracks.push_back({"", engine::AnimProperty::ScaleX, keys});
  clip.tracks.push_back({"", engine::AnimProperty::ScaleY, keys});
  line.AddState({"Breath", clip, 1.0f, ""});
}

void BuildTexts(engine::Object& canvas, ui::TitleManager& title) {
  // The text title takes the drawn logos' look: gold letters with a heavy dark edge.
  title.TitleText = kit::StageLabel(canvas, "TitleText", {540, 640}, {960, 240}, 168, palette::Gold);
  title.TitleText->outline = 8;
  auto* logo = kit::Picture(canvas, "TitleTextImage", title.TitleText_EN, {540, 640}, {900, 300});
  logo->SetActive(false);
  title.TitleTextImage = logo;

  auto* breath = canvas.Add<engine::Animator>("TouchLine");
  breath->position = {540, 1380};
  AddBreathing(*breath);
  title.TouchText = kit::StageLabel(*breath, "TouchText", {0, 0}, {900, 90}, type::PanelTitle);

  // The running track at the bottom of the backdrop carries the small print.
  title.WarningText = kit::StageLabel(canvas, "WarningText", {540, 1760}, {960, 80}, type::Caption);
  title.VersionText = kit::StageLabel(canvas, "VersionText", {880, 1860}, {320, 44}, type::Smallest,
                                      palette::TextOnDark, engine::Align::Right);
}

}  // namespace

void BuildTitleScene(engine::Scene& scene) {
  AddPersistentManagers(scene);
  engine::Object& canvas = scene.Canvas();
  auto* holder = scene.World().Add("TitleManager");
  auto* title = scene.AddBehaviour<ui::TitleManager>(holder);

  kit::Picture(canvas, "TitleBackdrop", "title_backdrop", {540, 960}, {1080, 1920});
  BuildTexts(canvas, *title);

  auto* screen = canvas.Add<engine::Button>("ScreenClick");
  screen->position = {540, 960};
  screen->size = {1080, 1920};
  screen->color = engine::Color{1, 1, 1, 0};
  screen->Bind("TitleManager.ScreenClick", [title] { title->ScreenClick(); });
}

}  // namespace scene
