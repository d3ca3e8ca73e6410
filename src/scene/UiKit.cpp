/*
 * Creates the shared interface pieces, each added to a parent object and returned for further
 * setup, so settings a caller changes afterwards replace the defaults. The richer pieces build on
 * the simple ones: stage labels on labels, panel frames and bar fills on plates, caption and icon
 * buttons on the plain button. Child pieces are placed from their parent's centre, with y pointing
 * down.
 */
#include "scene/UiKit.h"

#include "ui/ButtonLook.h"
#include "ui/UIManager.h"

namespace scene::kit {

engine::Text* Label(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 box,
                    float fontSize, engine::Color color, engine::Align align) {
  auto* t = parent.Add<engine::Text>(name);
  t->position = pos;
  t->size = box;
  t->fontSize = fontSize;
  // A size already under Smallest becomes its own minimum: 38 may shrink to 26, while 20 stays 20.
  t->minFontSize = std::min(fontSize, type::Smallest);
  t->color = color;
  t->align = align;
  // Shrinking comes first; a text that overflows even at the smallest size still wraps.
  t->wrap = false;
  return t;
}

engine::Text* StageLabel(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 box,
                         float fontSize, engine::Color color, engine::Align align) {
  engine::Text* t = Label(parent, name, pos, box, fontSize, color, align);
  t->outline = kOutline;
  t->outlineColor = palette::Panel;
  return t;
}

engine::Image* Plate(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                     engine::Color color, float radius) {
  auto* p = parent.Add<engine::Image>(name);
  p->position = pos;
  p->size = size;
  p->color = color;
  p->cornerRadius = radius;
  p->raycastTarget = false;
  return p;
}

engine::Image* PanelFrame(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size) {
  engine::Image* frame = Plate(parent, name, pos, size, engine::Color{1, 1, 1, 1}, kPanelRadius);
  frame->sprite = "panel_frame";
  frame->sliceBorder = kPanelSlice;
  frame->raycastTarget = true;  // taps on a panel stay on the panel
  return frame;
}

engine::Image* Picture(engine::Object& parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 pos, engine::Vec2 size) {
  auto* p = parent.Add<engine::Image>(name);
  p->position = pos;
  p->size = size;
  p->sprite = sprite;
  p->raycastTarget = false;
  return p;
}

engine::Button* KitButton(engine::Object& parent, const std::string& name, const std::string& look,
                          engine::Vec2 pos, engine::Vec2 size) {
  auto* b = parent.Add<engine::Button>(name);
  b->position = pos;
  b->size = size;
  b->cornerRadius = kButtonRadius;
  b->sliceBorder = kButtonSlice;
  ui::ApplyLook(*b, look);
  return b;
}

engine::Button* CaptionButton(engine::Object& parent, const std::string& name, const std::string& look,
                              engine::Vec2 pos, engine::Vec2 size, const std::string& caption, float fontSize) {
  engine::Button* b = KitButton(parent, name, look, pos, size);
  // Light looks take dark text; the coloured ones white.
  const bool light = look == "BtnWhite" || look == "BtnYellow";
  // The box is 32 px narrower and 16 px lower than the button: 260 x 120 gives 228 x 104.
  engine::Text* t = Label(*b, "Text", {0, -3}, {size.x - 2 * kGrid * 2, size.y - 2 * kGrid},
                          fontSize, light ? palette::TextOnLight : palette::TextOnDark);
  t->text = caption;
  return b;
}

engine::Button* IconButton(engine::Object& parent, const std::string& name, const std::string& look,
                           const std::string& icon, engine::Vec2 pos, engine::Vec2 size) {
  engine::Button* b = KitButton(parent, name, look, pos, size);
  // A 120 px button gives a 72 px icon, raised by 12 px. The shorter side must exceed 48 px, or
  // nothing is left for the picture.
  const float side = std::min(size.x, size.y) - 2 * kGrid * 3;
  Picture(*b, "Icon", icon, {0, -kGrid * 1.5f}, {side, side});
  return b;
}

engine::Bar* KitBar(engine::Object& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                    engine::Color fill) {
  auto* bar = parent.Add<engine::Bar>(name);
  bar->position = pos;
  bar->size = size;
  bar->fillColor = fill;
  // Half the height caps the rounding: a bar 16 px high gets 8 rather than 12.
  bar->cornerRadius = std::min(kBarRadius, size.y * 0.5f);
  bar->maxValue = 1.0f;
  return bar;
}

engine::Image* BarFill(engine::Bar& bar, engine::Color fill) {
  // The bar's own fill steps aside; the picture is cut to the bar's fraction instead.
  bar.fillColor.a = 0.0f;
  // Size and rounding are taken from the bar once, so finish the bar before this call.
  engine::Image* image = Plate(bar, "Fill", {0, 0}, bar.size, fill, bar.cornerRadius);
  image->fillMethod = engine::FillMethod::Horizontal;
  image->fillAmount = 0.0f;
  return image;
}

engine::Object* Badge(engine::Object& button, const std::string& name) {
  const float side = 48;
  // The negative half height is the top edge. The centre lies 14.4 px inside the corner, so the 48
  // px dot sticks out 9.6 px on both sides.
  return Picture(button, name, "badge_dot", {button.size.x * 0.5f - side * 0.3f, -button.size.y * 0.5f + side * 0.3f},
                 {side, side});
}

engine::Text* FixedCaption(ui::UIManager& ui, engine::Text* text, size_t entry) {
  // Skipped entries are filled with null: registering 70 in an empty list makes 71 slots. An entry
  // holds one label, so a second registration replaces the first.
  if (ui.BtnText.size() <= entry) ui.BtnText.resize(entry + 1, nullptr);
  ui.BtnText[entry] = text;
  return text;
}

}  // namespace scene::kit
