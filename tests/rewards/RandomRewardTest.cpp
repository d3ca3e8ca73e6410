// The floating reward: when tokens come, what they offer, and what takes them away.
#include <gtest/gtest.h>

#include "engine/Body2D.h"
#include "rewards/RewardsWorld.h"

namespace test {
namespace {

class FloatingReward : public RewardsWorld, public ::testing::Test {
protected:
  void SetUp() override { Start(); }
  engine::Object* Token() { return random().SpawnPos->Find("RandomRewardToken"); }
  bool PanelShown() { return Shown(random().RandomRewardPanel); }
  // A token of this kind, thrown straight up, offering this draw when tapped (gems 5 to
  // 10, or a share of 0.1 to 0.2 of the gold offer).
  void SpawnAndTap(int kind, double draw) {
    platform::Random& rng = GameHarness::random;
    random().RandomRewardSpawn();
    rng.QueueInt(kind);
    rng.QueueFloat(0.0f);
    Frames(1);
    ASSERT_NE(Token(), nullptr);
    Seconds(2.0);  // thrown up, fallen and settled
    if (kind == 2) rng.QueueInt(int(draw));
    else rng.QueueFloat(float(draw));
    Click("RandomRewardMoveManager.RandomRewardPanelOn");
  }
};

TEST_F(FloatingReward, NoTokenInTheFirstFiveMinutesAndOneBeforeTen) {
  Seconds(299.5, 0.25f);
  EXPECT_EQ(Token(), nullptr);
  EXPECT_FALSE(random().isRandomReward);
  Seconds(300.5, 0.25f);
  ASSERT_NE(Token(), nullptr);
  EXPECT_TRUE(random().isRandomReward);
  EXPECT_EQ(Played("RandomRewardEfx", ui::AudioManager::EfxSound), 1);
  // While it waits no second token comes.
  Seconds(600, 0.25f);
  EXPECT_EQ(random().SpawnPos->Children().size(), 1u);
}

TEST_F(FloatingReward, TheTokenIsThrownUpAndComesToRestOnTheFloor) {
  random().RandomRewardSpawn();
  Frames(2);
  auto* body = dynamic_cast<engine::Body2D*>(Token());
  ASSERT_NE(body, nullptr);
  EXPECT_GT(body->velocity.y, 0.0f);
  EXPECT_EQ(body->scale, (engine::Vec2{2, 2}));
  Seconds(3.0);
  EXPECT_TRUE(body->Resting());
  EXPECT_GE(body->position.x, body->minX);
  EXPECT_LE(body->position.x, body->maxX);
}

TEST_F(FloatingReward, GemOffersAreFiveToTenAndFiveTimesWithTheVideo) {
  for (int draw : {5, 10}) {
    const int gems = d().gem();
    SpawnAndTap(2, draw);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(random().randomReward, draw);
    EXPECT_EQ(random().RandomRewardInfoText->text, T(71) + " " + std::to_string(draw) + T(27));
    EXPECT_EQ(Token(), nullptr) << "the tapped token goes";
    Click("RandomRewardManager.GetAdsRewardBtn");
    EXPECT_TRUE(PanelShown()) << "the offer waits for the video";
    video.Finish();
    EXPECT_EQ(d().gem(), gems + 5 * draw);
    EXPECT_EQ(Message(), T(234));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(random().isRandomReward);
  }
}

TEST_F(FloatingReward, GoldOffersAreAShareOfTheSmallestGemOffer) {
  d().set_gold(0.0);
  SpawnAndTap(0, 0.15);
  ASSERT_TRUE(PanelShown());
  const double offer = random().SmallestGoldOffer() * double(0.15f);
  EXPECT_GT(offer, 0.0);
  EXPECT_DOUBLE_EQ(random().randomReward, offer);
  EXPECT_EQ(random().RewardImage->sprite, random().GoldRewardSprite);
  // A video closed early leaves the offer open; the plain button pays it once.
  Click("RandomRewardManager.GetAdsRewardBtn");
  video.Close();
  EXPECT_TRUE(PanelShown());
  Click("RandomRewardManager.GetRewardBtn");
  EXPECT_NEAR(d().gold(), offer, offer * 1e-13);  // the record keeps 15 digits
  EXPECT_EQ(Message(), T(233));
}

TEST_F(FloatingReward, ARaceTakesTheTokenAwayAndAllowsTheNext) {
  random().RandomRewardSpawn();
  Frames(2);
  ASSERT_NE(Token(), nullptr);
  pm().TrainingBgObj->SetActive(false);
  Frames(2);
  EXPECT_EQ(Token(), nullptr);
  EXPECT_FALSE(random().isRandomReward);
  pm().TrainingBgObj->SetActive(true);
  random().RandomRewardSpawn();
  Frames(1);
  EXPECT_NE(Token(), nullptr);
}

}  // namespace
}  // namespace test
