#include "platform/ClipWorker.h"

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
}

void ClipWorker::Stop() {
  stop_.store(true, std::memory_order_relaxed);
  Wait();
}

void ClipWorker::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform
