#pragma once
#include <any>

#include "engine/Behaviour.h"
#include "engine/Game.h"
#include "engine/Scene.h"
#include "platform/Platform.h"

namespace platform {

// The platform services of the game a behaviour runs in.
inline Platform& Services(const engine::Behaviour& b) {
  return *std::any_cast<Platform*>(b.scene->GetGame().context);
}
inline Platform& Services(engine::Game& game) { return *std::any_cast<Platform*>(game.context); }

}  // namespace platform
