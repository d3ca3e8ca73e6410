/*
 * Switches an image's sprite and, for buttons, keeps the pressed drawing in step with it.
 */
#include "ui/ButtonLook.h"

#include "engine/Button.h"

namespace ui {

bool IsKitLook(const std::string& sprite) {
  static const char* const looks[] = {"BtnBlue", "BtnRed", "BtnGreen", "BtnYellow", "BtnWhite", "BtnGray"};
  for (const char* look : looks)
    if (sprite == look) return true;
  return false;
}

void ApplyLook(engine::Image& image, const std::string& look) {
  image.sprite = look;
  // Cleared for other sprites, otherwise a button that was BtnRed would still show BtnRed_pressed.
  if (auto* button = dynamic_cast<engine::Button*>(&image)) button->pressedSprite = IsKitLook(look) ? look + "_pressed" : "";
}

}  // namespace ui
