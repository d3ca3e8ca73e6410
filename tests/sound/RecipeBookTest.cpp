// The shipped recipe book: every clip the game plays exists, renders to real
// sound at a sane level, and loops where the game loops it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/SoundSynth.h"
#include "sound/SignalMeasures.h"

namespace {

using platform::PcmClip;
using platform::SoundSynth;
namespace sm = signal_measures;

std::string Indexed(const std::string& name, int i) { return name + "[" + std::to_string(i) + "]"; }

// The clips the game names, and whether each one loops.
std::map<std::string, bool> ExpectedClips() {
  std::map<std::string, bool> clips;
  for (const char* music : {"MainBGM", "ChallengeBGM", "FeverBGM", "GoldModeBGM", "TitleBGM"}) clips[music] = true;
  for (const char* loop : {"WaterAmbient", "WindAmbient", "VoyageSound", "PackerSound", "UFOSound", "SunSound",
                           "RunningMachine"})
    clips[loop] = true;
  for (int i = 0; i < 10; ++i) clips[Indexed("VehicleSound", i)] = true;
  for (const char* once :
       {"WaterFootSound", "ZorvikMoonWalk", "AnimalFootHeavy", "AnimalFootMedium", "AnimalFootSmall",
        "AnimalFootHorse", "AnimalFootPronhorn", "PanelOnEfx", "SelectEfx", "UpgradeEfx", "BtnNo01Efx", "BuffApply",
        "TurnOff", "PurchaseGold", "PurchaseItem", "Coin01Efx", "RefineSuccess", "RefineFail", "GachaRoll",
        "GachaResult", "CheckBox", "Message", "LevelUp", "ChallengeSuccess", "ChallengeFail", "ChallengeStart",
        "SumSound", "RandomRewardEfx", "GiveUp", "StartEfx"})
    clips[once] = false;
  // Training uses entry 0; a race uses opponent or course number / 10 + 1 for numbers 0..50.
  clips[Indexed("FootSound", 0)] = false;
  for (int number = 0; number <= 50; ++number) clips[Indexed("FootSound", number / 10 + 1)] = false;
  return clips;
}

class RecipeBookTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    synth_ = new SoundSynth(SoundSynth::FromFile(std::string(STRIDE_ASSETS) + "/sound/recipes.json"));
    clips_ = new std::vector<PcmClip>(synth_->RenderAll());
  }
  static void TearDownTestSuite() {
    delete clips_;
    delete synth_;
  }
  static SoundSynth* synth_;
  static std::vector<PcmClip>* clips_;
};

SoundSynth* RecipeBookTest::synth_ = nullptr;
std::vector<PcmClip>* RecipeBookTest::clips_ = nullptr;

TEST_F(RecipeBookTest, ParsesWithoutErrors) {
  for (const std::string& e : synth_->Errors()) ADD_FAILURE() << e;
}

TEST_F(RecipeBookTest, EveryClipTheGameNamesExistsAndLoopsAsPlayed) {
  for (const auto& [name, loops] : ExpectedClips()) {
    EXPECT_TRUE(synth_->HasRecipe(name)) << name;
    EXPECT_EQ(synth_->RecipeIsLoop(name), loops) << name;
  }
}

TEST_F(RecipeBookTest, EveryClipIsAudibleAndNeverClips) {
  ASSERT_EQ(clips_->size(), synth_->ClipNames().size());
  for (const PcmClip& c : *clips_) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sampleRate, 44100);
    EXPECT_GT(c.samples.size(), 44100u / 100);
    EXPECT_GT(sm::Rms(c.samples), 0.02);
    EXPECT_GT(sm::Peak(c.samples), 32767 / 20);
    EXPECT_LT(sm::Peak(c.samples), 32767 * 99 / 100);
  }
}

// A one-shot must start and end at rest, or it clicks on every play.
TEST_F(RecipeBookTest, OneShotsStartAndEndSilent) {
  for (const PcmClip& c : *clips_) {
    if (synth_->RecipeIsLoop(c.name)) continue;
    SCOPED_TRACE(c.name);
    EXPECT_LE(std::abs(int(c.samples.front())), 8);
    EXPECT_LE(std::abs(int(c.samples.back())), 8);
  }
}

// Going round from the last sample to the first must be no rougher than the
// sound itself already is from one sample to the next.
TEST_F(RecipeBookTest, LoopsRunSeamlesslyIntoTheirStart) {
  for (const PcmClip& c : *clips_) {
    if (!synth_->RecipeIsLoop(c.name)) continue;
    SCOPED_TRACE(c.name);
    EXPECT_LE(sm::SeamStep(c.samples), sm::MaxStep(c.samples));
  }
}

TEST_F(RecipeBookTest, MusicLoopsAreShortLoops) {
  for (const char* music : {"MainBGM", "ChallengeBGM", "FeverBGM", "GoldModeBGM", "TitleBGM"}) {
    const PcmClip c = synth_->Render(music);
    SCOPED_TRACE(music);
    EXPECT_GE(c.samples.size(), size_t(8 * 44100));
    EXPECT_LE(c.samples.size(), size_t(20 * 44100));
  }
}

}  // namespace
