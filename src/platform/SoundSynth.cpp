/*
 * Turns the text of a recipe book into checked recipes and renders them to clips on request.
 * Parsing happens once, in the constructor, and problems are collected in a list instead of being
 * thrown. After that the rendering methods only read the stored recipes, so each call renders its
 * clip anew.
 */
#include "platform/SoundSynth.h"

#include <fstream>
#include <sstream>

#include "BuildInfo.h"
#include "platform/AssetDir.h"
#include "platform/sound/ClipRender.h"
#include "platform/sound/RecipeReader.h"

// The reading and checking of recipes and the rendering of clips live in
// platform/sound/; this is the face the rest of the game sees.
namespace platform {

using sound::Json;

namespace {

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  // Tells only whether the file opened. An empty file passes here and is reported later as a parse
  // error.
  ok = bool(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The book as JSON, or false with the reason in errors.
bool ReadBook(const std::string& text, Json& book, std::vector<std::string>& errors) {
  try {
    book = Json::parse(text);
  } catch (const Json::parse_error& e) {
    errors.push_back(std::string("sound recipes: ") + e.what());
    return false;
  }
  // The order matters: the type is checked before the key is looked up, and the key before it is
  // indexed.
  if (!book.is_object() || !book.contains("clips") || !book["clips"].is_object()) {
    errors.push_back("sound recipes: not a JSON object with a \"clips\" object");
    return false;
  }
  // An unknown field is reported but does not stop the book from being used.
  for (auto it = book.begin(); it != book.end(); ++it)
    if (it.key() != "clips" && it.key() != "voices") errors.push_back("sound recipes: unknown field " + it.key());
  return true;
}

}  // namespace

SoundSynth::SoundSynth(const std::string& recipeJson) { Parse(recipeJson); }

SoundSynth SoundSynth::FromFile(const std::string& path) {
  bool ok = false;
  const std::string text = ReadFile(path, ok);
  if (ok) return SoundSynth(text);
  SoundSynth none;
  none.errors_.push_back("sound recipes: cannot read " + path);
  return none;
}

std::string SoundSynth::DefaultRecipePath() { return AssetDir() + "/sound/recipes.json"; }

void SoundSynth::Parse(const std::string& recipeJson) {
  Json book;
  if (!ReadBook(recipeJson, book, errors_)) return;
  // Points into book, so it is valid only during this call. A "voices" that is not an object is
  // treated as absent.
  const Json* templates = book.contains("voices") && book["voices"].is_object() ? &book["voices"] : nullptr;
  const Json& clips = book["clips"];
  for (auto it = clips.begin(); it != clips.end(); ++it) {
    sound::Problem problem;
    auto recipe = sound::ReadRecipe(it.key(), it.value(), templates, problem);
    if (!recipe) {
      errors_.push_back("sound \"" + it.key() + "\": " + problem.Text());
      continue;
    }
    // The name and the recipe are added together, so every listed name can be rendered.
    names_.push_back(it.key());
    recipes_[it.key()] = std::move(recipe);
  }
}

bool SoundSynth::HasRecipe(const std::string& name) const { return recipes_.count(name) != 0; }

bool SoundSynth::RecipeIsLoop(const std::string& name) const {
  auto it = recipes_.find(name);
  // An unknown name counts as not looping.
  return it != recipes_.end() && it->second->loop;
}

PcmClip SoundSynth::Render(const std::string& name) const {
  PcmClip clip;
  clip.name = name;
  clip.sampleRate = kSampleRate;
  auto it = recipes_.find(name);
  // The name and sample rate are already set, so an unknown name still gives a labelled clip.
  if (it != recipes_.end()) clip.samples = sound::RenderClip(*it->second);
  return clip;
}

std::vector<PcmClip> SoundSynth::RenderAll() const {
  std::vector<PcmClip> out;
  out.reserve(names_.size());
  for (const std::string& name : names_) out.push_back(Render(name));
  return out;
}

int SoundSynth::AddAllTo(AudioDevice& device) const {
  // One clip at a time, so only one rendered clip is held beside the device's copy.
  for (const std::string& name : names_) device.AddClip(Render(name));
  return int(names_.size());
}

}  // namespace platform
