#pragma once
#include "engine/Game.h"
#include "engine/Scene.h"
#include "scene/MainRefs.h"

namespace scene {

// Every scene holds its own record and text-table objects; the first ones live on and
// later copies remove themselves.
void AddPersistentManagers(engine::Scene& scene, MainRefs* refs = nullptr);
// The game scene: managers in their start order, then the layout builders.
void BuildMainScene(engine::Scene& scene);
// Registers "Title" (build index 0) and "Main" (build index 1).
void RegisterScenes(engine::Game& game);

}  // namespace scene
