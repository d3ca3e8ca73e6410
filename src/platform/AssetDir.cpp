#include "platform/AssetDir.h"

#include <system_error>

#include "BuildInfo.h"

namespace platform {

namespace fs = std::filesystem;

std::string FindAssetDir(const fs::path& binary, const std::string& buildTreeDir) {
  if (!binary.empty()) {
    const fs::path installed = binary.parent_path().parent_path() / "share" / "stride";
    std::error_code ec;
    // The text table is the one asset every run reads: its presence marks a whole install.
    if (fs::is_regular_file(installed / "text" / "lang.tsv", ec)) return installed.string();
  }
  return buildTreeDir;
}

std::string AssetDir() {
  static const std::string dir = [] {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return FindAssetDir(ec ? fs::path() : self, STRIDE_ASSET_DIR);
  }();
  return dir;
}

}  // namespace platform
