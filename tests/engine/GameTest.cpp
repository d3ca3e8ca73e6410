/*
 * Runs a whole Game without a window and checks what a frame does: the order of callbacks, clamped
 * time, pointer input, scene loads, removal and falling bodies. Each test registers a scene whose
 * builder lambda fills it, loads it, then calls Frame and looks at the outcome. Order is checked
 * through a shared log that the callbacks append to. Many changes are only requested by a call and
 * carried out during a later Frame, so the number of Frame calls between steps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Body2D.h"
#include "engine/Button.h"
#include "engine/CurrentInstance.h"
#include "engine/Game.h"
#include "engine/Image.h"
#include "engine/SceneQuery.h"
#include "engine/Text.h"

using namespace engine;

namespace {

// Points at the running test's log. The callbacks write through it without a null check, so SetUp
// has to set it before a scene is loaded.
std::vector<std::string>* gLog = nullptr;

struct Logger : Behaviour {
  explicit Logger(std::string n) : name(std::move(n)) {}
  std::string name;
  void Awake() override { gLog->push_back(name + ".Awake"); }
  void Start() override {
    gLog->push_back(name + ".Start");
    // Even with no delay the call does not run inside Start: it waits for the next frame and comes
    // after the updates and animation events there.
    Invoke("Later", 0.0f, [this] { gLog->push_back(name + ".Invoke"); });
  }
  void Update(float) override { gLog->push_back(name + ".Update"); }
};

// The two lifetimes settle a second copy differently: with Lifetime::Game the first stays current
// and the later one goes, while by default the newest takes over.
struct KeptAlive : CurrentInstance<KeptAlive, Lifetime::Game> {};
struct PerScene : CurrentInstance<PerScene> {};

// The log is declared before the game, so it is destroyed after it and is still there while the
// game is torn down.
struct Fixture : ::testing::Test {
  std::vector<std::string> log;
  Game game;
  void SetUp() override { gLog = &log; }
};

}  // namespace

TEST_F(Fixture, AwakeAllThenStartAllThenTheFrameOrder) {
  game.RegisterScene("S", 0, [](Scene& s) {
    s.AddBehaviour<Logger>(s.World().Add("A"), "A");
    s.AddBehaviour<Logger>(s.World().Add("B"), "B");
    auto* anim = s.World().Add<Animator>("Anim");
    // An event at time 0 is due in the very first frame, so one Frame call is enough to see where
    // animation stands in the order.
    anim->AddState({"Loop", AnimationClip{"loop", 1.0f, true, {}, {{0.0f, "Tick"}}}, 1.0f, ""});
    anim->On("Tick", [] { gLog->push_back("Anim.Event"); });
  });
  game.onFrameEnd = [&](Game&) { log.push_back("FrameEnd"); };
  // The first load takes effect within the call, so every Awake and Start is logged before a frame
  // has run.
  game.LoadScene("S");
  EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "B.Awake", "A.Start", "B.Start"}));
  log.clear();
  game.Frame(1.0f / 60.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"A.Update", "B.Update", "Anim.Event", "A.Invoke", "B.Invoke", "FrameEnd"}));
}

TEST_F(Fixture, FrameTimeIsClampedAndScaled) {
  game.RegisterScene("S", 0, [](Scene&) {});
  game.LoadScene("S");
  game.Frame(5.0f);
  EXPECT_FLOAT_EQ(game.deltaTime, Game::kMaxDeltaTime);
  // With a zero scale the frame adds nothing to the clock, so exact equality can be asked for.
  game.timeScale = 0.0f;
  const double before = game.time;
  game.Frame(0.1f);
  EXPECT_EQ(game.time, before);
}

TEST_F(Fixture, TapsReachTheTopmostButtonOnlyAndClickNeedsTheSameButton) {
  Button *back = nullptr, *front = nullptr;
  int backClicks = 0, frontPress = 0, frontClicks = 0;
  game.RegisterScene("S", 0, [&](Scene& s) {
    back = s.Canvas().Add<Button>("Back");
    back->position = {540, 960};
    back->size = {1080, 1920};
    back->onClick = [&] { ++backClicks; };
    front = s.Canvas().Add<Button>("Front");
    front->position = {100, 100};
    front->size = {100, 100};
    front->onPress = [&] { ++frontPress; };
    front->onClick = [&] { ++frontClicks; };
  });
  game.LoadScene("S");
  // The point (100, 100) lies in both buttons and goes to Front, which was added later; (600, 600)
  // lies in Back alone. Both taps are queued and handled in the one frame.
  game.input.Tap({100, 100});
  game.input.Tap({600, 600});
  game.Frame(0.016f);
  EXPECT_EQ(frontPress, 1);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);
  // Pressed on one button, released over another: no click.
  game.input.Pointer({PointerEvent::Kind::Down, {100, 100}});
  game.input.Pointer({PointerEvent::Kind::Up, {600, 600}});
  game.Frame(0.016f);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);
  // A hidden button takes nothing; what lies beneath gets the tap.
  front->SetActive(false);
  game.input.Tap({100, 100});
  game.Frame(0.016f);
  EXPECT_EQ(frontPress, 2);  // only the earlier press
  EXPECT_EQ(backClicks, 2);
}

TEST_F(Fixture, KeptAliveBehavioursSurviveLoadsAndLaterCopiesRemoveThemselves) {
  game.RegisterScene("S", 0, [](Scene& s) {
    s.AddBehaviour<KeptAlive>(s.World().Add("Keeper"));
    s.World().Add<Text>("Label")->text = "hello";
  });
  game.LoadScene("S");
  KeptAlive* first = KeptAlive::instance;
  // The builder runs again and makes a second Keeper, which has to give way to the first. The old
  // Label goes with its scene, so exactly one text is shown afterwards.
  game.LoadScene("S");
  game.Frame(0.016f);  // the load happens at the end of this frame
  game.Frame(0.016f);
  EXPECT_EQ(KeptAlive::instance, first);
  EXPECT_EQ(game.Persistent().Behaviours().size(), 1u);
  EXPECT_EQ(game.ActiveScene()->FindBehaviour<KeptAlive>(), nullptr);
  EXPECT_NE(game.Persistent().World().Find("Keeper"), nullptr);
  auto texts = ShownTexts(*game.ActiveScene());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], (std::pair<std::string, std::string>{"Label", "hello"}));
}

TEST_F(Fixture, AGoingCopyClearsTheCurrentInstanceOnlyWhileItIsStillCurrent) {
  PerScene* older = nullptr;
  PerScene* newer = nullptr;
  game.RegisterScene("S", 0, [&](Scene& s) {
    older = s.AddBehaviour<PerScene>(s.World().Add("Older"));
    newer = s.AddBehaviour<PerScene>(s.World().Add("Newer"));
  });
  game.LoadScene("S");
  ASSERT_EQ(PerScene::instance, newer);
  // The older copy is no longer current, so its going must leave the pointer alone; only the newer
  // one's removal may clear it.
  older->DestroySelf();
  game.Frame(0.016f);
  EXPECT_EQ(PerScene::instance, newer);
  newer->DestroySelf();
  game.Frame(0.016f);
  EXPECT_EQ(PerScene::instance, nullptr);
}

TEST_F(Fixture, CopiesAreDeepAndRemovalHappensAtTheFrameEnd) {
  Object* copy = nullptr;
  game.RegisterScene("S", 0, [&](Scene& s) {
    auto* tmpl = s.World().Add<Image>("Effect");
    tmpl->Add<Text>("Caption")->text = "x";
    // The world takes over the clone and hands back a plain pointer, which is valid until the
    // frame that removes the copy.
    copy = s.World().AddChild(tmpl->Clone());
  });
  game.LoadScene("S");
  ASSERT_NE(copy->Find("Caption"), nullptr);
  // Destroy only marks the copy: the template and the copy still make two children until the frame
  // ends.
  copy->Destroy();
  EXPECT_EQ(game.ActiveScene()->World().Children().size(), 2u);
  game.Frame(0.016f);
  EXPECT_EQ(game.ActiveScene()->World().Children().size(), 1u);
}

TEST_F(Fixture, BodiesFallAndTakeImpulses) {
  Body2D* body = nullptr;
  game.RegisterScene("S", 0, [&](Scene& s) { body = s.World().Add<Body2D>("Coin"); });
  game.LoadScene("S");
  body->AddImpulse({0, 5});
  // 30 frames are 0.5 s, when the body is still above zero; after 120 frames, 2 s, gravity must
  // have brought it below.
  for (int i = 0; i < 30; ++i) game.Frame(1.0f / 60.0f);
  EXPECT_GT(body->position.y, 0.0f);
  for (int i = 0; i < 90; ++i) game.Frame(1.0f / 60.0f);
  EXPECT_LT(body->position.y, 0.0f);
}
