/*
 * Renders contact sheets of the runner and the opponents to PNG files from a command-line
 * subcommand. Pages() describes each runner sheet as data plus callbacks, and BuildPage turns one
 * description into a scene: a rig per cell, dressed by the page, with a caption tag below. Run
 * opens one offscreen renderer, then builds, draws and saves a fresh game per sheet, and finishes
 * with two opponent sheets built elsewhere. The first failure ends the run with exit code 1,
 * leaving the sheets already saved in place.
 */
#include "GalleryCommand.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "engine/Animator.h"
#include "engine/Game.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "platform/OffscreenVideo.h"
#include "platform/SdlRenderer.h"
#include "progress/ItemManager.h"
#include "run/RunnerPace.h"
#include "scene/RunnerStage.h"
#include "OpponentGallery.h"

namespace tools {
namespace {

constexpr float kPixelsPerUnit = 192.0f;  // the training camera at its base size

struct Cell {
  float x, y;  // the runner's hip on the canvas
};

// A page is a grid of runners, each in its own look and pose.
struct Page {
  std::string file;
  int columns, rows;
  float scale;
  std::function<void(engine::Animator&, int)> dress;  // sets the look and pose of runner i
  std::function<std::string(int)> caption;
  std::function<engine::Color(int)> captionBack;
  // May be less than columns * rows; the cells left over stay empty.
  int count;
};

// kind picks a row of kParts and grade is used directly as the frame index. Rows with fewer than
// six names are padded with null, which the loop has to test before comparing.
void ShowGrade(engine::Animator& runner, int kind, int grade) {
  static const char* const kParts[3][6] = {
      {"PlayerHair"},
      {"PlayerBody", "PlayerHip", "PlayerArmFront", "PlayerArmBack", "PlayerLegFront", "PlayerLegBack"},
      {"PlayerFootFront", "PlayerFootBack"}};
  // A std::function rather than auto, so the lambda can call itself by name to walk the whole
  // tree.
  std::function<void(engine::Object&)> visit = [&](engine::Object& o) {
    for (const char* name : kParts[kind])
      if (name && o.Name() == name)
        if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(&o)) sr->SetFrame(grade);
    for (auto& child : o.Children()) visit(*child);
  };
  visit(runner);
}

// Puts the runner into a clip at a moment of it.
void Pose(engine::Animator& runner, const std::string& clip, float at) {
  runner.SetFloat("SlowRunSpeed", 1.0f);
  runner.SetFloat("FastRunSpeed", 1.0f);
  // The clip is chosen before time advances, so `at` counts from the clip's start.
  runner.SetDefaultState(clip);
  runner.Advance(at);
}

void BuildPage(engine::Scene& scene, const platform::RigManifest& rig, const Page& page) {
  const float cellW = 1080.0f / float(page.columns), cellH = 1920.0f / float(page.rows);
  // Cells fill row by row. On a 6 by 5 page a cell is 180 by 384, so runner 7 takes column 1, row
  // 1: x = 270, and y = 384 + 330 * 0.66 = 601.8.
  for (int i = 0; i < page.count; ++i) {
    // The hair reaches this far above the hip at rest.
    const Cell c{cellW * (float(i % page.columns) + 0.5f), cellH * float(i / page.columns) + 330.0f * page.scale};
    auto* holder = scene.World().Add("Runner" + std::to_string(i));
    // Canvas pixels from the top-left become world units from the centre, with y turned upwards: x
    // 270 gives (270 - 540) / 192 = -1.40625.
    holder->position = {(c.x - 540.0f) / kPixelsPerUnit, (960.0f - c.y) / kPixelsPerUnit};
    holder->scale = {page.scale, page.scale};
    engine::Animator* runner = scene::BuildRunnerRig(*holder, rig, 1);
    page.dress(*runner, i);

    auto* tag = scene.Canvas().Add<engine::Image>("Tag" + std::to_string(i));
    // groundY is in pixels below the hip, so it shrinks with the runner; the 30 pixel gap and the
    // tag itself do not.
    tag->position = {c.x, c.y + rig.groundY * page.scale + 30.0f};
    tag->size = {cellW - 24.0f, 48.0f};
    tag->cornerRadius = 12.0f;
    tag->color = page.captionBack(i);
    auto* text = tag->Add<engine::Text>("Caption");
    text->size = tag->size;
    text->text = page.caption(i);
    text->fontSize = 34.0f;
    text->color = engine::Color::Hex(0x1C2536);
  }
}

std::vector<Page> Pages() {
  // Static because the caption callbacks use it without capturing it, and they run after Pages()
  // has returned.
  static progress::ItemManager grades;  // the grade letters and colours of the item table
  grades.GradeBuffSetting();
  const char* const kinds[3] = {"hair", "costume", "shoes"};
  std::vector<Page> pages;
  for (int kind = 0; kind < 3; ++kind) {
    pages.push_back({std::string("gallery_") + kinds[kind] + ".png", 6, 5, 0.66f,
                     [kind](engine::Animator& r, int g) {
                       // Pose first, grade second: the grade's frame then stands whatever the clip
                       // did to the sprites.
                       Pose(r, "Idle", 0.0f);
                       ShowGrade(r, kind, g);
                     },
                     [](int g) { return grades.ItemGrade[size_t(g)]; },
                     [](int g) { return grades.gradeColor[size_t(g)]; }, progress::ItemManager::kGradeCount});
  }
  struct Clip {
    const char* name;
    float length;
  };
  using run::RunnerPace;
  // One clip per row of the poses page, in this order. The 8 rows and the 8 * kSamples count below
  // must both match the number of entries here.
  static const Clip kClips[] = {{"Idle", RunnerPace::kIdleCycle},       {"SlowRun", RunnerPace::kJog.cycle},
                                {"FastRun", RunnerPace::kSprint.cycle}, {"SuperFastRun", RunnerPace::kSuperSprint.cycle},
                                {"Ready", RunnerPace::kReadyClip},      {"OutOfHp", RunnerPace::kOutOfHpClip},
                                {"Win", RunnerPace::kWinCycle},         {"Lose", RunnerPace::kLoseCycle}};
  constexpr int kSamples = 5;
  pages.push_back({"gallery_poses.png", kSamples, 8, 0.36f,
                   [](engine::Animator& r, int i) {
                     // Samples sit at 0, 1/5, 2/5, 3/5 and 4/5 of the clip, so its very end is not
                     // drawn. Runner 13 is clip 2, sample 3: FastRun at 60%, captioned "FastRun
                     // 4".
                     const Clip& clip = kClips[i / kSamples];
                     Pose(r, clip.name, clip.length * float(i % kSamples) / float(kSamples));
                   },
                   [](int i) { return std::string(kClips[i / kSamples].name) + " " + std::to_string(i % kSamples + 1); },
                   [](int) { return engine::Color::Hex(0xF2F5FA); }, 8 * kSamples});
  return pages;
}

int Run(const std::string& outDir) {
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  std::string error;
  auto video = platform::OffscreenVideo::Open(std::string(STRIDE_ASSET_DIR) + "/art", error);
  if (!video) {
    std::cerr << "gallery: " << error << "\n";
    return 1;
  }
  // A manifest without parts is treated as a failed load, before any empty sheet gets written.
  const platform::RigManifest rig = scene::LoadRigManifest(STRIDE_ASSET_DIR);
  if (rig.parts.empty()) {
    std::cerr << "gallery: the rig has no parts\n";
    return 1;
  }
  // The training room's wall, so the looks are judged on the colour they are seen on.
  video->Renderer().clearColor = engine::Color::Hex(0xF3E3C8);
  for (const Page& page : Pages()) {
    // A new game for each page, so no runner from the previous page is in the picture. The builder
    // refers to rig and page, which both outlive it.
    engine::Game game;
    game.RegisterScene("Gallery", 0, [&](engine::Scene& s) { BuildPage(s, rig, page); });
    game.LoadScene("Gallery");
    video->Draw(*game.ActiveScene(), game.Persistent());
    const std::string file = (std::filesystem::path(outDir) / page.file).string();
    if (!video->SaveScreenshot(file, error)) {
      std::cerr << "gallery: " << error << "\n";
      return 1;
    }
    std::cout << file << "\n";
  }
  // The fifty opponents, twenty-five to a page.
  for (int first : {0, 25}) {
    // first / 25 + 1 numbers the files: 0 gives 1, and 25 gives 2.
    engine::Game game;
    game.RegisterScene("Opponents", 0, [&](engine::Scene& s) { BuildOpponentPage(s, rig, first, 25); });
    game.LoadScene("Opponents");
    video->Draw(*game.ActiveScene(), game.Persistent());
    const std::string file =
        (std::filesystem::path(outDir) / ("gallery_opponents_" + std::to_string(first / 25 + 1) + ".png")).string();
    if (!video->SaveScreenshot(file, error)) {
      std::cerr << "gallery: " << error << "\n";
      return 1;
    }
    std::cout << file << "\n";
  }
  return 0;
}

}  // namespace

void AddGalleryCommand(CLI::App& tools, int& exitCode) {
  auto* cmd = tools.add_subcommand("gallery", "Draw the runner in every grade of each item kind, its poses, and the fifty opponents");
  // The option keeps a reference to this string and fills it during parsing, after this function
  // has returned, so it cannot be an ordinary local.
  static std::string outDir = ".";
  cmd->add_option("--out", outDir, "folder for the PNG files")->capture_default_str();
  // exitCode is held by reference too and must stay alive until parsing is done.
  cmd->callback([&exitCode] { exitCode = Run(outDir); });
}

}  // namespace tools
