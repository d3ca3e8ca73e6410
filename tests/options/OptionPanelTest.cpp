/*
 * Drives the options panel, the exit panel and the coupon code box with clicks, drags and typed
 * text, then checks the stored record, the audio log and the texts on screen. Each test builds its
 * own OptionsWorld, so nothing carries over from one to the next. Values put into the store before
 * Open() are there when the scene starts. The tests that show a coupon register the sheet with
 * Serve() first and wait with CouponRead() afterwards, because the answer arrives over HTTP while
 * frames run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "OptionsWorld.h"

namespace test {
namespace {

constexpr int kMusic = ui::AudioManager::BGMSource;

TEST(OptionPanel, OpensOverClosedPanelsAndClosesAgain) {
  OptionsWorld w;
  w.Start();
  w.Click("PanelOnOffManager.PanelOnOff", 2);
  // Panel 2 has to be open at this point, or the later check that the options closed it would
  // prove nothing.
  ASSERT_TRUE(w.panels().IsShown(2));
  // The list's backdrop covers the options button; the back key's way in still gets here.
  w.o().OptionPanelOnOff();
  w.Frames(1);
  EXPECT_TRUE(w.o().OptionPanel->ActiveSelf());
  EXPECT_FALSE(w.panels().IsShown(2));
  EXPECT_EQ(w.TextOf("OptionText[0]"), w.T(11));
  EXPECT_EQ(w.TextOf("VersionText"), "ver_test");
  w.audio.ClearLog();
  w.Close();
  EXPECT_FALSE(w.o().OptionPanel->ActiveSelf());
  EXPECT_EQ(w.Played(ui::AudioManager::PanelSource, "PanelOnEfx"), 1);
}

TEST(OptionPanel, RefusedDuringARace) {
  OptionsWorld w;
  w.Start();
  w.races().isWaterChallenge = true;
  w.Click("OptionManager.OptionPanelOnOff");
  EXPECT_FALSE(w.o().OptionPanel->ActiveSelf());
  EXPECT_EQ(w.Message(), w.T(183));
}

TEST(OptionPanel, TheSliderSetsTheMusicVolumeAtOnceAndKeepsIt) {
  OptionsWorld w;
  w.Open();
  engine::Slider& slider = *w.o().BGMSlider;
  // The rectangle turns a fraction into a screen position: with x0 = 100 and x1 = 500, a quarter
  // is 100 + 0.25 * 400 = 200.
  const engine::ScreenRect r = engine::ScreenBounds(slider, w.Scene().camera);
  const float y = r.Center().y;
  // Touch at a quarter, drag to the left end and past it, let go.
  w.game->input.Pointer({engine::PointerEvent::Kind::Down, {r.x0 + 0.25f * (r.x1 - r.x0), y}});
  w.Frames(1);
  EXPECT_NEAR(w.d().BGMVolume(), 0.25f, 0.01f);
  EXPECT_NEAR(w.audio.Volume(kMusic), 0.25f, 0.01f);
  // A point 200 to the left of the slider would give a negative fraction, so the value has to stop
  // at exactly 0. Move and release are queued together and handled in one frame.
  w.game->input.Pointer({engine::PointerEvent::Kind::Move, {r.x0 - 200, y}});
  w.game->input.Pointer({engine::PointerEvent::Kind::Up, {r.x0 - 200, y}});
  w.Frames(1);
  EXPECT_EQ(w.d().BGMVolume(), 0.0f);
  EXPECT_EQ(w.audio.Volume(kMusic), 0.0f);

  // A new scene starts at the stored volume.
  w.Start("Main");
  EXPECT_EQ(w.audio.Volume(kMusic), 0.0f);
  EXPECT_EQ(w.o().BGMSlider->Value(), 0.0f);
}

TEST(OptionPanel, EffectsSwitchStoresAndIsHeardAtOnce) {
  OptionsWorld w;
  w.Open();
  w.audio.Play(ui::AudioManager::AmbientSource, "WaterAmbient", true);
  w.audio.ClearLog();
  w.Click("OptionManager.EfxOnOffBtn", 0);
  EXPECT_EQ(w.d().isEfx(), 0);
  EXPECT_FALSE(w.audio.IsPlaying(ui::AudioManager::AmbientSource));
  EXPECT_EQ(w.SoundCount(), 0u) << "the switch's own click is an effect too";
  EXPECT_TRUE(w.o().EfxOffCheck->ActiveSelf());
  EXPECT_FALSE(w.o().EfxOnCheck->ActiveSelf());
  EXPECT_TRUE(w.audio.IsPlaying(kMusic)) << "music follows the volume, not the effects switch";
  w.Click("OptionManager.EfxOnOffBtn", 1);
  EXPECT_EQ(w.d().isEfx(), 1);
  // The log was last cleared before the switch went off. The off click added no sound, so the on
  // click makes exactly one.
  EXPECT_EQ(w.Played(ui::AudioManager::EfxSound, "CheckBox"), 1);
  EXPECT_TRUE(w.o().EfxOnCheck->ActiveSelf());
}

TEST(OptionPanel, SecondGemDisplayFollowsItsSwitchAndTheRecord) {
  OptionsWorld w;
  w.store.SetInt("gem", 1234);
  w.Open();
  EXPECT_FALSE(w.o().GemTextSub->ActiveSelf());
  w.Click("OptionManager.GemSubTextOnOffBtn", 1);
  EXPECT_EQ(w.d().isGemTextSub(), 1);
  w.Close();
  // The two displays are compared with each other rather than with a literal, so the number's
  // format may change. The next check keeps two empty texts from passing as equal.
  EXPECT_EQ(w.TextOf("GemTextSub/Amount"), w.ui().GemText->text);
  EXPECT_NE(w.ui().GemText->text, "");
  w.Start("Main");
  EXPECT_TRUE(w.o().GemTextSub->ActiveSelf());
}

TEST(OptionPanel, ChoosingALanguageRedrawsTheShownScreensAndFonts) {
  OptionsWorld w;
  w.Serve("/coupon", "SPRING24\t500");
  w.Open();
  ASSERT_TRUE(w.CouponRead());
  w.Click("OptionManager.SelectLanguage", 2);
  EXPECT_EQ(w.d().Language(), 2);
  EXPECT_EQ(w.game->textLanguage, "ja");
  EXPECT_EQ(w.TextOf("OptionText[0]"), w.T(11));
  // Pins the table's own text, because the check above would also hold if both the panel and T()
  // had stayed in the old language.
  EXPECT_EQ(w.T(11), "オプション");
  EXPECT_EQ(w.o().CouponCodeText->text, "SPRING24 (" + w.T(71) + " x500)");
  EXPECT_EQ(w.o().ExitText[0]->text, w.T(236)) << "the exit panel is redrawn with the rest";
  for (int i = 0; i < 10; ++i) EXPECT_EQ(w.o().LanguageCheck[size_t(i)]->ActiveSelf(), i == 2) << i;
  EXPECT_EQ(w.Played(ui::AudioManager::EfxSound, "CheckBox"), 1);
}

TEST(OptionPanel, AWatchedAdCouponVideoRevealsTheCouponAndAClosedOneDoesNot) {
  {
  // The braces destroy this world before the second one is built, since o() reaches the manager
  // through one static instance.
  OptionsWorld w;
  w.Serve("/coupon", "SPRING24\t500");
  w.Open();
  ASSERT_TRUE(w.CouponRead());
  w.Click("OptionManager.AdsCouponBtn");
  ASSERT_TRUE(w.video.IsShowing());
  // A video closed early leaves the button in place, which is what lets the second click start
  // another one.
  w.video.Close();
  w.Frames(1);
  EXPECT_TRUE(w.o().CouponAdsBtn->ActiveSelf());
  EXPECT_FALSE(w.o().isAdsCoupon);
  w.Click("OptionManager.AdsCouponBtn");
  w.video.Finish();
  w.Frames(1);
  EXPECT_FALSE(w.o().CouponAdsBtn->ActiveSelf());
  EXPECT_TRUE(w.o().isAdsCoupon);
  EXPECT_EQ(w.TextOf("CouponCodeText"), "SPRING24 (" + w.T(71) + " x500)");
  }
  // A redeemed coupon needs no video to be seen.
  OptionsWorld again;
  again.store.SetString("coupon", "SPRING24");
  again.Serve("/coupon", "SPRING24\t500");
  again.Open();
  ASSERT_TRUE(again.CouponRead());
  EXPECT_FALSE(again.o().CouponAdsBtn->ActiveSelf());
}

TEST(OptionPanel, UserCodeAndPrivacyPolicy) {
  OptionsWorld w;
  w.settings.privacyPolicyURL = "https://stride.invalid/privacy";
  w.Open();
  w.Click("OptionManager.UserCodeCheck");
  EXPECT_EQ(w.Message(), std::to_string(OptionsWorld::kUserCode));
  // Headless runs write the address to the log instead of opening a browser.
  w.Click("OptionManager.PrivacyPolicyBtn");
  EXPECT_EQ(w.device.lastOpenedUrl, "");
  w.services.headless = false;
  w.Click("OptionManager.PrivacyPolicyBtn");
  EXPECT_EQ(w.device.lastOpenedUrl, "https://stride.invalid/privacy");
  w.settings.privacyPolicyURL.clear();
  w.Click("OptionManager.PrivacyPolicyBtn");
  EXPECT_EQ(w.device.lastOpenedUrl.rfind("file:///", 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(w.device.lastOpenedUrl.substr(7))) << w.device.lastOpenedUrl;
}

TEST(ExitPanel, AsksFromTheOptionsAndQuitsWithTheTimeStamp) {
  OptionsWorld w;
  w.Open();
  w.Click("OptionManager.ExitPanelBtn");
  ASSERT_TRUE(w.o().ExitPanel->ActiveSelf());
  EXPECT_EQ(w.TextOf("ExitText[0]"), w.T(236));
  EXPECT_EQ(w.TextOf("ExitBtn/Text"), w.T(237));
  EXPECT_EQ(w.TextOf("CancleExit/Text"), w.T(238));
  w.Click("OptionManager.CancleExit");
  EXPECT_FALSE(w.o().ExitPanel->ActiveSelf());
  EXPECT_FALSE(w.game->QuitRequested());
  w.Click("OptionManager.ExitPanelBtn");
  w.Click("OptionManager.ExitBtn");
  EXPECT_TRUE(w.game->QuitRequested());
  EXPECT_GT(w.d().recordTimeStamp(), 0);
}

// Whatever a player types or pastes, the box holds whole characters, never control
// characters, never more than it shows room for, and the game goes on.
TEST(CodeBox, TakesAnyTypingWithoutBreaking) {
  OptionsWorld w;
  w.Open();
  engine::InputBox& box = *w.o().inputField;
  // Only A, B and C survive. The bytes C2 85 are UTF-8 for the control character U+0085, so they
  // go as a pair. The literal is split before the C because "\x85C" would be read as one longer
  // hex escape.
  box.Type("A\x01\tB\x7F\xC2\x85" "C\n");
  EXPECT_EQ(box.text, "ABC");
  box.Clear();
  box.Type("\xE2\x82");  // half a character
  EXPECT_EQ(box.text, "");
  box.Type(std::string(10 * 1024, 'x'));
  EXPECT_EQ(box.text.size(), ui::OptionManager::kMaxCodeBytes);
  box.Clear();
  std::string emoji;
  for (int i = 0; i < 200; ++i) emoji += "😀";  // four bytes each
  box.Type(emoji);
  // Four-byte characters fill the box to the last byte only because the limit is a multiple of
  // four. Any other limit would have to leave the box up to three bytes short rather than cut a
  // character.
  EXPECT_EQ(box.text.size(), ui::OptionManager::kMaxCodeBytes);
  EXPECT_EQ(box.text.substr(box.text.size() - 4), "😀");
  w.Frames(2);
  w.Click("OptionManager.CuponApplyBtn");
  EXPECT_EQ(w.Message(), w.T(191));
}

TEST(CodeBox, AnInputMethodsCompositionShowsAboveTheBoxUntilItIsTyped) {
  OptionsWorld w;
  w.Open();
  engine::InputBox& box = *w.o().inputField;
  // Text sent through game->input goes to the focused box, unlike the direct box.Type() calls in
  // the test above, so the box is tapped first.
  w.Tap(engine::ScreenBounds(box, w.Scene().camera).Center());
  w.game->input.Compose("쿠");
  w.Frames(1);
  EXPECT_EQ(w.TextOf("Composition/Text"), "쿠");
  ASSERT_TRUE(w.game->input.textInputArea);
  // Backspace goes down and up while the composition is still open. The committed text must come
  // out whole all the same.
  w.game->input.KeyDown("Backspace");
  w.Frames(1);
  w.game->input.KeyUp("Backspace");
  w.game->input.Compose("");
  w.game->input.TypeText("쿠폰");
  w.Frames(2);
  EXPECT_EQ(box.text, "쿠폰");
  EXPECT_EQ(w.TextOf("Composition/Text"), "");
  // Closing the panel takes the focus (and the text input) away.
  w.Close();
  w.Frames(1);
  EXPECT_FALSE(w.game->input.textInputArea);
}

}  // namespace
}  // namespace test
