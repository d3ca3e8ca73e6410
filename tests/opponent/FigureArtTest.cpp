// The opponents' art as the game draws it: every figure shows up in its own pixels, and
// no sprite of a figure or a race stage is missing (a missing one draws as a magenta box).
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "OpponentWorld.h"
#include "engine/Game.h"
#include "platform/OffscreenVideo.h"
#include "platform/SdlRenderer.h"
#include "scene/OpponentFigures.h"
#include "scene/OpponentStage.h"
#include "scene/RunnerStage.h"

namespace {

platform::OffscreenVideo& Video() {
  static std::unique_ptr<platform::OffscreenVideo> video = [] {
    std::string error;
    auto v = platform::OffscreenVideo::Open(std::string(STRIDE_ASSETS) + "/art", error);
    if (!v) ADD_FAILURE() << error;
    return v;
  }();
  return *video;
}

struct Pixels {
  int drawn = 0;    // differ from the clear colour
  int magenta = 0;  // the missing-art box
};

Pixels Count(SDL_Surface* canvas, uint32_t clear) {
  Pixels p;
  for (int y = 0; y < canvas->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(canvas->pixels) + y * canvas->pitch);
    for (int x = 0; x < canvas->w; ++x) {
      const uint32_t c = row[x] & 0xFFFFFF;
      p.drawn += c != clear;
      p.magenta += c == 0xFF00FF;
    }
  }
  return p;
}

TEST(FigureArt, EveryOpponentDrawsItsOwnFigureWithAllItsParts) {
  platform::OffscreenVideo& video = Video();
  video.Renderer().clearColor = engine::Color::Hex(0x808080);
  const platform::RigManifest rig = scene::LoadRigManifest(STRIDE_ASSETS);
  ASSERT_FALSE(rig.parts.empty());
  for (int num = 0; num < 50; ++num) {
    SCOPED_TRACE(num);
    engine::Game game;
    game.RegisterScene("Figure", 0, [&](engine::Scene& s) {
      auto* holder = s.World().Add("Holder");
      holder->position = {0.0f, -1.0f};
      if (run::OpponentManager::LookSet(num) >= 0) {
        engine::Animator* human = scene::BuildOpponentRig(*holder, rig);
        // What the opponent runner does for a rig number: its layer and its look set.
        std::function<void(engine::Object&)> show = [&](engine::Object& o) {
          if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(&o)) sr->sortingLayer = 2;
          for (auto& c : o.Children()) show(*c);
        };
        show(*human);
      } else {
        engine::Object* figure = scene::BuildOpponentFigure(s, *holder, num, 0.76f);
        ASSERT_NE(figure, nullptr);
        figure->scale = {1.0f, 1.0f};
      }
    });
    game.LoadScene("Figure");
    game.Frame(1.0f / 60.0f);
    video.Draw(*game.ActiveScene(), game.Persistent());
    const Pixels p = Count(video.Canvas(), 0x808080);
    EXPECT_GT(p.drawn, 15000);
    EXPECT_EQ(p.magenta, 0);
  }
}

TEST(FigureArt, EveryRaceStageHasAllItsArt) {
  platform::OffscreenVideo& video = Video();
  struct Stage {
    app::RacePreview::Kind kind;
    int num;
  };
  using K = app::RacePreview::Kind;
  for (const Stage s : {Stage{K::Plain, 3}, Stage{K::Plain, 13}, Stage{K::Plain, 27}, Stage{K::Plain, 36},
                        Stage{K::Plain, 44}, Stage{K::Water, 0}, Stage{K::Distance, 50}}) {
    SCOPED_TRACE(s.num);
    test::OpponentWorld w;
    w.Start();
    app::RacePreview::Start(*w.game, s.kind, s.num);
    w.Seconds(1.0);
    video.Draw(*w.game->ActiveScene(), w.game->Persistent());
    EXPECT_EQ(Count(video.Canvas(), 0x000000).magenta, 0);
  }
}

}  // namespace
