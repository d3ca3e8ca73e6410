// The settings file (--settings): any content is read or refused with a reason, and a
// refused file leaves the settings as they were.
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "FuzzCheck.h"
#include "app/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The settings are read from a path; an in-memory file gives the bytes one.
  static const int fd = memfd_create("settings", 0);
  fuzz::Require(fd >= 0, "no in-memory file");
  fuzz::Require(ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == ssize_t(size), "cannot fill the file");
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  app::Settings settings;
  settings.langURL = "kept";
  const std::string fault = app::LoadSettings(path, settings);
  if (!fault.empty()) fuzz::Require(settings.langURL == "kept", "a refused file changed the settings");
  return 0;
}
