/*
 * Feeds hand-made SDL events into a real window and checks what reaches engine::Input. Each test
 * pushes events, calls PollEvents() to translate them, then takes the result from input_. The same
 * poll also carries state the other way: it starts or stops SDL's text input according to
 * input_.textInputArea.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Input.h"
#include "platform/SdlWindowVideo.h"

namespace {

// The code box's keyboard in a real window: text input (and an input method) runs only
// while a box has the focus, composition and committed text reach the game, a held
// mouse button drags.
class WindowText : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: no window to open";
    // Has to come before Open(), because SDL chooses its video driver when it is initialised.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    video_ = platform::SdlWindowVideo::Open(STRIDE_ASSETS "/art", platform::WindowOptions{}, error);
    ASSERT_TRUE(video_) << error;
    video_->PollEvents(input_);  // what the window manager sent on opening
    // A fresh Input discards whatever the opening events left behind, so the pointer count in the
    // drag test starts at zero.
    input_ = engine::Input();
  }
  void Push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
  }
  std::unique_ptr<platform::SdlWindowVideo> video_;
  engine::Input input_;
};

TEST_F(WindowText, TextInputFollowsTheFocusedBox) {
  EXPECT_FALSE(SDL_IsTextInputActive()) << "no box has the focus: the game's own keys stay keys";
  input_.textInputArea = engine::Input::Area{60, 1320, 760, 1440};
  video_->PollEvents(input_);
  EXPECT_TRUE(SDL_IsTextInputActive());

  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  SDL_strlcpy(edit.edit.text, "쿠", sizeof edit.edit.text);
  Push(edit);
  video_->PollEvents(input_);
  EXPECT_EQ(input_.Composing(), "쿠");

  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_strlcpy(typed.text.text, "쿠폰", sizeof typed.text.text);
  Push(typed);
  video_->PollEvents(input_);
  // Committed text replaces the composition, so the half-finished syllable must not remain beside
  // it.
  EXPECT_EQ(input_.Composing(), "");
  EXPECT_EQ(input_.TakeTyped(), "쿠폰");

  // The paste is checked only where the clipboard could be set.
  if (SDL_SetClipboardText("PASTED-CODE") == 0) {
    SDL_Event paste{};
    paste.type = SDL_KEYDOWN;
    paste.key.keysym.sym = SDLK_v;
    paste.key.keysym.mod = KMOD_LCTRL;
    Push(paste);
    video_->PollEvents(input_);
    EXPECT_EQ(input_.TakeTyped(), "PASTED-CODE");
  }

  input_.textInputArea.reset();
  video_->PollEvents(input_);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowText, AHeldButtonDrags) {
  int w = 0, h = 0;
  SDL_GetWindowSize(video_->Window(), &w, &h);
  SDL_Event held{};
  held.type = SDL_MOUSEMOTION;
  held.motion.state = SDL_BUTTON_LMASK;
  held.motion.x = w / 4;
  held.motion.y = h / 2;
  Push(held);
  // Zero-initialised, so its button state says that nothing is held.
  SDL_Event free{};
  free.type = SDL_MOUSEMOTION;
  free.motion.x = w / 2;
  free.motion.y = h / 2;
  Push(free);
  video_->PollEvents(input_);
  const auto pointers = input_.TakePointerEvents();
  ASSERT_EQ(pointers.size(), 1u) << "a move with no button held is no drag";
  EXPECT_EQ(pointers[0].kind, engine::PointerEvent::Kind::Move);
  // The event was sent at w / 4, yet 270 is expected whatever the window's width, so the position
  // has been converted from window pixels to the game's own coordinates. The tolerance allows for
  // rounding.
  EXPECT_NEAR(pointers[0].position.x, 270, 4);
}

}  // namespace
