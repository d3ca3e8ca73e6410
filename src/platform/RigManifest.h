#pragma once
#include <string>
#include <vector>

namespace platform {

// The runner's rig and the training stage as the art lays them out
// (assets/art/manifest.json, sections "rig" and "stage"), read into plain numbers so
// the scene builder can place parts without knowing the file format. All lengths are
// layout pixels of the 1080 x 1920 canvas, y down.
struct RigPartLayout {
  std::string key;     // the manifest's part name: "hip", "armFront", "face" ...
  std::string parent;  // "" for the root
  float offsetX = 0, offsetY = 0;  // joint relative to the parent's joint
  float pivotX = 0, pivotY = 0;    // the joint inside the part's drawing
  float width = 0, height = 0;     // the drawing's size (its first frame)
  std::vector<std::string> frames; // sprite names, frame by frame
  std::string look;                // "hair", "costume", "shoes" or "" (not a worn item)
  int drawIndex = 0;               // position in the draw order, back to front
};

struct StageLayout {
  std::string machineBack = "running_machine_back", machineFront = "running_machine_front",
              machineBelt = "running_machine_belt";
  std::string goldMachineBack = "running_machine_gold_back", goldMachineFront = "running_machine_gold_front",
              goldMachineBelt = "running_machine_gold_belt";
  float machineWidth = 640, machineHeight = 560;
  float beltX = 40, beltY = 420, beltWidth = 468, beltHeight = 26;  // inside the machine's frame
  float beltTileWidth = 256;
  float footY = 433;          // the belt line the soles meet, inside the machine's frame
  float machineAtX = 438, machineAtY = 817;     // machine top-left on the canvas at scale 1
  float runnerHipAtX = 718, runnerHipAtY = 1104;  // the runner's hip on the canvas at scale 1
  std::vector<std::string> superSprintFrames;
  float superSprintSize = 640;
};

struct RigManifest {
  std::vector<RigPartLayout> parts;  // in the manifest's draw order
  float groundY = 146;               // the sole line below the hip joint
  StageLayout stage;

  const RigPartLayout* Part(const std::string& key) const;

  // Reads the manifest. On a fault `error` says what is wrong and the result has no
  // rig parts (the stage keeps the shipped numbers), so the game still runs.
  static RigManifest Load(const std::string& manifestPath, std::string& error);
  static RigManifest Parse(const std::string& json, std::string& error);
};

}  // namespace platform
