/*
 * Builds a coloured box with a text once on waking, then shows and hides it by switching its
 * object on and off, with a timer that Show restarts.
 */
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
  text_ = box->Add<engine::Text>("NoticeText");
  text_->text = message_;
  text_->size = {960, 180};
  text_->fontSize = 34;
  text_->wrap = true;
}

void StartupNotice::Update(float dt) {
  shown_ += dt;
  // A duration of kUntilHidden skips the timer, so only a call to Hide ends the notice.
  if (seconds_ > kUntilHidden && shown_ >= seconds_) Hide();
}

void StartupNotice::Show(const std::string& message) {
  message_ = message;
  // Before Awake there is no text object; message_ holds the words until Awake uses them.
  if (text_) text_->text = message;
  shown_ = 0.0f;
  gameObject->SetActive(true);
}

void StartupNotice::Hide() { gameObject->SetActive(false); }

}  // namespace app
