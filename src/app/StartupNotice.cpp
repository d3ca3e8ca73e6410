#include "app/StartupNotice.h"

#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace app {

void StartupNotice::Awake() {
  DontDestroyOnLoad();
  auto* box = gameObject->Add<engine::Image>("NoticeBox");
  box->position = {540, 120};
  box->size = {1016, 200};
  box->color = engine::Color::Hex(0xE5484D, 0.95f);
  box->cornerRadius = 24;
  box->raycastTarget = false;
  auto* text = box->Add<engine::Text>("NoticeText");
  text->text = message_;
  text->size = {960, 180};
  text->fontSize = 34;
  text->wrap = true;
}

void StartupNotice::Update(float dt) {
  shown_ += dt;
  if (shown_ >= kShowSeconds) gameObject->SetActive(false);
}

}  // namespace app
