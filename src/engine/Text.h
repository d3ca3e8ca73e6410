#pragma once
#include <string>

#include "engine/Object.h"

namespace engine {

enum class Align { Left, Center, Right };

// A text label. Its box is the object's size; long texts shrink down to
// minFontSize and then wrap to the box rather than overflow it.
class Text : public Object {
public:
  using Object::Object;
  std::string text;
  float fontSize = 38.0f;
  float minFontSize = 26.0f;
  Color color{1, 1, 1, 1};
  Align align = Align::Center;
  bool wrap = false;
  float outline = 0.0f;  // outline width in pixels; 0 = none
  Color outlineColor = Color::Hex(0x1C2536);
  bool bold = true;
  bool raycastTarget = false;

protected:
  std::unique_ptr<Object> CloneSelf() const override { return std::unique_ptr<Object>(new Text(*this)); }
};

}  // namespace engine
