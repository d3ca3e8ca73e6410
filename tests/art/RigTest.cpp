#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "art/ArtFiles.h"
#include "art/RigComposer.h"
#include "platform/ArtTemplate.h"

namespace {

using namespace arttest;

class Rig : public ::testing::Test {
protected:
  void SetUp() override {
    manifest_ = LoadManifest();
    for (const auto& entry : manifest_["art"]) art_[entry["name"]] = entry;
  }
  const nlohmann::json& Parts() const { return manifest_["rig"]["parts"]; }
  Surface Frame(const std::string& name, std::string& error) const { return LoadArt(art_.at(name)["file"], 7, error); }

  nlohmann::json manifest_;
  std::map<std::string, nlohmann::json> art_;
};

TEST_F(Rig, HierarchyAndDrawOrderCoverEveryPart) {
  std::set<std::string> ordered;
  for (const auto& p : manifest_["rig"]["drawOrder"]) EXPECT_TRUE(ordered.insert(p).second) << p << " drawn twice";
  std::set<std::string> parts;
  for (const auto& [name, part] : Parts().items()) {
    parts.insert(name);
    if (name == manifest_["rig"]["root"]) {
      EXPECT_TRUE(part["parent"].is_null());
      continue;
    }
    ASSERT_TRUE(Parts().contains(part["parent"].get<std::string>())) << name;
  }
  EXPECT_EQ(parts, ordered);
  EXPECT_EQ(Parts()["face"]["frames"].size(), 7u);
  EXPECT_EQ(Parts()["handFront"]["frames"].size(), 4u);
  // back limbs behind the body, front limbs in front of it
  const auto& order = manifest_["rig"]["drawOrder"];
  auto at = [&](const char* part) { return std::find(order.begin(), order.end(), part) - order.begin(); };
  EXPECT_LT(at("armBack"), at("body"));
  EXPECT_LT(at("legBack"), at("legFront"));
  EXPECT_GT(at("armFront"), at("body"));
  EXPECT_GT(at("handFront"), at("armFront"));
}

// The numbers in each art entry agree with the rig summary, and all frames of
// a part can be swapped without moving it.
TEST_F(Rig, FramesOfAPartShareSizeAndPivot) {
  for (const auto& [name, part] : Parts().items()) {
    const auto& first = art_.at(part["frames"][0]);
    for (const auto& frame : part["frames"]) {
      const auto& entry = art_.at(frame);
      EXPECT_EQ(entry["size"], first["size"]) << frame;
      EXPECT_EQ(entry["rig"]["part"], name) << frame;
      EXPECT_EQ(entry["rig"]["pivot"], part["pivot"]) << frame;
      EXPECT_EQ(entry["rig"]["offset"], part["offset"]) << frame;
      EXPECT_EQ(entry["rig"]["parent"], part["parent"]) << frame;
    }
    EXPECT_EQ(part.contains("look"), first.value("template", false)) << name;
  }
}

bool SolidAround(SDL_Surface* s, int x, int y) {
  constexpr int kRadius = 3;
  for (int dy = -kRadius; dy <= kRadius; ++dy)
    for (int dx = -kRadius; dx <= kRadius; ++dx)
      if (dx * dx + dy * dy <= kRadius * kRadius && AlphaAt(s, x + dx, y + dy) < 255) return false;
  return true;
}

// A joint must be covered by both pieces it connects, or the runner comes
// apart at the seam as soon as a limb turns. Overlays (face, hair) only need
// to sit on solid head.
TEST_F(Rig, EveryJointIsSolidOnBothSides) {
  std::string error;
  for (const auto& [name, part] : Parts().items()) {
    if (!part.value("overlay", false)) {
      for (const auto& frame : part["frames"]) {
        const Surface child = Frame(frame, error);
        ASSERT_TRUE(child) << error;
        EXPECT_TRUE(SolidAround(child.get(), part["pivot"][0], part["pivot"][1])) << frame << " is open at its pivot";
      }
    }
    if (part["parent"].is_null()) continue;
    const auto& parent = Parts()[part["parent"].get<std::string>()];
    const Surface image = Frame(parent["frames"][0], error);
    ASSERT_TRUE(image) << error;
    const int jx = parent["pivot"][0].get<int>() + part["offset"][0].get<int>();
    const int jy = parent["pivot"][1].get<int>() + part["offset"][1].get<int>();
    EXPECT_TRUE(SolidAround(image.get(), jx, jy)) << name << " hangs off " << part["parent"] << " at an open spot";
  }
}

int LowestOpaqueRow(SDL_Surface* s, Uint32 background) {
  for (int y = s->h - 1; y >= 0; --y)
    for (int x = 0; x < s->w; ++x)
      if ((static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF) !=
          (background & 0xFFFFFF))
        return y;
  return -1;
}

// Assembles the runner once, the way the scene will, writes it to
// /tmp/art-rig.png, and checks it stands on the sole line the manifest gives.
TEST_F(Rig, AssembledRunnerStandsOnItsGroundLine) {
  RigComposer rig(manifest_);
  const Surface canvas = NewCanvas(360, 520, 0xF3E3C8);
  const Uint32 background = static_cast<const Uint32*>(canvas->pixels)[0];
  RigPose pose;
  pose.hairGrade = pose.costumeGrade = pose.shoesGrade = 7;
  std::string error;
  constexpr int kHipX = 160, kHipY = 340;
  ASSERT_TRUE(rig.Draw(canvas.get(), kHipX, kHipY, 1.0, pose, error)) << error;
  IMG_SavePNG(canvas.get(), "/tmp/art-rig.png");
  const int ground = manifest_["rig"]["groundY"];
  EXPECT_NEAR(LowestOpaqueRow(canvas.get(), background), kHipY + ground, 2);
}

// One runner per grade, E to YY, for a look at the whole ladder.
TEST_F(Rig, ContactSheetOfAllGrades) {
  RigComposer rig(manifest_);
  constexpr int kCols = 9, kCellW = 170, kCellH = 250;
  const Surface sheet = NewCanvas(kCols * kCellW, 3 * kCellH, 0xF3E3C8);
  std::string error;
  for (int g = 0; g < platform::kGradeCount; ++g) {
    RigPose pose;
    pose.hairGrade = pose.costumeGrade = pose.shoesGrade = g;
    pose.face = g % 7;
    pose.handFront = g % 4;
    ASSERT_TRUE(rig.Draw(sheet.get(), (g % kCols) * kCellW + 78, (g / kCols) * kCellH + 168, 0.5, pose, error))
        << "grade " << g << ": " << error;
  }
  EXPECT_EQ(IMG_SavePNG(sheet.get(), "/tmp/art-grades.png"), 0) << IMG_GetError();
}

}  // namespace
