/*
 * Asks the platform's time service for the time and turns a good answer into the month, day and
 * hour fields. With no service the callback hears of the failure at once, inside the call; a
 * failed answer leaves the earlier date standing.
 */
#include "events/ChronarFun.h"

#include "platform/Services.h"

namespace events {

void ChronarFun::OnDestroy() {
  *alive_ = false;
  CurrentInstance::OnDestroy();
}

void ChronarFun::AttendanceDate(int64_t utcSeconds, int& month, int& day, int& hour) {
  const int64_t local = utcSeconds + kAttendanceOffsetSeconds;
  int64_t days = local / 86400, secs = local % 86400;
  // Division truncates toward zero, so moments before 1970 need this step: -1 becomes day -1,
  // second 86399.
  if (secs < 0) {
    secs += 86400;
    --days;
  }
  hour = int(secs / 3600);
  // Civil date from days since 1970-01-01 (proleptic Gregorian).
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March here, 0 being March and 10 January, which puts the leap day last.
  const int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
}

void ChronarFun::CheckConnection(std::function<void(bool)> done) {
  platform::NetworkTime* time = platform::Services(*this).networkTime;
  if (!time) {
    if (done) done(false);
    return;
  }
  time->QueryConnection(std::move(done));
}

void ChronarFun::RequestTime(std::function<void(bool, const std::string&)> done) {
  platform::NetworkTime* time = platform::Services(*this).networkTime;
  if (!time) {
    if (done) done(false, "no time source");
    return;
  }
  waiting_ = true;
  std::weak_ptr<bool> alive = alive_;
  time->QueryTime([this, alive, done](const platform::TimeAnswer& answer) {
    // Must come before any member is touched, since the object may already be destroyed.
    if (auto a = alive.lock(); !a || !*a) return;
    waiting_ = false;
    if (answer.success) AttendanceDate(answer.utcSeconds, month, day, hour);
    if (done) done(answer.success, answer.error);
  });
}

}  // namespace events
