// What a player installs: the menu entry and metadata validate, an install into a prefix
// runs from its own files, and the Debian package unpacks into a game that runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <initializer_list>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/AssetDir.h"
#include "support/RunStride.h"

namespace {

namespace fs = std::filesystem;
using test::Slurp;
using test::TempDir;

const std::string kPackaging = std::string(STRIDE_SOURCE_DIR) + "/packaging/";
const std::string kAppId = "io.github.stride.Stride";


// The installed game's text table with the English tap text of the title changed, so a
// run can tell which table it read.
void MarkInstalledTable(const fs::path& table) {
  std::string text = Slurp(table);
  // The tabs on both sides make this match a whole cell. The position found is that of the leading
  // tab, so the replacement starts one further on and the columns stay intact.
  const size_t at = text.find("\tTap to start\t");
  ASSERT_NE(at, std::string::npos);
  text.replace(at + 1, std::string("Tap to start").size(), "INSTALLED-TABLE");
  std::ofstream(table, std::ios::trunc) << text;
}

}  // namespace

TEST(Package, DesktopEntryAndMetainfoValidate) {
  const test::Result desktop = test::RunCommand("desktop-file-validate " + kPackaging + kAppId + ".desktop");
  EXPECT_EQ(desktop.code, 0) << desktop.out;
  // Without network access the result does not depend on whether linked pages can be reached.
  const test::Result meta = test::RunCommand("appstreamcli validate --no-net " + kPackaging + kAppId + ".metainfo.xml");
  EXPECT_EQ(meta.code, 0) << meta.out;
}

TEST(Package, AssetsAreFoundBesideAnInstalledBinaryElseInTheBuildTree) {
  TempDir prefix("stride-assetdir-");
  fs::create_directories(prefix.path / "bin");
  const fs::path binary = prefix.path / "bin" / "stride";
  // The bin directory alone does not count as an install. The same call gives another answer
  // below, once the text table exists under share/stride beside bin.
  EXPECT_EQ(platform::FindAssetDir(binary, "/src/assets"), "/src/assets");  // nothing installed yet
  fs::create_directories(prefix.path / "share/stride/text");
  std::ofstream(prefix.path / "share/stride/text/lang.tsv") << "ko\ten\n";
  EXPECT_EQ(platform::FindAssetDir(binary, "/src/assets"), (prefix.path / "share/stride").string());
  // An empty binary path gives nothing to search from, so the build tree's directory is used.
  EXPECT_EQ(platform::FindAssetDir("", "/src/assets"), "/src/assets");
}

TEST(Package, AnInstallIntoAPrefixRunsFromItsOwnFiles) {
  TempDir prefix("stride-prefix-");
  const test::Result install =
      test::RunCommand("cmake --install " + std::string(STRIDE_BUILD_DIR) + " --prefix " + prefix.path.string());
  ASSERT_EQ(install.code, 0) << install.out;
  // The element type is spelled out because the list mixes string literals with std::string
  // values, from which no common type can be deduced.
  for (const std::string& file : std::initializer_list<std::string>{"bin/stride", "share/stride/art/manifest.json", "share/man/man6/stride.6",
                                 "share/applications/" + kAppId + ".desktop", "share/metainfo/" + kAppId + ".metainfo.xml",
                                 "share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
                                 "share/icons/hicolor/48x48/apps/" + kAppId + ".png",
                                 "share/icons/hicolor/256x256/apps/" + kAppId + ".png"})
    EXPECT_TRUE(fs::exists(prefix.path / file)) << file;
  MarkInstalledTable(prefix.path / "share/stride/text/lang.tsv");

  // A directory of its own for the record keeps the run's data out of the installed tree.
  TempDir data("stride-prefix-data-");
  // Starting from the root directory rules out files found through the working directory. The
  // marked text can then appear only if the game located its table from the binary's own place.
  const test::Result run = test::RunCommand("cd / && " + (prefix.path / "bin/stride").string() + " --headless --seconds 0.5 --dump-texts " +
                               data.Arg());
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("INSTALLED-TABLE"), std::string::npos) << "the installed game read another text table:\n" << run.out;
  // Nothing is written beside the binary.
  EXPECT_EQ(std::distance(fs::directory_iterator(prefix.path / "bin"), fs::directory_iterator()), 2);
}

TEST(Package, TheDebianPackageUnpacksIntoAGameThatRuns) {
  TempDir work("stride-deb-");
  const test::Result pack =
      test::RunCommand("cpack -G DEB --config " + std::string(STRIDE_BUILD_DIR) + "/CPackConfig.cmake -B " + work.path.string());
  ASSERT_EQ(pack.code, 0) << pack.out;
  // The package is found by its extension, so its name and version may change. The path stays
  // empty if cpack produced none, and the assertion below stops the test there.
  fs::path deb;
  for (auto& e : fs::directory_iterator(work.path))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << pack.out;

  // The two libraries are linked code, but the font package is data. A scan of the binary's shared
  // libraries would not turn it up, so its dependency has to be declared separately.
  const test::Result depends = test::RunCommand("dpkg-deb -f " + deb.string() + " Depends");
  EXPECT_NE(depends.out.find("libsdl2-2.0-0"), std::string::npos) << depends.out;
  EXPECT_NE(depends.out.find("libsqlite3-0"), std::string::npos) << depends.out;
  EXPECT_NE(depends.out.find("fonts-noto-cjk"), std::string::npos) << depends.out;

  const fs::path root = work.path / "root";
  // Extracting with -x only writes the files. It needs no root rights, runs no install scripts and
  // checks no dependencies, so the game below uses the libraries already on the machine.
  const test::Result unpack = test::RunCommand("dpkg-deb -x " + deb.string() + " " + root.string());
  ASSERT_EQ(unpack.code, 0) << unpack.out;
  EXPECT_TRUE(fs::exists(root / "usr/share/applications" / (kAppId + ".desktop")));
  EXPECT_TRUE(fs::exists(root / "usr/share/man/man6/stride.6"));

  TempDir data("stride-deb-data-");
  const test::Result run =
      test::RunCommand((root / "usr/bin/stride").string() + " --headless --scene Main --seconds 2 --dump-record " + data.Arg());
  EXPECT_EQ(run.code, 0) << run.out;
  // Two simulated seconds must appear as two seconds of play time, which shows that the scene
  // really ran its frames and did not just exit with code 0.
  EXPECT_EQ(test::DumpValue(run.out, "playTime"), "2") << run.out;
}
