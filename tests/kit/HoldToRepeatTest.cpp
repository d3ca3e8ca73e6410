#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Game.h"
#include "ui/HoldToRepeat.h"

using engine::PointerEvent;

namespace {

// One panel with one hold-to-repeat button whose action counts runs against a budget.
struct HoldFixture : ::testing::Test {
  engine::Game game;
  engine::Object* panel = nullptr;
  engine::Button* button = nullptr;
  int runs = 0;
  int budget = 1000;
  static constexpr engine::Vec2 kAt{100, 100};
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    game.RegisterScene("S", 0, [this](engine::Scene& s) {
      panel = s.Canvas().Add("Panel");
      button = panel->Add<engine::Button>("Buy");
      button->position = kAt;
      button->size = {120, 120};
      ui::AddHoldToRepeat(s, *button, *panel, [this] { if (runs < budget) ++runs; },
                          [this] { return runs < budget; });
    });
    game.LoadScene("S");
  }
  void Frames(int n) { for (int i = 0; i < n; ++i) game.Frame(kDt); }
  void Press() { game.input.Pointer({PointerEvent::Kind::Down, kAt}); }
  void Release() { game.input.Pointer({PointerEvent::Kind::Up, kAt}); }
};

}  // namespace

TEST_F(HoldFixture, AClickRunsOnceAndAShortPressDoesNotRepeat) {
  Press();
  Frames(6);  // 0.1 s: not yet armed
  EXPECT_EQ(runs, 0);
  Release();
  Frames(30);
  EXPECT_EQ(runs, 1);  // the click on release, nothing after
}

TEST_F(HoldFixture, ArmsAfterTheDelayThenRunsOncePerFrameUntilRelease) {
  Press();
  Frames(12);  // 0.2 s: the arming call is due in the 12th or 13th frame
  const int atArm = runs;
  EXPECT_LE(atArm, 1);
  Frames(30);
  EXPECT_EQ(runs - atArm, 30);
  Release();
  Frames(1);  // the release frame clicks once more
  const int afterRelease = runs;
  Frames(30);
  EXPECT_EQ(runs, afterRelease);
}

TEST_F(HoldFixture, ClosingThePanelEndsTheHoldForGood) {
  Press();
  Frames(20);
  ASSERT_GT(runs, 0);
  panel->SetActive(false);
  Frames(1);
  const int closed = runs;
  Frames(10);
  panel->SetActive(true);
  Frames(10);
  EXPECT_EQ(runs, closed);  // reopening does not resume the hold
}

TEST_F(HoldFixture, StopsCleanlyWhenTheActionCanNoLongerRun) {
  budget = 5;
  Press();
  Frames(60);
  EXPECT_EQ(runs, 5);
  budget = 10;  // money came in, but the finger's hold already ended
  Frames(10);
  EXPECT_EQ(runs, 5);
}
