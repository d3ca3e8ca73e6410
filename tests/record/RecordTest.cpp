/*
 * Checks how the persistent record reads, writes and mends its values, and how a game session
 * starts, resets and quits. Apart from the language table, the tests build their own GameHarness,
 * seed its store or device before Start where the starting state matters, and then read through
 * DataCtrl::dataCtrl or GameManager::instance, which they use only after a scene has started. The
 * key test compares two separate descriptions of the record: the hand-written kKeyTable and the
 * map that DeclaredKeys expands from STRIDE_RECORD_KEYS. Values from both sides meet as text,
 * produced by the Shown overloads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <type_traits>
#include <string>
#include <utility>

#include "record/DataCtrl.h"
#include "record/DoubleText.h"
#include "record/GameManager.h"
#include "support/GameHarness.h"
#include "ui/OptionManager.h"
#include "ui/PanelOnOffManager.h"

using record::DataCtrl;
using record::GameManager;

namespace {

enum class Kind { Int, Float, Double, String };

// The record's keys as the game's save format defines them: encoding and the value an
// absent key reads as. Written out here, not taken from the key list, so a changed
// default or encoding in the code shows.
struct KeyRow {
  const char* key;
  Kind kind;
  // Compared as text, so it must be spelled exactly as Shown prints it: a Float or Double of one
  // is "1", not "1.0".
  const char* absent;
};
// Row order is free because rows are looked up by key, but the row count must equal the number of
// declared keys. A key added to STRIDE_RECORD_KEYS therefore needs a row here as well.
const KeyRow kKeyTable[] = {
    {"Language", Kind::Int, "-1"},
    {"userCode", Kind::Int, "0"},
    {"coupon", Kind::String, "empty"},
    {"isGemTextSub", Kind::Int, "0"},
    {"BGMVolume", Kind::Float, "1"},
    {"isBGM", Kind::Int, "1"},
    {"isEfx", Kind::Int, "1"},
    {"gold", Kind::Double, "0"},
    {"gem", Kind::Int, "0"},
    {"playerLv", Kind::Int, "1"},
    {"currentExp", Kind::Double, "0"},
    {"playTime", Kind::Int, "0"},
    {"feverCount", Kind::Float, "0"},
    {"goldModeCount", Kind::Float, "0"},
    {"totalDistance", Kind::Double, "0"},
    {"currentDistance", Kind::Double, "0"},
    {"runningMachineGoalDistance", Kind::Int, "0"},
    {"playerCurrentHp", Kind::Double, "10"},
    {"playerSpeed", Kind::Double, "1"},
    {"playerSprintSpeed", Kind::Float, "1.5"},
    {"playerSprintProbability", Kind::Int, "10"},
    {"playerMaxHp", Kind::Double, "10"},
    {"playerRestoreHp", Kind::Double, "1"},
    {"playerSuperSprintSpeed", Kind::Float, "1.5"},
    {"playerSuperSprintProbability", Kind::Int, "10"},
    {"playerUltraSprintProbability", Kind::Int, "10"},
    {"playerLightSprintProbability", Kind::Int, "10"},
    {"playerWarpSprintProbability", Kind::Int, "10"},
    {"playerGodSprintProbability", Kind::Int, "10"},
    {"playerSpeedLv", Kind::Int, "1"},
    {"playerSprintSpeedLv", Kind::Int, "1"},
    {"playerSprintProbabilityLv", Kind::Int, "1"},
    {"playerMaxHpLv", Kind::Int, "1"},
    {"playerRestoreHpLv", Kind::Int, "1"},
    {"playerSuperSprintSpeedLv", Kind::Int, "1"},
    {"playerSuperSprintProbabilityLv", Kind::Int, "1"},
    {"playerSpeedCost", Kind::Double, "10"},
    {"playerSprintSpeedCost", Kind::Double, "100"},
    {"playerSprintProbabilityCost", Kind::Double, "100"},
    {"playerMaxHpCost", Kind::Double, "10"},
    {"playerRestoreHpCost", Kind::Double, "10"},
    {"playerSuperSprintProbabilityCost", Kind::Double, "10"},
    {"hairGachaSum", Kind::Int, "0"},
    {"costumeGachaSum", Kind::Int, "0"},
    {"shoseGachaSum", Kind::Int, "0"},
    {"gachaRelicSum", Kind::Int, "0"},
    {"gachaSum", Kind::Int, "0"},
    {"hairGachaLv", Kind::Int, "1"},
    {"costumeGachaLv", Kind::Int, "1"},
    {"shoseGachaLv", Kind::Int, "1"},
    {"refineSum", Kind::Int, "0"},
    {"adsSum", Kind::Int, "0"},
    {"challegeLv", Kind::Int, "1"},
    {"distanceChallegeLv", Kind::Int, "1"},
    {"waterChallegeLv", Kind::Int, "1"},
    {"challengeCoolTimeRemain", Kind::Int, "0"},
    {"challengeDistanceCoolTimeRemain", Kind::Int, "0"},
    {"waterChallengeCoolTimeRemain", Kind::Int, "0"},
    {"adsRandomGemRemainTime", Kind::Int, "0"},
    {"adsAutoTouchRemainTime", Kind::Int, "0"},
    {"adsX2BuffRemainTime", Kind::Int, "0"},
    {"adsX2GoldRemainTime", Kind::Int, "0"},
    {"adsGachaHairRemainTime", Kind::Int, "0"},
    {"adsGachaCostumeRemainTime", Kind::Int, "0"},
    {"adsGachaShoseRemainTime", Kind::Int, "0"},
    {"adsGachaRelicRemainTime", Kind::Int, "0"},
    {"attendanceDay", Kind::Int, "1"},
    {"rewardReceived", Kind::Int, "0"},
    {"dayCheck", Kind::Int, "0"},
    {"monthCheck", Kind::Int, "0"},
    {"recordTimeStamp", Kind::Int, "0"},
    {"achieveLv", Kind::Int, "2"},
    {"achieveChallengeLv", Kind::Int, "1"},
    {"achieveTotalDistance", Kind::Double, "100"},
    {"achievePlayTime", Kind::Int, "600"},
    {"achieveGachaSum", Kind::Int, "10"},
    {"achieveAdsSum", Kind::Int, "10"},
    {"achieveRefineSum", Kind::Int, "10"},
    {"achieveDistanceChallengeLv", Kind::Int, "1"},
};

// The return type of a property picks the overload, so the macro below can expand to the same call
// for int, float, double and string keys.
std::string Shown(int v) { return std::to_string(v); }
// Widening a float to double is exact, and the fractional float default, 1.5, has an exact binary
// form, so no rounding digits get into the text.
std::string Shown(float v) { return record::FormatDoubleText(double(v)); }
std::string Shown(double v) { return record::FormatDoubleText(v); }
std::string Shown(const std::string& v) { return v; }
// Only the argument's type matters here; its value is ignored, which lets the caller pass a
// value-initialised temporary.
Kind KindOf(int) { return Kind::Int; }
Kind KindOf(float) { return Kind::Float; }
Kind KindOf(double) { return Kind::Double; }
Kind KindOf(const std::string&) { return Kind::String; }
// Double and String both map to the stored String type, so the stored type alone cannot tell them
// apart. The key test compares the declared kinds as well for that reason.
platform::ValueType StoredAs(Kind k) {
  switch (k) {
    case Kind::Int: return platform::ValueType::Int;
    case Kind::Float: return platform::ValueType::Float;
    default: return platform::ValueType::String;  // doubles are stored as text
  }
}

// What the code declares for each key: its property's type, the absent read, and a write.
struct Declared {
  Kind kind;
  std::function<std::string(DataCtrl&)> read;
  // Writes back the value just read. This creates the key in the store without changing what it
  // means, so its stored type can be inspected.
  std::function<void(DataCtrl&)> write;
};
std::map<std::string, Declared> DeclaredKeys() {
  std::map<std::string, Declared> out;
// Neither kindName nor fallback is used: the kind follows from the accessor's return type and the
// default from calling it. declval needs no real object because it stands inside decltype, and
// remove_cvref_t strips const and references so that {} can build a plain value for KindOf.
#define STRIDE_DECLARED(kindName, name, fallback)                                                         \
  out[#name] = Declared{KindOf(std::remove_cvref_t<decltype(std::declval<DataCtrl&>().name())>{}), [](DataCtrl& d) { return Shown(d.name()); }, \
                        [](DataCtrl& d) { d.set_##name(d.name()); }};
  STRIDE_RECORD_KEYS(STRIDE_DECLARED)
#undef STRIDE_DECLARED
  return out;
}

}  // namespace

TEST(Record, EveryKeyHasItsEncodingAndAbsentValue) {
  test::GameHarness h;
  h.Start("Title");
  DataCtrl& d = *DataCtrl::dataCtrl;
  const auto declared = DeclaredKeys();
  // The lookup in the loop finds table rows without a property; this size check finds the opposite
  // case, a property without a row.
  EXPECT_EQ(declared.size(), std::size(kKeyTable)) << "a key is declared that the save format does not have";
  for (const KeyRow& row : kKeyTable) {
    SCOPED_TRACE(row.key);
    auto it = declared.find(row.key);
    ASSERT_NE(it, declared.end()) << "no property for the key";
    EXPECT_EQ(int(it->second.kind), int(row.kind));
    // Starting the scene may already have stored some keys, such as Language and userCode, so each
    // is deleted to make the next read a true absent read. The read has to come before the write,
    // which creates the key again.
    h.store.DeleteKey(row.key);
    EXPECT_EQ(it->second.read(d), row.absent);
    it->second.write(d);
    platform::ValueType type{};
    ASSERT_TRUE(h.store.TypeOf(row.key, type));
    EXPECT_EQ(int(type), int(StoredAs(row.kind)));
  }
}

TEST(Record, FreshStoreYieldsDefaultsAndTheFirstRunSetsLanguageAndCode) {
  test::GameHarness h;
  // "ko" maps to index 0, which differs from the absent value -1, so reading 0 later proves that
  // the start stored a choice.
  h.device.language = "ko";
  // The title scene holds the record object but nothing that runs or recovers yet.
  h.Start("Title");
  DataCtrl& d = *DataCtrl::dataCtrl;
  EXPECT_EQ(d.playerLv(), 1);
  EXPECT_EQ(d.playerCurrentHp(), 10.0);
  EXPECT_EQ(d.playerSpeed(), 1.0);
  EXPECT_EQ(d.achieveLv(), 2);
  EXPECT_EQ(d.achievePlayTime(), 600);
  EXPECT_EQ(d.coupon(), "empty");
  EXPECT_EQ(d.BGMVolume(), 1.0f);
  EXPECT_EQ(d.Language(), 0);
  // An absent userCode reads as 0, so any six-digit value must have been generated during the
  // start.
  EXPECT_GE(d.userCode(), 100000);
  EXPECT_LE(d.userCode(), 999999);
  EXPECT_GT(h.device.displayRequests, 0);
  EXPECT_TRUE(h.device.keptAwake);
}

// Matching is on the whole string: "zh" gives 3, while "zh-Hans" and "zh-Hant" fall through to 1.
// Unlisted languages and the empty string share index 1 with "en".
TEST(Record, SystemLanguageTable) {
  const struct { const char* device; int index; } cases[] = {
      {"ko", 0}, {"en", 1}, {"ja", 2}, {"zh", 3}, {"ru", 4}, {"es", 5}, {"fr", 6}, {"uk", 7}, {"vi", 8},
      {"pt", 9}, {"de", 1}, {"zh-Hans", 1}, {"zh-Hant", 1}, {"", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(DataCtrl::LanguageIndexFor(c.device), c.index) << c.device;
}

TEST(Record, StoredLanguageAndCodeAreNeverOverwrittenAndTheSecondRecordObjectGoes) {
  test::GameHarness h;
  h.store.SetInt("Language", 4);
  h.store.SetInt("userCode", 123456);
  // "de" would map to 1, so a start that replaced the stored language would turn the 4 into a 1.
  h.device.language = "de";
  h.Start("Main");
  DataCtrl* first = DataCtrl::dataCtrl;
  h.Frames(2);
  EXPECT_EQ(first->Language(), 4);
  EXPECT_EQ(first->userCode(), 123456);
  // Loading the scene again brings a second record object, which removes itself.
  h.game->LoadScene("Main");
  h.Frames(2);
  EXPECT_EQ(DataCtrl::dataCtrl, first);
  // The search covers the current scene only. Finding nothing there while the static pointer still
  // equals first shows that the newcomer is gone and the survivor lives outside the reloaded
  // scene.
  EXPECT_EQ(h.Scene().FindBehaviour<DataCtrl>(), nullptr);
  EXPECT_EQ(DataCtrl::dataCtrl->userCode(), 123456);
}

TEST(Record, UnreadableDoubleTextYieldsTheDefault) {
  test::GameHarness h;
  h.store.SetString("playerMaxHp", "ten");
  // A comma counts as a decimal separator, so this text is readable and gives 12.5, whereas "ten"
  // falls back to the default 10.
  h.store.SetString("gold", "12,5");
  h.Start("Main");
  EXPECT_EQ(DataCtrl::dataCtrl->playerMaxHp(), 10.0);
  EXPECT_EQ(DataCtrl::dataCtrl->gold(), 12.5);
}

TEST(Record, HandEditedNumbersThatPlayNeverMakesAreMended) {
  test::GameHarness h;
  h.store.SetString("playerSpeed", "NaN");
  h.store.SetString("playerMaxHp", "nan");
  h.store.SetInt("playerLv", -300);
  h.Start("Main");
  // NaN spreads through arithmetic, so a bad speed used while running would leave the total
  // distance NaN for good. Thirty frames give that a chance to happen before the finite check.
  h.Frames(30);
  DataCtrl& d = *DataCtrl::dataCtrl;
  EXPECT_EQ(d.playerSpeed(), 1.0);
  EXPECT_EQ(d.playerMaxHp(), 10.0);
  EXPECT_EQ(d.playerLv(), 1);
  EXPECT_TRUE(std::isfinite(d.totalDistance()));
}

// From index 1 on, the entry at n is 50 * 2^(n-1): index 10 gives 50 * 512 = 25600 and index 20
// gives 50 * 524288 = 26214400. Doubling only changes the exponent, so exact comparison works for
// these.
TEST(GameStart, LevelTableDoublesFromFifty) {
  test::GameHarness h;
  h.Start("Main");
  const auto& t = GameManager::instance->lvExp;
  ASSERT_EQ(t.size(), 1000u);
  EXPECT_EQ(t[0], 0.0);
  EXPECT_EQ(t[1], 50.0);
  EXPECT_EQ(t[2], 100.0);
  EXPECT_EQ(t[10], 25600.0);
  EXPECT_EQ(t[20], 26214400.0);
  // The expected figure is rounded to four digits, hence a ratio with a tolerance. One more
  // doubling, about 5.3e38, would no longer fit in a float, so the table needs double.
  EXPECT_NEAR(t[123] / 2.658e38, 1.0, 1e-3);
  EXPECT_TRUE(std::isfinite(t[999]));
  EXPECT_NEAR(t[999] / 1.339e302, 1.0, 1e-3);
  // An index past the end yields the last entry instead of reading outside the table.
  EXPECT_EQ(GameManager::instance->LvExpAt(5000), t[999]);
}

TEST(GameStart, PlayTimeCountsWholeSecondsOfGameTimeAndStopsWithTheClock) {
  test::GameHarness h;
  h.store.SetInt("playTime", 7);
  h.Start("Main");
  // The stored 7 plus three whole seconds makes 10; the remaining half second is not counted.
  h.Seconds(3.5);
  EXPECT_EQ(DataCtrl::dataCtrl->playTime(), 10);
  h.game->timeScale = 0.0f;
  h.Seconds(5);
  EXPECT_EQ(DataCtrl::dataCtrl->playTime(), 10);
}

TEST(GameStart, BackKeyAsksFirstAndQuitsSecondStoringTheQuitTime) {
  test::GameHarness h;
  // The stamp is stored relative to 1640995200, so this clock must produce exactly 5000 at the
  // quit.
  h.device.utcSeconds = 1640995200 + 5000;
  h.Start("Main");
  h.Frames(1);
  h.Click("PanelOnOffManager.PanelOnOff", "2");
  ASSERT_TRUE(ui::PanelOnOffManager::instance->IsShown(2));
  // The first Escape both closes the open panel and shows the exit panel. It neither quits nor
  // stores a time; the second press does both.
  h.Key("Escape");
  EXPECT_FALSE(ui::PanelOnOffManager::instance->IsShown(2));
  ASSERT_TRUE(ui::OptionManager::instance->ExitPanel->ActiveSelf());
  EXPECT_FALSE(h.game->QuitRequested());
  EXPECT_EQ(DataCtrl::dataCtrl->recordTimeStamp(), 0);
  h.Key("Escape");
  EXPECT_TRUE(h.game->QuitRequested());
  EXPECT_EQ(DataCtrl::dataCtrl->recordTimeStamp(), 5000);
}

TEST(GameStart, QuitWhileOfflineStoresNoTimeStamp) {
  test::GameHarness h;
  // With the network unreachable the quit still goes through, but the stamp keeps its absent value
  // of 0.
  h.device.reachable = false;
  h.Start("Main");
  h.Key("Escape");
  h.Key("Escape");
  EXPECT_TRUE(h.game->QuitRequested());
  EXPECT_EQ(DataCtrl::dataCtrl->recordTimeStamp(), 0);
}

TEST(GameStart, ResetErasesEveryKeyAtOnce) {
  test::GameHarness h;
  h.store.SetInt("playerLv", 30);
  h.store.SetString("gold", "5000");
  // This key has no row in kKeyTable, so its removal shows that the reset clears the store itself
  // and not just the declared keys.
  h.store.SetInt("hairSum0", 3);
  h.Start("Main");
  GameManager::instance->ResetGame();
  EXPECT_EQ(DataCtrl::dataCtrl->playerLv(), 1);
  EXPECT_EQ(DataCtrl::dataCtrl->gold(), 0.0);
  EXPECT_FALSE(h.store.HasKey("hairSum0"));
  // The first-run language choice is not repeated by the reset itself, so the key reads as absent.
  EXPECT_EQ(DataCtrl::dataCtrl->Language(), -1);
}

TEST(GameStart, TestKeysOnlyInTestModeAndPRaisesTheFirstUnmaxedChance) {
  {
    // The enclosing block destroys this harness before the second one is built, so the two games
    // never exist side by side.
    test::GameHarness h;
    h.Start("Main", false);
    h.Key("P");
    EXPECT_EQ(DataCtrl::dataCtrl->playerSprintProbability(), 10);
  }
  test::GameHarness h;
  h.store.SetInt("playerSprintProbability", 1000);
  h.Start("Main", true);
  ASSERT_TRUE(GameManager::instance->isTest);
  h.Key("P");
  EXPECT_EQ(DataCtrl::dataCtrl->playerSprintProbability(), 1000);
  // The first chance already stands at 1000 and is passed over, so the key press moves the next
  // one from its default 10 to 990.
  EXPECT_EQ(DataCtrl::dataCtrl->playerSuperSprintProbability(), 990);
  for (const char* key : {"playerSuperSprintProbability", "playerUltraSprintProbability", "playerLightSprintProbability",
                          "playerWarpSprintProbability", "playerGodSprintProbability"})
    h.store.SetInt(key, 1000);
  // With every chance at 1000 there is nothing left to raise. An unchanged entry count shows that
  // the press did not create a key beyond the last chance.
  const auto before = h.store.Entries().size();
  h.Key("P");
  EXPECT_EQ(h.store.Entries().size(), before);
  EXPECT_EQ(DataCtrl::dataCtrl->playerGodSprintProbability(), 1000);
}

TEST(GameStart, NegativeGemBalanceStopsTheClockAndSaysWhy) {
  test::GameHarness h;
  h.store.SetInt("gem", -5);
  h.Start("Main");
  EXPECT_TRUE(GameManager::instance->IsGemCheckFailed());
  EXPECT_EQ(h.game->timeScale, 0.0f);
  EXPECT_FALSE(GameManager::instance->GemCheck());
  EXPECT_NE(h.TextOf("GemCheckText"), "");
  // The time scale is 0 after the failed check, so these two seconds add nothing to the play time.
  h.Seconds(2);
  EXPECT_EQ(DataCtrl::dataCtrl->playTime(), 0);
}
