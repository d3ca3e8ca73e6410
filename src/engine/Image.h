#pragma once
#include <string>

#include "engine/Object.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial };

// A screen image: a sprite from the art library (or a plain rounded rectangle when the
// sprite is empty), tinted by colour, cut by fill amount.
class Image : public Object {
public:
  using Object::Object;
  std::string sprite;
  Color color{1, 1, 1, 1};
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  float cornerRadius = 0.0f;  // for the plain rectangle
  float sliceBorder = 0.0f;   // > 0: nine-slice the sprite with this border in pixels
  bool raycastTarget = true;  // blocks taps to what lies beneath

protected:
  std::unique_ptr<Object> CloneSelf() const override { return std::unique_ptr<Object>(new Image(*this)); }
};

}  // namespace engine
