#pragma once
#include <string>

#include "engine/Image.h"

namespace ui {

// The six shared button looks. Each has a pressed drawing named look + "_pressed".
bool IsKitLook(const std::string& sprite);
// Gives a button (or any image) a look; a kit look brings its pressed drawing along, any
// other sprite is pressed by drawing it lower.
void ApplyLook(engine::Image& image, const std::string& look);

}  // namespace ui
