#pragma once
#include "engine/Object.h"
#include "engine/Scene.h"
#include "scene/MainRefs.h"
#include "scene/UiKit.h"

namespace scene {

// The contents of the progress panels of the list: statistics (0), upgrades (1), shop (5)
// and achievements (9). Called for every panel frame; other numbers add nothing.
void BuildProgressPanel(engine::Object& panel, int number, MainRefs& refs);
// The hold-to-repeat of the upgrade and claim buttons, once the panels exist.
void WireProgressHolds(engine::Scene& scene, MainRefs& refs);

// Each panel's own builder.
void BuildUpgradePanel(engine::Object& panel, MainRefs& refs);
void BuildShopPanel(engine::Object& panel, MainRefs& refs);
void BuildAchievePanel(engine::Object& panel, MainRefs& refs);
void BuildMyInfoPanel(engine::Object& panel, MainRefs& refs);

// Where a panel's contents go: below its title, inside its frame (canvas pixels).
namespace panel_area {
constexpr float kLeft = 52, kRight = 1028, kTop = 690, kBottom = 1552;
constexpr float kCentreX = (kLeft + kRight) / 2, kWidth = kRight - kLeft;
}  // namespace panel_area

// The names the panel builders lay out with.
namespace panel_kit {
using engine::Align;
using engine::Vec2;
namespace palette = kit::palette;
namespace type = kit::type;
}  // namespace panel_kit

}  // namespace scene
