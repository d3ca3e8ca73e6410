#pragma once
#include <map>
#include <string>

#include "art/ArtFiles.h"

namespace arttest {

// Which frames and grades to show, and an extra turn (degrees, clockwise)
// per part about its own joint, as a run animation would apply.
struct RigPose {
  int hairGrade = 0;
  int costumeGrade = 0;
  int shoesGrade = 0;
  int face = 0;
  int handFront = 0;
  std::map<std::string, double> turn;
};

// Assembles the runner from the manifest's rig exactly as the scene will:
// each part's joint sits at its parent's joint plus its offset (turned with
// the parent), and the part's image is drawn with its pivot on that joint.
class RigComposer {
public:
  explicit RigComposer(nlohmann::json manifest);

  // Draws the rig onto `canvas` with the hip joint at (hipX, hipY), scaled.
  // Returns false with `error` set when a part cannot be loaded.
  bool Draw(SDL_Surface* canvas, double hipX, double hipY, double scale, const RigPose& pose,
            std::string& error) const;

private:
  struct Placed {
    double x = 0, y = 0, angle = 0;
  };
  Placed Place(const std::string& part, const RigPose& pose) const;
  std::string FrameFile(const std::string& part, const RigPose& pose) const;
  int GradeFor(const std::string& part, const RigPose& pose) const;

  nlohmann::json manifest_;
};

}  // namespace arttest
