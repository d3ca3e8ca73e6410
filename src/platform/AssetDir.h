#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Where the shipped assets are: beside an installed binary (<prefix>/share/stride next
// to <prefix>/bin or <prefix>/games), else the source tree the binary was built from.
// Nothing is ever looked up in the working folder, so a game started from anywhere
// finds its own art.
std::string AssetDir();

// The same search from a given binary path; the build tree's folder is the fallback.
std::string FindAssetDir(const std::filesystem::path& binary, const std::string& buildTreeDir);

}  // namespace platform
