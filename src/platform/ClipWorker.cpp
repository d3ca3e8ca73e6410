#include "platform/ClipWorker.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

ClipWorker::ClipWorker(std::vector<std::string> order, Render render, Deliver deliver)
    : order_(std::move(order)), render_(std::move(render)), deliver_(std::move(deliver)) {
  thread_ = std::thread([this] { Run(); });
}

ClipWorker::~ClipWorker() { Stop(); }

void ClipWorker::Run() {
  for (const std::string& name : order_) {
    if (stop_.load(std::memory_order_relaxed)) return;
    deliver_(render_(name));
  }
#ifdef __GLIBC__
  // The working buffers of the renders are freed by now, but this thread's allocator
  // arena would keep their pages for the rest of the run.
  malloc_trim(0);
#endif
}

void ClipWorker::Stop() {
  stop_.store(true, std::memory_order_relaxed);
  Wait();
}

void ClipWorker::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform
