#pragma once
#include "engine/Object.h"
#include "ui/MessageManager.h"

namespace scene {

// The notice box: it drops in, holds about 1.5 s and folds away, replaying on every
// "MessageOn" trigger.
void BuildMessageBox(engine::Object& canvas, ui::MessageManager& messages);

}  // namespace scene
