#pragma once
#include <functional>

namespace platform {

// A rewarded video advertising service. Show returns at once; done runs later on the
// main thread, exactly once per shown video: true when it was watched to the end,
// false when it was closed early or could not play. A request while a video shows is
// ignored (the screen belongs to that video).
class RewardedVideo {
public:
  using Done = std::function<void(bool completed)>;
  virtual ~RewardedVideo() = default;
  virtual void Show(Done done) = 0;
  virtual bool IsShowing() const = 0;
  // Forgets the showing video's callback without calling it (its caller is going away).
  virtual void Forget() = 0;
  // What a viewer does: watch to the end, or close it now. Nothing while none shows.
  virtual void Finish() = 0;
  virtual void Close() = 0;
};

// For headless runs and tests: a video shows until it is told how it ends.
class FakeRewardedVideo : public RewardedVideo {
public:
  void Show(Done done) override {
    ++requests;
    if (!done_) done_ = std::move(done);
  }
  bool IsShowing() const override { return bool(done_); }
  void Forget() override { done_ = nullptr; }
  void Finish() override { End(true); }
  void Close() override { End(false); }

  int requests = 0;

private:
  void End(bool completed) {
    // Taken first: the callback may well ask for the next video.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(completed);
  }
  Done done_;
};

}  // namespace platform
