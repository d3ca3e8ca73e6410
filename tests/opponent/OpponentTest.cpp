// The opponent runner: its automatic tapper and state machine, the sprint chance that
// grows along each tab, the steps that add its speed to the race, its place beside the
// runner by the gap, the arrows at the screen's edge and the figure for each number.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OpponentWorld.h"
#include "ui/ChallengeTextAnimManager.h"

namespace {

using State = run::OpponentManager::State;

// Each case marks the edge between winning and losing draws: the test tries this draw and the one
// after it. For opponent 10 that means 9, which sprints, and 10, which does not.
struct SprintCase {
  int opponent;
  int highestWinningDraw;  // -1: no draw wins
};

TEST(OpponentPress, SprintChanceGrowsAlongEachTab) {
  // Draws run 0..49; the press sprints for draws up to (number - 1) mod 10.
  const SprintCase cases[] = {{1, 0}, {2, 1}, {10, 9}, {11, 0}, {20, 9}, {49, 8}, {0, -1}};
  test::OpponentWorld w;
  w.Start();
  for (const SprintCase& c : cases) {
    SCOPED_TRACE(c.opponent);
    w.races().opponentNum = c.opponent;
    for (int draw : {c.highestWinningDraw, c.highestWinningDraw + 1}) {
      // Opponent 0 has -1 here, which is no possible draw, so it is tried with draw 0 alone, and
      // that must lose.
      if (draw < 0) continue;
      // One world serves every case, so count and state go back to zero and idle before each
      // press. Otherwise a lost press after a won one would count on from 10 and stay in the
      // sprint.
      w.om().runCount = 0.0f;
      w.om().state = State::Idle;
      w.Press(draw);
      const bool won = draw <= c.highestWinningDraw;
      EXPECT_EQ(w.om().state, won ? State::FastRun : State::SlowRun) << "draw " << draw;
      EXPECT_FLOAT_EQ(w.om().runCount, won ? 10.0f : 1.0f) << "draw " << draw;
    }
  }
}

// No draws are queued here, so the rolls come from the generator that the world seeds with 11 and
// the result is repeatable. The expected share is the number of winning draws out of 50: one for
// opponent 1 gives 0.02, ten for opponent 10 give 0.20.
TEST(OpponentPress, SprintShareOverManyPresses) {
  struct Share {
    int opponent;
    double expected;
  };
  test::OpponentWorld w;
  w.Start();
  for (const Share& s : {Share{1, 0.02}, Share{10, 0.20}, Share{11, 0.02}, Share{0, 0.0}}) {
    SCOPED_TRACE(s.opponent);
    w.races().opponentNum = s.opponent;
    int sprints = 0;
    const int presses = 20000;
    for (int i = 0; i < presses; ++i) {
      // From 0 a lost press gives 1 and a won one gives 10, so a count of 10 identifies a sprint.
      // Without the reset, lost presses would climb to 10 as well.
      w.om().runCount = 0.0f;
      w.om().state = State::Idle;
      w.om().ScreenClickFun();
      if (w.om().runCount == 10.0f) ++sprints;
    }
    // The widest spread is at a share of 0.20, where the standard deviation over 20000 presses is
    // about 0.003, so 0.01 leaves more than three of them.
    EXPECT_NEAR(double(sprints) / presses, s.expected, 0.01);
  }
}

// With every roll lost, each press adds exactly one. Press 6 still jogs, press 7 sprints, and
// presses 15 to 20 stay at 14. No frame runs between the presses, so the decay of the counter does
// not disturb the sums.
TEST(OpponentPress, PressesAloneCountToFourteenAndSprintFromSeven) {
  test::OpponentWorld w;
  w.Start();
  w.races().opponentNum = 0;  // never wins the roll
  for (int i = 1; i <= 20; ++i) {
    w.Press(0);
    EXPECT_FLOAT_EQ(w.om().runCount, float(std::min(i, 14)));
    EXPECT_EQ(w.om().state, i < 7 ? State::SlowRun : State::FastRun) << "press " << i;
  }
}

TEST(OpponentPress, AWonRollAppliesEvenWhileGettingReadyAndNothingOnceDecided) {
  test::OpponentWorld w;
  w.Start();
  // Opponent 5 wins on draws 0 to 4, so the 0 and the 49 below are a sure win and a sure loss.
  w.Race(5);
  ASSERT_EQ(w.om().state, State::Ready);
  w.Press(0);
  EXPECT_EQ(w.om().state, State::FastRun);
  // A lost roll in Ready only counts.
  w.om().state = State::Ready;
  // The won press raised the counter, so it is cleared to let the next check see the single step
  // of a lost one.
  w.om().runCount = 0.0f;
  w.Press(49);
  EXPECT_EQ(w.om().state, State::Ready);
  EXPECT_FLOAT_EQ(w.om().runCount, 1.0f);
  // Press queues its draw before it calls the tapper. When the race is decided the tapper returns
  // before rolling, so that draw is still in the queue at the end.
  w.races().isChallengeFinish = true;
  w.Press(0);
  EXPECT_EQ(w.om().state, State::Ready);
  EXPECT_FLOAT_EQ(w.om().runCount, 1.0f);
  EXPECT_EQ(w.random.QueuedInts(), 1u);  // a decided race does not even roll
}

// Each part sets the counter by hand and runs frames, so the expected values follow from the frame
// time alone. Count and state are set together because the frame update works on both.
TEST(OpponentCounter, DecaysInProportionAboveOneAndEndsIdle) {
  test::OpponentWorld w;
  w.Start();  // no plain race: no presses of its own
  const float dt = test::GameHarness::kDt;
  w.om().runCount = 5.0f;
  w.om().state = State::SlowRun;
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.om().runCount, 5.0f - dt * 5.0f);
  // Below 1 it falls at 2 per second and stops at 0, idle.
  w.om().runCount = 0.5f;
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.om().runCount, 0.5f - 2.0f * dt);
  // Falling from 0.5 at 2 per second takes a quarter of a second. The remaining frames show that
  // the counter stops at 0 instead of going negative.
  w.Frames(20);
  EXPECT_FLOAT_EQ(w.om().runCount, 0.0f);
  EXPECT_EQ(w.om().state, State::Idle);
  EXPECT_TRUE(w.om().Opponent->GetBool("IsIdle"));
  // A sprint fades by its own size and drops to the jog below 7.
  w.om().runCount = 7.05f;
  w.om().state = State::FastRun;
  w.Frames(1);
  // The loss is 7.05 times the frame time, so any frame longer than about 7 ms takes the counter
  // below 7 and ends the sprint.
  EXPECT_FLOAT_EQ(w.om().runCount, 7.05f - 7.05f * dt);
  EXPECT_EQ(w.om().state, State::SlowRun);
  // Both clip speeds follow the counter, whichever state is active. A count of 5 would give a jog
  // speed of 5 * 0.2 + 1 = 2, while the sprint speed starts from 6.3, so a count of 7.3 gives 1.2.
  EXPECT_FLOAT_EQ(w.om().Opponent->GetFloat("SlowRunSpeed"), w.om().runCount * 0.2f + 1.0f);
  EXPECT_FLOAT_EQ(w.om().Opponent->GetFloat("FastRunSpeed"), (w.om().runCount - 6.3f) * 0.2f + 1.0f);
}

TEST(OpponentRace, TapsForItselfDuringAPlainRaceOnly) {
  test::OpponentWorld w;
  w.Start();
  w.Seconds(2.0);
  EXPECT_EQ(w.om().state, State::Idle);
  EXPECT_FLOAT_EQ(w.om().runCount, 0.0f);
  // The two idle seconds before this show that the tapper needs a race. Three seconds leave time
  // for the getting-ready phase to pass and the first presses to come.
  w.Race(0);
  w.Seconds(3.0);
  EXPECT_GT(w.om().runCount, 0.0f);
  EXPECT_TRUE(w.om().state == State::SlowRun || w.om().state == State::FastRun);
}

TEST(OpponentSteps, EachStrideAddsItsSpeedToTheRaceDistance) {
  test::OpponentWorld w;
  w.Start();
  // Setting the speed without starting a race makes the next check meaningful: the distance stays
  // 0 because there is no race, not because the speed is 0.
  w.om().UpdateOpponentSetting(2);
  ASSERT_DOUBLE_EQ(w.om().OpponentSpeed, 12.5);
  // Outside a plain race the steps do nothing.
  w.om().AddDistanceFastRun();
  EXPECT_DOUBLE_EQ(w.races().challengeOpponentDistance, 0.0);
  EXPECT_FALSE(w.om().isSprintForBooster);

  w.Race(2);
  // A jog step adds an eighth of the speed, 12.5 * 0.125 = 1.5625. The sprint step after it adds a
  // quarter, 3.125, which makes the total 4.6875. The booster flag follows the kind of the latest
  // step.
  w.om().AddDistanceSlowRun();
  EXPECT_DOUBLE_EQ(w.races().challengeOpponentDistance, 12.5 * 0.125);
  EXPECT_FALSE(w.om().isSprintForBooster);
  w.om().AddDistanceFastRun();
  EXPECT_DOUBLE_EQ(w.races().challengeOpponentDistance, 12.5 * 0.375);
  EXPECT_TRUE(w.om().isSprintForBooster);
  w.om().AddDistanceSlowRun();
  EXPECT_FALSE(w.om().isSprintForBooster);
}

TEST(OpponentSteps, TheRunClipsStepTheRaceStrideByStride) {
  test::OpponentWorld w;
  w.Start();
  w.Race(0);  // 1.5 m/s, a human look with footsteps
  w.Seconds(6.0);
  // At 1.5 m/s a jog stride is 1.5 * 0.125 = 0.1875 m. No step is called by hand here: the
  // distance has to come from the clips as the frames run.
  const double stride = w.om().OpponentSpeed * 0.125;
  // The small amount added before fmod below lifts a quotient that rounding left just under a
  // whole number. Without it the remainder would come out near 1 instead of near 0.
  const double run = w.races().challengeOpponentDistance;
  EXPECT_GT(run, 4.0 * stride);
  // Every step is a whole number of jog strides (a sprint stride counts two).
  EXPECT_NEAR(std::fmod(run / stride + 1e-9, 1.0), 0.0, 1e-6);
  EXPECT_GT(w.OpponentSteps(), 4);
}

TEST(OpponentPlacement, SettlesBesideTheRunnerByTheGap) {
  test::OpponentWorld w;
  w.Start();
  w.Race(0);
  w.races().challengeTotalDistance = 1000.0;
  w.races().challengeCurrentDistance = 300.0;
  w.races().challengeOpponentDistance = 400.0;  // 10% ahead
  w.om().OpponentXPositionUpdate();
  // The gap is the lead as a share of the course times a scale: (400 - 300) / 1000 * 170 = 17. The
  // opponent settles at half of it, 8.5 from the runner.
  EXPECT_FLOAT_EQ(w.om().betweenDistance, 17.0f);
  // One call closes only a tenth of the remaining way, so the position needs many calls to settle.
  // After 300 the rest is 0.9 to the power of 300, far below the tolerance.
  for (int i = 0; i < 300; ++i) w.om().OpponentXPositionUpdate();
  const float runnerX = w.pm().Player->WorldPosition().x;
  EXPECT_NEAR(w.om().OpponentObj->position.x, runnerX + 8.5f, 1e-3f);
  // Each frame covers a tenth of the way; y stays.
  const float y = w.om().OpponentObj->position.y;
  // Both are now level, so the target is the runner's own x. One call takes a tenth off the 8.5
  // and leaves 7.65.
  w.races().challengeOpponentDistance = 300.0;
  w.om().OpponentXPositionUpdate();
  EXPECT_NEAR(w.om().OpponentObj->position.x, runnerX + 8.5f * 0.9f, 1e-3f);
  EXPECT_FLOAT_EQ(w.om().OpponentObj->position.y, y);
  // The gap scales with the opponent number: number 20 behind by 5% sits 9.25 back.
  w.races().opponentNum = 20;
  w.om().OpponentSpriteUpdate(20);
  w.races().challengeOpponentDistance = 250.0;
  w.om().OpponentXPositionUpdate();
  EXPECT_FLOAT_EQ(w.om().betweenDistance, -0.05f * 370.0f);
  // No opponent distance yet: back at the start place.
  w.races().challengeOpponentDistance = 0.0;
  w.om().OpponentXPositionUpdate();
  EXPECT_EQ(w.om().OpponentObj->position, w.om().OpponentOriginalPosition);
  // No course length (a hand-set state) gives no gap rather than a position of NaN.
  w.races().challengeTotalDistance = 0.0;
  // The distance must not be 0 here, because that would take the start-place case above and never
  // reach the division by the course length.
  w.races().challengeOpponentDistance = 5.0;
  w.om().OpponentXPositionUpdate();
  EXPECT_FLOAT_EQ(w.om().betweenDistance, 0.0f);
  EXPECT_TRUE(std::isfinite(w.om().OpponentObj->position.x));
}

TEST(OpponentArrows, PointAtTheOpponentWhileItIsOutOfView) {
  test::OpponentWorld w;
  w.Start();
  w.Race(0);
  // One frame of a fresh race, with the opponent in view, gives the starting point: both arrows
  // hidden.
  w.Frames(1);
  engine::Object& left = *w.ui().LeftArrow;
  engine::Object& right = *w.ui().RightArrow;
  EXPECT_FALSE(left.ActiveSelf());
  EXPECT_FALSE(right.ActiveSelf());
  const engine::Camera& cam = w.Scene().camera;
  // The orthographic size is half the height of the view, so multiplying it by the aspect ratio
  // gives half the width. The positions below lie 2 units beyond that edge.
  const float halfWidth = cam.orthographicSize * cam.viewWidth / cam.viewHeight;

  w.om().OpponentObj->position.x = halfWidth + 2.0f;
  w.om().OutOfScreenCheck();
  EXPECT_TRUE(right.ActiveSelf());
  EXPECT_FALSE(left.ActiveSelf());
  EXPECT_GT(w.om().targetPos.x, 1.01f);
  EXPECT_FLOAT_EQ(right.position.x, 1000.0f);  // keeps its own x
  // The arrow takes its height from the opponent's place on the screen, so it points at the figure
  // and not just to a side.
  EXPECT_NEAR(right.position.y, cam.WorldToScreen(w.om().OpponentObj->WorldPosition()).y, 1e-3f);

  // Going straight from one side to the other checks that the arrow shown before is also switched
  // off.
  w.om().OpponentObj->position.x = -halfWidth - 2.0f;
  w.om().OutOfScreenCheck();
  EXPECT_TRUE(left.ActiveSelf());
  EXPECT_FALSE(right.ActiveSelf());

  w.om().OpponentObj->position.x = 0.0f;
  w.om().OutOfScreenCheck();
  EXPECT_FALSE(left.ActiveSelf());
  EXPECT_FALSE(right.ActiveSelf());
}

TEST(OpponentArrows, OnlyDuringAPlainRace) {
  test::OpponentWorld w;
  w.Start();
  w.races().isDistanceChallenge = true;
  // The opponent stands far out to the right, where a plain race would show the arrow. The check
  // is left to the frames, so the runner's own update has to hold it back.
  w.om().OpponentObj->position.x = 100.0f;
  w.Frames(2);
  EXPECT_FALSE(w.ui().RightArrow->ActiveSelf());
}

// What shows for each number: the rig on its layer, or exactly one figure.
TEST(OpponentFigure, EveryNumberShowsItsOwnFigure) {
  test::OpponentWorld w;
  w.Start();
  events::OpponentData& data = w.data();
  ASSERT_EQ(data.AnimalOpponent.size(), 10u);
  ASSERT_EQ(data.CarOpponent.size(), 10u);
  ASSERT_EQ(data.HeroOpponent.size(), 4u);
  ASSERT_EQ(data.SpaceOpponent.size(), 10u);
  // Collects the active figures of all four lists, so a figure left over from another list is
  // noticed too.
  auto shownFigures = [&] {
    std::vector<engine::Object*> shown;
    for (const auto* list : {&data.AnimalOpponent, &data.CarOpponent, &data.HeroOpponent, &data.SpaceOpponent})
      for (engine::Object* f : *list)
        if (f->ActiveSelf()) shown.push_back(f);
    return shown;
  };
  // Only these four numbers of the thirties have a figure of their own. The other six wear a look
  // set on the rig.
  const std::map<int, size_t> heroIndex = {{32, 0}, {33, 1}, {36, 2}, {38, 3}};
  // One world runs through all numbers in turn, so each pass also shows that the figure of the
  // number before has been put away.
  for (int n = 0; n <= 50; ++n) {
    SCOPED_TRACE(n);
    w.om().OpponentSpriteUpdate(n);
    EXPECT_EQ(w.om().opponentNum, n);
    const auto shown = shownFigures();
    const int look = run::OpponentManager::LookSet(n);
    const int rigLayer = w.om().OpponentBody->sortingLayer;
    if (look >= 0) {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(rigLayer, run::OpponentManager::kOpponentLayer);
      EXPECT_EQ(w.om().opponentSprintNum, look);
      EXPECT_EQ(w.om().OpponentBody->frame, look);
      EXPECT_EQ(w.om().OpponentFootBack->frame, look);
      // Head and hand sprites come in threes for each look, body and feet in ones. Look 2
      // therefore has body frame 2, head frame 6 and ready hand frame 7.
      EXPECT_EQ(w.om().OppoenentHead->frame, look * 3);
      EXPECT_EQ(w.om().OpponentHandFront->frame, look * 3 + 1);  // the ready hand
      EXPECT_EQ(w.om().OpponentShadowSpriteRenderer->sortingLayer, run::OpponentManager::kOpponentLayer);
      continue;
    }
    EXPECT_EQ(rigLayer, run::OpponentManager::kDefaltLayer);
    if (n == 50) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    // This has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(shown.size(), 1u);
    // Each list starts at its own ten: 13 is animal 3, 27 is car 7, 44 is space figure 4, while
    // the heroes go through the map. Numbers below 10 must have left by the look branch, since n -
    // 10 would wrap to a huge index.
    engine::Object* expected = n < 20   ? data.AnimalOpponent[size_t(n - 10)]
                               : n < 30 ? data.CarOpponent[size_t(n - 20)]
                               : n < 40 ? data.HeroOpponent[heroIndex.at(n)]
                                        : data.SpaceOpponent[size_t(n - 40)];
    EXPECT_EQ(shown.front(), expected);
  }
  // Hand-edited numbers change nothing that could crash.
  w.om().OpponentSpriteUpdate(-3);
  w.om().OpponentSpriteUpdate(1000);
  EXPECT_TRUE(shownFigures().empty());
  // The speed is still that of the last valid setting, and numbers outside the table must leave it
  // as it is.
  const double speed = w.om().OpponentSpeed;
  w.om().UpdateOpponentSetting(999);
  w.om().UpdateOpponentSetting(-1);
  EXPECT_DOUBLE_EQ(w.om().OpponentSpeed, speed);
}

TEST(OpponentFigure, LookSetsDressTheRigInDifferentGrades) {
  test::OpponentWorld w;
  w.Start();
  std::set<std::string> looks;
  // These are the numbers that wear the rig. The set drops duplicates, so 16 entries mean that no
  // two numbers share both body and hair.
  for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 31, 34, 35, 37, 39}) {
    w.om().OpponentSpriteUpdate(n);
    looks.insert(w.om().OpponentBody->CurrentSprite() + w.om().OpponentHair->CurrentSprite());
  }
  EXPECT_EQ(looks.size(), 16u);
}

TEST(OpponentFigure, FigureRunsStartAndStopWithTheOpponent) {
  test::OpponentWorld w;
  w.Start();
  w.Race(13);  // the puppy
  // The list starts at number 10, so 13 has index 3.
  engine::Animator* puppy = w.om().AnimalAnim[3];
  ASSERT_NE(puppy, nullptr);
  EXPECT_FALSE(puppy->GetBool("IsChallenge"));
  w.om().ReadyToRun();
  EXPECT_TRUE(puppy->GetBool("IsChallenge"));
  EXPECT_TRUE(puppy->GetBool("IsSlowRun"));
  EXPECT_EQ(w.om().state, State::SlowRun);
  // The state is set and also passed to StateUpdate, which switches the animator flags. The two
  // frames further down let the animator move on to its sprint state.
  w.om().state = State::FastRun;
  w.om().StateUpdate(State::FastRun);
  EXPECT_TRUE(puppy->GetBool("IsFastRun"));
  EXPECT_FALSE(puppy->GetBool("IsSlowRun"));
  w.Frames(2);
  EXPECT_EQ(puppy->CurrentState(), "Sprint");

  // The special figures have animators in separate members and do not agree on the flag that
  // starts them, so each case names both.
  struct Special {
    int num;
    engine::Animator* run::OpponentManager::*anim;
    const char* param;
  };
  for (const Special& s : {Special{20, &run::OpponentManager::ZetPackManAnim, "IsRun"},
                           Special{32, &run::OpponentManager::ZorvikAnim, "IsRun"},
                           Special{33, &run::OpponentManager::DashAnim, "IsChallenge"},
                           Special{36, &run::OpponentManager::NeoAnim, "IsRun"},
                           Special{38, &run::OpponentManager::SuperManAnim, "IsRun"}}) {
    SCOPED_TRACE(s.num);
    w.Race(s.num);
    engine::Animator* anim = w.om().*s.anim;
    ASSERT_NE(anim, nullptr);
    w.om().ReadyToRun();
    EXPECT_TRUE(anim->GetBool(s.param));
  }
}

TEST(OpponentSound, FootstepsForHumanLooksOnly) {
  test::OpponentWorld w;
  w.Start();
  for (int n = 0; n < 50; ++n) {
    SCOPED_TRACE(n);
    // Only the number in the race state changes, not the figure shown, so FootSound must decide by
    // that number.
    w.races().opponentNum = n;
    w.audio.ClearLog();
    w.om().FootSound();
    const bool human = n < 10 || n == 30 || n == 31 || n == 34 || n == 35 || n == 37 || n == 39;
    EXPECT_EQ(w.OpponentSteps(), human ? 1 : 0);
    if (human) {
      EXPECT_EQ(w.audio.Log().back().clip, ui::AudioManager::Entry("FootSound", 1));
    }
  }
}

TEST(OpponentSound, AnimalsMakeTheirOwnFootfalls) {
  test::OpponentWorld w;
  w.Start();
  w.Race(17);  // the horse
  // Started by hand to skip the getting-ready phase. The log is cleared afterwards, so the hooves
  // have to come from the second of running.
  w.om().ReadyToRun();
  w.audio.ClearLog();
  w.Seconds(1.0);
  bool hooves = false;
  for (const auto& e : w.audio.Log()) hooves |= e.clip == "AnimalFootHorse";
  EXPECT_TRUE(hooves);
}

}  // namespace

namespace {

TEST(OpponentSound, TheStartCaptionStartsTheEnginesOfVehiclesAndSomeSpaceFigures) {
  struct Case {
    int opponent;
    const char* atStart;      // on the vehicle channel at StartSound, "" for none
    const char* spaceSound;   // on the vehicle channel at SpaceOpponenetSound
  };
  // The vehicle sound index is the number minus 20, so 27 plays entry 7. Numbers 19 and 45 belong
  // to neither group and must stay silent.
  const Case cases[] = {{20, "VehicleSound[0]", ""}, {27, "VehicleSound[7]", ""}, {29, "VehicleSound[9]", ""},
                        {19, "", ""},                {40, "", "VoyageSound"},      {44, "", "PackerSound"},
                        {47, "", "SunSound"},        {48, "", "UFOSound"},         {45, "", ""}};
  test::OpponentWorld w;
  w.Start();
  // Keeps only what was played on the vehicle channel, since the jingle goes to the panel channel
  // and would otherwise be counted.
  auto vehicleClips = [&] {
    std::vector<std::string> clips;
    for (const auto& e : w.audio.Log())
      if (e.call == platform::NullAudioDevice::Call::Play && e.channel == ui::AudioManager::VehicleSoundSource)
        clips.push_back(e.clip);
    return clips;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opponent);
    w.races().isChallenge = true;
    w.races().opponentNum = c.opponent;
    w.audio.ClearLog();
    ui::ChallengeTextAnimManager::StartSound();
    EXPECT_EQ(w.audio.CurrentClip(ui::AudioManager::PanelSource), "ChallengeStart");
    // The whole list is compared, so an extra or repeated sound fails as well as a missing one.
    EXPECT_EQ(vehicleClips(), *c.atStart ? std::vector<std::string>{c.atStart} : std::vector<std::string>{});
    w.audio.ClearLog();
    ui::ChallengeTextAnimManager::SpaceOpponenetSound();
    EXPECT_EQ(vehicleClips(), *c.spaceSound ? std::vector<std::string>{c.spaceSound} : std::vector<std::string>{});
  }
  // Outside a plain race only the jingle plays.
  w.races().isChallenge = false;
  w.races().isDistanceChallenge = true;
  // 22 is a vehicle number that would start its engine in a plain race, so the silence must come
  // from the kind of race.
  w.races().opponentNum = 22;
  w.audio.ClearLog();
  ui::ChallengeTextAnimManager::StartSound();
  ui::ChallengeTextAnimManager::SpaceOpponenetSound();
  EXPECT_TRUE(vehicleClips().empty());
}

}  // namespace
