#include "app/GameApp.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include "BuildInfo.h"
#include "app/Devices.h"
#include "app/FrameStats.h"
#include "app/ScriptPlayer.h"
#include "app/Settings.h"
#include "app/StartupNotice.h"
#include "engine/Game.h"
#include "engine/SceneQuery.h"
#include "platform/CurlHttpClient.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/RecordFile.h"
#include "scene/MainScene.h"

namespace app {

namespace {

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ok = bool(in) || in.eof();
  return text.str();
}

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
  Session(const Options& options, platform::KeyValueStore& store) : options_(options), store_(store) {}

  int Run(const std::string& notice) {
    const bool headless = options_.headless;
    services_.assetDir = STRIDE_ASSET_DIR;
    services_.headless = headless;
    services_.testMode = options_.testMode;
    services_.store = &store_;
    device_ = MakeDevice();
    services_.device = device_.get();
    random_.Seed(options_.seedGiven ? options_.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    services_.random = &random_;
    audio_ = MakeAudio(headless, services_.assetDir);
    services_.audio = audio_.get();
    services_.http = &http_;
    if (!headless) {
      std::string error;
      video_ = MakeWindowVideo(services_.assetDir, options_.fullscreen, error);
      if (!error.empty()) platform::LogWarning(error);
    }
    if (!video_) video_ = std::make_unique<platform::NullVideo>();

    if (!options_.scriptFile.empty()) {
      bool ok = false;
      ScriptParse parsed = ParseScript(ReadFile(options_.scriptFile, ok));
      if (!ok || !parsed.error.empty()) {
        std::cerr << options_.scriptFile << ": " << (ok ? parsed.error : "cannot be read") << "\n";
        return kScriptFault;
      }
      script_ = std::make_unique<ScriptPlayer>(std::move(parsed.events));
    }

    game_.context = &services_;
    game_.onFrameEnd = [this](engine::Game& g) { EndFrame(g); };
    scene::RegisterScenes(game_);
    game_.LoadScene(options_.startScene);
    if (!notice.empty()) {
      engine::Scene& s = *game_.ActiveScene();
      s.AddBehaviour<StartupNotice>(s.Canvas().Add("StartupNotice"), notice);
    }
    const int code = Loop();
    store_.Commit();
    if (options_.frameStats) stats_.Print(std::cout);
    if (options_.dumpTexts) DumpTexts(game_, std::cout);
    if (options_.dumpRecord) std::cout << platform::RecordFile::Export(store_).text;
    return code;
  }

private:
  using Clock = std::chrono::steady_clock;
  static double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

  int Loop() {
    const float fixedDt = options_.dt > 0 ? float(options_.dt) : (options_.headless ? 1.0f / 60.0f : 0.0f);
    auto last = std::chrono::steady_clock::now();
    for (;;) {
      const int code = Step(fixedDt, last);
      if (code >= 0) return code;
    }
  }

  // One frame of the loop; the exit code once the run ends, else -1.
  int Step(float fixedDt, Clock::time_point& last) {
    const auto start = Clock::now();
    const int code = StepUntimed(fixedDt, last);
    stats_.Add(FrameStats::Whole, Since(start));
    return code;
  }

  int StepUntimed(float fixedDt, Clock::time_point& last) {
    if (!video_->PollEvents(game_.input)) return kOk;
    bool quit = false;
    if (script_) {
      if (std::string fault = script_->Feed(game_, screenshots_, quit); !fault.empty()) {
        std::cerr << options_.scriptFile << ": " << fault << "\n";
        return kScriptFault;
      }
    }
    const auto now = std::chrono::steady_clock::now();
    const float dt = fixedDt > 0 ? fixedDt : std::chrono::duration<float>(now - last).count();
    last = now;
    drawSeconds_ = presentSeconds_ = 0.0;
    const auto frameStart = Clock::now();
    game_.Frame(dt);
    stats_.Add(FrameStats::Update, Since(frameStart) - drawSeconds_ - presentSeconds_);
    stats_.Add(FrameStats::Draw, drawSeconds_);
    stats_.Add(FrameStats::Present, presentSeconds_);
    if (script_) script_->AfterFrame(game_);
    if (screenshotFailed_) return kFailed;
    if (quit || game_.QuitRequested()) return kOk;
    if (options_.frames >= 0 && game_.frameCount >= options_.frames) return kOk;
    if (options_.seconds >= 0 && game_.time >= options_.seconds - 1e-9) return kOk;
    return -1;
  }

  void EndFrame(engine::Game& g) {
    const bool drawOffscreen = options_.headless && !screenshots_.empty();
    const auto drawStart = Clock::now();
    if (!options_.headless) video_->Draw(*g.ActiveScene(), g.Persistent());
    if (drawOffscreen && Offscreen()) offscreen_->Draw(*g.ActiveScene(), g.Persistent());
    drawSeconds_ = Since(drawStart);
    const auto presentStart = Clock::now();
    video_->Present();
    presentSeconds_ = Since(presentStart);
    // Taken while the drawn scenes are still the ones drawn: a scene load or the sweep of
    // destroyed objects comes after this hook. A window draws its screenshot anew, so the
    // time counts as drawing.
    const auto shotStart = Clock::now();
    if (!TakeScreenshots()) screenshotFailed_ = true;
    drawSeconds_ += Since(shotStart);
    store_.Commit();
  }

  platform::Video* Offscreen() {
    if (!offscreen_) {
      std::string error;
      offscreen_ = MakeOffscreenVideo(services_.assetDir, error);
      if (!offscreen_) std::cerr << "screenshots are not possible: " << error << "\n";
    }
    return offscreen_.get();
  }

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
  platform::KeyValueStore& store_;
  platform::Platform services_;
  platform::Random random_;
  platform::CurlHttpClient http_;
  std::unique_ptr<platform::Device> device_;
  std::unique_ptr<platform::AudioDevice> audio_;
  std::unique_ptr<platform::Video> video_;
  std::unique_ptr<platform::Video> offscreen_;
  std::unique_ptr<ScriptPlayer> script_;
  std::vector<std::string> screenshots_;
  FrameStats stats_;
  double drawSeconds_ = 0.0, presentSeconds_ = 0.0;
  bool screenshotFailed_ = false;
  engine::Game game_;
};

}  // namespace

int RunGame(const Options& options) {
  Settings settings;
  if (!options.settingsFile.empty()) {
    if (std::string fault = LoadSettings(options.settingsFile, settings); !fault.empty()) {
      std::cerr << fault << "\n";
      return kFailed;
    }
  }
  const auto dir = options.dataDir.empty() ? platform::DataFolder::DefaultDataDir() : std::filesystem::path(options.dataDir);
  auto opened = platform::DataFolder::Open(dir);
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
  Session session(options, opened.folder->Store());
  return session.Run(opened.status == platform::DataFolderStatus::Recovered ? opened.message : "");
}

}  // namespace app
