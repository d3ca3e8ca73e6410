/*
 * Draws the jointed character of the manifest onto a surface for a given pose. For each part in
 * draw order, Draw picks the frame and grade, loads the image, and asks Place for the joint's
 * position and angle. Place works in unscaled rig units relative to the root part, and Draw
 * applies the scale and hip position afterwards.
 */
#include "art/RigComposer.h"

#include <cmath>

namespace arttest {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The result points into the manifest passed in, so it is valid only as long as that object lives
// unchanged.
const nlohmann::json* FindArt(const nlohmann::json& manifest, const std::string& name) {
  for (const auto& entry : manifest["art"])
    if (entry["name"] == name) return &entry;
  return nullptr;
}

}  // namespace

RigComposer::RigComposer(nlohmann::json manifest) : manifest_(std::move(manifest)) {}

// Walks up to the root and adds the turns on the way down, so turning a parent carries its
// children along. The parent links must not form a loop. With y pointing down, a parent at the
// origin turned by 90 degrees moves a child offset of (0, 10) to (-10, 0), clockwise on screen.
RigComposer::Placed RigComposer::Place(const std::string& part, const RigPose& pose) const {
  const auto& info = manifest_["rig"]["parts"][part];
  const auto turn = pose.turn.find(part);
  const double own = turn == pose.turn.end() ? 0.0 : turn->second;
  if (info["parent"].is_null()) return {0, 0, own};
  const Placed parent = Place(info["parent"].get<std::string>(), pose);
  const double ox = info["offset"][0], oy = info["offset"][1];
  const double a = parent.angle * kPi / 180.0;
  return {parent.x + ox * std::cos(a) - oy * std::sin(a), parent.y + ox * std::sin(a) + oy * std::cos(a),
          parent.angle + own};
}

// Only the face and the front hand choose a frame; other parts use their first. An empty result
// means the frame number is out of range or its name has no art entry.
std::string RigComposer::FrameFile(const std::string& part, const RigPose& pose) const {
  const auto& frames = manifest_["rig"]["parts"][part]["frames"];
  size_t frame = 0;
  if (part == "face") frame = static_cast<size_t>(pose.face);
  if (part == "handFront") frame = static_cast<size_t>(pose.handFront);
  if (frame >= frames.size()) return "";
  const auto* art = FindArt(manifest_, frames[frame].get<std::string>());
  return art ? (*art)["file"].get<std::string>() : "";
}

int RigComposer::GradeFor(const std::string& part, const RigPose& pose) const {
  const auto& info = manifest_["rig"]["parts"][part];
  const std::string look = info.value("look", "");
  if (look == "hair") return pose.hairGrade;
  if (look == "shoes") return pose.shoesGrade;
  // Parts with no look, or one other than hair or shoes, follow the costume grade.
  return pose.costumeGrade;
}

bool RigComposer::Draw(SDL_Surface* canvas, double hipX, double hipY, double scale, const RigPose& pose,
                       std::string& error) const {
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
  if (!renderer) {
    error = SDL_GetError();
    return false;
  }
  bool ok = true;
  for (const auto& partName : manifest_["rig"]["drawOrder"]) {
    const std::string part = partName.get<std::string>();
    const std::string file = FrameFile(part, pose);
    Surface image = file.empty() ? nullptr : LoadArt(file, GradeFor(part, pose), error);
    if (!image) {
      // The loader's message is wrapped with the part name. Leaving the loop still reaches the
      // cleanup below, and parts drawn earlier may remain on the canvas.
      error = "rig part " + part + ": " + (file.empty() ? "no such frame" : error);
      ok = false;
      break;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image.get());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const Placed at = Place(part, pose);
    const auto& pivot = manifest_["rig"]["parts"][part]["pivot"];
    const double px = pivot[0].get<double>() * scale, py = pivot[1].get<double>() * scale;
    // Subtracting the scaled pivot puts the joint itself on the target point. With hipX 100, at.x
    // 10, scale 0.5 and a pivot x of 20, the left edge is 100 + 5 - 10 = 95 and the pivot lands at
    // 105.
    const SDL_Rect dst{static_cast<int>(std::lround(hipX + at.x * scale - px)),
                       static_cast<int>(std::lround(hipY + at.y * scale - py)),
                       static_cast<int>(std::lround(image->w * scale)), static_cast<int>(std::lround(image->h * scale))};
    // The rotation centre is measured from the corner of dst, so the same pivot keeps the joint
    // fixed while the image turns.
    const SDL_Point centre{static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))};
    SDL_RenderCopyEx(renderer, texture, nullptr, &dst, at.angle, &centre, SDL_FLIP_NONE);
    SDL_DestroyTexture(texture);
  }
  // SDL may queue the copies, so they are carried out on the canvas before the renderer is
  // destroyed.
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  return ok;
}

}  // namespace arttest
