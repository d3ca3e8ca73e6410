#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/InputRecorder.h"
#include "sim/Bot.h"
#include "sim/Policy.h"
#include "sim/Progress.h"
#include "sim/Timeline.h"

namespace sim {

struct SimOptions {
  double hours = 1.0;
  std::string policy = "all";
  uint64_t seed = 1;
  std::string out;         // the run's folder
  std::string fromRecord;  // a record export to start from; empty = a new player
  float dt = 0.05f;        // game seconds a frame
  bool progress = false;   // a progress bar on the terminal
};

// One long game played by a policy's bot on the real Main scene, headless, with fake
// services and a memory record. Every simulated minute is sampled and the record checked;
// a broken check stops the run with a replayable dump in out/failure/.
class Simulation {
public:
  explicit Simulation(SimOptions options);
  ~Simulation();
  // 0 played to the end, 1 a check broke, 2 the options or the record were unusable.
  int Run(std::string& message);
  const Timeline& GetTimeline() const { return timeline_; }
  double WallSeconds() const { return wallSeconds_; }

private:
  bool Prepare(std::string& message);
  void Frame();
  void RunPolicy();
  void SyncClock();
  void Dump(const std::string& fault, std::string& message);

  SimOptions options_;
  const Policy* policy_ = nullptr;
  app::HeadlessGame game_;
  std::unique_ptr<Bot> bot_;
  app::InputRecorder recorder_;
  Timeline timeline_;
  Progress progress_;
  std::string startRecord_;
  std::vector<Step> queue_;
  std::vector<double> nextDue_;
  double tapBudget_ = 0;
  double wallSeconds_ = 0;
  int64_t clockStart_ = 0;
};

}  // namespace sim
