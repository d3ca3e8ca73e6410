#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Calendar fields of the device clock in local time.
struct LocalTime {
  int year = 2022, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// What the game asks of the device.
class Device {
public:
  virtual ~Device() = default;
  // The preferred system language as an ISO 639 code ("ko", "en", "zh", "zh-Hans" …).
  virtual std::string SystemLanguage() const = 0;
  virtual LocalTime Now() const = 0;
  // Seconds since 1970-01-01 UTC by the device clock.
  virtual int64_t UtcSeconds() const = 0;
  virtual bool IsReachable() const = 0;
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual std::string Version() const = 0;
  virtual void RequestDisplay(int width, int height, bool fullscreen) = 0;
  virtual void KeepAwake(bool on) = 0;
};

// A device for tests and headless runs: every answer is a field to set.
class FakeDevice : public Device {
public:
  std::string language = "en";
  LocalTime localTime;
  int64_t utcSeconds = 1767225600;  // 2026-01-01
  bool reachable = true;
  std::string version = "test";
  std::string lastOpenedUrl;
  int displayRequests = 0;
  bool keptAwake = false;

  std::string SystemLanguage() const override { return language; }
  LocalTime Now() const override { return localTime; }
  int64_t UtcSeconds() const override { return utcSeconds; }
  bool IsReachable() const override { return reachable; }
  bool OpenUrl(const std::string& url) override { lastOpenedUrl = url; return true; }
  std::string Version() const override { return version; }
  void RequestDisplay(int, int, bool) override { ++displayRequests; }
  void KeepAwake(bool on) override { keptAwake = on; }
};

}  // namespace platform
