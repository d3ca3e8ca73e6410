#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

// One thread that makes clips in the order they are handed in and hands each over as
// soon as it is done, so that nothing waits for the whole set. A single thread rather
// than one per core: the clips are needed one after another, not all at once, and every
// extra thread would keep its own allocator arena for the whole run. With nothing to
// make it trims the allocator's free pages once and sleeps until more is handed in.
// Stopping lets the clip in hand finish and drops the rest; the destructor stops.
class ClipWorker {
public:
  using Render = std::function<PcmClip(const std::string&)>;
  using Deliver = std::function<void(PcmClip&&)>;

  // render and deliver are called on the worker thread, with no lock of the worker held.
  ClipWorker(std::vector<std::string> order, Render render, Deliver deliver);
  ~ClipWorker();
  ClipWorker(const ClipWorker&) = delete;
  ClipWorker& operator=(const ClipWorker&) = delete;

  // Queues one more clip behind those handed in so far; safe from any thread. Dropped
  // once the worker is stopped.
  void Add(const std::string& name);
  // Has the thread hand pages freed elsewhere back to the system once it has nothing to
  // make (as it does after every batch); safe from any thread.
  void Trim();
  // Returns once the thread has ended; call it from the thread that made the worker.
  void Stop();
  // Returns once every clip handed in before the call is made and delivered (or the
  // worker was stopped); the thread goes on.
  void Wait();

private:
  void Run();
  // Waits for the next name; false once stopped.
  bool Next(std::string& name);

  Render render_;
  Deliver deliver_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;
  size_t handedIn_ = 0;  // every name ever queued
  size_t delivered_ = 0;
  bool trim_ = false;  // something was freed since the last trim
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace platform
