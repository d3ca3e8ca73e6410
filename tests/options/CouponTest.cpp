/*
 * Drives the code box of the options panel against a local HTTP server and checks the gems, the
 * message, the text left in the box and the stored codes. A sheet is text split by a tab, with the
 * code first and the gems second. The player's own user code is looked up in the recovery sheet,
 * which is fetched when it is applied. Any other text is compared with the coupon sheet, which is
 * fetched when the panel opens, so tests that need it wait for CouponRead first.
 */
#include <gtest/gtest.h>

#include "OptionsWorld.h"

namespace test {
namespace {

TEST(Coupons, PublishedCouponRedeemsOnceThenSaysAlreadyUsed) {
  OptionsWorld w;
  w.Serve("/coupon", "SPRING24\t500");
  w.Open();
  ASSERT_TRUE(w.CouponRead());
  EXPECT_EQ(w.o().CouponCodeText->text, "SPRING24 (" + w.T(71) + " x500)");

  w.Apply("SPRING24");
  EXPECT_EQ(w.d().gem(), 500);
  EXPECT_EQ(w.d().coupon(), "SPRING24");
  EXPECT_EQ(w.Message(), w.T(189));
  EXPECT_EQ(w.Box(), "");

  // The redeemed code is now stored, and a second try is matched against it, so it gets its own
  // message instead of the one for an invalid code.
  w.Apply("SPRING24");
  EXPECT_EQ(w.d().gem(), 500);
  EXPECT_EQ(w.Message(), w.T(192));
  EXPECT_EQ(w.Box(), "");
}

TEST(Coupons, ReturnInTheBoxApplies) {
  OptionsWorld w;
  w.Serve("/coupon", "SPRING24\t500");
  w.Open();
  ASSERT_TRUE(w.CouponRead());
  // The tap gives the box the focus that the typed text needs, and the frame after typing lets the
  // box take the text before Return applies it.
  w.Tap(engine::ScreenBounds(*w.o().inputField, w.Scene().camera).Center());
  w.game->input.TypeText("SPRING24");
  w.Frames(1);
  w.Key("Return");
  EXPECT_EQ(w.d().gem(), 500);
}

TEST(Coupons, WrongCodesAndOtherLetterCaseAreInvalid) {
  OptionsWorld w;
  w.Serve("/coupon", "SPRING24\t500");
  w.Open();
  ASSERT_TRUE(w.CouponRead());
  // The comparison is exact: letter case counts, and the trailing space is not trimmed away.
  for (const char* code : {"spring24", "SPRING2", "SPRING24 ", "", "🏃‍♀️SPRING24"}) {
    SCOPED_TRACE(code);
    w.Apply(code);
    EXPECT_EQ(w.Message(), w.T(191));
    EXPECT_EQ(w.Box(), "");
    EXPECT_EQ(w.d().gem(), 0);
  }
  // "empty" is what is stored while no coupon has been redeemed, so the refused codes left no
  // trace.
  EXPECT_EQ(w.d().coupon(), "empty");
}

TEST(Coupons, ApplyingBeforeTheSheetArrivesIsInvalidAndTheSheetIsAskedForAgain) {
  OptionsWorld w;
  w.Serve("/coupon", "gone", 404);
  w.Open();
  ASSERT_TRUE(w.FramesUntil([&] { return !w.o().IsCouponLoading(); }));
  w.Seconds(0.2);
  EXPECT_FALSE(w.o().isCouponCheck);
  w.Serve("/coupon", "SPRING24\t500");
  // The sheet is already mended on the server, yet this try fails, because it is judged by what
  // was read before it.
  w.Apply("SPRING24");
  EXPECT_EQ(w.Message(), w.T(191));
  EXPECT_EQ(w.d().gem(), 0);
  // The apply asked for the sheet again; now it is there and the coupon works.
  ASSERT_TRUE(w.CouponRead());
  w.Apply("SPRING24");
  EXPECT_EQ(w.d().gem(), 500);
}

TEST(Recovery, AnEntryForThisUserGrantsOnceAndChangesTheUserCode) {
  OptionsWorld w;
  w.Serve("/coupon", "SPRING24\t500");
  w.Serve("/recover", std::to_string(OptionsWorld::kUserCode) + "\t1200");
  w.Open();
  w.Apply(std::to_string(OptionsWorld::kUserCode));
  EXPECT_EQ(w.d().gem(), 1200);
  EXPECT_EQ(w.Messages("PurchaseItem"), 1);
  const int fresh = w.d().userCode();
  EXPECT_NE(fresh, OptionsWorld::kUserCode);
  EXPECT_GE(fresh, 100000);
  EXPECT_LE(fresh, 999999);

  // The old code is no longer this player's: it is judged as a coupon, and is none.
  w.Apply(std::to_string(OptionsWorld::kUserCode));
  // The server still offers the entry for the old code, so the changed user code is what keeps it
  // from paying twice.
  EXPECT_EQ(w.d().gem(), 1200);
  EXPECT_EQ(w.Message(), w.T(191));
  EXPECT_EQ(w.d().userCode(), fresh);
}

TEST(Recovery, AnEntryForAnotherUserGrantsNothing) {
  OptionsWorld w;
  w.Serve("/recover", "111111\t1200");
  w.Open();
  w.Apply(std::to_string(OptionsWorld::kUserCode));
  EXPECT_EQ(w.d().gem(), 0);
  EXPECT_EQ(w.Message(), w.T(191));
  EXPECT_EQ(w.Box(), "");
  EXPECT_EQ(w.d().userCode(), OptionsWorld::kUserCode);
}

TEST(Recovery, GrantValuesBelowTenGiveNothingButStillSpendTheEntry) {
  struct Case {
    int num;
    int gems;
    bool codeChanges;
    const char* clip;
  };
  // A value of 0 is refused and leaves the user code alone. 5 and -40 give no gems but still
  // change the code, and 10 is the first value that pays. An empty clip means that no sound is
  // checked.
  const Case cases[] = {{0, 0, false, "BtnNo01Efx"}, {5, 0, true, ""}, {-40, 0, true, ""}, {10, 10, true, "PurchaseItem"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.num);
    OptionsWorld w;
    w.Serve("/recover", std::to_string(OptionsWorld::kUserCode) + "\t" + std::to_string(c.num));
    w.Open();
    w.audio.ClearLog();
    w.Apply(std::to_string(OptionsWorld::kUserCode));
    EXPECT_EQ(w.d().gem(), c.gems);
    EXPECT_EQ(w.d().userCode() != OptionsWorld::kUserCode, c.codeChanges);
    if (*c.clip) {
      EXPECT_EQ(w.Messages(c.clip), 1);
    }
  }
}

TEST(Recovery, TheUserCodeInTheBoxIsARecoveryEvenWhenItIsAlsoTheCoupon) {
  OptionsWorld w;
  const std::string code = std::to_string(OptionsWorld::kUserCode);
  // The two sheets offer different amounts, so the 50 gems show which of them was used.
  w.Serve("/coupon", code + "\t500");
  w.Serve("/recover", code + "\t50");
  w.Open();
  ASSERT_TRUE(w.CouponRead());
  w.Apply(code);
  EXPECT_EQ(w.d().gem(), 50);
  EXPECT_EQ(w.d().coupon(), "empty");
}

// Every way a recovery sheet can be unusable: the player is told, nothing is granted,
// the box keeps the code and a second try (once the sheet is mended) works.
TEST(Recovery, BrokenSheetsAndFailedDownloadsRefuseAndCanBeTriedAgain) {
  struct Case {
    const char* what;
    std::function<void(OptionsWorld&)> serve;
  };
  const std::string code = std::to_string(OptionsWorld::kUserCode);
  // The text and status are captured by value because the returned function runs later, once the
  // world of its case exists.
  auto body = [](std::string text, int status = 200) {
    return [text, status](OptionsWorld& w) { w.Serve("/recover", text, status); };
  };
  // The binary text is given its length of 19 because it contains zero bytes, where a plain C
  // string would end. 99999999999 is past the 32-bit limit of 2147483647.
  const Case cases[] = {
      {"not found", body("missing", 404)},
      {"one piece", body(code)},
      {"empty", body("")},
      {"piece 1 no integer", body(code + "\tlots")},
      {"piece 1 past 32 bits", body(code + "\t99999999999")},
      {"piece 0 no integer", body("me\t100")},
      {"not text", body(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\t\xff\xfe", 19))},
      {"huge", body(code + "\t100\t" + std::string(200 * 1024, 'x'))},
      {"redirected to a file", [](OptionsWorld& w) {
         testhttp::Route r;
         r.status = 302;
         // A redirect from the web to a local file must count as a failed download.
         r.location = "file:///etc/passwd";
         w.server.SetRoute("/recover", r);
       }},
      {"never answers", [](OptionsWorld& w) {
         testhttp::Route r;
         r.hang = true;
         w.server.SetRoute("/recover", r);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OptionsWorld w;
    // Keeps the case that never answers short, since nothing but the timeout ends it.
    w.settings.sheetTimeout = 0.5;
    c.serve(w);
    w.Open();
    const long before = w.game->frameCount;
    w.Apply(code);
    EXPECT_GT(w.game->frameCount, before + 1) << "the game kept its frames going while it waited";
    EXPECT_FALSE(w.o().isCouponUsing);
    EXPECT_EQ(w.Message(), w.T(191));
    EXPECT_EQ(w.d().gem(), 0);
    EXPECT_EQ(w.d().userCode(), OptionsWorld::kUserCode);
    EXPECT_EQ(w.Box(), code);

    w.Serve("/recover", code + "\t300");
    // Only the button is pressed and nothing is typed, so this try works with the code that stayed
    // in the box.
    w.Click("OptionManager.CuponApplyBtn");
    ASSERT_TRUE(w.FramesUntil([&] { return !w.o().isCouponUsing; }));
    EXPECT_EQ(w.d().gem(), 300);
  }
}

TEST(Coupons, BrokenCouponSheetsLeaveTheCouponUnread) {
  for (const std::string& text : {std::string("SPRING24"), std::string("SPRING24\tfive"), std::string("\t500"),
                                 std::string("SPRING24\t-500"), std::string(300, 'A') + "\t5"}) {
    SCOPED_TRACE(text.substr(0, 20));
    OptionsWorld w;
    w.Serve("/coupon", text);
    w.Open();
    w.FramesUntil([&] { return !w.o().IsCouponLoading(); });
    w.Seconds(0.2);
    EXPECT_FALSE(w.o().isCouponCheck);
    EXPECT_EQ(w.o().CouponCodeText->text, "");
    // Applies whatever stands before the tab. Without a tab, find returns npos and substr gives
    // the whole text.
    w.Apply(text.substr(0, text.find('\t')));
    EXPECT_EQ(w.Message(), w.T(191));
    EXPECT_EQ(w.d().gem(), 0);
  }
}

TEST(Coupons, UnconfiguredSheetsRefuseWithoutAsking) {
  OptionsWorld w;
  // Cleared before Open, because opening the panel is what asks for the coupon sheet.
  w.settings.URL_coupon.clear();
  w.settings.URL_recover.clear();
  w.Open();
  w.Apply(std::to_string(OptionsWorld::kUserCode));
  EXPECT_EQ(w.Message(), w.T(191));
  EXPECT_FALSE(w.o().isCouponUsing);
}

}  // namespace
}  // namespace test
