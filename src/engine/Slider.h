#pragma once
#include <algorithm>

#include "engine/Bar.h"
#include "engine/Button.h"

namespace engine {

// A horizontal slider: a touch on it sets the value under the finger and dragging moves
// it until the finger lets go. Its look is two children it moves itself: a bar that
// fills up to the value and a knob that rides on it.
class Slider : public Button {
public:
  using Button::Button;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  Bar* fill = nullptr;
  Object* knob = nullptr;

  float Value() const { return value_; }
  void SetValue(float v) {
    value_ = v == v ? std::clamp(v, minValue, maxValue) : minValue;
    const float span = maxValue - minValue;
    const float fraction = span > 0.0f ? (value_ - minValue) / span : 0.0f;
    if (fill) {
      fill->minValue = minValue;
      fill->maxValue = maxValue;
      fill->value = value_;
    }
    if (knob) knob->position.x = -pivot.x * size.x + fraction * size.x;
  }
  // The value at a canvas x, given where the slider lies across the canvas.
  void SetFromScreen(float x, float left, float right) {
    if (!(right > left)) return;
    SetValue(minValue + std::clamp((x - left) / (right - left), 0.0f, 1.0f) * (maxValue - minValue));
  }

protected:
  std::unique_ptr<Object> CloneSelf() const override { return std::unique_ptr<Object>(new Slider(*this)); }

private:
  float value_ = 0.0f;
};

}  // namespace engine
