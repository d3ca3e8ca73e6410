#pragma once
#include <string>

#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace ui { class UIManager; }

namespace scene::kit {

// The one look of every screen: palette, type sizes and shapes, in canvas pixels.
namespace palette {
inline const engine::Color Panel = engine::Color::Hex(0x1C2536);
inline const engine::Color Row = engine::Color::Hex(0x26324A);
inline const engine::Color Backdrop = engine::Color::Hex(0x0F1522, 0.7f);
inline const engine::Color TextOnDark = engine::Color::Hex(0xFFFFFF);
inline const engine::Color TextOnLight = engine::Color::Hex(0x1C2536);
inline const engine::Color Secondary = engine::Color::Hex(0xB8C4D9);
inline const engine::Color Gold = engine::Color::Hex(0xFFD23F);
inline const engine::Color Gem = engine::Color::Hex(0x5EE6FF);
inline const engine::Color Exp = engine::Color::Hex(0x9CFF57);
inline const engine::Color Stamina = engine::Color::Hex(0xFF6B6B);
inline const engine::Color Fever = engine::Color::Hex(0x008DFF);
inline const engine::Color Badge = engine::Color::Hex(0xE5484D);
}  // namespace palette

namespace type {
constexpr float HudAmount = 56, PanelTitle = 60, RowTitle = 44, Body = 38, Caption = 30, Smallest = 26;
}

constexpr float kPanelRadius = 24, kButtonRadius = 18, kBarRadius = 12;
constexpr float kMargin = 32, kGrid = 8;
constexpr float kTouch = 120;
// The button art is drawn to be nine-sliced with this border.
constexpr float kButtonSlice = 24;
constexpr float kPanelSlice = 32;
constexpr float kOutline = 3;

// A label in a box centred on pos (relative to the parent's centre). Long translations
// shrink down to the smallest type size and then wrap; set wrap for running text that
// should rather break into lines at its own size.
engine::Text* Label(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 box,
                    float fontSize, engine::Color color = palette::TextOnDark,
                    engine::Align align = engine::Align::Center);
// The same, outlined for reading over the stage.
engine::Text* StageLabel(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 box,
                         float fontSize, engine::Color color = palette::TextOnDark,
                         engine::Align align = engine::Align::Center);

// A rounded plate of one colour that lets taps through (a backdrop, a row, a chip).
engine::Image* Plate(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                     engine::Color color, float radius = kButtonRadius);
// A panel frame that takes the taps landing on it.
engine::Image* PanelFrame(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size);
// A picture from the art library, drawn at its box; lets taps through.
engine::Image* Picture(engine::Object& parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 pos, engine::Vec2 size);

// A button of the kit: one of the shared looks (BtnBlue … BtnGray), rounded, with a
// darker bottom edge, drawn lower while pressed.
engine::Button* KitButton(engine::Object& parent, const std::string& name, const std::string& look,
                          engine::Vec2 pos, engine::Vec2 size);
// A kit button with a caption filling it.
engine::Button* CaptionButton(engine::Object& parent, const std::string& name, const std::string& look,
                              engine::Vec2 pos, engine::Vec2 size, const std::string& caption,
                              float fontSize = type::Body);
// A round icon button for the edges of the stage: the art, with a caption under it.
engine::Button* IconButton(engine::Object& parent, const std::string& name, const std::string& look,
                           const std::string& icon, engine::Vec2 pos, engine::Vec2 size);

// A bar with the kit's rounding; value 0 of maximum 1 until the game sets it.
engine::Bar* KitBar(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                    engine::Color fill);
// A fill picture over a bar, for bars whose fill colour the game changes.
engine::Image* BarFill(engine::Bar& bar, engine::Color fill);

// A red notification dot at the top right corner of a button.
engine::Object* Badge(engine::Object& button, const std::string& name);

// A caption that always shows text entry `entry` (UIManager's BtnText, redrawn when the
// language changes).
engine::Text* FixedCaption(ui::UIManager& ui, engine::Text* text, size_t entry);

// The sprite of a look while pressed.
inline std::string Pressed(const std::string& look) { return look + "_pressed"; }

}  // namespace scene::kit
