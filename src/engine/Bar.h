#pragma once
#include <algorithm>

#include "engine/Object.h"

namespace engine {

// A progress bar with a maximum and a value; the fill shows value / maximum.
class Bar : public Object {
public:
  using Object::Object;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  Color backColor = Color::Hex(0x0F1522, 0.8f);
  Color fillColor = Color::Hex(0x9CFF57);
  float cornerRadius = 12.0f;

  float Fraction() const {
    const float span = maxValue - minValue;
    if (!(span > 0.0f)) return 0.0f;
    return std::clamp((value - minValue) / span, 0.0f, 1.0f);
  }

protected:
  std::unique_ptr<Object> CloneSelf() const override { return std::unique_ptr<Object>(new Bar(*this)); }
};

}  // namespace engine
