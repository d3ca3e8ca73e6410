/*
 * Runs one session of the game, from parsed options to an exit code. RunGame reads the settings,
 * opens the data folder and hands its store to a Session, which only refers to options, settings
 * and store, so all three must outlive it. Run wires up the services, the optional script and the
 * recorder, loads the scene and enters Loop. There the script is fed and the game stepped, with
 * EndFrame as its frame-end hook to draw and commit; screenshots_ carries picture requests from
 * the feed through the draw to the saving.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "BuildInfo.h"
#include "app/Devices.h"
#include "app/InputRecorder.h"
#include "app/ScriptPlayer.h"
#include "app/Settings.h"
#include "app/StartupNotice.h"
#include "engine/Game.h"
#include "engine/SceneQuery.h"
#include "platform/AssetDir.h"
#include "platform/CurlHttpClient.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/RewardedVideo.h"
#include "platform/SponsorVideo.h"
#include "platform/NetworkTime.h"
#include "platform/RecordFile.h"
#include "scene/MainScene.h"

namespace app {

namespace {

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // An empty file counts as read; a file that cannot be opened leaves ok false and the text empty.
  ok = bool(in) || in.eof();
  return text.str();
}

// Keeps a dumped text on one line and in its own column: a line break or tab inside it would
// otherwise read as the end of the row or a new field.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else out.push_back(c);
  }
  return out;
}

void DumpTexts(engine::Game& game, std::ostream& out) {
  for (engine::Scene* s : {&game.Persistent(), game.ActiveScene()}) {
    if (!s) continue;
    for (auto& [path, text] : engine::ShownTexts(*s)) out << path << "\t" << Escaped(text) << "\n";
  }
}

// One run of the game: the services, the loop and the optional script.
class Session {
public:
  Session(const Options& options, const Settings& settings, platform::SqliteStore& store)
      : options_(options), settings_(settings), store_(store) {}

  // The order matters: the seed is settled before the recorder writes it down, and script and
  // recording are ready before a scene loads, so a fault in either ends the run before any scene
  // has run. An empty notice shows nothing.
  int Run(const std::string& notice) {
    const bool headless = options_.headless;
    services_.assetDir = platform::AssetDir();
    services_.headless = headless;
    services_.testMode = options_.testMode;
    services_.store = &store_;
    device_ = MakeDevice();
    services_.device = device_.get();
    // The drawn seed is kept as well as used, so that a recorded session can name it for its
    // replay.
    seed_ = options_.seedGiven ? options_.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    random_.Seed(seed_);
    services_.random = &random_;
    audio_ = MakeAudio(headless, services_.assetDir);
    services_.audio = audio_.get();
    services_.http = &http_;
    services_.settings = &settings_;
    networkTime_ = std::make_unique<platform::HttpNetworkTime>(http_, *device_, settings_.timeURL);
    services_.networkTime = networkTime_.get();
    // Without a window nobody watches: the video waits for the script to finish or close it.
    if (headless) rewardedVideo_ = std::make_unique<platform::FakeRewardedVideo>();
    else rewardedVideo_ = std::make_unique<platform::SponsorVideo>(game_, float(settings_.videoSeconds));
    services_.video = rewardedVideo_.get();
    if (!headless) {
      std::string error;
      video_ = MakeWindowVideo(services_.assetDir, options_.fullscreen, error);
      if (!error.empty()) platform::LogWarning(error);
    }
    // Loop calls video_ without a null check, so a headless run and a window that failed to open
    // both get the null video.
    if (!video_) video_ = std::make_unique<platform::NullVideo>();

    if (!options_.scriptFile.empty()) {
      bool ok = false;
      ScriptParse parsed = ParseScript(ReadFile(options_.scriptFile, ok));
      if (!ok || !parsed.error.empty()) {
        // ok is asked first: an unreadable file reaches the parser as empty text, and whatever
        // that gives is not the real reason.
        std::cerr << options_.scriptFile << ": " << (ok ? parsed.error : "cannot be read") << "\n";
        return kScriptFault;
      }
      script_ = std::make_unique<ScriptPlayer>(std::move(parsed.events));
    }

    if (!options_.recordInputFile.empty() && !StartRecording()) return kFailed;

    game_.context = &services_;
    game_.onFrameEnd = [this](engine::Game& g) { EndFrame(g); };
    scene::RegisterScenes(game_);
    game_.LoadScene(options_.startScene);
    if (!notice.empty()) {
      engine::Scene& s = *game_.ActiveScene();
      s.AddBehaviour<StartupNotice>(s.Canvas().Add("StartupNotice"), notice);
    }
    int code = Loop();
    // Reached after a script fault too, since Loop returns its code instead of leaving Run.
    recorder_.Close(game_.time);
    if (!options_.screenshotFile.empty() && !LastFrameScreenshot()) return kFailed;
    store_.Commit();
    if (!store_.LastError().empty()) {
      std::cerr << "Your progress since the last save is lost: " << store_.LastError() << "\n";
    }
    if (options_.dumpTexts) DumpTexts(game_, std::cout);
    if (options_.dumpRecord) {
      // The export comes from the store's memory, so with changes still pending it is newer than
      // what the disk holds.
      if (store_.HasPendingChanges()) {
        std::cerr << "--dump-record: the record below is the game's memory; " << store_.Path()
                  << " could not be brought up to it and holds older values\n";
      }
      std::cout << platform::RecordFile::Export(store_).text;
    }
    // A run whose progress did not reach the disk has failed, whatever else it did.
    if (saveEverFailed_ && code == kOk) code = kFailed;
    return code;
  }

private:
  int Loop() {
    // A recorded session steps the game by the same fixed frame time its replay uses.
    const bool fixedStep = options_.headless || recorder_.IsOpen();
    // A given --dt wins; otherwise headless and recorded runs step by 1/60 s. Zero stands for no
    // fixed step, and the frame then takes the measured wall time.
    const float fixedDt = options_.dt > 0 ? float(options_.dt) : (fixedStep ? 1.0f / 60.0f : 0.0f);
    auto last = std::chrono::steady_clock::now();
    long frames = 0;
    double elapsed = 0.0;
    for (;;) {
      if (!video_->PollEvents(game_.input)) return kOk;
      bool quit = false;
      if (script_) {
        if (std::string fault = script_->Feed(game_, screenshots_, quit); !fault.empty()) {
          std::cerr << options_.scriptFile << ": " << fault << "\n";
          return kScriptFault;
        }
      }
      // A script's quit at time T ends the game at T: no frame runs past it, unless a
      // screenshot of that moment still has to be drawn.
      if (quit && screenshots_.empty()) return kOk;
      // Observed once the window's events and the script have both had their turn, and before the
      // frame that acts on them.
      recorder_.Observe(game_);
      const auto now = std::chrono::steady_clock::now();
      const float dt = fixedDt > 0 ? fixedDt : std::chrono::duration<float>(now - last).count();
      last = now;
      // Answers of web requests arrive between frames, never inside one.
      http_.Poll();
      game_.Frame(dt);
      ++frames;
      // Counted on the frames' own times, so a run still ends when the game's clock stands still.
      elapsed += std::clamp(dt, 0.0f, engine::Game::kMaxDeltaTime);
      if (script_) script_->AfterFrame(game_);
      // Has to follow the frame, because EndFrame draws the picture that is saved here.
      if (!TakeScreenshots()) return kFailed;
      if (quit || game_.QuitRequested()) return kOk;
      if (options_.frames >= 0 && frames >= options_.frames) return kOk;
      // The small margin absorbs rounding in the summed times, which could otherwise cost one
      // extra frame. A negative limit means none.
      if (options_.seconds >= 0 && std::max(game_.time, elapsed) >= options_.seconds - 1e-9) return kOk;
    }
  }

  void EndFrame(engine::Game& g) {
    // Headless runs draw only when a picture is waiting, so a run without screenshots never opens
    // the offscreen video.
    const bool drawOffscreen = options_.headless && !screenshots_.empty();
    if (!options_.headless) video_->Draw(*g.ActiveScene(), g.Persistent());
    if (drawOffscreen && Offscreen()) offscreen_->Draw(*g.ActiveScene(), g.Persistent());
    store_.Commit();
    WatchSave(g);
  }

  // A save that keeps failing (after the store's own retry) is told to the player and
  // logged once, until saving works again.
  void WatchSave(engine::Game& g) {
    const std::string& error = store_.LastError();
    // Goes on only when the state changes: no error while not failing, or an error while already
    // failing, returns here. This is what keeps a lasting failure from being logged on every
    // frame.
    if (error.empty() == !saveFailing_) return;
    saveFailing_ = !error.empty();
    if (!saveFailing_) {
      platform::LogInfo("saving works again; nothing was lost");
      if (saveNotice_) saveNotice_->Hide();
      return;
    }
    saveEverFailed_ = true;
    platform::LogWarning(error);
    const std::string message = "Your progress is not being saved: " + error;
    if (saveNotice_) {
      saveNotice_->Show(message);
    } else if (engine::Scene* s = g.ActiveScene()) {
      saveNotice_ = s->AddBehaviour<StartupNotice>(s->Canvas().Add("SaveNotice"), message, StartupNotice::kUntilHidden);
    }
  }

  bool StartRecording() {
    InputRecorder::Header header;
    header.seed = seed_;
    header.scene = options_.startScene;
    if (options_.dt > 0) {
      char text[40];
      // Seventeen significant digits bring a double back exactly, so the replay steps by the same
      // frame time; fewer could round it and let the two runs drift apart.
      std::snprintf(text, sizeof text, "%.17g", options_.dt);
      header.dt = text;
    }
    // The record as the session found it goes beside the input: a replay starts from it.
    const std::string startRecord = options_.recordInputFile + ".record.txt";
    std::ofstream record(startRecord, std::ios::trunc);
    record << platform::RecordFile::Export(store_).text;
    if (record && recorder_.Open(options_.recordInputFile, header)) return true;
    std::cerr << options_.recordInputFile << ": cannot be written\n";
    return false;
  }

  // The last frame as the player saw it: the window's own picture, or the same scene
  // drawn offscreen when there is no window.
  bool LastFrameScreenshot() {
    // Without a window, frames with no picture queued were never drawn, so the last one is drawn
    // now.
    if (options_.headless && Offscreen()) offscreen_->Draw(*game_.ActiveScene(), game_.Persistent());
    screenshots_.push_back(options_.screenshotFile);
    return TakeScreenshots();
  }

  // Opened on first use and then kept. Returns null when it cannot be opened, after printing the
  // reason, so callers must check; the next call tries again.
  platform::Video* Offscreen() {
    if (!offscreen_) {
      std::string error;
      offscreen_ = MakeOffscreenVideo(services_.assetDir, error);
      if (!offscreen_) std::cerr << "screenshots are not possible: " << error << "\n";
    }
    return offscreen_.get();
  }

  // Saves every queued picture and empties the queue, which also tells Loop that a script's quit
  // no longer has to wait. The first failure stops it and leaves the queue as it was; Loop and Run
  // then end with kFailed.
  bool TakeScreenshots() {
    for (const std::string& file : screenshots_) {
      platform::Video* v = options_.headless ? Offscreen() : video_.get();
      std::string error;
      if (!v || !v->SaveScreenshot(file, error)) {
        std::cerr << "screenshot " << file << " failed: " << error << "\n";
        return false;
      }
    }
    screenshots_.clear();
    return true;
  }

  const Options& options_;
  const Settings& settings_;
  platform::SqliteStore& store_;
  bool saveFailing_ = false;
  // Never cleared, unlike saveFailing_, so a run that had a failing save does not end with kOk
  // even if saving recovered.
  bool saveEverFailed_ = false;
  StartupNotice* saveNotice_ = nullptr;
  // Holds plain pointers to the services owned here and to the caller's store and settings; Run
  // fills them in before the game gets its context.
  platform::Platform services_;
  platform::Random random_;
  // The client and the device stand ahead of networkTime_, which is built on both: members are
  // destroyed in reverse order, so it goes before them.
  platform::CurlHttpClient http_;
  std::unique_ptr<platform::Device> device_;
  std::unique_ptr<platform::AudioDevice> audio_;
  std::unique_ptr<platform::Video> video_;
  std::unique_ptr<platform::Video> offscreen_;
  std::unique_ptr<ScriptPlayer> script_;
  std::vector<std::string> screenshots_;
  uint64_t seed_ = 0;
  InputRecorder recorder_;
  // Before the game: its scenes may still hold a clip of the video service as they go.
  std::unique_ptr<platform::NetworkTime> networkTime_;
  std::unique_ptr<platform::RewardedVideo> rewardedVideo_;
  // Declared last and so destroyed first, while the services its scenes reach through services_
  // still exist.
  engine::Game game_;
};

}  // namespace

// Settings come before the data folder, so a faulty settings file ends the run without the save
// being opened.
int RunGame(const Options& options) {
  Settings settings;
  if (!options.settingsFile.empty()) {
    std::vector<std::string> warnings;
    if (std::string fault = LoadSettings(options.settingsFile, settings, &warnings); !fault.empty()) {
      std::cerr << fault << "\n";
      return kFailed;
    }
    for (const std::string& w : warnings) platform::LogWarning(w);
  }
  const auto dir = options.dataDir.empty() ? platform::DataFolder::DefaultDataDir() : std::filesystem::path(options.dataDir);
  auto opened = platform::DataFolder::Open(dir);
  // A folder in use or failed ends the run with its own exit code; a recovered or ready one goes
  // on, with its detail logged only as a warning.
  switch (opened.status) {
    case platform::DataFolderStatus::InUse:
      std::cerr << opened.message << "\n";
      return kFolderInUse;
    case platform::DataFolderStatus::Failed:
      std::cerr << opened.message << (opened.detail.empty() ? "" : " (" + opened.detail + ")") << "\n";
      return kFailed;
    case platform::DataFolderStatus::Recovered:
      std::cerr << opened.message << "\n";
      if (!opened.detail.empty()) platform::LogWarning(opened.detail);
      break;
    case platform::DataFolderStatus::Ready:
      if (!opened.detail.empty()) platform::LogWarning(opened.detail);
      break;
  }
  // The store belongs to opened, which is declared earlier and so outlives the session.
  Session session(options, settings, opened.folder->Store());
  // A recovery is told twice, on stderr above and as a notice in the first scene, for a player who
  // sees no terminal.
  return session.Run(opened.status == platform::DataFolderStatus::Recovered ? opened.message : "");
}

}  // namespace app
