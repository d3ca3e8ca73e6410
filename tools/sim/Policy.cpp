#include "sim/Policy.h"

namespace sim {

namespace {

Policy Idle() { return {"idle", "auto touch only: the game left running", 0.0, true, {}}; }

Policy Tapper() { return {"tapper", "taps five times a second, buys nothing", 5.0, true, {}}; }

}  // namespace

const std::vector<Policy>& Policies() {
  static const std::vector<Policy> all = {Idle(), Tapper()};
  return all;
}

const Policy* FindPolicy(const std::string& name) {
  for (const Policy& p : Policies())
    if (p.name == name) return &p;
  return nullptr;
}

std::string PolicyNames() {
  std::string names;
  for (const Policy& p : Policies()) names += (names.empty() ? "" : ", ") + p.name;
  return names;
}

}  // namespace sim
