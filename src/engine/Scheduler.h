#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Delayed calls by name and timed routines, both in game time. Owners are the
// behaviours that scheduled them; removing a behaviour drops its work.
class Scheduler {
public:
  // A routine step returns the seconds to wait before the next step, or a negative
  // value to end the routine.
  using Step = std::function<float()>;
  using RoutineId = uint64_t;

  void Invoke(const void* owner, const std::string& name, float delay, std::function<void()> call);
  // Cancels every pending call of that name of that owner.
  void CancelInvoke(const void* owner, const std::string& name);
  bool IsInvoking(const void* owner, const std::string& name) const;

  // Runs the first step now, then waits as each step says.
  RoutineId StartRoutine(const void* owner, Step step);
  // Waits interval, calls fn, and again, for as long as the owner lives.
  RoutineId Every(const void* owner, float interval, std::function<void()> fn);
  void StopRoutine(RoutineId id);
  bool IsRunning(RoutineId id) const;
  void StopAll(const void* owner);

  // Runs everything due at or before `now`, in due order (catching up after a long frame).
  void RunDue(double now);
  double Now() const { return now_; }
  size_t Pending() const { return tasks_.size(); }

private:
  struct Task {
    uint64_t id;
    const void* owner;
    std::string name;  // empty for routines
    double due;
    std::function<void()> call;  // delayed call
    Step step;                   // routine
  };
  uint64_t Schedule(Task task);
  std::vector<Task> tasks_;
  uint64_t nextId_ = 1;
  double now_ = 0.0;
};

}  // namespace engine
