/*
 * Keeps delayed calls and routines in one unsorted list, each with the game time it is due. RunDue
 * sets the clock and takes due entries out, earliest first: a call then runs once, while a routine
 * goes back in under the same id until its step returns a negative wait. Cancelling just erases
 * entries from the list.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

namespace engine {

uint64_t Scheduler::Schedule(Task task) {
  // A routine put back by RunDue keeps its id, so the caller's handle still finds it; 0 asks for a
  // new one.
  task.id = task.id ? task.id : nextId_++;
  const uint64_t id = task.id;
  tasks_.push_back(std::move(task));
  return id;
}

void Scheduler::Invoke(const void* owner, const std::string& name, float delay, std::function<void()> call) {
  Schedule(Task{0, owner, name, now_ + std::max(0.0f, delay), std::move(call), nullptr});
}

void Scheduler::CancelInvoke(const void* owner, const std::string& name) {
  std::erase_if(tasks_, [&](const Task& t) { return t.owner == owner && !t.step && t.name == name; });
}

bool Scheduler::IsInvoking(const void* owner, const std::string& name) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const Task& t) { return t.owner == owner && !t.step && t.name == name; });
}

Scheduler::RoutineId Scheduler::StartRoutine(const void* owner, Step step) {
  const float wait = step();
  // 0 means the routine has already ended; stored ids count from 1.
  if (wait < 0.0f) return 0;
  return Schedule(Task{0, owner, "", now_ + wait, nullptr, std::move(step)});
}

Scheduler::RoutineId Scheduler::Every(const void* owner, float interval, std::function<void()> fn) {
  bool first = true;
  return StartRoutine(owner, [interval, fn = std::move(fn), first]() mutable {
    // StartRoutine runs a step at once, so the first one only waits.
    if (!first) fn();
    first = false;
    return interval;
  });
}

void Scheduler::StopRoutine(RoutineId id) {
  std::erase_if(tasks_, [&](const Task& t) { return t.id == id && t.step; });
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.id == id; });
}

void Scheduler::StopAll(const void* owner) {
  std::erase_if(tasks_, [&](const Task& t) { return t.owner == owner; });
}

void Scheduler::RunDue(double now) {
  now_ = now;
  // Each pass takes the earliest due task; a task may schedule or cancel others.
  for (int guard = 0; guard < 100000; ++guard) {
    auto it = tasks_.end();
    double best = std::numeric_limits<double>::infinity();
    for (auto t = tasks_.begin(); t != tasks_.end(); ++t) {
      if (t->due <= now && t->due < best) { best = t->due; it = t; }
    }
    if (it == tasks_.end()) return;
    // Taken out before it runs, as the call may grow or shrink the list and invalidate the
    // iterator.
    Task task = std::move(*it);
    tasks_.erase(it);
    if (!task.step) {
      task.call();
      continue;
    }
    // Routines keep their rhythm: the next step is due one wait after this one was due.
    const double due = task.due;
    const double saved = now_;
    now_ = due;
    const float wait = task.step();
    now_ = saved;
    if (wait >= 0.0f) {
      // Due at 1 with waits of 1, a frame reaching 3.5 runs steps for 1, 2 and 3, then leaves 4
      // pending.
      task.due = due + std::max(wait, 1e-6f);
      Schedule(std::move(task));
    }
  }
}

}  // namespace engine
