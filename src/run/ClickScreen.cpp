/*
 * Forwards a tap to the PlayerManager instance, if one exists.
 */
#include "run/ClickScreen.h"

#include "run/PlayerManager.h"

namespace run {

void ClickScreen::ScreenClick() {
  if (PlayerManager::instance) PlayerManager::instance->ScreenClickFun();
}

}  // namespace run
