#pragma once
#include <string>

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "platform/RigManifest.h"
#include "scene/MainRefs.h"

namespace scene {

// The training stage and the runner: the room, the running machine with its moving
// belt, the rigged runner with its animation graph, the super-sprint burst and particle
// templates, the opponent and water-race objects, the camera's zoom and the full-screen
// tap area. Wires PlayerManager's scene objects and puts it on the runner. Call it before
// the HUD is built, so the HUD lies above the tap area and takes its own taps.
void BuildRunnerStage(engine::Scene& scene, MainRefs& refs);

// The rig and stage numbers of the shipped art; on a fault the warning is logged and the
// runner has no parts, so the game still runs.
platform::RigManifest LoadRigManifest(const std::string& assetDir);

// The rigged runner `Player` below `parent` with its animation graph, the hip joint at
// the animator's origin, drawn on the given sorting layer. Its worn parts show grade
// frames "<template>@<grade>", the face and front hand their numbered frames.
engine::Animator* BuildRunnerRig(engine::Object& parent, const platform::RigManifest& rig, int sortingLayer);

// The scene object name of a manifest rig part ("armFront" is "PlayerArmFront", the
// face is "PlayerAnim"); "" for a part the stage does not know.
std::string RigObjectName(const std::string& partKey);

}  // namespace scene
