// The channel rules of the audio manager: each play method on its own channel, effects
// only with the effects switch exactly 1, music at the volume setting, a new sound
// replacing the one on its channel, and the vehicle volume of a plain race.
#include <gtest/gtest.h>

#include "StageWorld.h"

namespace {

using Audio = ui::AudioManager;
using Method = void (Audio::*)(const std::string&);

struct EffectChannel {
  const char* name;
  Method play;
  Audio::Channel channel;
};

const EffectChannel kEffects[] = {
    {"PlayEfx", &Audio::PlayEfx, Audio::EfxSound},
    {"PlayerFootSoundEfx", &Audio::PlayerFootSoundEfx, Audio::PlayerFootSound},
    {"OpponentFootSoundEfx", &Audio::OpponentFootSoundEfx, Audio::OpponentFootSound},
    {"VehicleSoundEfx", &Audio::VehicleSoundEfx, Audio::VehicleSoundSource},
    {"PlayRewardEfx", &Audio::PlayRewardEfx, Audio::RewardSource},
    {"PanelEfx", &Audio::PanelEfx, Audio::PanelSource},
    {"PlayMessageEfx", &Audio::PlayMessageEfx, Audio::MessageSource},
    {"PlayGachaEfx", &Audio::PlayGachaEfx, Audio::GachaEfxSource},
    {"PlayAmbient", &Audio::PlayAmbient, Audio::AmbientSource},
};

TEST(AudioChannels, EachEffectPlaysOnItsOwnChannelWithoutCuttingTheOthers) {
  test::StageWorld w;
  w.Start();
  w.audio.ClearLog();
  for (const EffectChannel& e : kEffects) (w.sound().*e.play)(std::string("clip of ") + e.name);
  ASSERT_EQ(w.audio.Log().size(), std::size(kEffects));
  for (const EffectChannel& e : kEffects) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(w.audio.IsPlaying(e.channel));
    EXPECT_EQ(w.audio.CurrentClip(e.channel), std::string("clip of ") + e.name);
  }
  EXPECT_EQ(w.audio.CurrentClip(Audio::BGMSource), "MainBGM");  // music was left playing
  // Ambience and a vehicle's engine run on; effects play once.
  EXPECT_TRUE(w.audio.IsLooping(Audio::AmbientSource));
  EXPECT_TRUE(w.audio.IsLooping(Audio::VehicleSoundSource));
  EXPECT_FALSE(w.audio.IsLooping(Audio::RewardSource));
  EXPECT_FALSE(w.audio.IsLooping(Audio::PlayerFootSound));
  w.sound().Stop(Audio::VehicleSoundSource);
  EXPECT_FALSE(w.audio.IsPlaying(Audio::VehicleSoundSource));
}

TEST(AudioChannels, EffectsPlayOnlyWhenTheSwitchIsExactlyOne) {
  for (int isEfx : {0, 2, -1}) {
    SCOPED_TRACE(isEfx);
    test::StageWorld w;
    w.store.SetInt("isEfx", isEfx);
    w.Start();
    for (const EffectChannel& e : kEffects) (w.sound().*e.play)("Coin01Efx");
    // The runner's own footsteps are effects too.
    w.Jog(3);
    for (const EffectChannel& e : kEffects) EXPECT_EQ(w.Plays(e.channel), 0) << e.name;
    // Music is not an effect: it follows only its volume.
    EXPECT_EQ(w.audio.CurrentClip(Audio::BGMSource), "MainBGM");
    EXPECT_TRUE(w.audio.IsPlaying(Audio::BGMSource));
  }
}

TEST(AudioChannels, ASecondSoundRestartsItsChannel) {
  test::StageWorld w;
  w.Start();
  w.audio.ClearLog();
  w.sound().PlayRewardEfx("Coin01Efx");
  w.sound().PlayRewardEfx("PurchaseGold");
  EXPECT_EQ(w.Plays(Audio::RewardSource), 2);
  EXPECT_EQ(w.audio.CurrentClip(Audio::RewardSource), "PurchaseGold");
  // The same clip again starts over rather than being ignored.
  w.sound().PlayRewardEfx("PurchaseGold");
  EXPECT_EQ(w.Plays(Audio::RewardSource, "PurchaseGold"), 2);
}

TEST(AudioChannels, MusicFollowsTheVolumeSettingAndLoops) {
  test::StageWorld w;
  w.store.SetFloat("BGMVolume", 0.3f);
  w.store.SetInt("isEfx", 0);
  w.Start();
  // The game scene opens on its own music.
  ASSERT_GE(w.Plays(Audio::BGMSource, "MainBGM"), 1);
  EXPECT_FLOAT_EQ(w.audio.Volume(Audio::BGMSource), 0.3f);
  EXPECT_TRUE(w.audio.IsLooping(Audio::BGMSource));

  w.d().set_BGMVolume(0.75f);
  w.sound().PlayMusic("FeverBGM");
  const auto& last = w.audio.Log().back();
  EXPECT_EQ(last.call, platform::NullAudioDevice::Call::Play);
  EXPECT_EQ(last.clip, "FeverBGM");
  EXPECT_FLOAT_EQ(last.volume, 0.75f);  // the volume is set before the music starts
  // The effects' channels keep their own volume.
  EXPECT_FLOAT_EQ(w.audio.Volume(Audio::EfxSound), 1.0f);
}

TEST(AudioChannels, TitleSceneDoesNotStartTheGameMusic) {
  test::StageWorld w;
  w.GameHarness::Start("Title");
  w.Frames(2);
  EXPECT_EQ(w.Plays(Audio::BGMSource, "MainBGM"), 0);
}

struct VehicleCase {
  const char* name;
  int opponent;
  double runner, opponentDistance;
  bool follows;
  float volume;
};

TEST(AudioChannels, VehicleVolumeFollowsTheGapInAPlainRace) {
  const VehicleCase cases[] = {
      {"vehicle 25 level with the runner", 25, 50, 50, true, 1.0f},
      {"vehicle 25 a quarter of the course apart", 25, 50, 75, true, 0.5f},
      {"space opponent 47 behind", 47, 80, 60, true, 0.6f},
      {"opponent 23 level: full volume", 23, 50, 50, true, 1.0f},
      {"opponent 23 ahead of the runner: full volume", 23, 40, 90, true, 1.0f},
      {"opponent 23 behind the runner fades", 23, 90, 40, true, 0.0f},
      {"a runner opponent leaves the volume alone", 12, 0, 90, false, 0.0f},
      {"space opponent 41 leaves it alone", 41, 0, 90, false, 0.0f},
  };
  for (const VehicleCase& c : cases) {
    SCOPED_TRACE(c.name);
    float volume = 0.0f;
    EXPECT_EQ(Audio::VehicleVolume(c.opponent, c.runner, c.opponentDistance, 100.0, volume), c.follows);
    if (c.follows) {
      EXPECT_NEAR(volume, c.volume, 1e-6f);
    }
  }

  // In the frame loop, during a plain race only.
  test::StageWorld w;
  w.Start();
  w.races().opponentNum = 25;
  w.races().challengeTotalDistance = 100.0;
  w.races().challengeCurrentDistance = 50.0;
  w.races().challengeOpponentDistance = 60.0;
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.audio.Volume(Audio::VehicleSoundSource), 1.0f);
  w.races().isChallenge = true;
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.audio.Volume(Audio::VehicleSoundSource), 0.8f);
}

}  // namespace
