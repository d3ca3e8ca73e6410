/*
 * Exercises the audio device that plays nothing but keeps a clip, loop flag, volume and playing
 * state for each channel, together with a log of the calls. The tests move time on with Advance,
 * so they can step just short of or just past the end of a clip without waiting. The fixture gives
 * every test a new device with three clips of known length, and the times used in the tests are
 * chosen around those lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/NullAudioDevice.h"

namespace {

using platform::NullAudioDevice;
using Call = NullAudioDevice::Call;

// Only the length matters here; the samples all hold the same value. At 44100 samples a second,
// 0.5 s gives 22050 of them.
platform::PcmClip Clip(const std::string& name, double seconds) {
  return {name, 44100, std::vector<int16_t>(size_t(seconds * 44100), 100)};
}

class NullAudioDeviceTest : public ::testing::Test {
protected:
  // Adding clips leaves nothing in the log: a later test expects exactly its own four calls there.
  void SetUp() override {
    device.AddClip(Clip("Coin", 0.3));
    device.AddClip(Clip("Gold", 0.5));
    device.AddClip(Clip("Music", 2.0));
  }
  NullAudioDevice device;
};

TEST_F(NullAudioDeviceTest, ANewClipOnAChannelReplacesTheOldOneOnly) {
  device.Play(5, "Coin", false);
  device.Play(4, "Music", true);
  device.Play(5, "Gold", false);
  EXPECT_EQ(device.CurrentClip(5), "Gold");
  EXPECT_TRUE(device.IsPlaying(5));
  EXPECT_EQ(device.CurrentClip(4), "Music");
  EXPECT_TRUE(device.IsPlaying(4));
  EXPECT_EQ(device.CurrentClip(3), "");
  EXPECT_FALSE(device.IsPlaying(3));
  // The replacement restarts the clock for the channel: the second sound runs its full length.
  device.Advance(0.4);
  // 0.4 s is past the 0.3 s of Coin but short of the 0.5 s of Gold, so a clock carried over from
  // the first clip would already have stopped the channel.
  EXPECT_TRUE(device.IsPlaying(5));
  device.Advance(0.2);
  EXPECT_FALSE(device.IsPlaying(5));
}

TEST_F(NullAudioDeviceTest, OneShotsEndWithTheirLengthLoopsDoNot) {
  device.Play(0, "Coin", false);
  device.Play(1, "Coin", true);
  // 0.29 s and then 0.31 s in all lie on either side of Coin's 0.3 s.
  device.Advance(0.29);
  EXPECT_TRUE(device.IsPlaying(0));
  device.Advance(0.02);
  EXPECT_FALSE(device.IsPlaying(0));
  EXPECT_TRUE(device.IsPlaying(1));
  EXPECT_TRUE(device.IsLooping(1));
  EXPECT_EQ(device.CurrentClip(0), "Coin");  // the clip last started stays named
}

TEST_F(NullAudioDeviceTest, StopEndsPlayButKeepsTheClipAndVolume) {
  device.SetVolume(4, 0.4f);
  device.Play(4, "Music", true);
  device.Stop(4);
  EXPECT_FALSE(device.IsPlaying(4));
  EXPECT_EQ(device.CurrentClip(4), "Music");
  EXPECT_FLOAT_EQ(device.Volume(4), 0.4f);
}

TEST_F(NullAudioDeviceTest, VolumeIsClampedToZeroToOne) {
  // Infinity ends at 1 like any value that is too large. NaN is neither below 0 nor above 1, so
  // ordinary comparisons would let it through; it has to come out as 0.
  const struct {
    float in, out;
  } cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f},
               {std::numeric_limits<float>::infinity(), 1.0f}, {std::nanf(""), 0.0f}};
  for (const auto& c : cases) {
    device.SetVolume(2, c.in);
    EXPECT_FLOAT_EQ(device.Volume(2), c.out) << c.in;
    // The log holds the clamped volume, not the one asked for.
    EXPECT_FLOAT_EQ(device.Log().back().volume, c.out) << c.in;
  }
  EXPECT_FLOAT_EQ(device.Volume(3), 1.0f);  // untouched channels start at full volume
}

TEST_F(NullAudioDeviceTest, TheLogRecordsEveryChannelCallInOrder) {
  device.SetVolume(4, 0.5f);
  device.Play(4, "Music", true);
  device.Play(5, "Coin", false);
  device.Stop(4);
  const auto& log = device.Log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].call, Call::SetVolume);
  EXPECT_EQ(log[1].call, Call::Play);
  EXPECT_EQ(log[1].channel, 4);
  EXPECT_EQ(log[1].clip, "Music");
  EXPECT_TRUE(log[1].loop);
  // A Play entry carries the volume its channel had at that moment, here the one set by the first
  // call.
  EXPECT_FLOAT_EQ(log[1].volume, 0.5f);
  EXPECT_EQ(log[2].clip, "Coin");
  EXPECT_FALSE(log[2].loop);
  EXPECT_EQ(log[3].call, Call::Stop);
  // Stop is given only a channel, yet its entry names the clip that was on it.
  EXPECT_EQ(log[3].clip, "Music");
  device.ClearLog();
  EXPECT_TRUE(device.Log().empty());
}

TEST_F(NullAudioDeviceTest, ACallOnAMissingChannelIsLoggedAndChangesNothing) {
  for (int channel : {-1, 10, 99}) {
    device.Play(channel, "Coin", false);
    device.SetVolume(channel, 0.3f);
    device.Stop(channel);
    EXPECT_FALSE(device.IsPlaying(channel));
    EXPECT_EQ(device.CurrentClip(channel), "");
    // A missing channel reads as volume 0, whereas an existing channel that was never touched
    // reads as 1.
    EXPECT_FLOAT_EQ(device.Volume(channel), 0.0f);
  }
  // Three calls on each of three channels make the 9 entries.
  EXPECT_EQ(device.Log().size(), 9u);
  for (int ch = 0; ch < device.ChannelCount(); ++ch) EXPECT_EQ(device.CurrentClip(ch), "");
}

// Headless runs may skip synthesis: a clip never added is still tracked, and
// with no known length it plays until stopped or replaced.
TEST_F(NullAudioDeviceTest, AClipNeverAddedPlaysUntilStopped) {
  EXPECT_FALSE(device.HasClip("LevelUp"));
  device.Play(7, "LevelUp", false);
  // Far longer than the fixture's longest clip of 2 s, so no default length of that order could
  // pass unnoticed.
  device.Advance(100.0);
  EXPECT_TRUE(device.IsPlaying(7));
  EXPECT_EQ(device.CurrentClip(7), "LevelUp");
  device.Stop(7);
  EXPECT_FALSE(device.IsPlaying(7));
}

}  // namespace
