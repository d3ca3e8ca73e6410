/*
 * Lays out one page of opponents, five by five, each scaled to its cell and captioned with its
 * number and English name. BuildFigure makes either a human rig in one of the look sets or the
 * opponent's own figure, frozen partway into a run. Extent then measures the result, and
 * BuildOpponentPage uses that box to size, centre and ground it. Measuring has to come before the
 * holder is scaled or moved, because the holder's own transform is part of what is measured.
 */
#include "OpponentGallery.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "BuildInfo.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "run/OpponentManager.h"
#include "scene/OpponentFigures.h"
#include "scene/OpponentStage.h"
#include "scene/RunnerStage.h"
#include "ui/LangSheet.h"

namespace tools {
namespace {

constexpr float kPixelsPerUnit = 192.0f;
constexpr int kColumns = 5;
constexpr int kRows = 5;

std::string EnglishName(int num) {
  // Read and parsed once, on the first call, then shared by later captions.
  static const ui::LangSheet sheet = [] {
    std::ifstream in(std::string(STRIDE_ASSET_DIR) + "/text/lang.tsv");
    std::stringstream text;
    text << in.rdbuf();
    return ui::ParseLangSheet(text.str());
  }();
  // Opponent names start at entry 88, so opponent 3 reads entry 91. A missing language or a
  // shorter list leaves the caption with the number alone.
  const size_t entry = size_t(88 + num);
  for (const ui::Lang& lang : sheet.Langs)
    if (lang.lang == "en" && entry < lang.value.size()) return lang.value[entry];
  return "";
}

// The parts' extent in the figure's own units (rest pose, rotation ignored).
void Extent(const engine::Object& o, const engine::Affine& to, float& x0, float& y0, float& x1, float& y1) {
  const engine::Affine m = to * engine::Affine::Make(o.position, 0.0f, o.scale);
  // Sprites on a negative layer do not count towards the box, but their children are still
  // visited.
  if (const auto* sr = dynamic_cast<const engine::SpriteRenderer*>(&o); sr && sr->sortingLayer >= 0) {
    // With no rotation, two opposite corners bound the sprite; min and max also cope with a
    // negative scale that swaps them.
    for (const engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{1, 1}}) {
      const engine::Vec2 p = m.Apply({(corner.x - sr->pivot.x) * sr->size.x, (corner.y - sr->pivot.y) * sr->size.y});
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  }
  for (const auto& child : o.Children()) Extent(*child, m, x0, y0, x1, y1);
}

// The rig in look set `set`, as the opponent runner dresses it.
void ShowLook(engine::Animator& rig, int set) {
  std::function<void(engine::Object&)> visit = [&](engine::Object& o) {
    if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(&o)) {
      sr->sortingLayer = run::OpponentManager::kOpponentLayer;
      // These two sprites hold three frames per look set, the others one: set 2 is frame 6 here
      // and frame 2 elsewhere.
      const bool gesture = sr->Name() == "PlayerAnim" || sr->Name() == "PlayerHandFront";
      if (!sr->frames.empty()) sr->SetFrame(gesture ? set * 3 : set);
    }
    for (auto& child : o.Children()) visit(*child);
  };
  visit(rig);
}

engine::Object* BuildFigure(engine::Scene& scene, engine::Object& holder, const platform::RigManifest& rig, int num) {
  // A negative set means the opponent is not a dressed human and has a figure of its own.
  const int look = run::OpponentManager::LookSet(num);
  if (look >= 0) {
    engine::Animator* human = scene::BuildOpponentRig(holder, rig);
    ShowLook(*human, look);
    human->SetFloat("SlowRunSpeed", 1.0f);
    human->SetDefaultState("SlowRun");
    human->Advance(0.12f);
    return human;
  }
  auto* figure = dynamic_cast<engine::Animator*>(scene::BuildOpponentFigure(scene, holder, num, rig.groundY / kPixelsPerUnit));
  // Covers both no figure and one that is not an Animator; the caller then leaves the cell blank,
  // without a caption.
  if (!figure) return nullptr;
  figure->scale = {1.0f, 1.0f};
  figure->SetBool("IsChallenge", true);
  figure->SetBool("IsRun", true);
  figure->Advance(0.0f);
  figure->Advance(0.15f);
  return figure;
}

}  // namespace

void BuildOpponentPage(engine::Scene& scene, const platform::RigManifest& rig, int first, int count) {
  const float cellW = 1080.0f / kColumns, cellH = 1920.0f / kRows;
  for (int i = 0; i < count; ++i) {
    const int num = first + i;
    const float cx = cellW * (float(i % kColumns) + 0.5f), top = cellH * float(i / kColumns);
    auto* holder = scene.World().Add("Opponent" + std::to_string(num));
    engine::Object* figure = BuildFigure(scene, *holder, rig, num);
    if (!figure) continue;
    // Fit the figure into its cell, its feet on the cell's ground line.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    Extent(*holder, engine::Affine{}, x0, y0, x1, y1);
    // A 216 by 384 cell leaves 186 by 274 pixels, about 0.97 by 1.43 units. A figure 2 units
    // square is limited by width, to about 0.48.
    const float fit = std::min((cellW - 30.0f) / kPixelsPerUnit / (x1 - x0), (cellH - 110.0f) / kPixelsPerUnit / (y1 - y0));
    // The cap keeps small figures from being blown up to fill the cell.
    const float s = std::min(fit, 0.75f);
    const float groundY = top + cellH - 80.0f;
    holder->scale = {s, s};
    // Takes off the scaled middle of the box to centre it, and its scaled bottom to stand it on
    // the line. With x0 = -1, x1 = 3 and s = 0.5, the holder shifts 0.5 units left.
    holder->position = {(cx - 540.0f) / kPixelsPerUnit - s * (x0 + x1) * 0.5f, (960.0f - groundY) / kPixelsPerUnit - s * y0};

    auto* tag = scene.Canvas().Add<engine::Image>("Tag" + std::to_string(num));
    // The tag spans 14 to 70 pixels below the ground line, inside the 80 kept free there.
    tag->position = {cx, groundY + 42.0f};
    tag->size = {cellW - 16.0f, 56.0f};
    tag->cornerRadius = 12.0f;
    tag->color = engine::Color::Hex(0xF2F5FA);
    auto* text = tag->Add<engine::Text>("Caption");
    text->size = tag->size;
    text->text = std::to_string(num) + " " + EnglishName(num);
    text->fontSize = 26.0f;
    text->color = engine::Color::Hex(0x1C2536);
  }
}

}  // namespace tools
