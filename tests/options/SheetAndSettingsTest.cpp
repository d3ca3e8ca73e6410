/*
 * Checks the parsers for text that comes from outside the game: coupon and recovery sheets, the
 * JSON settings file, and the type and slide lines of a script. A sheet parser returns a result
 * with ok and fault, while ParseScript reports through an error text. LoadSettings fills the
 * caller's Settings and returns a fault text that is empty on success. The SettingsFile tests go
 * through a real file in the temporary directory; the others work on strings alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Script.h"
#include "app/Settings.h"
#include "ui/CouponSheet.h"

namespace {

TEST(CouponSheet, ReadsTheFirstTwoTabSeparatedPieces) {
  struct Case {
    std::string text;
    bool ok;
    std::string code;
    int gems;
  };
  // A newline does not end a row. With a third piece, as in "500\tnote\nNEXT", it falls behind the
  // number and does no harm; without one, piece 1 becomes "500\nNEXT" and is refused. The largest
  // int, 2147483647, passes and one more does not. The case with a zero byte gives its length, 8 +
  // 1 + 1 + 1 = 11, because a plain literal would end at that byte.
  const Case cases[] = {
      {"SPRING24\t500", true, "SPRING24", 500},
      {"SPRING24\t500\tnote\nNEXT\t9", true, "SPRING24", 500},  // cut at tabs only
      {"SPRING24\t 500 \r\n", true, "SPRING24", 500},           // a cell's own spaces and line end
      {"Spring 24\t+7", true, "Spring 24", 7},
      {"SPRING24\t2147483647", true, "SPRING24", 2147483647},
      {"SPRING24", false, "", 0},
      {"", false, "", 0},
      {"\t500", false, "", 0},
      {"SPRING24\t", false, "", 0},
      {"SPRING24\t5 00", false, "", 0},
      {"SPRING24\t500\nNEXT", false, "", 0},  // the second row runs into piece 1
      {"SPRING24\t2147483648", false, "", 0},
      {"SPRING24\t-1", false, "", 0},
      {"SPRING24\t1e3", false, "", 0},
      {std::string("SPRING24\0\t5", 11), false, "", 0},
      {"SPRING\xff\t5", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ui::CouponSheet sheet = ui::ParseCouponSheet(c.text);
    EXPECT_EQ(sheet.ok, c.ok) << sheet.fault;
    if (!c.ok) {
      EXPECT_FALSE(sheet.fault.empty());
      continue;
    }
    EXPECT_EQ(sheet.code, c.code);
    EXPECT_EQ(sheet.number, c.gems);
  }
}

// Unlike a coupon's gems, a recovery number may be negative. The user code -2147483649 is refused
// because it lies one below the smallest int.
TEST(CouponSheet, RecoveryEntriesAreTwoIntegers) {
  const ui::CouponSheet good = ui::ParseRecoverSheet("345678\t-20");
  ASSERT_TRUE(good.ok);
  EXPECT_EQ(good.userCode, 345678);
  EXPECT_EQ(good.number, -20);
  for (const char* bad : {"345678", "me\t5", "345678\tfive", "-2147483649\t5", "\t\t"})
    EXPECT_FALSE(ui::ParseRecoverSheet(bad).ok) << bad;
}

class SettingsFile : public ::testing::Test {
protected:
  std::string Write(const std::string& json) {
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // its path is handed to LoadSettings.
    std::ofstream(path) << json;
    return path.string();
  }
  void TearDown() override { std::filesystem::remove(path); }
  // The test's own name is part of the file name, so two tests of this fixture do not write to the
  // same file.
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("stride-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
};

TEST_F(SettingsFile, DefaultsLeaveSheetsUnconfiguredAndReadWhatIsGiven) {
  app::Settings s;
  EXPECT_EQ(s.URL_coupon, "");
  EXPECT_EQ(s.sheetTimeout, 10.0);
  std::vector<std::string> warnings;
  ASSERT_EQ(app::LoadSettings(Write(R"({"URL_coupon": "https://docs.example/sheet?format=tsv",
      "privacyPolicyURL": "file:///usr/share/doc/stride/privacy.html", "sheetTimeout": 3, "colour": "blue"})"),
                              s, &warnings), "");
  EXPECT_EQ(s.URL_coupon, "https://docs.example/sheet?format=tsv");
  EXPECT_EQ(s.privacyPolicyURL, "file:///usr/share/doc/stride/privacy.html");
  EXPECT_EQ(s.sheetTimeout, 3.0);
  EXPECT_EQ(s.URL_recover, "");
  // An unknown key is a warning, not a fault: the other three fields are still taken.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"colour\""), std::string::npos) << warnings[0];
}

TEST_F(SettingsFile, ABadFieldIsNamedAndNothingIsTaken) {
  // A file: address is refused for the coupon sheet, although the test above has it accepted for
  // the privacy policy. The javascript case needs the J delimiter because its text contains )" and
  // would end a plain raw string early.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"URL_coupon": "ftp://host/x"})", "\"URL_coupon\""},
      {R"({"URL_recover": "https://"})", "\"URL_recover\""},
      {R"({"langURL": 5})", "\"langURL\""},
      {R"({"timeURL": "https://time example"})", "\"timeURL\""},
      {R"({"URL_coupon": "file:///etc/passwd"})", "\"URL_coupon\""},
      {R"J({"privacyPolicyURL": "javascript:alert(1)"})J", "\"privacyPolicyURL\""},
      {R"({"sheetTimeout": 0})", "\"sheetTimeout\""},
      {R"({"sheetTimeout": "10"})", "\"sheetTimeout\""},
  };
  for (auto [json, field] : cases) {
    SCOPED_TRACE(json);
    app::Settings s;
    // Set before loading, so that a value overwritten ahead of the fault would show.
    s.URL_coupon = "https://kept.example/";
    const std::string fault = app::LoadSettings(Write(json), s);
    EXPECT_NE(fault.find(field), std::string::npos) << fault;
    EXPECT_EQ(s.URL_coupon, "https://kept.example/");
  }
  app::Settings s;
  EXPECT_NE(app::LoadSettings(Write("[1, 2]"), s), "");
  EXPECT_NE(app::LoadSettings("/nonexistent/stride.json", s), "");
}

TEST(SettingsReference, NamesEverySettingWithItsDefault) {
  const std::string text = app::SettingsReference();
  for (const char* key : {"URL_coupon", "URL_recover", "langURL", "timeURL", "privacyPolicyURL", "sheetTimeout"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
  EXPECT_NE(text.find("default 10.0"), std::string::npos) << text;
}

TEST(ScriptTyping, TypeTakesTheRestOfTheLineAsItStands) {
  const app::ScriptParse p = app::ParseScript("1.5 type inputField A #B  c\n2 type inputField\n3 slide M.S 0.25\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.events.size(), 3u);
  EXPECT_EQ(p.events[0].kind, app::ScriptEvent::Kind::Type);
  EXPECT_EQ(p.events[0].name, "inputField");
  // The # starts no comment here and both spaces before the c are kept. The second event has an
  // argument that is present but empty.
  EXPECT_EQ(*p.events[0].arg, "A #B  c");
  EXPECT_EQ(*p.events[1].arg, "");
  EXPECT_EQ(p.events[2].kind, app::ScriptEvent::Kind::Slide);
  for (const char* bad : {"1 type", "1 slide M.S", "1 slide M.S 2", "1 slide M.S half"})
    EXPECT_NE(app::ParseScript(bad).error, "") << bad;
}

}  // namespace
