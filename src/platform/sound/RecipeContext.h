#pragma once
#include <cstdint>
#include <string>

#include "platform/sound/Fields.h"
#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

// What a layer or track needs from the recipe it belongs to.
struct RecipeContext {
  const Json* templates = nullptr;  // the book's named voices
  SynthRecipe* recipe = nullptr;
  Problem* problem = nullptr;
  float tempo = 0.0f;
  float barBeats = 4.0f;
  double loopBeats = 0.0;
  uint32_t seed = 1;

  // A layer or track may start from a named voice of the book and change some of its fields.
  Json WithTemplate(const Json& raw, const std::string& where) const;
  // Each note gets its own noise, the same every time the book is read.
  uint32_t NextSeed();
  // Adds the voice to the recipe; returns its index there.
  int AddVoice(const Voice& v);
};

}  // namespace sound
}  // namespace platform
