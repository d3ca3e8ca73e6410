#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace platform {

struct SynthRecipe;  // one checked recipe, ready to render

// Makes the game's sounds from the recipe book (assets/sound/recipes.json):
// oscillators, envelopes and filters for effects, short note patterns for music.
// Every recipe is checked on its own: a faulty one is left out and described in
// Errors() by the clip's name, and the others stay usable. Clips come out mono,
// 16-bit, at 44100 Hz, each normalised to its own peak level.
class SoundSynth {
public:
  static constexpr int kSampleRate = 44100;

  SoundSynth() = default;
  explicit SoundSynth(const std::string& recipeJson);
  // A book that cannot be read yields one error and no recipes.
  static SoundSynth FromFile(const std::string& path);
  static std::string DefaultRecipePath();

  const std::vector<std::string>& Errors() const { return errors_; }
  // The usable recipes, in the order of the book.
  const std::vector<std::string>& ClipNames() const { return names_; }
  bool HasRecipe(const std::string& name) const;
  // Loops are rendered so that their end runs seamlessly into their start.
  bool RecipeIsLoop(const std::string& name) const;

  // An unknown name gives a clip with no samples.
  PcmClip Render(const std::string& name) const;
  std::vector<PcmClip> RenderAll() const;
  // Renders every usable recipe and registers it; returns how many were added.
  int AddAllTo(AudioDevice& device) const;

private:
  void Parse(const std::string& recipeJson);

  std::vector<std::string> names_;
  std::map<std::string, std::shared_ptr<const SynthRecipe>> recipes_;
  std::vector<std::string> errors_;
};

}  // namespace platform
