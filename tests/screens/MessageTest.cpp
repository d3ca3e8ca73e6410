/*
 * Drives ui::MessageManager in the real Main scene by message number and checks the text, its
 * colour, the sound asked for and how long the box stays up. Each test builds its own
 * ScreensWorld, puts any saved values into w.store before Start and then calls MessageOn directly.
 * Expected texts are mostly looked up with w.T(entry) instead of being written out. The sound
 * checks read the audio log, so a count taken before a call and one taken after it show whether
 * that call made a sound.
 */
#include <gtest/gtest.h>

#include "ScreensWorld.h"

namespace test {
namespace {

constexpr int kMsg = ui::AudioManager::MessageSource;
constexpr int kEfx = ui::AudioManager::EfxSound;
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// A message whose text is a single table entry. The entry is not the number plus a constant (1
// gives 167, 9 gives 176, 31 gives 220), so each pair is spelled out.
struct MessageCase {
  int number;
  size_t entry;  // the text entry shown
  int channel;   // -1: no sound
  const char* clip;
  engine::Color color;
};

TEST(Messages, PlainMessagesShowTheirTextColourAndSound) {
  const MessageCase cases[] = {
      {1, 167, kMsg, "BtnNo01Efx", kWhite},      {2, 168, kMsg, "BtnNo01Efx", kWhite},
      {3, 169, kMsg, "BtnNo01Efx", kWhite},      {6, 172, kEfx, "BuffApply", kWhite},
      {7, 173, kEfx, "BuffApply", kWhite},       {9, 176, kMsg, "BtnNo01Efx", kWhite},
      {14, 182, kMsg, "PurchaseItem", kWhite},   {15, 183, kMsg, "BtnNo01Efx", kWhite},
      {17, 185, -1, "", kWhite},                 {18, 186, kMsg, "BtnNo01Efx", kWhite},
      {20, 188, kMsg, "BtnNo01Efx", kWhite},     {21, 189, kMsg, "PurchaseItem", kWhite},
      {22, 190, kMsg, "Message", kWhite},        {23, 191, kMsg, "BtnNo01Efx", kWhite},
      {24, 192, kMsg, "BtnNo01Efx", kWhite},     {25, 193, kEfx, "RefineSuccess", {0, 1, 0, 1}},
      {26, 194, kEfx, "RefineFail", {1, 0, 0, 1}}, {28, 196, kMsg, "BtnNo01Efx", kWhite},
      {31, 220, kMsg, "BtnNo01Efx", kWhite},     {32, 227, kMsg, "BtnNo01Efx", kWhite},
      {33, 231, kMsg, "BtnNo01Efx", kWhite},     {34, 233, kMsg, "PurchaseGold", kWhite},
      {35, 234, kMsg, "PurchaseItem", kWhite},   {36, 243, kMsg, "PurchaseGold", kWhite},
      {37, 246, kMsg, "BtnNo01Efx", kWhite},
  };
  ScreensWorld w;
  w.Start();
  ui::MessageManager& m = w.messages();
  for (const MessageCase& c : cases) {
    // The log keeps growing through the loop, so the count is taken afresh for each row.
    const size_t before = w.SoundCount();
    m.MessageOn(c.number);
    EXPECT_EQ(m.MessageText->text, w.T(c.entry)) << c.number;
    EXPECT_EQ(m.MessageText->color, c.color) << c.number;
    if (c.channel < 0) {
      EXPECT_EQ(w.SoundCount(), before) << c.number;
    } else {
      // Fatal, because without a new sound LastPlay would return the previous row's clip, and
      // neighbouring rows often share the same one.
      ASSERT_EQ(w.SoundCount(), before + 1) << c.number;
      EXPECT_EQ(w.LastPlay(), std::make_pair(c.channel, std::string(c.clip))) << c.number;
    }
  }
}

TEST(Messages, ComposedMessagesInsertTheirNumbers) {
  ScreensWorld w;
  w.store.SetInt("playerLv", 12);
  w.store.SetInt("attendanceDay", 4);
  w.store.SetInt("userCode", 654321);
  w.Start();
  ui::MessageManager& m = w.messages();
  events::AdsBuffManager::instance->adsGem = 75;
  m.MessageOn(4);
  EXPECT_EQ(m.MessageText->text, w.T(71) + " 75" + w.T(27) + " " + w.T(170) + "!");
  EXPECT_EQ(w.LastPlay(), std::make_pair(kMsg, std::string("PurchaseItem")));
  m.MessageOn(8);
  EXPECT_EQ(m.MessageText->text, w.T(174) + " Lv.12 " + w.T(175));
  EXPECT_EQ(m.MessageText->color, kYellow);
  EXPECT_EQ(w.LastPlay(), std::make_pair(kMsg, std::string("LevelUp")));
  // With attendanceDay saved as 4 the expected text says 3, one less than the saved value.
  m.MessageOn(19);
  EXPECT_EQ(m.MessageText->text, "3" + w.T(187));
  m.MessageOn(38);
  EXPECT_EQ(m.MessageText->text, "654321");
  EXPECT_EQ(w.LastPlay(), std::make_pair(kMsg, std::string("Message")));
}

TEST(Messages, NumbersOutsideTheTableReplayTheBoxInWhiteWithoutASound) {
  ScreensWorld w;
  w.Start();
  ui::MessageManager& m = w.messages();
  // Puts a known text in the box first, so the loop can tell a kept text from an empty one.
  m.MessageOn(8);
  const std::string shown = m.MessageText->text;
  // 39 is one past the highest number used here, while 5, 11, 12 and 27 are gaps inside the range,
  // which a plain bounds check would let through.
  for (int number : {0, 39, -1, 5, 11, 12, 27, 1000}) {
    const size_t before = w.SoundCount();
    // Painted yellow again each round, because the round before left the text white and the colour
    // check would then prove nothing.
    m.MessageText->color = kYellow;
    m.MessageOn(number);
    EXPECT_EQ(m.MessageText->text, shown) << number;
    EXPECT_EQ(m.MessageText->color, kWhite) << number;
    EXPECT_EQ(w.SoundCount(), before) << number;
    EXPECT_TRUE(m.Message->IsTriggerSet(ui::MessageManager::kTrigger)) << number;
    w.Frames(1);
  }
}

TEST(Messages, ALevelUpFollowedByARefusalShowsTheRefusalInWhite) {
  ScreensWorld w;
  w.Start();
  w.messages().MessageOn(8);
  w.messages().MessageOn(1);
  EXPECT_EQ(w.messages().MessageText->text, w.T(167));
  EXPECT_EQ(w.messages().MessageText->color, kWhite);
}

TEST(Messages, CombineDoneNamesTheKindOrKeepsTheText) {
  ScreensWorld w;
  w.Start();
  ui::MessageManager& m = w.messages();
  for (int kind = 0; kind <= 3; ++kind) {
    progress::ItemManager::instance->currentItemKind = kind;
    m.MessageOn(10);
    EXPECT_EQ(m.MessageText->text, w.T(177 + size_t(kind)));
  }
  // Kind 7 has no text of its own, so entry 180 from the pass for kind 3 stays. The sound still
  // plays: four known kinds and this one make the 5 counted below.
  progress::ItemManager::instance->currentItemKind = 7;
  m.MessageOn(10);
  EXPECT_EQ(m.MessageText->text, w.T(180));
  EXPECT_EQ(w.Played(kEfx, "RefineSuccess"), 5);
}

TEST(Messages, LongerGoalNoticePrintsTheNextRaceGoal) {
  ScreensWorld w;
  w.store.SetInt("Language", 1);
  w.Start();
  ui::MessageManager& m = w.messages();
  // Bound by reference, so writing goals[0] changes the live table that the message reads.
  std::vector<double>& goals = events::OpponentData::instance->distanceGoal;
  // 800 stays in metres, 1500 m is rounded from 1.5 to 2 km, and 1e11 m is 1e8 km, expected in the
  // shortened form 1B.
  const std::pair<double, std::string> cases[] = {{800, "800 m"}, {1500, "2 km"}, {1e11, "1B km"}};
  for (const auto& [goal, shown] : cases) {
    goals[0] = goal;
    m.MessageOn(16);
    EXPECT_EQ(m.MessageText->text, w.T(184) + ": " + shown);
  }
  w.d().set_distanceChallegeLv(51);
  m.MessageOn(16);
  EXPECT_EQ(m.MessageText->text, w.T(248));
}

TEST(Messages, TheBoxShowsHoldsAndFoldsAwayAndARepeatStartsItAfresh) {
  ScreensWorld w;
  w.Start();
  engine::Object& box = *w.messages().Message->Find("Box");
  w.Frames(1);
  EXPECT_FALSE(box.ActiveInHierarchy());
  w.messages().MessageOn(1);
  w.Frames(1);
  EXPECT_TRUE(box.ActiveInHierarchy());
  w.Seconds(1.5);
  EXPECT_TRUE(box.ActiveInHierarchy()) << "a notice holds about 1.5 s";
  w.messages().MessageOn(2);
  // By now 3 s have passed since the first notice, and a showing is over within about 2.2 s, so
  // the box can only still be up if message 2 restarted it.
  w.Seconds(1.5);
  EXPECT_TRUE(box.ActiveInHierarchy()) << "the second notice started its own showing";
  EXPECT_EQ(w.messages().MessageText->text, w.T(168));
  w.Seconds(0.7);
  EXPECT_FALSE(box.ActiveInHierarchy());
}

}  // namespace
}  // namespace test
