#pragma once
#include <any>

#include "engine/Behaviour.h"
#include "engine/Game.h"
#include "engine/Scene.h"
#include "platform/Platform.h"

namespace record {

// The platform services of the game a behaviour runs in.
inline platform::Platform& Services(const engine::Behaviour& b) {
  return *std::any_cast<platform::Platform*>(b.scene->GetGame().context);
}
inline platform::Platform& Services(engine::Game& game) { return *std::any_cast<platform::Platform*>(game.context); }

}  // namespace record
