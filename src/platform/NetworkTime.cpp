/*
 * Gets the current UTC time by requesting a web address and reading the Date header of the answer.
 * QueryTime sends the request, and its callback passes the header to ParseHttpDate, which tries
 * three date layouts in turn. The fields of the layout that matches go to FromFields, which checks
 * their ranges and turns them into seconds since 1970. A failed step ends in a TimeAnswer with
 * success false and a reason.
 */
#include "platform/NetworkTime.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/SdlDevice.h"

namespace platform {

namespace {

int MonthNumber(const char* name) {
  static const std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (size_t i = 0; i < kMonths.size(); ++i)
    if (std::strcmp(name, kMonths[i]) == 0) return int(i) + 1;
  return 0;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of a year and needs no special
  // case. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
  // 135080 - 719468 gives 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

std::optional<int64_t> FromFields(int year, const char* month, int day, int h, int mi, int s) {
  const int m = MonthNumber(month);
  // The month is tested first because DaysIn uses it as an array index, and MonthNumber returns 0
  // for an unknown name.
  if (m == 0 || year < 1970 || year > 9999 || day < 1 || day > DaysIn(year, m)) return std::nullopt;
  // 60 is a leap second; it reads as the second before the next minute.
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return std::nullopt;
  return DaysFromCivil(year, m, day) * 86400 + h * 3600 + mi * 60 + s;
}

}  // namespace

std::optional<int64_t> ParseHttpDate(const std::string& text) {
  if (text.size() > 64) return std::nullopt;
  // Each buffer has room for its scanf width plus the terminator: 15 + 1 for the weekday, 3 + 1
  // for month and zone.
  char weekday[16] = "", month[4] = "", zone[4] = "";
  // The %n at the end of each format stores how much was read in used; comparing it with n rejects
  // text after the date. In the two-digit form, year 94 means 1994 and 69 means 2069.
  int day = 0, year = 0, h = 0, mi = 0, s = 0, used = 0;
  const char* t = text.c_str();
  const int n = int(text.size());
  // IMF-fixdate: Sun, 06 Nov 1994 08:49:37 GMT
  if (std::sscanf(t, "%15[A-Za-z], %2d %3s %4d %2d:%2d:%2d %3s%n", weekday, &day, month, &year, &h, &mi, &s, zone,
                  &used) == 8 && used == n && std::strcmp(zone, "GMT") == 0)
    return FromFields(year, month, day, h, mi, s);
  // RFC 850: Sunday, 06-Nov-94 08:49:37 GMT
  if (std::sscanf(t, "%15[A-Za-z], %2d-%3s-%2d %2d:%2d:%2d %3s%n", weekday, &day, month, &year, &h, &mi, &s, zone,
                  &used) == 8 && used == n && std::strcmp(zone, "GMT") == 0)
    return FromFields(year + (year < 70 ? 2000 : 1900), month, day, h, mi, s);
  // asctime: Sun Nov  6 08:49:37 1994
  if (std::sscanf(t, "%15[A-Za-z] %3s %2d %2d:%2d:%2d %4d%n", weekday, month, &day, &h, &mi, &s, &year, &used) ==
          7 && used == n)
    return FromFields(year, month, day, h, mi, s);
  return std::nullopt;
}

// Calls done before returning, unlike QueryTime.
void HttpNetworkTime::QueryConnection(std::function<void(bool)> done) {
  // No traffic for this: the time query that follows finds out for real.
  if (done) done(device_.IsReachable() && IsWebUrl(url_));
}

void HttpNetworkTime::QueryTime(std::function<void(const TimeAnswer&)> done) {
  if (!IsWebUrl(url_)) {
    // Still answered later, like every other answer.
    http_.Get("", [done](const HttpResponse&) {
      if (done) done({false, "no time service is configured", 0});
    });
    return;
  }
  HttpRequestOptions options;
  options.timeoutSeconds = timeoutSeconds_;
  options.maxBodyBytes = kMaxBodyBytes;
  // The callback holds its own copy of done and nothing of this object, so it can still run after
  // this object is gone.
  http_.Get(url_, [done](const HttpResponse& r) {
    TimeAnswer answer;
    if (r.status != HttpStatus::Ok) {
      answer.error = r.error.empty() ? "the time service did not answer" : r.error;
    } else if (std::optional<int64_t> when = ParseHttpDate(r.Header("Date"))) {
      answer.success = true;
      answer.utcSeconds = *when;
    } else {
      // An absent header and an unreadable one get different messages; the quoted text is cut to
      // 64 characters to keep the message short.
      answer.error = r.Header("Date").empty() ? "the answer has no Date header"
                                              : "the Date header \"" + r.Header("Date").substr(0, 64) + "\" is not a date";
    }
    if (done) done(answer);
  }, options);
}

}  // namespace platform
