#include "scene/ExitPanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/OptionManager.h"

namespace scene {

static engine::Text* Caption(engine::Object& parent, const char* name, float y, float size) {
  auto* t = parent.Add<engine::Text>(name);
  t->position = {0, y};
  t->size = {760, 90};
  t->fontSize = size;
  t->wrap = true;
  return t;
}

static engine::Button* ExitButton(engine::Object& parent, const char* name, float x, const char* sprite,
                                  const char* caption) {
  auto* b = parent.Add<engine::Button>(name);
  b->position = {x, 190};
  b->size = {320, 130};
  b->sprite = sprite;
  b->pressedSprite = std::string(sprite) + "_pressed";
  b->color = engine::Color::Hex(0xFFFFFF);
  b->sliceBorder = 24;
  auto* t = b->Add<engine::Text>("Text");
  t->text = caption;
  t->size = {280, 100};
  t->fontSize = 44;
  return b;
}

void BuildExitPanel(engine::Scene& scene, MainRefs& refs) {
  ui::OptionManager& options = *refs.optionManager;
  auto* root = scene.Canvas().Add("ExitPanel");
  root->SetActive(false);
  auto* backdrop = root->Add<engine::Image>("Backdrop");
  backdrop->position = {540, 960};
  backdrop->size = {1080, 1920};
  backdrop->color = engine::Color::Hex(0x0F1522, 0.7f);

  auto* frame = root->Add<engine::Image>("Frame");
  frame->position = {540, 960};
  frame->size = {880, 620};
  frame->color = engine::Color::Hex(0x1C2536);
  frame->cornerRadius = 24;
  for (int i = 0; i < 3; ++i)
    options.ExitText[size_t(i)] = Caption(*frame, ("ExitText[" + std::to_string(i) + "]").c_str(),
                                          -200.0f + 110.0f * float(i), i == 0 ? 60.0f : 38.0f);

  ExitButton(*frame, "ExitBtn", -180, "BtnRed", "OK")->Bind("OptionManager.ExitBtn", [&options] { options.ExitBtn(); });
  ExitButton(*frame, "CancleExit", 180, "BtnBlue", "X")
      ->Bind("OptionManager.CancleExit", [&options] { options.CancleExit(); });
  options.ExitPanel = root;
}

}  // namespace scene
