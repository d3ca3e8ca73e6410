/*
 * Plays one race without a window and saves a picture of the stage as a PNG. CLI11 fills a single
 * Options object while it parses, and the command's callback passes that object to Run, whose
 * result becomes the exit code. Run opens the video before it starts the game, so a failure there
 * ends the command before a frame is played.
 */
#include "RaceShotCommand.h"

#include <iostream>
#include <string>

#include "BuildInfo.h"
#include "app/HeadlessGame.h"
#include "app/RacePreview.h"
#include "events/ChallengeManager.h"
#include "platform/OffscreenVideo.h"

namespace tools {
namespace {

struct Options {
  std::string kind = "plain", out = "race.png";
  int num = 0, language = 1;
  double gap = 0.05, seconds = 4.0;
};

int Run(const Options& o) {
  std::string error;
  auto video = platform::OffscreenVideo::Open(std::string(STRIDE_ASSET_DIR) + "/art", error);
  if (!video) {
    std::cerr << "race-shot: " << error << "\n";
    return 1;
  }
  app::HeadlessGame h;
  // A fixed seed gives the same sequence of random numbers from one call to the next.
  h.random.Seed(7);
  h.store.SetInt("Language", o.language);
  h.Start("Main");
  h.Frames(10);
  using Kind = app::RacePreview::Kind;
  const Kind kind = o.kind == "water" ? Kind::Water : o.kind == "distance" ? Kind::Distance : Kind::Plain;
  if (!app::RacePreview::Start(*h.game, kind, o.num)) {
    std::cerr << "race-shot: the Main scene has no race stage\n";
    return 1;
  }
  // Taps keep the runner going; the opponent taps for itself.
  const int frames = int(o.seconds * 60.0);
  // At 60 frames a second the default 4.0 seconds make 240 frames, with a tap on every sixth: ten
  // taps a second.
  for (int f = 0; f < frames; ++f) {
    if (f % 6 == 0) h.game->input.Tap({540.0f, 890.0f});
    // With 90 frames left, 1.5 seconds remain to settle. The shortest race allowed, 2 seconds, has
    // 120 frames, so this one is reached. A gap of 0.05 puts the runner at 30% of the course and
    // the opponent at 35%.
    if (kind == Kind::Plain && f == frames - 90) {
      events::ChallengeManager& races = *events::ChallengeManager::instance;
      races.challengeCurrentDistance = 0.3 * races.challengeTotalDistance;
      races.challengeOpponentDistance = races.challengeCurrentDistance + o.gap * races.challengeTotalDistance;
    }
    h.Frames(1);
  }
  video->Draw(*h.game->ActiveScene(), h.game->Persistent());
  if (!video->SaveScreenshot(o.out, error)) {
    std::cerr << "race-shot: " << error << "\n";
    return 1;
  }
  std::cout << o.out << "\n";
  return 0;
}

}  // namespace

void AddRaceShotCommand(CLI::App& tools, int& exitCode) {
  // Static because CLI11 keeps references to these fields and parses after this function has
  // returned.
  static Options o;
  auto* cmd = tools.add_subcommand("race-shot", "Draw the stage during a race of a kind against an opponent or on a course");
  cmd->add_option("--kind", o.kind, "plain, distance or water")->check(CLI::IsMember({"plain", "distance", "water"}));
  cmd->add_option("--num", o.num, "opponent number (plain) or course index")->check(CLI::Range(0, 50));
  cmd->add_option("--gap", o.gap, "the opponent's lead as a fraction of the course (plain)")->capture_default_str();
  cmd->add_option("--seconds", o.seconds, "race time before the picture")->check(CLI::Range(2.0, 60.0));
  cmd->add_option("--language", o.language, "language index of the text table")->check(CLI::Range(0, 9));
  cmd->add_option("--out", o.out, "PNG file")->capture_default_str();
  cmd->callback([&exitCode] { exitCode = Run(o); });
}

}  // namespace tools
