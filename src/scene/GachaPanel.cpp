/*
 * Builds the gacha panel: four purchase blocks, a result panel with layouts for 1, 11 and 55
 * draws, a drop-rate panel and a level bar. Buttons call GachaManager, which receives pointers to
 * the widgets it has to update. Each result slot carries its own animator and
 * GachaParticleManager, so a reveal is started slot by slot with a trigger, and the delays built
 * into the clips make a batch open in sequence. The kind number, 0 to 3, ties together the name
 * tables, the manager's arrays and the buy calls.
 */
#include "scene/GachaPanel.h"

#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "progress/GachaManager.h"
#include "progress/GachaParticleManager.h"
#include "scene/UiKit.h"

namespace scene {

namespace {

using engine::Vec2;
using progress::GachaManager;
using progress::GachaParticleManager;

// Shared by the result and drop-rate panels, so either one covers the blocks: the frame runs from
// y = 568 to 1568, and the blocks end at 1546.
constexpr Vec2 kPanelCentre{540, 1068};
constexpr Vec2 kPanelSize{1040, 1000};
constexpr float kRowX0 = 52, kRowX1 = 1028;
// Four gacha blocks below the title.
constexpr float kBlockTop = 694, kBlockStep = 214, kBlockHeight = 210;
// A little shorter than the block's lower part, so the buttons keep off its bottom edge.
constexpr Vec2 kDrawButton{196, 132};
// Result panel rows.
constexpr float kLvBarY = 690, kReDrawY = 1360, kCloseRowY = 1490;
// The reveal: each slot rolls, turns over and settles; a batch's slots start one after
// another so the last has settled before the 1.2 s reveal ends.
constexpr float kRoll = 0.22f, kTurn = 0.18f, kSettle = 0.12f;

std::string Indexed(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }
// Relies on the button's label being a child named "Text"; used for buttons whose caption is
// filled in later.
engine::Text* CaptionOf(engine::Button& b) { return b.FindAs<engine::Text>("Text"); }

// Indexed by kind. The order has to match kKindPictures and the cases in Buy, or a button would
// show one gacha and draw from another.
const char* const kKindMethods[GachaManager::kKinds] = {"GachaManager.GachaHairBtn", "GachaManager.GachaCostumeBtn",
                                                        "GachaManager.GachaShoseBtn", "GachaManager.GachaRelicBtn"};
const char* const kKindPictures[GachaManager::kKinds] = {"item_hair@6", "item_costume@6", "item_shoes@6", "relic_01"};

// Turns a kind number into the manager's matching method, `n` being the batch size. Anything but
// 0, 1 or 2 ends up at the relics.
void Buy(GachaManager& g, int kind, int n) {
  switch (kind) {
    case 0: return g.GachaHairBtn(n);
    case 1: return g.GachaCostumeBtn(n);
    case 2: return g.GachaShoseBtn(n);
    default: return g.GachaRelicBtn(n);
  }
}

// What a draw button buys, on up to two lines above its price.
engine::Text* InfoLabel(engine::Button& b) {
  engine::Text* info = kit::Label(b, "InfoText", {0, -28}, {kDrawButton.x - 12, 72}, kit::type::Caption);
  info->wrap = true;
  return info;
}

// A draw button: what it does above, its price with a gem below.
engine::Button* DrawButton(engine::Object& parent, const std::string& name, Vec2 at, engine::Text*& info,
                           engine::Text*& price) {
  engine::Button* b = kit::KitButton(parent, name, "BtnRed", at, kDrawButton);
  // `info` and `price` are references to the caller's pointers, so the new labels land directly in
  // the manager's arrays.
  info = InfoLabel(*b);
  // The price starts clear of the gem.
  kit::Picture(*b, "Gem", "fx_gem", {-62, 36}, {44, 44});
  price = kit::Label(*b, "BtnText", {30, 36}, {120, 48}, kit::type::Body, kit::palette::TextOnDark, engine::Align::Left);
  return b;
}

// One block per kind, 214 apart: kind 3 starts at 694 + 3 * 214 = 1336 and ends at 1546. `k` is
// the same number as an index into the manager's per-kind arrays.
void BuildBlock(engine::Object& panel, GachaManager& g, int kind) {
  const size_t k = size_t(kind);
  const float top = kBlockTop + kBlockStep * float(kind);
  auto* block = panel.Add(Indexed("Gacha", kind));
  kit::Plate(*block, "Back", {540, top + kBlockHeight / 2}, {kRowX1 - kRowX0, kBlockHeight}, kit::palette::Row);
  kit::Picture(*block, "Machine", "gacha_machine", {kRowX0 + 44, top + 34}, {60, 60});
  kit::Picture(*block, "Kind", kKindPictures[kind], {kRowX0 + 108, top + 34}, {56, 56});
  g.GachaNameText[k] = kit::Label(*block, "GachaNameText", {500, top + 34}, {600, 56}, kit::type::RowTitle,
                                  kit::palette::TextOnDark, engine::Align::Left);
  const float y = top + 136;
  // Button centres run 162, 366, 570 and 774: the ad button first, then the three batch sizes. The
  // last one ends at 872, clear of the drop-rate button, which starts at 896.
  const float x0 = kRowX0 + 12 + kDrawButton.x / 2, step = kDrawButton.x + 8;

  engine::Button* ad = kit::KitButton(*block, "GachaAdsBtn", "BtnRed", {x0, y}, kDrawButton);
  // The ad call counts the kinds from 7, so kinds 0 to 3 arrive as 7 to 10. The bound text repeats
  // the same sum.
  ad->Bind("GachaManager.AdsGachaBtn", [&g, kind] { g.AdsGachaBtn(7 + kind); }, std::to_string(7 + kind));
  g.GachaAdsBtnImage[k] = ad;
  g.GachaAdsInfoText[k] = InfoLabel(*ad);
  // The icon and the text below are centred on the same spot. The manager gets both, and has to
  // show one at a time to keep them from overlapping.
  g.GachaAdsImageObj[k] = kit::Picture(*ad, "Video", "icon_video", {0, 36}, {50, 50});
  g.GachaAdsBtnText[k] = kit::Label(*ad, "BtnText", {0, 36}, {kDrawButton.x - 16, 48}, kit::type::Body);

  const int sizes[3] = {1, 11, 55};
  // Tables of pointers to the manager's arrays, so one loop can fill all three sizes. The entries
  // must follow the order of `sizes`: b = 1 stands for 11 draws everywhere.
  std::array<engine::Image*, GachaManager::kKinds>* images[3] = {&g.Gacha1BtnImage, &g.Gacha11BtnImage, &g.Gacha55BtnImage};
  std::array<engine::Text*, GachaManager::kKinds>* infos[3] = {&g.Gacha1InfoText, &g.Gacha11InfoText, &g.Gacha55InfoText};
  std::array<engine::Text*, GachaManager::kKinds>* prices[3] = {&g.Gacha1BtnText, &g.Gacha11BtnText, &g.Gacha55BtnText};
  for (int b = 0; b < 3; ++b) {
    const int n = sizes[b];
    engine::Button* draw = DrawButton(*block, Indexed("GachaBtn", n), {x0 + step * float(b + 1), y}, (*infos[b])[k],
                                      (*prices[b])[k]);
    // `kind` and `n` are copied into the callback, as both are gone once the block is built; `g`
    // is held by reference and must live on.
    draw->Bind(kKindMethods[kind], [&g, kind, n] { Buy(g, kind, n); }, std::to_string(n));
    (*images[b])[k] = draw;
  }
  // Drop rates exist for the item gachas only.
  if (kind < 3) {
    engine::Button* odds = kit::CaptionButton(*block, "ProbabilityBtn", "BtnWhite", {kRowX1 - 12 - 60, y}, {120, kDrawButton.y}, "?",
                                              kit::type::PanelTitle);
    odds->Bind("GachaManager.GachaProbabilityPanelOnOff", [&g, kind] { g.GachaProbabilityPanelOnOff(kind); },
               std::to_string(kind));
  }
}

engine::AnimTrack Track(const std::string& path, engine::AnimProperty property, std::vector<engine::Keyframe> keys) {
  return engine::AnimTrack{path, property, std::move(keys)};
}

// The settled look: the item shown face up.
engine::AnimationClip ShownClip() {
  using P = engine::AnimProperty;
  // Sets the same five properties that RevealClip animates, so nothing of a reveal, such as a tilt
  // or an odd scale, is left on a settled card.
  engine::AnimationClip clip{"SlotShown", 0.1f, true, {}, {}};
  clip.tracks.push_back(Track("Card/Back", P::Active, {{0, 0}}));
  clip.tracks.push_back(Track("Card/Front", P::Active, {{0, 1}}));
  clip.tracks.push_back(Track("Card", P::ScaleX, {{0, 1}}));
  clip.tracks.push_back(Track("Card", P::ScaleY, {{0, 1}}));
  clip.tracks.push_back(Track("Card", P::Rotation, {{0, 0}}));
  return clip;
}

// Waits its turn face down, wobbles as the capsule rolls, turns over and pops.
engine::AnimationClip RevealClip(float wait) {
  using P = engine::AnimProperty;
  // End times of the phases, each built on the one before. With no wait they fall at 0.22, 0.40
  // and 0.52 s.
  const float roll = wait + kRoll, turned = roll + kTurn, end = turned + kSettle;
  engine::AnimationClip clip{"SlotReveal", end, false, {}, {}};
  // Back and front swap halfway through the turn, 0.31 s in when there is no wait. At that instant
  // the width is down to 0.02, so the change of face isn't noticed. Shift this time and the ScaleX
  // key has to move with it.
  clip.tracks.push_back(Track("Card/Back", P::Active, {{0, 1}, {roll + kTurn / 2, 0}}));
  clip.tracks.push_back(Track("Card/Front", P::Active, {{0, 0}, {roll + kTurn / 2, 1}}));
  // The tilt stays at 0 until the wait is over, then swings by -9, 8 and -5 at the quarters of the
  // roll and is level again before the turn. For the first slot the two opening keys fall together
  // at 0, which is harmless as their values are equal.
  clip.tracks.push_back(Track("Card", P::Rotation, {{0, 0}, {wait, 0}, {wait + kRoll * 0.25f, -9}, {wait + kRoll * 0.5f, 8},
                                                    {wait + kRoll * 0.75f, -5}, {roll, 0}}));
  // Slightly small while waiting, full size by mid-roll, nearly closed at mid-turn, then 12 % too
  // large before it settles at 1.
  clip.tracks.push_back(Track("Card", P::ScaleX, {{0, 0.85f}, {wait, 0.85f}, {wait + kRoll * 0.5f, 1}, {roll, 1},
                                                  {roll + kTurn / 2, 0.02f}, {turned, 1.12f}, {end, 1}}));
  // The height has no narrow key at mid-turn. Squeezing the width alone is what makes the card
  // seem to turn about its upright axis.
  clip.tracks.push_back(Track("Card", P::ScaleY, {{0, 0.85f}, {wait, 0.85f}, {wait + kRoll * 0.5f, 1}, {turned, 1.12f}, {end, 1}}));
  // The first event marks the start of this slot's roll, the other two the moment it is fully
  // turned and at its largest. All of them move with `wait`, so effects follow the staggered
  // slots.
  clip.events.push_back({wait, "GachaRollEfxOn"});
  clip.events.push_back({turned, "ParticleOn"});
  clip.events.push_back({turned, "GachaResultEfxOn"});
  return clip;
}

// The parts of a slot that change with each draw. The pointers don't own anything; the objects
// belong to the layout.
struct SlotParts {
  engine::Image* bg = nullptr;
  engine::Image* picture = nullptr;
  engine::Text* grade = nullptr;
  GachaParticleManager* effect = nullptr;
};

// Builds one slot as an animator holding a card with a back and a front. `side` sets the size of
// everything in it, and `wait` delays its reveal within the batch.
SlotParts BuildSlot(engine::Object& layout, MainRefs& refs, const std::string& name, Vec2 at, float side, float wait) {
  auto* slot = layout.Add<engine::Animator>(name);
  slot->position = at;
  // "Card", "Back" and "Front" are the paths the clips use, so a rename here needs the same rename
  // in both clips. The animator moves the card and not the slot, which keeps its grid position.
  auto* card = slot->Add("Card");
  kit::Picture(*card, "Back", "gacha_capsule", {0, 0}, {side, side});
  auto* front = card->Add("Front");
  SlotParts parts;
  // A drawn face rather than a plain rounded plate: it stays clean while the card turns.
  parts.bg = kit::Plate(*front, "BgImage", {0, 0}, {side, side}, engine::Color{1, 1, 1, 1}, std::round(side * 0.16f));
  parts.bg->sprite = "gacha_slot";
  parts.bg->sliceBorder = kit::kButtonSlice;
  const float art = std::round(side * 0.84f);
  parts.picture = kit::Picture(*front, "ResultImage", "", {0, -std::round(side * 0.04f)}, {art, art});
  // The letter scales with the slot but never falls below the smallest type size. A side of 168
  // gives 50.4 and a side of 80 gives 24, or the minimum if that is larger.
  const float letter = std::max(kit::type::Smallest, side * 0.3f);
  parts.grade = kit::StageLabel(*front, "ResultGradeText", {side * 0.16f, side * 0.32f}, {side * 0.66f, letter + 6},
                                letter, kit::palette::TextOnDark, engine::Align::Right);

  slot->AddParameter(GachaParticleManager::kRevealTrigger, engine::ParamKind::Trigger);
  slot->AddState({"Shown", ShownClip(), 1.0f, ""});
  slot->AddState({"Reveal", RevealClip(wait), 1.0f, ""});
  // The same clip under a second name. A trigger during a reveal switches to the other of the two
  // states, so a quick re-draw plays from the start; left alone, either one returns to Shown.
  slot->AddState({"RevealAgain", RevealClip(wait), 1.0f, ""});
  slot->SetDefaultState("Shown");
  const engine::AnimCondition reveal{GachaParticleManager::kRevealTrigger, engine::AnimCondition::Mode::If, 0};
  slot->AddTransition({"Shown", "Reveal", {reveal}, false});
  slot->AddTransition({"Reveal", "RevealAgain", {reveal}, false});
  slot->AddTransition({"RevealAgain", "Reveal", {reveal}, false});
  slot->AddTransition({"Reveal", "Shown", {}, true});
  slot->AddTransition({"RevealAgain", "Shown", {}, true});

  // The behaviour sits on the slot itself and is also told which animator to drive.
  parts.effect = refs.scene->AddBehaviour<GachaParticleManager>(slot);
  parts.effect->Slot = slot;
  return parts;
}

// Slots in rows of `columns`, the rows centred on the layout's middle.
void BuildGrid(engine::Object& layout, MainRefs& refs, int count, int columns, float side, float gap, float top,
               float spread, std::vector<SlotParts>& out) {
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    const int r = i / columns, c = i % columns;
    // The last row may be short and is centred by its own length. Eleven slots in four columns
    // leave min(4, 11 - 8) = 3 for the third row; at a step of 184 these stand at 356, 540 and
    // 724.
    const int inRow = std::min(columns, count - r * columns);
    const float x = 540 + (float(c) - float(inRow - 1) / 2) * (side + gap);
    const float y = top + side / 2 + float(r) * (side + gap);
    // Delays spread evenly over the batch without reaching `spread`. The last of 55 slots waits
    // 0.55 * 54 / 55 = 0.54 s and settles at 1.06 s; the last of 11 settles at about 0.97 s.
    out.push_back(BuildSlot(layout, refs, Indexed("Slot", i), {x, y}, side, spread * float(i) / float(count)));
  }
  (void)rows;
}

// Prepares a star burst that stays quiet for now: inactive, not playing and with an emission rate
// of 0, so the sparks have to be asked for. `sparks` caps how many can exist at once.
engine::ParticleSystem* Celebration(engine::Object& parent, const char* name, float size, float speed, int sparks) {
  auto* p = parent.Add<engine::ParticleSystem>(name);
  p->sprite = "fx_star";
  p->playing = false;
  p->emissionRate = 0;
  p->startSize = size;
  p->startSpeed = speed;
  // Of the three bursts only the big one, at speed 700, gets the longer life. Gravity grows with
  // speed, so the ratio between them, and with it the shape of the arcs, stays alike.
  p->lifetime = speed > 500 ? 0.9f : 0.6f;
  p->gravity = speed * 1.4f;
  p->direction = 270;
  p->spread = 180;
  p->maxParticles = size_t(sparks);
  p->SetActive(false);
  return p;
}

// Each result layout has its own row, which appears and disappears with it. `which` is the
// layout's index in the manager's auto-draw arrays, and `okText` returns the close button's
// caption.
void BuildCloseRow(engine::Object& layout, GachaManager& g, int which, engine::Text*& okText) {
  engine::Button* autoBtn = kit::KitButton(layout, "GachaAutoBtn", "BtnWhite", {290, kCloseRowY}, {460, 120});
  autoBtn->Bind("GachaManager.GachaAutoBtn", [&g] { g.GachaAutoBtn(); });
  kit::Plate(*autoBtn, "Box", {-170, -3}, {76, 76}, kit::palette::Row, 14);
  // Laid on the box at the same centre and kept apart from it, so the tick can be toggled while
  // the box stays.
  g.AutoGachaCheckImage[size_t(which)] = kit::Picture(*autoBtn, "AutoGachaCheckImage", "icon_check", {-170, -3}, {72, 72});
  g.GachaAutoText[size_t(which)] = kit::Label(*autoBtn, "GachaAutoText", {50, -3}, {330, 90}, kit::type::Body,
                                              kit::palette::TextOnLight);
  engine::Button* ok = kit::CaptionButton(layout, "GachaOkBtn", "BtnBlue", {800, kCloseRowY}, {400, 120}, "");
  ok->Bind("GachaManager.GachaResultPanelOff", [&g] { g.GachaResultPanelOff(); });
  okText = CaptionOf(*ok);
}

void BuildResultPanel(engine::Object& panel, MainRefs& refs) {
  GachaManager& g = *refs.gachaManager;
  auto* result = panel.Add("GachaResultPanel");
  kit::PanelFrame(*result, "Frame", kPanelCentre, kPanelSize);
  g.GachaResultPanel = result;

  // All three layouts start hidden inside the result panel, so showing a result takes two steps:
  // the panel and the layout for the batch size.
  auto layout = [&](const char* name) {
    auto* l = result->Add(name);
    l->SetActive(false);
    return l;
  };
  g.Gacha1ResultPanel = layout("Gacha1ResultPanel");
  g.Gacha11ResultPanel = layout("Gacha11ResultPanel");
  g.Gacha55ResultPanel = layout("Gacha55ResultPanel");

  std::vector<SlotParts> one, eleven, many;
  // The arguments are count, columns, side, gap, top and spread. Eleven columns of 80 with gaps of
  // 8 make 960, which fits the 1040 wide frame; the 11-draw grid ends at y = 1272, above the
  // re-draw buttons, whose top is at 1300.
  BuildGrid(*g.Gacha1ResultPanel, refs, 1, 1, 320, 0, 860, 0, one);
  BuildGrid(*g.Gacha11ResultPanel, refs, 11, 4, 168, 16, 736, 0.5f, eleven);
  BuildGrid(*g.Gacha55ResultPanel, refs, 55, 11, 80, 8, 760, 0.55f, many);
  g.Gacha1BgImage = one[0].bg;
  g.Gacha1ResultImage = one[0].picture;
  g.Gacha1ResultGradeText = one[0].grade;
  g.Gacha1Particle = one[0].effect;
  // The four lists are filled in slot order, so one index gives the background, picture, grade and
  // effect of the same slot. The manager's lists have to be empty before this.
  for (const SlotParts& s : eleven) {
    g.Gacha11BgImage.push_back(s.bg);
    g.Gacha11ResultImage.push_back(s.picture);
    g.Gacha11ResultGradeText.push_back(s.grade);
    g.Gacha11Particle.push_back(s.effect);
  }
  for (const SlotParts& s : many) {
    g.Gacha55BgImage.push_back(s.bg);
    g.Gacha55ResultImage.push_back(s.picture);
    g.Gacha55ResultGradeText.push_back(s.grade);
    g.Gacha55Particle.push_back(s.effect);
  }
  // Bigger batches have smaller slots, so smaller bursts that stay near their slot.
  g.Particle_Big = Celebration(*result, "Particle_Big", 60, 700, 36);
  g.Particle_Medium = Celebration(*result, "Particle_Medium", 40, 360, 14);
  g.Particle_Small = Celebration(*result, "Particle_Small", 24, 150, 6);

  // Re-draw: the same gacha again, by batch size.
  const int sizes[3] = {1, 11, 55};
  // These are single members rather than per-kind arrays, hence pointers to pointers; their order
  // must match `sizes`.
  engine::Image** images[3] = {&g.Gacha1ReBtnImage, &g.Gacha11ReBtnImage, &g.Gacha55ReBtnImage};
  engine::Text** prices[3] = {&g.Gacha1ReBtnText, &g.Gacha11ReBtnText, &g.Gacha55ReBtnText};
  for (int b = 0; b < 3; ++b) {
    const int n = sizes[b];
    // Attached to the result panel and not to a layout, so all three sizes are on offer after any
    // batch.
    engine::Button* re = kit::KitButton(*result, Indexed("ReBtn", n), "BtnRed", {200 + 340 * float(b), kReDrawY}, {300, 120});
    engine::Text* info = kit::Label(*re, "InfoText", {0, -28}, {280, 44}, kit::type::Caption);
    kit::Picture(*re, "Gem", "fx_gem", {-66, 22}, {44, 44});
    *prices[b] = kit::Label(*re, "BtnText", {46, 22}, {160, 48}, kit::type::Body, kit::palette::TextOnDark, engine::Align::Left);
    // Passes the batch size alone; which gacha to repeat is left to the manager's own state.
    re->Bind("GachaManager.ReBtn", [&g, n] { g.ReBtn(n); }, std::to_string(n));
    *images[b] = re;
    g.ReBtnInfoText[size_t(b)] = info;
  }
  BuildCloseRow(*g.Gacha1ResultPanel, g, 0, g.Gacha1OkBtnText);
  BuildCloseRow(*g.Gacha11ResultPanel, g, 1, g.Gacha11OkBtnText);
  BuildCloseRow(*g.Gacha55ResultPanel, g, 2, g.Gacha55OkBtnText);
  result->SetActive(false);
}

// One panel serves the three item gachas. Its texts are stored for the manager, which is told the
// kind when a "?" button is pressed.
void BuildProbabilityPanel(engine::Object& panel, GachaManager& g) {
  auto* odds = panel.Add("GachaProbabilityPanel");
  kit::PanelFrame(*odds, "Frame", kPanelCentre, kPanelSize);
  engine::Text* rates = kit::Label(*odds, "GachaProbabilityInfoText01", {540, 1040}, {760, 560}, kit::type::Body);
  rates->wrap = true;
  g.GachaProbabilityInfoText01 = rates;
  engine::Text* note = kit::Label(*odds, "GachaProbabilityInfoText02", {540, 1380}, {900, 100}, kit::type::Caption,
                                  kit::palette::Secondary);
  note->wrap = true;
  g.GachaProbabilityInfoText02 = note;
  engine::Button* close = kit::CaptionButton(*odds, "GachaProbabilityPanelOffBtn", "BtnBlue", {540, kCloseRowY}, {400, 120}, "");
  close->Bind("GachaManager.GachaProbabilityPanelOff", [&g] { g.GachaProbabilityPanelOff(); });
  g.GachaProbabilityPanelOffBtn = CaptionOf(*close);
  g.GachaProbabilityPanel = odds;
  odds->SetActive(false);
}

// A direct child of the gacha panel, not of the result panel, so it has to be shown and hidden
// separately. At y = 690 it fits above the result grids, the highest of which starts at 736.
void BuildLevelBar(engine::Object& panel, GachaManager& g) {
  auto* bar = panel.Add("LvSliderObj");
  g.CurrentLvText = kit::Label(*bar, "CurrentLvText", {150, kLvBarY}, {160, 56}, kit::type::Body, kit::palette::Exp);
  g.LvSlider = kit::KitBar(*bar, "LvSlider", {520, kLvBarY}, {560, 36}, kit::palette::Exp);
  g.NextLvText = kit::Label(*bar, "NextLvText", {870, kLvBarY}, {140, 56}, kit::type::Body, kit::palette::Secondary);
  g.LvSliderObj = bar;
  bar->SetActive(false);
}

}  // namespace

// The order of the calls is the stacking order: results and drop rates come after the blocks in
// order to cover them, and the level bar comes last so that it stays visible on top.
// refs.gachaManager and refs.scene must be set, the latter because each slot registers a behaviour
// with the scene.
void BuildGachaPanel(engine::Object& panel, MainRefs& refs) {
  GachaManager& g = *refs.gachaManager;
  for (int kind = 0; kind < GachaManager::kKinds; ++kind) BuildBlock(panel, g, kind);
  BuildResultPanel(panel, refs);
  BuildProbabilityPanel(panel, g);
  BuildLevelBar(panel, g);
}

}  // namespace scene
