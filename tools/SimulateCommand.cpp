/*
 * Runs the game simulation once or as a sweep over consecutive seeds, then turns the timelines
 * into one report. A single run stays in this process and hands its timeline over in memory. A
 * sweep forks a child for each run, and the parent reads the results back from the CSV files the
 * children leave in their own folders. Exit codes travel the same way up: 2 means no report, while
 * 1 still allows one and is passed on afterwards.
 */
#include "SimulateCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "sim/Report.h"
#include "sim/Simulation.h"

namespace tools {

namespace {

namespace fs = std::filesystem;

struct Request {
  sim::SimOptions options;
  int runs = 1;
};

// One run in this process: the CSVs in its folder. Returns the exit code.
int RunOne(const sim::SimOptions& options, sim::Timeline* kept, double* wall) {
  sim::Simulation simulation(options);
  std::string message;
  const int code = simulation.Run(message);
  // Code 2 ends here with no files written. Code 1 goes on: both CSVs are still saved, and the
  // message is printed after them.
  if (code == 2) {
    std::cerr << "simulate: " << message << "\n";
    return code;
  }
  std::ofstream timeline(options.out + "/timeline.csv");
  simulation.GetTimeline().WriteCsv(timeline);
  std::ofstream milestones(options.out + "/milestones.csv");
  simulation.GetTimeline().WriteMilestones(milestones);
  if (code == 1) std::cerr << "simulate: " << message;
  // Both pointers may be null. A sweep's child passes null for both, since its memory is gone once
  // it exits.
  if (kept) *kept = simulation.GetTimeline();
  if (wall) *wall = simulation.WallSeconds();
  return code;
}

// K runs of consecutive seeds, each in a process of its own (the game's managers are
// one per process), as many at once as there are cores.
int RunSweep(const Request& r, std::vector<sim::Timeline>& timelines) {
  // hardware_concurrency may return 0 when the number of cores is unknown, so at least one run is
  // let through.
  const int parallel = std::max(1, int(std::thread::hardware_concurrency()));
  std::vector<pid_t> running;
  int worst = 0;
  // Blocks until some child ends, frees its place and keeps the highest exit code so far. A child
  // ended by a signal has no exit code and counts as 1.
  auto reap = [&] {
    int status = 0;
    const pid_t done = wait(&status);
    running.erase(std::remove(running.begin(), running.end(), done), running.end());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    worst = std::max(worst, code);
  };
  for (int i = 0; i < r.runs; ++i) {
    if (int(running.size()) >= parallel) reap();
    sim::SimOptions one = r.options;
    // With seed 7 and three runs the seeds are 7, 8 and 9, in the folders run-1, run-2 and run-3.
    one.seed = r.options.seed + uint64_t(i);
    one.out = r.options.out + "/run-" + std::to_string(i + 1);
    one.progress = false;
    // Fork copies unwritten output along with the rest of the memory, so the buffer is emptied
    // first.
    std::cout.flush();
    const pid_t pid = fork();
    // _exit leaves out the exit handlers and static destructors that the child inherited from its
    // parent. The CSV streams are already closed by then, because they are local to RunOne.
    if (pid == 0) _exit(RunOne(one, nullptr, nullptr));
    if (pid < 0) return 1;
    running.push_back(pid);
  }
  while (!running.empty()) reap();
  // Files are read in run order, not in the order the children finished, so timelines[i] belongs
  // to seed + i. The first one that cannot be read ends the sweep with at least code 1.
  for (int i = 0; i < r.runs; ++i) {
    std::ifstream in(r.options.out + "/run-" + std::to_string(i + 1) + "/timeline.csv");
    sim::Timeline t;
    if (std::string fault = t.ReadCsv(in); !fault.empty()) {
      std::cerr << "simulate: run " << i + 1 << ": " << fault << "\n";
      return std::max(worst, 1);
    }
    timelines.push_back(std::move(t));
  }
  return worst;
}

int Simulate(const Request& r) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<sim::Timeline> timelines;
  int code = 0;
  if (r.runs == 1) {
    timelines.emplace_back();
    code = RunOne(r.options, &timelines.back(), nullptr);
  } else {
    std::error_code ec;
    fs::create_directories(r.options.out, ec);
    code = RunSweep(r, timelines);
  }
  // A single run adds its timeline before it starts, so the list is not empty even after code 2;
  // the code has to be tested as well.
  if (code == 2 || timelines.empty()) return code;
  sim::RunInfo info{r.options.policy, r.options.hours, r.options.seed, r.runs,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
  if (std::string fault = sim::WriteReport(r.options.out, info, timelines); !fault.empty()) {
    std::cerr << "simulate: " << fault << "\n";
    return 1;
  }
  std::cout << "simulated " << r.runs << " x " << r.options.hours << " h of game time (" << r.options.policy
            << ") in " << info.wallSeconds << " s: " << r.options.out << "/index.html\n";
  return code;
}

}  // namespace

void AddSimulateCommand(CLI::App& tools, int& exitCode) {
  // The callback holds a share of the request, which keeps the fields bound below alive until the
  // command line is parsed and the simulation has run.
  auto request = std::make_shared<Request>();
  CLI::App* cmd = tools.add_subcommand("simulate", "Play hours of the game with a bot, headless, and chart the economy");
  sim::SimOptions& o = request->options;
  cmd->add_option("--hours", o.hours, "Game hours to play")->check(CLI::Range(0.0, 24.0 * 365));
  cmd->add_option("--policy", o.policy, "How the bot plays: " + sim::PolicyNames())->default_str(o.policy);
  cmd->add_option("--seed", o.seed, "Seed of the random numbers (a sweep uses seed, seed+1, ...)");
  cmd->add_option("--out", o.out, "Folder for timeline.csv, milestones.csv, the charts and index.html")->required();
  cmd->add_option("--from-record", o.fromRecord, "Start from this record export instead of a new player")
      ->check(CLI::ExistingFile);
  cmd->add_option("--dt", o.dt, "Game seconds a frame (default 0.05)");
  cmd->add_option("--session-hours", o.sessionHours,
                 "Game hours of one sitting before the player leaves (0: one sitting)")->check(CLI::Range(0.0, 1e6));
  cmd->add_option("--away-hours", o.awayHours, "Hours away between sittings (offline earnings, attendance)")
      ->check(CLI::Range(0.0, 1e6));
  cmd->add_option("--runs", request->runs, "Runs of consecutive seeds, on all cores")->check(CLI::Range(1, 1000));
  cmd->callback([request, &exitCode] {
    // The progress line redraws itself in place, which suits a terminal but not a redirected
    // stream, and several runs at once would overwrite each other's line.
    request->options.progress = isatty(STDERR_FILENO) && request->runs == 1;
    exitCode = Simulate(*request);
  });
}

}  // namespace tools
