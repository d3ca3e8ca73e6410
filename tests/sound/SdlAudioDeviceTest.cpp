// The real mixer, heard through SDL's disk driver: what is played ends up in a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "platform/SdlAudioDevice.h"
#include "sound/SignalMeasures.h"

namespace {

namespace fs = std::filesystem;
using platform::PcmClip;
using platform::SdlAudioDevice;

// The sample count is rounded down, so 0.05 s gives 2205 samples. The amplitude of 20000 fits
// int16_t and leaves a wide margin over the level of 10000 that the output test looks for.
PcmClip Tone(const std::string& name, double seconds, double hz) {
  PcmClip clip{name, 44100, {}};
  for (size_t i = 0; i < size_t(seconds * 44100); ++i)
    clip.samples.push_back(int16_t(20000 * std::sin(2 * M_PI * hz * double(i) / 44100)));
  return clip;
}

// Waits on the mixer's own thread, which the disk driver paces in real time.
bool WaitFor(const std::function<bool()>& done) {
  // A steady clock keeps the limit right if the system time is changed, and the limit turns a
  // sound that never ends into a failed assertion instead of a hung run.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Clips made on the device's worker, each held back until the test lets it through.
class HeldClips {
public:
  PcmClip Render(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    made_.push_back(name);
    released_.wait(lock, [&] { return open_; });
    return Tone(name, 0.05, 500);
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    released_.notify_all();
  }
  void Hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
  }
  std::vector<std::string> Made() {
    std::lock_guard<std::mutex> lock(mutex_);
    return made_;
  }

private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
  std::vector<std::string> made_;
};

// What is logged while it lives, to tell a quiet skip from a refusal.
class LogLines {
public:
  LogLines() : previous_(spdlog::default_logger()) {
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_mt>(out_)));
  }
  ~LogLines() { spdlog::set_default_logger(previous_); }
  std::string Text() const { return out_.str(); }

private:
  std::ostringstream out_;
  std::shared_ptr<spdlog::logger> previous_;
};

class SdlAudioDeviceTest : public ::testing::Test {
protected:
  // The variables must be set before a device is constructed, because SDL reads them when its
  // audio starts. Each test therefore makes its device in its own body. The process id and test
  // name in the path keep parallel runs from writing to one file.
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / ("stride-sound-" + std::to_string(getpid()) + "-" + test);
    fs::create_directories(dir_);
    output_ = dir_ / "mixed.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
  }
  // Runs after the test body has ended, so a device local to the test is already closed when its
  // output directory is removed.
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    fs::remove_all(dir_);
  }

  // Reads the file as native 16-bit samples. An odd last byte is dropped by the division, and a
  // file that cannot be opened gives an empty run, which fails the size check rather than
  // crashing.
  std::vector<int16_t> Written() const {
    std::ifstream in(output_, std::ios::binary);
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  fs::path dir_, output_;
};

TEST_F(SdlAudioDeviceTest, APlayedClipReachesTheOutput) {
  {
    SdlAudioDevice device;
    ASSERT_TRUE(device.IsOpen()) << device.OpenError();
    EXPECT_EQ(device.ChannelCount(), 10);
    device.AddClip(Tone("Tone", 0.3, 440));
    ASSERT_TRUE(device.HasClip("Tone"));
    device.Play(3, "Tone", false);
    EXPECT_TRUE(device.IsPlaying(3));
    ASSERT_TRUE(WaitFor([&] { return !device.IsPlaying(3); }));
  }  // closing the device flushes the driver's file
  const std::vector<int16_t> written = Written();
  // Only a lower bound, as the file holds whatever the mixer wrote while the device was open, not
  // just the clip's 13230 samples.
  EXPECT_GE(written.size(), size_t(0.3 * 44100));
  EXPECT_GT(signal_measures::Peak(written), 10000);
}

TEST_F(SdlAudioDeviceTest, ChannelsReplaceLoopAndStop) {
  SdlAudioDevice device;
  ASSERT_TRUE(device.IsOpen()) << device.OpenError();
  device.AddClip(Tone("Short", 0.05, 600));
  device.AddClip(Tone("Other", 0.05, 900));
  device.Play(1, "Short", true);
  // Channel 2 serves as the timer: it starts the same clip after channel 1 and plays it once, so
  // when it ends an unlooped channel 1 would have ended too.
  device.Play(2, "Short", false);
  ASSERT_TRUE(WaitFor([&] { return !device.IsPlaying(2); }));
  EXPECT_TRUE(device.IsPlaying(1));  // long past its length, the loop goes on

  device.Play(1, "Other", false);
  EXPECT_EQ(device.CurrentClip(1), "Other");
  ASSERT_TRUE(WaitFor([&] { return !device.IsPlaying(1); }));  // the replacement does not loop

  device.Play(1, "Short", true);
  device.Stop(1);
  EXPECT_FALSE(device.IsPlaying(1));
  // The current clip is the last one accepted for the channel, not proof that it sounds; stopping
  // keeps the name.
  EXPECT_EQ(device.CurrentClip(1), "Short");
}

TEST_F(SdlAudioDeviceTest, VolumeIsClampedAndBadCallsLeaveChannelsAlone) {
  SdlAudioDevice device;
  ASSERT_TRUE(device.IsOpen()) << device.OpenError();
  device.AddClip(Tone("Tone", 0.5, 440));
  // 2.5 becomes 1 and -1 becomes 0. The 0.5 that follows shows that a value in range is kept as
  // given.
  device.SetVolume(4, 2.5f);
  EXPECT_FLOAT_EQ(device.Volume(4), 1.0f);
  device.SetVolume(4, -1.0f);
  EXPECT_FLOAT_EQ(device.Volume(4), 0.0f);
  device.SetVolume(4, 0.5f);
  EXPECT_FLOAT_EQ(device.Volume(4), 0.5f);

  // Looped, so that the later IsPlaying check cannot fail merely because the clip ran out.
  device.Play(4, "Tone", true);
  device.Play(4, "NoSuchClip", false);
  EXPECT_EQ(device.CurrentClip(4), "Tone");
  EXPECT_TRUE(device.IsPlaying(4));
  // With ten channels the valid numbers are 0 to 9, so 10 and -1 are the nearest ones outside on
  // either side.
  device.Play(10, "Tone", false);
  device.SetVolume(-1, 0.2f);
  EXPECT_FALSE(device.IsPlaying(10));
  EXPECT_EQ(device.CurrentClip(10), "");
}

TEST_F(SdlAudioDeviceTest, ClipsMadeLaterArriveInOrderAndLoopsAskedForEarlyWaitForThem) {
  SdlAudioDevice device;
  ASSERT_TRUE(device.IsOpen()) << device.OpenError();
  device.AddClip(Tone("Ready", 0.05, 700));
  HeldClips held;
  const std::vector<std::string> order{"Music", "Blip", "Stopped", "Replaced"};
  device.AddClipsLater(order, [&](const std::string& name) { return held.Render(name); });

  device.Play(0, "Music", true);     // waits, then starts
  device.Play(1, "Blip", false);     // a late single shot is skipped
  device.Play(2, "Stopped", true);   // stopped before it arrives
  device.Stop(2);
  device.Play(3, "Replaced", true);  // the channel moves on to a clip that is in
  device.Play(3, "Ready", true);
  device.Play(4, "Nothing", true);   // neither in nor coming: refused as before
  // No clip can arrive yet because the worker is blocked in Render(). A channel already names a
  // clip that is still coming, though it is silent; channel 4 stays empty because its name was
  // never announced.
  EXPECT_FALSE(device.HasClip("Music"));
  EXPECT_FALSE(device.IsPlaying(0));
  EXPECT_EQ(device.CurrentClip(0), "Music");
  EXPECT_EQ(device.CurrentClip(1), "Blip");
  EXPECT_EQ(device.CurrentClip(4), "");

  held.Release();
  device.WaitForClips();
  EXPECT_EQ(held.Made(), order);
  for (const std::string& name : order) EXPECT_TRUE(device.HasClip(name)) << name;
  // The four outcomes of arrival: a waiting loop starts, a missed single shot does not, a stopped
  // loop stays stopped, and the late "Replaced" does not take channel 3 back from "Ready".
  EXPECT_TRUE(device.IsPlaying(0));
  EXPECT_FALSE(device.IsPlaying(1));
  EXPECT_FALSE(device.IsPlaying(2));
  EXPECT_TRUE(device.IsPlaying(3));
  EXPECT_EQ(device.CurrentClip(3), "Ready");
  device.Play(1, "Blip", false);  // once in, it plays as any other
  EXPECT_TRUE(device.IsPlaying(1));
}

TEST_F(SdlAudioDeviceTest, ClosingWhileClipsAreMadeDropsTheRest) {
  std::vector<std::string> order;
  for (int i = 0; i < 200; ++i) order.push_back("Clip" + std::to_string(i));
  // The mutex and counter are declared before the device, so they outlive the worker that uses
  // them through the callback, even if an assertion ends the test early.
  std::mutex mutex;
  size_t made = 0;
  auto device = std::make_unique<SdlAudioDevice>();
  ASSERT_TRUE(device->IsOpen()) << device->OpenError();
  device->AddClipsLater(order, [&](const std::string& name) {
    // 200 clips at 5 ms or more each take at least a second, so closing soon after the first one
    // leaves plenty unmade.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::lock_guard<std::mutex> lock(mutex);
    ++made;
    return Tone(name, 0.01, 500);
  });
  ASSERT_TRUE(WaitFor([&] { return device->HasClip("Clip0"); }));
  device.reset();  // must neither hang nor touch the device after it is gone
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_LT(made, order.size());
}

TEST_F(SdlAudioDeviceTest, LoopsMadeWhenLoopedAreMadeOnlyWhileAChannelNeedsThem) {
  LogLines log;
  SdlAudioDevice device;
  ASSERT_TRUE(device.IsOpen()) << device.OpenError();
  HeldClips held;
  device.AddClipsLater({"Title", "Blip"}, [&](const std::string& name) { return held.Render(name); },
                       {"Title", "Music", "Engine"});
  device.Play(0, "Music", true);    // waits behind the clips made now
  device.Play(1, "Engine", false);  // a single shot does not order it and is skipped quietly
  device.Play(2, "Unknown", true);  // neither known nor coming: refused
  EXPECT_FALSE(device.HasClip("Music"));
  EXPECT_FALSE(device.IsPlaying(0));
  EXPECT_EQ(device.CurrentClip(0), "Music");
  EXPECT_EQ(device.CurrentClip(1), "Engine");
  held.Release();
  device.WaitForClips();
  EXPECT_EQ(held.Made(), (std::vector<std::string>{"Title", "Blip", "Music"}));
  EXPECT_TRUE(device.IsPlaying(0));
  EXPECT_FALSE(device.IsPlaying(1));
  EXPECT_FALSE(device.HasClip("Engine"));
  EXPECT_TRUE(device.HasClip("Title"));  // made up front, kept until it has been played
  EXPECT_EQ(log.Text().find("Engine"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("no clip named \"Unknown\""), std::string::npos) << log.Text();

  device.Play(3, "Title", true);
  device.Stop(3);
  EXPECT_FALSE(device.HasClip("Title"));
  device.Play(1, "Music", true);  // a second channel on a clip that is in starts at once
  EXPECT_TRUE(device.IsPlaying(1));
  device.Stop(0);
  EXPECT_TRUE(device.HasClip("Music"));  // channel 1 still plays it
  EXPECT_TRUE(device.IsPlaying(1));
  device.Play(1, "Blip", true);  // the last channel moves on
  EXPECT_FALSE(device.HasClip("Music"));
  EXPECT_TRUE(device.IsPlaying(1));

  device.Play(0, "Music", true);  // made again
  device.WaitForClips();
  EXPECT_TRUE(device.HasClip("Music"));
  EXPECT_TRUE(device.IsPlaying(0));
  held.Hold();
  device.Play(2, "Engine", true);
  device.Stop(2);  // let go of while it is made: it is not kept
  held.Release();
  device.WaitForClips();
  EXPECT_EQ(held.Made(), (std::vector<std::string>{"Title", "Blip", "Music", "Music", "Engine"}));
  EXPECT_FALSE(device.HasClip("Engine"));
  EXPECT_FALSE(device.IsPlaying(2));
  EXPECT_TRUE(device.IsPlaying(0));
}

TEST_F(SdlAudioDeviceTest, ClosingWhileALoopIsMadeForItsChannelDropsTheRest) {
  std::mutex mutex;
  std::vector<std::string> started;
  auto device = std::make_unique<SdlAudioDevice>();
  ASSERT_TRUE(device->IsOpen()) << device->OpenError();
  const std::vector<std::string> loops{"A", "B", "C", "D"};
  auto render = [&](const std::string& name) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      started.push_back(name);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Tone(name, 0.5, 500);
  };
  device->AddClipsLater({}, render, loops);
  device->WaitForClips();  // nothing to make yet: the worker sleeps
  for (int ch = 0; ch < int(loops.size()); ++ch) device->Play(ch, loops[size_t(ch)], true);
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lock(mutex);
    return !started.empty();
  }));
  device.reset();  // lets "A" finish, then neither hangs nor touches the device after it is gone
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_LT(started.size(), loops.size());
}

TEST_F(SdlAudioDeviceTest, AnOutputThatWillNotOpenIsReportedNotFatal) {
  // Overrides the driver chosen in SetUp, and has to come before the device is constructed to have
  // any effect.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudioDevice device;
  EXPECT_FALSE(device.IsOpen());
  EXPECT_FALSE(device.OpenError().empty());
  device.AddClip(Tone("Tone", 0.1, 440));
  device.Play(0, "Tone", false);
  EXPECT_FALSE(device.IsPlaying(0));
  // Without an output the device still keeps its books: the clip name and volume are remembered,
  // while nothing counts as playing.
  EXPECT_EQ(device.CurrentClip(0), "Tone");
  device.Stop(0);
  device.SetVolume(0, 0.7f);
  EXPECT_FLOAT_EQ(device.Volume(0), 0.7f);
  bool made = false;
  device.AddClipsLater({"Later"}, [&](const std::string& name) {
    made = true;
    return Tone(name, 0.1, 440);
  });
  device.WaitForClips();
  EXPECT_FALSE(made);  // nothing to hear, so nothing is made
}

}  // namespace
