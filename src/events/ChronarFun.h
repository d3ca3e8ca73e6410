#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/CurrentInstance.h"

namespace events {

// The bridge to the network time source: asks it for the time and keeps the attendance
// date (UTC+9) of the last good answer. Answers that arrive after the scene is gone
// are dropped.
class ChronarFun : public engine::CurrentInstance<ChronarFun> {
public:
  // The attendance calendar runs on Korean time.
  static constexpr int64_t kAttendanceOffsetSeconds = 9 * 3600;

  int month = 0, day = 0, hour = 0;

  void OnDestroy() override;

  // Both answer later, on the main thread.
  void CheckConnection(std::function<void(bool)> done);
  // done(success, error); on success month, day and hour hold the new date.
  void RequestTime(std::function<void(bool, const std::string&)> done);
  bool IsWaiting() const { return waiting_; }

  // The attendance date of a moment: the calendar month, day and hour at UTC+9.
  static void AttendanceDate(int64_t utcSeconds, int& month, int& day, int& hour);

private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool waiting_ = false;
};

}  // namespace events
