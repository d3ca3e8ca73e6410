/*
 * Builds the hidden quit question on the scene's canvas and gives OptionManager its root and three
 * texts: the question at index 0, the quit caption at 1 and the cancel caption at 2. Both buttons
 * call back into that manager, which must be set beforehand and outlive them.
 */
#include "scene/ExitPanel.h"

#include "engine/Button.h"
#include "scene/UiKit.h"
#include "ui/OptionManager.h"

namespace scene {

namespace {

namespace palette = kit::palette;
namespace type = kit::type;

constexpr engine::Vec2 kFrameCentre{540, 960};
constexpr engine::Vec2 kFrameSize{880, 520};
constexpr engine::Vec2 kButton{340, 130};

// Returns the caption, not the button, since that is what the manager keeps. At x = 350 and 730
// the buttons span 180 to 520 and 560 to 900, inside the frame's 100 to 980.
engine::Text* ExitButton(engine::Object& root, const char* name, float x, const char* look, const char* binding,
                         std::function<void()> click) {
  engine::Button* b = kit::KitButton(root, name, look, {x, kFrameCentre.y + 120}, kButton);
  b->Bind(binding, std::move(click));
  return kit::Label(*b, "Text", {0, -3}, {kButton.x - 40, kButton.y - 24}, type::RowTitle);
}

}  // namespace

void BuildExitPanel(engine::Scene& scene, MainRefs& refs) {
  ui::OptionManager& options = *refs.optionManager;
  auto* root = scene.Canvas().Add("ExitPanel");
  // The dimmed game behind takes the taps that miss the panel: the question wants an answer.
  auto* backdrop = kit::Plate(*root, "Backdrop", {540, 960}, {1080, 1920}, palette::Backdrop, 0);
  backdrop->raycastTarget = true;
  kit::PanelFrame(*root, "Frame", kFrameCentre, kFrameSize);
  kit::Picture(*root, "Icon", "icon_quit", {540, kFrameCentre.y - 166}, {104, 104});
  options.ExitText[0] = kit::Label(*root, "ExitText[0]", {540, kFrameCentre.y - 50}, {kFrameSize.x - 80, 120},
                                   type::PanelTitle);
  options.ExitText[0]->wrap = true;
  options.ExitText[1] = ExitButton(*root, "ExitBtn", 540 - 190, "BtnRed", "OptionManager.ExitBtn",
                                   [&options] { options.ExitBtn(); });
  options.ExitText[2] = ExitButton(*root, "CancleExit", 540 + 190, "BtnBlue", "OptionManager.CancleExit",
                                   [&options] { options.CancleExit(); });
  // Hidden until it is switched on through options.ExitPanel.
  root->SetActive(false);
  options.ExitPanel = root;
}

}  // namespace scene
