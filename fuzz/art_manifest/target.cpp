// The art manifest (assets/art/manifest.json): any text is read or refused with a reason;
// a refused one gives no rig, and a read one gives a rig whose every part hangs from a part
// it has.
#include <string>

#include "FuzzCheck.h"
#include "platform/RigManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const platform::RigManifest rig = platform::RigManifest::Parse(std::string(fuzz::Text(data, size)), error);
  if (!error.empty()) {
    fuzz::Require(rig.parts.empty(), "a refused manifest kept rig parts");
    return 0;
  }
  for (const platform::RigPartLayout& part : rig.parts) {
    fuzz::Require(part.parent.empty() || rig.Part(part.parent) != nullptr, "a part hangs from a missing part");
  }
  return 0;
}
