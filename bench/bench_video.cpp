#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BuildInfo.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "platform/FontLibrary.h"
#include "platform/OffscreenVideo.h"

namespace {

platform::OffscreenVideo& Video() {
  static std::unique_ptr<platform::OffscreenVideo> video = [] {
    std::string error;
    auto v = platform::OffscreenVideo::Open(std::string(STRIDE_ASSET_DIR) + "/art", error);
    if (!v) std::fprintf(stderr, "bench_video: %s\n", error.c_str());
    return v;
  }();
  return *video;
}

platform::FontLibrary::Style HudStyle() {
  platform::FontLibrary::Style style;
  style.size = 56;
  style.outline = 3;
  style.color = engine::Color::Hex(0xFFD23F);
  style.outlineColor = engine::Color::Hex(0x1C2536);
  return style;
}

// A label showing the same amount frame after frame: a cache lookup.
void BM_CachedTextRender(benchmark::State& state) {
  auto& fonts = Video().Fonts();
  const auto style = HudStyle();
  fonts.Render("1234만 5678 골드", style);
  for (auto _ : state) benchmark::DoNotOptimize(fonts.Render("1234만 5678 골드", style).surface);
}
BENCHMARK(BM_CachedTextRender);

// An amount that changes every frame (gold while running): each string is shaped and
// rasterised once, mixing Hangul unit words and Latin digits.
void BM_ChangingAmountRender(benchmark::State& state) {
  auto& fonts = Video().Fonts();
  const auto style = HudStyle();
  long n = 10000000;
  char text[64];
  for (auto _ : state) {
    std::snprintf(text, sizeof text, "%04ld만 %04ld", (n / 10000) % 10000, n % 10000);
    ++n;
    benchmark::DoNotOptimize(fonts.Render(text, style).surface);
  }
}
BENCHMARK(BM_ChangingAmountRender);

// One screenshot frame of a panel-like scene: a backdrop, 30 rows of a button, a label
// and a bar each, and a few world sprites.
void BM_OffscreenFrame(benchmark::State& state) {
  engine::Game game;
  engine::Scene scene{"Bench", 0, &game}, persistent{"Keep", -1, &game};
  auto* room = scene.World().Add<engine::SpriteRenderer>("Room");
  room->sprite = "bg_training_room";
  for (int i = 0; i < 6; ++i) {
    auto* part = scene.World().Add<engine::SpriteRenderer>("Part");
    part->sprite = i % 2 ? "rig_body@" + std::to_string(i) : "fx_coin";
    part->position = {-2.0f + 0.8f * float(i), -1.0f};
  }
  auto* panel = scene.Canvas().Add<engine::Image>("Panel");
  panel->position = {540, 1240};
  panel->size = {1016, 1360};
  panel->color = engine::Color::Hex(0x1C2536);
  panel->cornerRadius = 24;
  for (int i = 0; i < 30; ++i) {
    const float y = 600.0f + 42.0f * float(i);
    auto* label = scene.Canvas().Add<engine::Text>("Row");
    label->text = "Lv." + std::to_string(i + 1) + " 달리기 속도 Speed";
    label->position = {300, y};
    label->size = {480, 40};
    label->fontSize = 30;
    auto* bar = scene.Canvas().Add<engine::Bar>("Bar");
    bar->position = {640, y};
    bar->size = {200, 24};
    bar->value = float(i) / 30.0f;
    auto* button = scene.Canvas().Add<engine::Button>("Btn");
    button->sprite = "btn_blue";
    button->sliceBorder = 24;
    button->position = {900, y};
    button->size = {200, 40};
  }
  Video().Draw(scene, persistent);  // textures made once
  for (auto _ : state) Video().Draw(scene, persistent);
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
