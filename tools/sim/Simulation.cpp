/*
 * Plays a whole game in simulated time, as fast as the machine allows. Prepare loads the record,
 * fixes seed and clock and starts the scene; Run then repeats Frame until the time is up. In each
 * frame the policy acts through the bot, the clock is set, the input is recorded and the game
 * moves on by dt. Once a simulated minute the state is sampled and the record checked, and a fault
 * sends control to Dump, which saves what a replay needs.
 */
#include "sim/Simulation.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Game.h"
#include "events/AdsBuffManager.h"
#include "platform/RecordFile.h"
#include "sim/RecordChecks.h"

namespace sim {

namespace fs = std::filesystem;

namespace {
constexpr int64_t kClockStart = 1767225600;  // 2026-01-01 00:00 UTC

// ok turns false when the file cannot be opened. An empty file still counts as read and gives an
// empty text.
std::string Slurp(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  ok = bool(in) || in.eof();
  return s.str();
}
}  // namespace

Simulation::Simulation(SimOptions options) : options_(std::move(options)) {}
Simulation::~Simulation() = default;

// The order matters: record, seed and clock are in place before the scene starts, and the bot is
// built afterwards because it needs the running game.
bool Simulation::Prepare(std::string& message) {
  policy_ = FindPolicy(options_.policy);
  if (!policy_) {
    message = "unknown policy \"" + options_.policy + "\" (known: " + PolicyNames() + ")";
    return false;
  }
  // Written as a negated range so that NaN is refused too. Run divides by dt, so zero must not get
  // through.
  if (!(options_.dt > 0 && options_.dt <= engine::Game::kMaxDeltaTime)) {
    message = "--dt must be above 0 and at most 1/3 s";
    return false;
  }
  std::error_code ec;
  fs::create_directories(options_.out, ec);
  if (ec) {
    message = options_.out + ": " + ec.message();
    return false;
  }
  if (!options_.fromRecord.empty()) {
    bool ok = false;
    const std::string text = Slurp(options_.fromRecord, ok);
    if (!ok) {
      message = options_.fromRecord + ": cannot be read";
      return false;
    }
    if (std::string fault = platform::RecordFile::Import(game_.store, text); !fault.empty()) {
      message = options_.fromRecord + ": " + fault;
      return false;
    }
  }
  // Derived from the seed so that equal seeds give equal records: seed 1 gives 100001, and the
  // result stays within 100000 to 999999. A code that came with an imported record is kept.
  if (!game_.store.HasKey("userCode")) game_.store.SetInt("userCode", 100000 + int(options_.seed % 900000));
  // Exported before the scene starts and can change the record, so that Dump can save the state a
  // replay has to begin from.
  startRecord_ = platform::RecordFile::Export(game_.store).text;
  game_.random.Seed(options_.seed);
  clockStart_ = kClockStart;
  SyncClock();
  char dt[40];
  // 17 significant digits let the exact step be read back: 0.05f is written as
  // 0.05000000074505806.
  std::snprintf(dt, sizeof dt, "%.17g", double(options_.dt));
  if (!recorder_.Open(options_.out + "/inputs.txt", {options_.seed, "Main", dt})) {
    message = options_.out + "/inputs.txt cannot be written";
    return false;
  }
  game_.Start("Main");
  bot_ = std::make_unique<Bot>(*game_.game);
  if (!policy_->autoTouch && events::AdsBuffManager::instance) events::AdsBuffManager::instance->isAuto = false;
  nextDue_.assign(policy_->habits.size(), 0.0);
  // A habit first falls due after one full period, not at time 0.
  for (size_t i = 0; i < nextDue_.size(); ++i) nextDue_[i] = policy_->habits[i].everySeconds;
  return true;
}

// The device's clock follows game time, so days pass for the attendance and the buffs.
void Simulation::SyncClock() {
  // Before the scene exists the game time counts as 0. Fractions of a second are cut off.
  const int64_t now = clockStart_ + int64_t(game_.game ? game_.game->time : 0.0);
  game_.device.utcSeconds = now;
  const std::time_t t = std::time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  // std::tm counts years from 1900 and months from 0. The fields come from gmtime_r, so the host's
  // time zone has no influence.
  game_.device.localTime = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Does at most one thing a frame: a queued step, else planning a habit that is due, else a tap. A
// step that is not Done stays in front and is tried again next frame, holding back habits and taps
// meanwhile.
void Simulation::RunPolicy() {
  Context context{*bot_, game_.game->time};
  if (!queue_.empty()) {
    if (queue_.front()(context) == Outcome::Done) queue_.erase(queue_.begin());
    return;
  }
  for (size_t i = 0; i < policy_->habits.size(); ++i) {
    if (game_.game->time < nextDue_[i]) continue;
    // Counted from now, not from the missed due time: a 60 s habit due at 60 but reached at 75 is
    // next due at 135. Habits further down the list stay due while an earlier one fills the queue.
    nextDue_[i] = game_.game->time + policy_->habits[i].everySeconds;
    queue_ = policy_->habits[i].plan(context);
    if (!queue_.empty()) return;
  }
  // At 5 taps a second and dt 0.05 each frame adds 0.25, so every fourth idle frame taps. The cap
  // of 2 limits what can be saved up, and a tap that TapStage turns down costs nothing.
  tapBudget_ = std::min(tapBudget_ + policy_->tapsPerSecond * double(options_.dt), 2.0);
  if (tapBudget_ >= 1.0 && bot_->TapStage()) tapBudget_ -= 1.0;
}

void Simulation::Frame() {
  RunPolicy();
  SyncClock();
  recorder_.Observe(*game_.game);
  game_.Frames(1, options_.dt);
  // The silent sound device keeps a log of its calls for tests; a long game needs none.
  game_.audio.ClearLog();
}

void Simulation::Dump(const std::string& fault, std::string& message) {
  const fs::path dir = fs::path(options_.out) / "failure";
  fs::create_directories(dir);
  // Closed before the copy below, so that the copied inputs are complete.
  recorder_.Close(game_.game->time);
  fs::copy_file(fs::path(options_.out) / "inputs.txt", dir / "inputs.txt", fs::copy_options::overwrite_existing);
  std::ofstream(dir / "start-record.txt") << startRecord_;
  std::ofstream(dir / "record.txt") << platform::RecordFile::Export(game_.store).text;
  std::ostringstream what;
  what << "check broken at " << game_.game->time << " s of game time: " << fault << "\n"
       << "replay:\n  stride record import " << (dir / "start-record.txt").string() << " --data-dir DIR\n"
       << "  stride --headless --data-dir DIR --seed " << options_.seed << " --scene Main --dt " << options_.dt
       << " --script " << (dir / "inputs.txt").string() << " --dump-record\n";
  std::ofstream(dir / "failure.txt") << what.str();
  message = what.str();
}

int Simulation::Run(std::string& message) {
  if (!Prepare(message)) return 2;
  const auto start = std::chrono::steady_clock::now();
  progress_.Begin(options_.hours, options_.progress);
  // One hour at dt 0.05 ends at 3600 s, with a limit of 72001 frames.
  const double end = options_.hours * 3600.0;
  // Frames are counted too: a game whose clock stopped (it does on a negative gem
  // balance) must still come to an end.
  const long lastFrame = long(std::ceil(end / double(options_.dt))) + 1;
  double nextSample = 0.0;
  int code = 0;
  for (;;) {
    const double t = game_.game->time;
    // The small tolerance absorbs rounding in the summed frame times. The first pass samples
    // minute 0, before any frame has run.
    if (t >= nextSample - 1e-9) {
      timeline_.Add(TakeSample(std::round(t / 60.0), bot_->clicks));
      if (std::string fault = CheckRecord(game_.store); !fault.empty()) {
        Dump(fault, message);
        code = 1;
        break;
      }
      nextSample += 60.0;
      progress_.Update(t / 3600.0);
    }
    // Tested after the sampling, so the final minute gets its row: one hour normally gives 61,
    // from 0 to 60.
    if (t >= end - 1e-9 || game_.game->frameCount >= lastFrame) break;
    Frame();
  }
  progress_.End();
  recorder_.Close(game_.game->time);
  wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return code;
}

}  // namespace sim
