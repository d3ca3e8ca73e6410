#pragma once
#include <functional>
#include <string>

#include "engine/Image.h"

namespace engine {

// A pressable image. press fires on touch down, release on touch up, click on touch up
// over the same button. binding names the game method it calls ("Manager.Method") and
// bindingArg its argument, so scripts can find a button by what it does.
class Button : public Image {
public:
  using Image::Image;
  std::function<void()> onClick;
  std::function<void()> onPress;
  std::function<void()> onRelease;
  std::string binding;
  std::string bindingArg;
  bool interactable = true;
  bool pressed = false;        // held down right now (drawn lower)
  std::string pressedSprite;   // shown while pressed; empty = same sprite

  void Bind(std::string method, std::function<void()> click, std::string arg = "") {
    binding = std::move(method);
    bindingArg = std::move(arg);
    onClick = std::move(click);
  }

protected:
  std::unique_ptr<Object> CloneSelf() const override { return std::unique_ptr<Object>(new Button(*this)); }
};

}  // namespace engine
