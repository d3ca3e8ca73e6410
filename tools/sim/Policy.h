#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sim/Bot.h"

namespace sim {

// What a policy's step sees: the finger and the game time.
struct Context {
  Bot& bot;
  double time = 0.0;
};

// One press (or none) a frame. Again: run this step again next frame (buying while money
// lasts); Done: go on with the next step.
enum class Outcome { Done, Again };
using Step = std::function<Outcome(Context&)>;

// Something a player does every so often: the steps it takes, planned when it is due.
struct Habit {
  std::string name;
  double everySeconds = 60.0;
  std::function<std::vector<Step>(Context&)> plan;
};

struct Policy {
  std::string name;
  std::string summary;
  double tapsPerSecond = 0.0;  // taps on the stage while nothing else is being pressed
  bool autoTouch = true;       // leaves the game's auto touch on
  std::vector<Habit> habits;
};

// Every named policy; the one place to add another.
const std::vector<Policy>& Policies();
const Policy* FindPolicy(const std::string& name);
std::string PolicyNames();

}  // namespace sim
