/*
 * Takes one degree off per frame; fmod keeps the angle within one turn.
 */
#include "run/MeteoRotate.h"

#include <cmath>

#include "engine/Object.h"

namespace run {

void MeteoRotate::Update(float) {
  if (gameObject) gameObject->rotation = std::fmod(gameObject->rotation - 1.0f, 360.0f);
}

}  // namespace run
