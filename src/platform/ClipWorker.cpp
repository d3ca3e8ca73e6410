/*
 * Names pass from a locked queue through render_ and deliver_ on one thread. Next() picks work or
 * sleeps, Run() counts deliveries, and changed_ wakes both the idle thread and callers of Wait().
 * One mutex guards the queue, counters and flags.
 */
#include "platform/ClipWorker.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

ClipWorker::ClipWorker(std::vector<std::string> order, Render render, Deliver deliver)
    : render_(std::move(render)),
      deliver_(std::move(deliver)),
      queue_(order.begin(), order.end()),
      handedIn_(order.size()) {
  // Started in the body, once the other members are ready, because Run() uses them at once.
  thread_ = std::thread([this] { Run(); });
}

ClipWorker::~ClipWorker() { Stop(); }

void ClipWorker::Add(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stop_) return;
  queue_.push_back(name);
  ++handedIn_;
  changed_.notify_all();
}

void ClipWorker::Trim() {
  std::lock_guard<std::mutex> lock(mutex_);
  trim_ = true;
  changed_.notify_all();
}

namespace {

void TrimAllocator() {
#ifdef __GLIBC__
  // Freed chunks and the working buffers of the renders leave pages in the allocator's
  // arenas (this thread's above all), which it would otherwise keep for the rest of the run.
  malloc_trim(0);
#endif
}

}  // namespace

bool ClipWorker::Next(std::string& name) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_ && queue_.empty()) {
    if (!trim_) {
      changed_.wait(lock);
      continue;
    }
    // Cleared before unlocking, so a Trim() arriving meanwhile earns another pass.
    trim_ = false;
    lock.unlock();
    TrimAllocator();
    lock.lock();
  }
  if (stop_) return false;
  name = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

void ClipWorker::Run() {
  std::string name;
  while (Next(name)) {
    deliver_(render_(name));
    std::lock_guard<std::mutex> lock(mutex_);
    ++delivered_;
    trim_ = true;
    changed_.notify_all();
  }
}

void ClipWorker::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    queue_.clear();
    changed_.notify_all();
  }
  // Joined with the mutex released, since the worker must take it to finish.
  if (thread_.joinable()) thread_.join();
}

void ClipWorker::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Fixed at entry: with 5 handed in and 3 delivered, it waits for two more even if a sixth
  // arrives.
  const size_t target = handedIn_;
  changed_.wait(lock, [&] { return stop_ || delivered_ >= target; });
}

}  // namespace platform
