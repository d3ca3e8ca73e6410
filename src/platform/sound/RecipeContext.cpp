/*
 * Gives layers and tracks their merged JSON, noise seeds and voice indices.
 */
#include "platform/sound/RecipeContext.h"

namespace platform {
namespace sound {

Json RecipeContext::WithTemplate(const Json& raw, const std::string& where) const {
  if (!raw.is_object() || !raw.contains("voice")) return raw;
  const Json& name = raw["voice"];
  Json merged = raw;
  // Otherwise Fields::Finish would report it as unknown.
  merged.erase("voice");
  if (!name.is_string() || !templates || !templates->contains(name.get<std::string>())) {
    problem->Note(Join(where, "voice"), "no voice named " + name.dump() + " in the book");
    return merged;
  }
  Json base = (*templates)[name.get<std::string>()];
  // The layer's own fields win, nested objects merge key by key, and a null removes the template's
  // field.
  base.merge_patch(merged);
  return base;
}

uint32_t RecipeContext::NextSeed() {
  seed = seed * 1664525u + 1013904223u;
  // The low bit keeps the seed from being 0, a value that a xorshift like Oscillator::Random never
  // leaves.
  return seed | 1u;
}

int RecipeContext::AddVoice(const Voice& v) {
  recipe->voices.push_back(v);
  return int(recipe->voices.size()) - 1;
}

}  // namespace sound
}  // namespace platform
