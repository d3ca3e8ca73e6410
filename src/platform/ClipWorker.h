#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

// One thread that makes clips in the order given and hands each over as soon as
// it is done, so that nothing waits for the whole set. A single thread rather
// than one per core: the clips are needed one after another, not all at once,
// and every extra thread would keep its own allocator arena for the whole run.
// Stopping lets the clip in hand finish and drops the rest; the destructor stops.
class ClipWorker {
public:
  using Render = std::function<PcmClip(const std::string&)>;
  using Deliver = std::function<void(PcmClip&&)>;

  // render and deliver are called on the worker thread.
  ClipWorker(std::vector<std::string> order, Render render, Deliver deliver);
  ~ClipWorker();
  ClipWorker(const ClipWorker&) = delete;
  ClipWorker& operator=(const ClipWorker&) = delete;

  // Both return once the thread has ended; call them from the thread that made the worker.
  void Stop();
  void Wait();

private:
  void Run();

  std::vector<std::string> order_;
  Render render_;
  Deliver deliver_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace platform
