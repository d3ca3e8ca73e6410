/*
 * Builds the opponents of the race (animals, vehicles, heroes and space figures) from a table of
 * sprite parts. Each figure is an Animator whose children are the parts; its clips are computed
 * from the motion named for each part, and a small state graph switches between idling, running
 * and sprinting. Parts have to be placed before the clips are made, because the keys are absolute
 * values around each part's rest pose. The figure's number ties things together: it selects the
 * scale, the list it lands in and the OpponentManager field it is wired to.
 */
#include "scene/OpponentFigures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "run/BoosterAnimManager.h"
#include "run/CameraManager.h"
#include "run/MeteoRotate.h"
#include "run/OpponentManager.h"
#include "run/WheelTurnAniManager.h"
#include "ui/AnimalSound.h"

namespace scene {

namespace {

// Table sizes and offsets are in drawing pixels and are divided by this on the way to the scene: a
// body 384 pixels wide becomes 2 units.
constexpr float kPixelsPerUnit = 192.0f;
constexpr float kTau = 6.28318530718f;

// How a part moves over one cycle of its figure's clip.
enum class Motion {
  // No clip track is made; the part rides along with its figure or is driven by a behaviour chosen
  // through Extra.
  None,
  Swing,    // rotation back and forth (legs, arms)
  Bob,      // up and down twice a cycle (a trot)
  Hop,      // lifted once a cycle and landed (rabbit, kangaroo, moon jump)
  Hover,    // a slow float
  Waddle,   // rocking side to side (penguin)
  Rotor,    // a blade seen edge-on: its width pulses
  Spin,     // a full turn a cycle (rover wheels, tail rotor)
  Flutter,  // a quick ripple (cape, fire trail)
};

// Who starts the figure's run: the opponent runner sets "IsChallenge" (animals, Dash) or
// "IsRun" (jetpack, Zorvik, Neo, Sky Guardian); the others run all the time.
enum class Driver { Always, Challenge, Run };

// Behaviour or wiring a part needs beyond its clip tracks, applied by AddExtra when the part is
// created.
enum class Extra { None, Wheel, Booster, Meteor, BikeSprites };

// The table fills this by position, so the order of the fields is part of its format: inserting or
// moving one shifts the meaning of existing rows. The fields with defaults may be left off at the
// end of a row.
struct PartSpec {
  const char* name;
  const char* sprite;
  float w, h, pivotX, pivotY;  // drawing size and joint, pixels
  float x, y;                  // joint from the figure's foot point, pixels (y down)
  int order;
  Motion motion = Motion::None;
  float amp = 0.0f;            // degrees, pixels or a fraction, by motion
  float phase = 0.0f;          // fraction of a cycle
  float rotation = 0.0f;       // rest angle, degrees
  bool far = false;            // the limb on the far side, drawn darker
  Extra extra = Extra::None;
};

// One row of the figure table. The number's range matters: below 20 is an animal, below 30 a
// vehicle, below 40 a hero and anything higher a space figure.
struct FigureSpec {
  int num;
  const char* key;  // object name
  float cycle;      // seconds per run cycle
  Driver driver;
  const char* stepEvent;  // called at each footfall, or nullptr
  std::vector<PartSpec> parts;
};

// A leg on the near or far side at x, swinging from its top.
PartSpec Leg(const char* sprite, float w, float h, float x, float y, float amp, float phase, bool far) {
  // The joint is at mid-width, 10 pixels below the top edge. Far legs get order 0 and near legs 1,
  // both behind the body at 2.
  return {far ? "LegFar" : "Leg", sprite, w, h, w * 0.5f, 10.0f, x, y, far ? 0 : 1, Motion::Swing, amp, phase, 0.0f,
          far};
}

// The turning argument decides who rotates the wheel. With Extra::Wheel a WheelTurnAniManager is
// attached and the clip leaves the rotation alone, so the two don't fight over it; with
// Extra::None, as on the rover, the clip spins it.
PartSpec Wheel(float size, float x, float y, Extra turning = Extra::Wheel) {
  return {"Wheel", "opp_wheel", size, size, size * 0.5f, size * 0.5f, x, y, 3,
          turning == Extra::Wheel ? Motion::None : Motion::Spin, 0.0f, 0.0f, 0.0f, false, turning};
}

// A booster flame whose root sits at x, y, blowing backwards (or downwards at 90).
PartSpec Flame(float length, float x, float y, float rotation = 0.0f) {
  // The joint is the middle of the right edge, so the flame stretches left from its root. A length
  // of 170 gives a drawing of 170 by 85 with the joint at 170, 42.5.
  return {"Booster", "opp_flame_idle_0", length, length * 0.5f, length, length * 0.25f, x, y, 0, Motion::None, 0.0f,
          0.0f, rotation, false, Extra::Booster};
}

// Returns a fresh table on each call, so references to its rows last only as long as the caller's
// loop. Four-legged figures trot: the far rear and near front legs share phase 0.5, the other
// diagonal pair phase 0. Give each figure a part with order 2, because FigurePortraitSprite picks
// that one as the portrait.
std::vector<FigureSpec> Figures() {
  using M = Motion;
  return {
      // --- animals ---
      {10, "Turtle", 0.9f, Driver::Challenge, "AnimalSound_Small",
       {Leg("opp_turtle_leg", 46, 64, -70, -56, 28, 0.5f, true), Leg("opp_turtle_leg", 46, 64, 90, -56, 28, 0.0f, true),
        Leg("opp_turtle_leg", 46, 64, -90, -56, 28, 0.0f, false), Leg("opp_turtle_leg", 46, 64, 70, -56, 28, 0.5f, false),
        {"Body", "opp_turtle_body", 320, 190, 160, 170, 0, -30, 2, M::Bob, 4}}},
      {11, "Penguin", 0.45f, Driver::Challenge, "AnimalSound_Small",
       {Leg("opp_penguin_foot", 70, 44, -24, -36, 18, 0.5f, true), Leg("opp_penguin_foot", 70, 44, 24, -36, 18, 0.0f, false),
        {"Body", "opp_penguin_body", 220, 320, 110, 300, 0, -30, 2, M::Waddle, 9}}},
      {12, "Rabbit", 0.5f, Driver::Challenge, "AnimalSound_Small",
       {{"Body", "opp_rabbit_body", 300, 300, 150, 260, 0, -44, 2, M::Hop, 70},
        {"LegBack", "opp_rabbit_foot", 130, 64, 100, 22, -60, -48, 3, M::Swing, 30, 0.5f},
        {"Paw", "opp_rabbit_paw", 44, 70, 22, 10, 64, -70, 3, M::Swing, 40}}},
      {13, "Puppy", 0.42f, Driver::Challenge, "AnimalSound_Medium",
       {Leg("opp_puppy_leg", 44, 90, -70, -84, 35, 0.5f, true), Leg("opp_puppy_leg", 44, 90, 100, -84, 35, 0.0f, true),
        Leg("opp_puppy_leg", 44, 90, -95, -84, 35, 0.0f, false), Leg("opp_puppy_leg", 44, 90, 75, -84, 35, 0.5f, false),
        {"Body", "opp_puppy_body", 330, 260, 165, 200, 0, -70, 2, M::Bob, 8}}},
      {14, "Ostrich", 0.5f, Driver::Challenge, "AnimalSound_Medium",
       {Leg("opp_ostrich_leg", 56, 240, -6, -226, 34, 0.5f, true), Leg("opp_ostrich_leg", 56, 240, 6, -226, 34, 0.0f, false),
        {"Body", "opp_ostrich_body", 340, 400, 170, 300, 0, -210, 2, M::Bob, 10}}},
      {15, "Kangaroo", 0.6f, Driver::Challenge, "AnimalSound_Heavy",
       {{"Body", "opp_kangaroo_body", 320, 400, 170, 330, 0, -64, 2, M::Hop, 90},
        {"LegBack", "opp_kangaroo_foot", 170, 90, 120, 24, -20, -66, 3, M::Swing, 28, 0.5f}}},
      {16, "Lion", 0.48f, Driver::Challenge, "AnimalSound_Heavy",
       {Leg("opp_lion_leg", 60, 120, -100, -114, 34, 0.5f, true), Leg("opp_lion_leg", 60, 120, 140, -114, 34, 0.0f, true),
        Leg("opp_lion_leg", 60, 120, -125, -114, 34, 0.0f, false), Leg("opp_lion_leg", 60, 120, 115, -114, 34, 0.5f, false),
        {"Body", "opp_lion_body", 420, 320, 210, 240, 0, -100, 2, M::Bob, 10}}},
      {17, "Horse", 0.5f, Driver::Challenge, "AnimalSound_Horse",
       {Leg("opp_horse_leg", 48, 180, -125, -172, 32, 0.5f, true), Leg("opp_horse_leg", 48, 180, 160, -172, 32, 0.0f, true),
        Leg("opp_horse_leg", 48, 180, -150, -172, 32, 0.0f, false), Leg("opp_horse_leg", 48, 180, 135, -172, 32, 0.5f, false),
        {"Body", "opp_horse_body", 500, 420, 250, 300, 0, -160, 2, M::Bob, 12}}},
      {18, "Pronghorn", 0.44f, Driver::Challenge, "AnimalSound_Pronhorn",
       {Leg("opp_pronghorn_leg", 34, 170, -95, -160, 36, 0.5f, true), Leg("opp_pronghorn_leg", 34, 170, 125, -160, 36, 0.0f, true),
        Leg("opp_pronghorn_leg", 34, 170, -115, -160, 36, 0.0f, false), Leg("opp_pronghorn_leg", 34, 170, 105, -160, 36, 0.5f, false),
        {"Body", "opp_pronghorn_body", 400, 380, 200, 260, 0, -150, 2, M::Bob, 10}}},
      {19, "Cheetah", 0.36f, Driver::Challenge, "AnimalSound_Medium",
       {Leg("opp_cheetah_leg", 40, 130, -125, -118, 46, 0.5f, true), Leg("opp_cheetah_leg", 40, 130, 160, -118, 46, 0.0f, true),
        Leg("opp_cheetah_leg", 40, 130, -150, -118, 46, 0.0f, false), Leg("opp_cheetah_leg", 40, 130, 135, -118, 46, 0.5f, false),
        {"Body", "opp_cheetah_body", 480, 240, 240, 170, 0, -112, 2, M::Bob, 8}}},
      // --- vehicles ---
      {20, "JetpackMan", 1.2f, Driver::Run, nullptr,
       {Flame(170, -62, -118, 90),
        {"Body", "opp_jetpack_body", 260, 360, 130, 360, 0, -70, 2, M::Hover, 14}}},
      {21, "BikeRider", 0.6f, Driver::Always, nullptr,
       {Wheel(140, -118, -70), Wheel(140, 122, -70),
        {"Body", "opp_bike_run", 380, 400, 190, 330, 0, -20, 2, M::Bob, 3, 0, 0, false, Extra::BikeSprites}}},
      {22, "Motorbike", 0.5f, Driver::Always, nullptr,
       {Wheel(150, -150, -75), Wheel(150, 150, -75),
        {"Body", "opp_motorbike_body", 460, 340, 230, 260, 0, -40, 2, M::Bob, 2}}},
      {23, "Hoverboard", 1.0f, Driver::Always, nullptr,
       {Flame(150, -120, -56),
        {"Body", "opp_hoverboard_body", 300, 420, 150, 420, 0, -40, 2, M::Hover, 12}}},
      {24, "Drone", 1.0f, Driver::Always, nullptr,
       {{"Body", "opp_drone_body", 340, 170, 170, 85, 0, -260, 2, M::Hover, 16},
        {"RotorBack", "opp_rotor", 170, 30, 85, 15, -115, -330, 3, M::Rotor, 0.8f},
        {"RotorFront", "opp_rotor", 170, 30, 85, 15, 115, -330, 3, M::Rotor, 0.8f, 0.3f}}},
      {25, "Helicopter", 1.0f, Driver::Always, nullptr,
       {{"Body", "opp_helicopter_body", 560, 300, 280, 150, 0, -320, 2, M::Hover, 14},
        {"Rotor", "opp_rotor", 560, 34, 280, 17, 20, -470, 3, M::Rotor, 0.85f},
        {"TailRotor", "opp_wheel", 90, 90, 45, 45, -262, -360, 3, M::Spin, 0, 0, 0, false, Extra::None}}},
      {26, "RaceCar", 0.5f, Driver::Always, nullptr,
       {Wheel(130, -175, -62), Wheel(130, 180, -62),
        {"Body", "opp_racecar_body", 560, 200, 280, 180, 0, -40, 2, M::Bob, 2}}},
      {27, "FighterJet", 1.0f, Driver::Always, nullptr,
       {Flame(260, -290, -360), {"Body", "opp_jet_body", 600, 220, 300, 110, 0, -360, 2, M::Hover, 10}}},
      {28, "Rocket", 1.0f, Driver::Always, nullptr,
       {Flame(280, -262, -340), {"Body", "opp_rocket_body", 540, 200, 270, 100, 0, -340, 2, M::Hover, 8}}},
      {29, "SpaceShuttle", 1.0f, Driver::Always, nullptr,
       {Flame(300, -288, -350), {"Body", "opp_shuttle_body", 600, 280, 300, 140, 0, -350, 2, M::Hover, 8}}},
      // --- heroes ---
      {32, "Zorvik", 0.8f, Driver::Run, "ZorvikSound",
       {Leg("opp_zorvik_leg", 48, 130, -16, -120, 26, 0.5f, true), Leg("opp_zorvik_leg", 48, 130, 16, -120, 26, 0.0f, false),
        {"Body", "opp_zorvik_body", 240, 360, 120, 240, 0, -110, 2, M::Bob, 6}}},
      {33, "CaptainDash", 0.42f, Driver::Challenge, "DashSound",
       {Leg("opp_dash_leg", 50, 150, -14, -144, 42, 0.5f, true), Leg("opp_dash_leg", 50, 150, 14, -144, 42, 0.0f, false),
        {"Body", "opp_dash_body", 280, 360, 150, 240, 0, -136, 2, M::Bob, 8}}},
      {36, "NeoShadow", 0.44f, Driver::Run, nullptr,
       {Leg("opp_neo_leg", 48, 150, -14, -144, 42, 0.5f, true), Leg("opp_neo_leg", 48, 150, 14, -144, 42, 0.0f, false),
        {"Body", "opp_neo_body", 280, 380, 150, 250, 0, -136, 2, M::Bob, 8}}},
      {38, "SkyGuardian", 0.5f, Driver::Run, nullptr,
       {{"Cape", "opp_sky_cape", 240, 140, 230, 30, -60, -352, 1, M::Flutter, 8},
        {"Body", "opp_sky_body", 460, 200, 230, 100, 0, -330, 2, M::Hover, 12}}},
      // --- space ---
      {40, "Astronaut", 1.0f, Driver::Always, nullptr,
       {Leg("opp_astronaut_leg", 62, 124, -22, -118, 22, 0.5f, true),
        Leg("opp_astronaut_leg", 62, 124, 22, -118, 22, 0.0f, false),
        {"Body", "opp_astronaut_body", 280, 360, 140, 250, 0, -112, 2, M::Hop, 40}}},
      {41, "LittleAlien", 0.34f, Driver::Always, nullptr,
       {Leg("opp_alien_leg", 38, 76, -22, -68, 40, 0.5f, true), Leg("opp_alien_leg", 38, 76, 22, -68, 40, 0.0f, false),
        {"Body", "opp_alien_body", 240, 270, 120, 220, 0, -62, 2, M::Bob, 6}}},
      {42, "MoonRover", 0.8f, Driver::Always, nullptr,
       {Wheel(116, -130, -58, Extra::None), Wheel(116, 0, -58, Extra::None), Wheel(116, 130, -58, Extra::None),
        {"Body", "opp_rover_body", 400, 240, 200, 190, 0, -70, 2, M::Bob, 3}}},
      {43, "SpaceRobot", 0.6f, Driver::Always, nullptr,
       {Leg("opp_robot_leg", 64, 136, -34, -128, 24, 0.5f, true), Leg("opp_robot_leg", 64, 136, 34, -128, 24, 0.0f, false),
        {"Body", "opp_robot_body", 280, 340, 140, 250, 0, -124, 2, M::Bob, 6}}},
      {44, "Meteor", 0.5f, Driver::Always, nullptr,
       {{"Trail", "opp_fire_trail", 420, 200, 400, 100, -40, -320, 1, M::Flutter, 5},
        {"Rock", "opp_meteor_rock", 280, 280, 140, 140, 0, -320, 2, M::None, 0, 0, 0, false, Extra::Meteor}}},
      {45, "Comet", 0.5f, Driver::Always, nullptr,
       {{"Tail", "opp_comet_tail", 480, 180, 460, 90, -40, -330, 1, M::Flutter, 4},
        {"Head", "opp_comet_head", 220, 220, 110, 110, 0, -330, 2, M::Hover, 10}}},
      {46, "StarWarrior", 0.44f, Driver::Always, nullptr,
       {Leg("opp_warrior_leg", 52, 150, -14, -144, 40, 0.5f, true),
        Leg("opp_warrior_leg", 52, 150, 14, -144, 40, 0.0f, false),
        {"Body", "opp_warrior_body", 300, 380, 150, 250, 0, -136, 2, M::Bob, 8}}},
      {47, "NebulaQueen", 1.4f, Driver::Always, nullptr,
       {{"Body", "opp_nebula_body", 340, 480, 170, 480, 0, -70, 2, M::Hover, 18}}},
      {48, "Lightspeed", 1.0f, Driver::Always, nullptr,
       {Flame(260, -200, -320), {"Body", "opp_lightspeed_body", 460, 220, 230, 110, 0, -320, 2, M::Hover, 12}}},
      {49, "GalaxyEmperor", 1.6f, Driver::Always, nullptr,
       {{"Body", "opp_emperor_body", 400, 480, 200, 480, 0, -90, 2, M::Hover, 16}}},
  };
}

// Samples a function of the cycle fraction u, from 0 to 1, into keys. Both ends are included, so
// 16 samples give 17 keys; for a loop without a jump, the function has to return the same value at
// 0 and 1. There is always at least one key, which MakeClip relies on when it reads the last one.
engine::AnimTrack Track(const std::string& path, engine::AnimProperty property, float length, int samples,
                        const std::function<float(float)>& at) {
  engine::AnimTrack track{path, property, {}};
  for (int i = 0; i <= samples; ++i) {
    const float u = float(i) / float(samples);
    track.keys.push_back({u * length, at(u)});
  }
  return track;
}

// The tracks of one part over a cycle of `length` seconds, its motion scaled by `pace`.
void AddPartTracks(engine::AnimationClip& clip, const PartSpec& p, const engine::Object& part, float length,
                   float pace) {
  using P = engine::AnimProperty;
  // Uses the name the object really got, such as "Wheel2", and not the one in the table, which can
  // repeat.
  const std::string name = part.Name();
  // The rest pose is read once, here. Moving or turning a part after its clips exist would be
  // overridden on the animated property.
  const float restY = part.position.y, restR = part.rotation, restSX = part.scale.x;
  // Pace scales the amplitude and not the speed; speed comes from the clip length passed in.
  const float a = p.amp * pace, ph = p.phase;
  const float px = 1.0f / kPixelsPerUnit;
  switch (p.motion) {
    case Motion::None: break;
    case Motion::Swing:
      // A phase of 0.5 turns the swing around: with amplitude 28, a leg of phase 0 is at +28
      // degrees a quarter into the cycle while its partner is at -28.
      clip.tracks.push_back(Track(name, P::Rotation, length, 16, [=](float u) { return restR + a * std::sin(kTau * (u + ph)); }));
      break;
    case Motion::Bob:
      // The absolute value folds the sine into two upward bumps per cycle, peaking at u 0.25 and
      // 0.75 for phase 0, one for each footfall. The part never drops below its rest height.
      clip.tracks.push_back(Track(name, P::PosY, length, 16,
                                  [=](float u) { return restY + a * px * std::fabs(std::sin(kTau * (u + ph))); }));
      break;
    case Motion::Hop:
      clip.tracks.push_back(Track(name, P::PosY, length, 16, [=](float u) {
        // Half a sine wave, squared below: 0 at both ends and 1 in the middle, with a soft
        // take-off and landing. The rabbit's 70 pixels lift it about 0.36 units at half the cycle.
        const float s = std::sin(0.5f * kTau * u);
        return restY + a * px * s * s;
      }));
      break;
    case Motion::Hover:
      // One float takes two cycles, which also stretches the whole clip to twice the length in
      // MakeClip.
      clip.tracks.push_back(Track(name, P::PosY, length * 2.0f, 16,
                                  [=](float u) { return restY + a * px * std::sin(kTau * (u + ph)); }));
      break;
    case Motion::Waddle:
      clip.tracks.push_back(Track(name, P::Rotation, length, 16, [=](float u) { return restR + a * std::sin(kTau * u); }));
      break;
    case Motion::Rotor:
      // The loop is a fixed 0.12 s and the depth uses p.amp directly, so blades beat alike at any
      // length or pace. An amplitude of 0.8 narrows the blade from full width to 0.2 of it and
      // back.
      clip.tracks.push_back(Track(name, P::ScaleX, 0.12f, 6,
                                  [=](float u) { return restSX * (1.0f - p.amp * 0.5f * (1.0f - std::cos(kTau * (u + ph)))); }));
      break;
    case Motion::Spin:
      // At pace 1 this is exactly one turn, so the loop closes without a jump. The figures that
      // use it have Driver::Always and stay in "Run", which has that pace; another pace that isn't
      // a whole number would end the loop at a different angle.
      clip.tracks.push_back(Track(name, P::Rotation, length, 8, [=](float u) { return restR - 360.0f * u * pace; }));
      break;
    case Motion::Flutter:
      // Two ripples per cycle. The height track below runs a quarter ripple ahead of the rotation,
      // so the cloth or flame is at full stretch as it passes its rest angle.
      clip.tracks.push_back(Track(name, P::Rotation, length * 0.5f, 8,
                                  [=](float u) { return restR + a * std::sin(kTau * u); }));
      clip.tracks.push_back(Track(name, P::ScaleY, length * 0.5f, 8,
                                  [=](float u) { return 1.0f + 0.06f * pace * std::sin(kTau * (u + 0.25f)); }));
      break;
  }
}

// Clips whose tracks run on different loops: the clip lasts its longest track.
engine::AnimationClip MakeClip(const FigureSpec& f, const std::vector<engine::Object*>& parts, const char* name,
                               float length, float pace, bool steps) {
  // The parts vector runs parallel to f.parts: index i must be the object built from row i.
  engine::AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.loop = true;
  for (size_t i = 0; i < f.parts.size(); ++i) AddPartTracks(clip, f.parts[i], *parts[i], length, pace);
  // For the drone at cycle 1.0 the hover track lasts 2.0 s, so the "Run" clip grows from 1.0 to
  // 2.0 s.
  for (const engine::AnimTrack& t : clip.tracks) clip.length = std::max(clip.length, t.keys.back().time);
  // A rotor's short loop repeats within the clip.
  for (engine::AnimTrack& t : clip.tracks) {
    const float loop = t.keys.back().time;
    // This track already fills the clip. The small tolerance absorbs float rounding in the
    // comparison.
    if (loop >= clip.length - 1e-4f) continue;
    // Copies go into a separate list because the original keys are read again for each repeat.
    std::vector<engine::Keyframe> keys;
    // A 0.12 s rotor loop in a 2.0 s clip is laid down at 0, 0.12 and so on up to 1.92, and keys
    // past the clip's end are dropped. Where two copies meet, both put a key at the same time, and
    // since the loop closes their values agree.
    for (float base = 0.0f; base < clip.length - 1e-4f; base += loop)
      for (const engine::Keyframe& k : t.keys)
        if (base + k.time <= clip.length + 1e-4f) keys.push_back({base + k.time, k.value});
    t.keys = std::move(keys);
  }
  // The two footfalls are half a cycle apart, like the legs' phases. The times follow the stride
  // length, not the stretched clip; the figures with a step event have no hovering part, so for
  // them both are equal.
  if (steps && f.stepEvent) clip.events = {{0.0f, f.stepEvent}, {length * 0.5f, f.stepEvent}};
  return clip;
}

engine::AnimState StateOf(engine::AnimationClip clip) {
  engine::AnimState s;
  // The name has to be copied before the clip is moved from on the next line.
  s.name = clip.name;
  s.clip = std::move(clip);
  return s;
}

engine::AnimCondition Is(const char* param, bool on = true) {
  return {param, on ? engine::AnimCondition::Mode::If : engine::AnimCondition::Mode::IfNot, 0.0f};
}

// Expects finished parts, as the three clips are computed from their current pose and names. State
// names must match the clip names, since StateOf takes one from the other.
void AddFigureGraph(engine::Animator& anim, const FigureSpec& f, const std::vector<engine::Object*>& parts) {
  // Each figure gets the same four flags, whatever its driver.
  for (const char* b : {"IsChallenge", "IsRun", "IsSlowRun", "IsFastRun"}) anim.AddParameter(b, engine::ParamKind::Bool);
  // Idling is the same motion at half speed and a quarter of the amplitude: a horse with a 0.5 s
  // cycle sways over 1.0 s. No step events are added, so an idling figure makes no footfall calls.
  anim.AddState(StateOf(MakeClip(f, parts, "Idle", f.cycle * 2.0f, 0.25f, false)));
  anim.AddState(StateOf(MakeClip(f, parts, "Run", f.cycle, 1.0f, true)));
  // Sprinting shortens the horse's cycle from 0.5 to 0.325 s and swings the legs 1.2 times as far.
  anim.AddState(StateOf(MakeClip(f, parts, "Sprint", f.cycle * 0.65f, 1.2f, true)));
  if (f.driver == Driver::Always) {
    // These figures have one state in use and no transitions, so they run from the moment they are
    // active.
    anim.SetDefaultState("Run");
    return;
  }
  const char* go = f.driver == Driver::Challenge ? "IsChallenge" : "IsRun";
  anim.SetDefaultState("Idle");
  anim.AddTransition({"Idle", "Run", {Is(go)}, false});
  // "Sprint" is reached only through "Run": a figure told to go and go fast at once passes through
  // "Run" first.
  anim.AddTransition({"Run", "Sprint", {Is(go), Is("IsFastRun")}, false});
  anim.AddTransition({"Sprint", "Run", {Is("IsFastRun", false)}, false});
  // Clearing the start flag stops the figure from either moving state, even with "IsFastRun" still
  // set.
  for (const char* from : {"Run", "Sprint"}) anim.AddTransition({from, "Idle", {Is(go, false)}, false});
}

// Clips find their parts by name, so a second leg or wheel gets a number.
engine::SpriteRenderer* AddPart(engine::Object& figure, const PartSpec& p) {
  // Counts the children whose names begin with this part's name, so "LegFar" also counts for
  // "Leg". The turtle's legs become LegFar, LegFar2, Leg3 and Leg4: the numbers skip, but each
  // name is unique, which is what the tracks need.
  int same = 0;
  for (const auto& child : figure.Children()) same += child->Name().rfind(p.name, 0) == 0 ? 1 : 0;
  auto* sr = figure.Add<engine::SpriteRenderer>(same ? p.name + std::to_string(same + 1) : std::string(p.name));
  sr->sprite = p.sprite;
  sr->size = {p.w / kPixelsPerUnit, p.h / kPixelsPerUnit};
  // The pivot becomes a fraction of the drawing, with y flipped because the table measures down
  // and the sprite up. A 46 by 64 leg with its joint at 23, 10 gets 0.5, 0.84.
  sr->pivot = {p.pivotX / p.w, 1.0f - p.pivotY / p.h};
  // Here y is flipped too: a joint at -56 pixels ends up about 0.29 units above the foot point.
  sr->position = {p.x / kPixelsPerUnit, -p.y / kPixelsPerUnit};
  sr->rotation = p.rotation;
  sr->sortingLayer = run::OpponentManager::kOpponentLayer;
  sr->orderInLayer = p.order;
  // A slightly blue grey tint sets the far limbs apart from the near ones, which may use the same
  // drawing.
  if (p.far) sr->color = engine::Color{0.72f, 0.72f, 0.78f, 1.0f};
  return sr;
}

// The opponent manager may be null, and only the bike's sprites need it; the other extras attach
// behaviours to the part itself.
void AddExtra(engine::Scene& scene, engine::SpriteRenderer& sr, const PartSpec& p, run::OpponentManager* om) {
  switch (p.extra) {
    case Extra::Wheel: scene.AddBehaviour<run::WheelTurnAniManager>(&sr); break;
    case Extra::Meteor: scene.AddBehaviour<run::MeteoRotate>(&sr); break;
    case Extra::Booster: {
      auto* booster = scene.AddBehaviour<run::BoosterAnimManager>(&sr);
      booster->Sr = &sr;
      // Three frames for each of the two flame looks, numbered from 0; the order of the list is
      // the order of the frames.
      for (int i = 0; i < 3; ++i) {
        booster->BoosterIdle.push_back("opp_flame_idle_" + std::to_string(i));
        booster->BoosterPower.push_back("opp_flame_power_" + std::to_string(i));
      }
      break;
    }
    case Extra::BikeSprites:
      // A figure built on its own through BuildOpponentFigure has no manager to switch its sprite,
      // so the wiring is skipped.
      if (om) {
        om->BikeManSr = &sr;
        om->BikeManRun = "opp_bike_run";
        om->BikeManReady = "opp_bike_ready";
      }
      // Replaces the running picture from the table, so the rider starts in the ready pose with or
      // without a manager.
      sr.sprite = "opp_bike_ready";
      break;
    case Extra::None: break;
  }
}

// The order of steps is fixed: place all parts, then compute the graph from them, then bind the
// sounds once the clips and their step events exist.
engine::Animator* BuildFigure(engine::Scene& scene, engine::Object& parent, const FigureSpec& f, float soleDepth,
                              run::OpponentManager* om) {
  auto* figure = parent.Add<engine::Animator>(f.key);
  // Lowers the figure so that its foot point, the origin of the part offsets, lies soleDepth below
  // the parent's origin.
  figure->position = {0.0f, -soleDepth};
  // The scale applies to the whole figure, so the pixel offsets and motion heights of its parts
  // grow with it.
  const float s = FigureScale(f.num);
  figure->scale = {s, s};
  std::vector<engine::Object*> parts;
  for (const PartSpec& p : f.parts) {
    engine::SpriteRenderer* sr = AddPart(*figure, p);
    AddExtra(scene, *sr, p, om);
    parts.push_back(sr);
  }
  AddFigureGraph(*figure, f, parts);
  ui::AnimalSound::Bind(*figure);
  return figure;
}

// Hands the manager the animators it has fields for. Figures with Driver::Challenge or Driver::Run
// all appear here, because their runs start by flags set from outside; a new figure with either
// driver needs an entry too.
void WireAnimator(run::OpponentManager& om, int num, engine::Animator* anim) {
  if (num >= 10 && num <= 19) {
    // Sized once to ten slots, number minus 10 being the index: the turtle (10) goes to slot 0 and
    // the cheetah (19) to slot 9.
    if (om.AnimalAnim.size() < 10) om.AnimalAnim.resize(10, nullptr);
    om.AnimalAnim[size_t(num - 10)] = anim;
  }
  if (num == 20) om.ZetPackManAnim = anim;
  if (num == 32) om.ZorvikAnim = anim;
  if (num == 33) om.DashAnim = anim;
  if (num == 36) om.NeoAnim = anim;
  if (num == 38) om.SuperManAnim = anim;
}

}  // namespace

// Sizes up to 7 keep the drawing as it is. Above that the factor is size / 7 * 0.6, so 14 gives
// 1.2, while 8 gives about 0.69, smaller than the unscaled figures.
float FigureScale(int num) {
  const int size = run::CameraManager::ChallengeSizeFor(num);
  return size <= 7 ? 1.0f : float(size) / 7.0f * 0.6f;
}

// Builds the whole table at once for the race. The lists keep table order, and the figures belong
// to the parent object; the lists hold plain pointers to them.
FigureLists BuildOpponentFigures(engine::Scene& scene, engine::Object& parent, run::OpponentManager* om,
                                 float soleDepth) {
  FigureLists lists;
  for (const FigureSpec& f : Figures()) {
    engine::Animator* figure = BuildFigure(scene, parent, f, soleDepth, om);
    // All start hidden, so showing the chosen opponent is up to the holder of the lists.
    figure->SetActive(false);
    if (om) WireAnimator(*om, f.num, figure);
    if (f.num < 20) lists.animals.push_back(figure);
    else if (f.num < 30) lists.vehicles.push_back(figure);
    else if (f.num < 40) lists.heroes.push_back(figure);
    else lists.space.push_back(figure);
  }
  return lists;
}

// Builds a single figure for use outside the race: nothing is wired to an opponent manager, and
// unlike the figures in the lists it is left active.
engine::Object* BuildOpponentFigure(engine::Scene& scene, engine::Object& parent, int num, float soleDepth) {
  for (const FigureSpec& f : Figures())
    if (f.num == num) return BuildFigure(scene, parent, f, soleDepth, nullptr);
  // A number with no row, such as 30, gives null, which the caller has to check.
  return nullptr;
}

}  // namespace scene

namespace scene {

// The main drawing of a figure (its body), which the race lists show as its portrait.
std::string FigurePortraitSprite(int num) {
  // Takes the picture from the table and not from a built figure, so no scene is needed. The bike
  // rider's portrait is therefore the running picture, although the built figure starts in the
  // ready one.
  for (const FigureSpec& f : Figures()) {
    if (f.num != num) continue;
    for (const PartSpec& p : f.parts)
      if (p.order == 2) return p.sprite;
    // Fallback for a row without an order 2 part: its first part, or an empty name if it has none.
    return f.parts.empty() ? "" : f.parts.front().sprite;
  }
  // An unknown number yields an empty name rather than an error.
  return "";
}

}  // namespace scene
