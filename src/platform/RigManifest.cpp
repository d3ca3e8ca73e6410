/*
 * Reads the rig and stage sections of the JSON art manifest into plain structs. Load fetches the
 * file's text and hands it to Parse, which first builds a table of sprite sizes and then fills the
 * parts and the stage from it. The helpers throw on a missing field, a wrong type or an unknown
 * name; Parse catches that in one place and turns it into an error text and a default manifest.
 */
#include "platform/RigManifest.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using nlohmann::json;

using Sizes = std::map<std::string, std::pair<float, float>>;

// Maps each sprite name to its width and height. If a name is listed twice, the later entry wins.
Sizes ArtSizes(const json& manifest) {
  Sizes sizes;
  for (const json& entry : manifest.at("art")) {
    const json& size = entry.at("size");
    sizes[entry.at("name").get<std::string>()] = {size.at(0).get<float>(), size.at(1).get<float>()};
  }
  return sizes;
}

std::pair<float, float> SizeOf(const Sizes& sizes, const std::string& sprite) {
  auto it = sizes.find(sprite);
  if (it == sizes.end()) throw std::runtime_error("no art entry for \"" + sprite + "\"");
  return it->second;
}

RigPartLayout ReadPart(const std::string& key, const json& part, const Sizes& sizes, int drawIndex) {
  RigPartLayout p;
  p.key = key;
  // A null parent marks the root. The field itself must be present, since at throws when it is
  // missing.
  p.parent = part.at("parent").is_null() ? "" : part.at("parent").get<std::string>();
  p.offsetX = part.at("offset").at(0).get<float>();
  p.offsetY = part.at("offset").at(1).get<float>();
  p.pivotX = part.at("pivot").at(0).get<float>();
  p.pivotY = part.at("pivot").at(1).get<float>();
  p.frames = part.at("frames").get<std::vector<std::string>>();
  if (p.frames.empty()) throw std::runtime_error("rig part \"" + key + "\" has no frames");
  // The first frame alone sets the part's size; later frames are neither measured nor looked up.
  std::tie(p.width, p.height) = SizeOf(sizes, p.frames.front());
  p.look = part.value("look", "");
  p.drawIndex = drawIndex;
  return p;
}

void ReadRig(const json& rig, const Sizes& sizes, RigManifest& out) {
  out.groundY = rig.at("groundY").get<float>();
  const json& parts = rig.at("parts");
  int index = 0;
  // The draw order decides which parts are read: one defined under "parts" but not listed here is
  // left out. Indices count up from 0 in that order.
  for (const json& name : rig.at("drawOrder")) {
    const std::string key = name.get<std::string>();
    if (!parts.contains(key)) throw std::runtime_error("draw order names the unknown rig part \"" + key + "\"");
    out.parts.push_back(ReadPart(key, parts.at(key), sizes, index++));
  }
  // Checked after all parts are in, because a part may be drawn before its parent and so come
  // earlier in the list.
  for (const RigPartLayout& p : out.parts)
    if (!p.parent.empty() && !out.Part(p.parent))
      throw std::runtime_error("rig part \"" + p.key + "\" hangs from the unknown part \"" + p.parent + "\"");
}

void ReadStage(const json& stage, const Sizes& sizes, StageLayout& s) {
  s.machineBack = stage.at("machine").at("back").get<std::string>();
  s.machineFront = stage.at("machine").at("front").get<std::string>();
  s.machineBelt = stage.at("machine").at("belt").get<std::string>();
  s.goldMachineBack = stage.at("goldMachine").at("back").get<std::string>();
  s.goldMachineFront = stage.at("goldMachine").at("front").get<std::string>();
  s.goldMachineBelt = stage.at("goldMachine").at("belt").get<std::string>();
  // Machine and belt sizes come from the plain set; the gold sprites are taken over by name
  // without a size lookup.
  std::tie(s.machineWidth, s.machineHeight) = SizeOf(sizes, s.machineBack);
  s.beltTileWidth = SizeOf(sizes, s.machineBelt).first;
  const json& belt = stage.at("beltRect");
  s.beltX = belt.at(0).get<float>();
  s.beltY = belt.at(1).get<float>();
  s.beltWidth = belt.at(2).get<float>();
  s.beltHeight = belt.at(3).get<float>();
  s.footY = stage.at("footY").get<float>();
  const json& at = stage.at("layoutAt");
  s.machineAtX = at.at("machine").at(0).get<float>();
  s.machineAtY = at.at("machine").at(1).get<float>();
  s.runnerHipAtX = at.at("runnerHip").at(0).get<float>();
  s.runnerHipAtY = at.at("runnerHip").at(1).get<float>();
  s.superSprintFrames = stage.at("superSprintFrames").get<std::vector<std::string>>();
  // The frame's width stands for its size. With no frames the default from StageLayout stays.
  if (!s.superSprintFrames.empty()) s.superSprintSize = SizeOf(sizes, s.superSprintFrames.front()).first;
}

}  // namespace

const RigPartLayout* RigManifest::Part(const std::string& key) const {
  // The pointer returned leads into parts, so it stays valid only until that vector is changed or
  // destroyed.
  for (const RigPartLayout& p : parts)
    if (p.key == key) return &p;
  return nullptr;
}

RigManifest RigManifest::Parse(const std::string& text, std::string& error) {
  error.clear();
  RigManifest out;
  try {
    const json manifest = json::parse(text);
    const Sizes sizes = ArtSizes(manifest);
    ReadRig(manifest.at("rig"), sizes, out);
    ReadStage(manifest.at("stage"), sizes, out.stage);
  } catch (const std::exception& e) {
    error = std::string("the art manifest's rig cannot be used: ") + e.what();
    // Returns a new manifest because out may be half filled when the exception arrives.
    return RigManifest{};
  }
  return out;
}

RigManifest RigManifest::Load(const std::string& manifestPath, std::string& error) {
  std::ifstream in(manifestPath, std::ios::binary);
  if (!in) {
    error = "the art manifest " + manifestPath + " cannot be read";
    return RigManifest{};
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Parse clears error first, so a message left from an earlier call does not survive a successful
  // load.
  return Parse(text.str(), error);
}

}  // namespace platform
