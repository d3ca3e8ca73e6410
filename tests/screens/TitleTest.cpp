/*
 * Plays the title scene up to the change into Main and checks the start tap, the sounds and the
 * texts for several languages. The first ScreenClick leaves a start pending; a second one in that
 * time must neither repeat the sound nor load the game again, and Main takes over about a second
 * after the first. Saved settings and the device version are put in place before Start, so the
 * scene finds them when it is built.
 */
#include <gtest/gtest.h>

#include "ScreensWorld.h"

namespace test {
namespace {

constexpr int kMusic = ui::AudioManager::BGMSource;
constexpr int kEfx = ui::AudioManager::EfxSound;

TEST(Title, TwoQuickTapsStartTheGameOnceOneSecondAfterTheFirst) {
  ScreensWorld w;
  w.Start("Title");
  w.Frames(2);
  ASSERT_EQ(w.Scene().Name(), "Title");
  EXPECT_EQ(w.Played(kMusic, "TitleBGM"), 1);
  EXPECT_EQ(w.Find<engine::Text>("TouchLine/TouchText")->text, w.T(224));

  w.Click("TitleManager.ScreenClick");
  EXPECT_EQ(w.Find<engine::Text>("TouchLine/TouchText")->text, w.T(225));
  w.Seconds(0.5);
  w.Click("TitleManager.ScreenClick");
  EXPECT_EQ(w.Played(kEfx, "StartEfx"), 1);
  EXPECT_EQ(w.Stops(kMusic), 1);

  // The first tap's second runs out after 60 frames in all: 1 + 30 + 1 so far.
  w.Frames(27);
  // 32 and 27 make 59 frames, one short of the full second, so Title is still up. The two frames
  // below pass 60 and leave room for the change at the end of a frame.
  EXPECT_EQ(w.Scene().Name(), "Title");
  w.Frames(2);
  ASSERT_EQ(w.Scene().Name(), "Main");
  // Kept for comparison after two more seconds, because a second load would build another
  // UIManager and change the pointer.
  ui::UIManager* main = ui::UIManager::instance;
  w.Seconds(2);
  EXPECT_EQ(w.Scene().Name(), "Main");
  EXPECT_EQ(ui::UIManager::instance, main) << "the game scene was loaded a second time";
  EXPECT_EQ(w.Played(kEfx, "StartEfx"), 1);
}

TEST(Title, WithoutWordsTheTapStillStartsOnce) {
  // A text table that failed to load leaves both lines empty; the pending start guards.
  ScreensWorld w;
  w.Start("Title");
  // Only the entries are emptied; the table keeps its size, so every index into it stays valid.
  ui::LanguageManager::languageManager->str.assign(ui::LanguageManager::languageManager->str.size(), "");
  w.Click("TitleManager.ScreenClick");
  w.Click("TitleManager.ScreenClick");
  EXPECT_EQ(w.Played(kEfx, "StartEfx"), 1);
  w.Seconds(1.1);
  EXPECT_EQ(w.Scene().Name(), "Main");
}

TEST(Title, EffectsSwitchedOffSilenceTheStartButNotTheMusic) {
  ScreensWorld w;
  w.store.SetInt("isEfx", 0);
  w.Start("Title");
  w.Click("TitleManager.ScreenClick");
  // This counts plays asked for, so the setting has to hold back the request itself and not just
  // lower the volume.
  EXPECT_EQ(w.Played(kEfx, "StartEfx"), 0);
  EXPECT_EQ(w.Played(kMusic, "TitleBGM"), 1);
}

struct TitleCase {
  int language;
  const char* logo;  // "" = the title as text
};

class TitleLanguage : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleLanguage, ShowsTheDrawnLogoOrTheTextTitle) {
  ScreensWorld w;
  w.store.SetInt("Language", GetParam().language);
  w.device.version = "1.4.2";
  w.Start("Title");
  auto* logo = w.Find<engine::Image>("TitleTextImage");
  auto* text = w.Find<engine::Text>("TitleText");
  // Tests the first character, which is the terminating zero for an empty name. Languages 3 and 9
  // take the other branch: the image is hidden and the title is text, so the two never show
  // together.
  if (*GetParam().logo) {
    EXPECT_TRUE(logo->ActiveSelf());
    EXPECT_EQ(logo->sprite, GetParam().logo);
    EXPECT_EQ(text->text, "");
  } else {
    EXPECT_FALSE(logo->ActiveSelf());
    EXPECT_EQ(text->text, w.T(223));
    EXPECT_FALSE(text->text.empty());
  }
  EXPECT_EQ(w.Find<engine::Text>("VersionText")->text, "ver_1.4.2");
  EXPECT_EQ(w.Find<engine::Text>("WarningText")->text, w.T(226));
}

INSTANTIATE_TEST_SUITE_P(Languages, TitleLanguage,
                         ::testing::Values(TitleCase{0, "TitleText_KR"}, TitleCase{1, "TitleText_EN"},
                                           TitleCase{2, "TitleText_JP"}, TitleCase{3, ""}, TitleCase{9, ""}));

}  // namespace
}  // namespace test
