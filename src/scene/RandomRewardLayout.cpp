#include "scene/RandomRewardLayout.h"

#include "engine/Body2D.h"
#include "events/RandomRewardManager.h"
#include "scene/UiKit.h"

namespace scene {

namespace {

using engine::Vec2;
namespace palette = kit::palette;
namespace type = kit::type;

// The tokens move in stage units (192 canvas pixels, y up), as the stage's physics does;
// SpawnPos turns them into canvas pixels. Thrown from the left of the machine, they land on
// the floor in front of it and stay between the stage's edges.
constexpr float kUnit = 192.0f;
constexpr Vec2 kSpawnAt{360, 1130};
constexpr float kFloorY = -1.6f, kWallLeft = -0.95f, kWallRight = 2.6f;
constexpr float kTokenSide = 0.42f;  // before the spawn's scale of 2

engine::Object* BuildTokenTemplate(engine::Object& parent) {
  auto* body = parent.Add<engine::Body2D>("RandomRewardObj");
  body->mass = 1.3f;
  body->angularVelocity = 0.0f;
  body->bounded = true;
  // The body's box is in SpawnPos units; its own scale of 2 does not stretch the box.
  body->floorY = kFloorY;
  body->minX = kWallLeft;
  body->maxX = kWallRight;
  body->bounce = 0.35f;
  body->friction = 0.45f;
  // Canvas drawing is y down: this child turns the pictures upright again.
  auto* upright = body->Add("Upright");
  upright->scale = {1, -1};
  upright->position = {0, kTokenSide / 2};
  kit::Picture(*upright, "Glow", "random_reward_glow", {0, 0}, {kTokenSide * 1.6f, kTokenSide * 1.6f});
  auto* token = upright->Add<engine::Button>("Token");
  token->sprite = "random_reward_token";
  token->size = {kTokenSide, kTokenSide};
  body->SetActive(false);
  return body;
}

}  // namespace

void BuildRandomRewardStage(engine::Object& canvas, MainRefs& refs) {
  events::RandomRewardManager& random = *refs.randomRewardManager;
  auto* layer = canvas.Add("RandomRewardLayer");
  auto* spawn = layer->Add("SpawnPos");
  spawn->position = kSpawnAt;
  spawn->scale = {kUnit, -kUnit};
  random.SpawnPos = spawn;
  random.RandomRewardObj = BuildTokenTemplate(*layer->Add("Templates"));
}

void BuildRandomRewardPanel(engine::Object& canvas, MainRefs& refs) {
  events::RandomRewardManager& random = *refs.randomRewardManager;
  auto* root = canvas.Add("RandomRewardPanel");
  kit::Plate(*root, "Backdrop", {540, 960}, {1080, 1920}, palette::Backdrop, 0)->raycastTarget = true;
  const Vec2 centre{540, 960}, size{900, 820};
  const float top = centre.y - size.y / 2;
  kit::PanelFrame(*root, "Frame", centre, size);
  kit::Picture(*root, "Shine", "random_reward_glow", {540, top + 230}, {400, 400});
  random.RewardImage = kit::Picture(*root, "RewardImage", random.GoldRewardSprite, {540, top + 230}, {220, 220});
  random.RandomRewardInfoText =
      kit::Label(*root, "RandomRewardInfoText", {540, top + 450}, {800, 90}, type::HudAmount, palette::Gold);
  const float buttonsY = top + size.y - 130;
  engine::Button* take = kit::KitButton(*root, "GetRewardBtn", "BtnBlue", {310, buttonsY}, {360, 130});
  take->Bind("RandomRewardManager.GetRewardBtn", [&random] { random.GetRewardBtn(); });
  random.GetRewardBtnText = kit::Label(*take, "Text", {0, -3}, {320, 110}, type::RowTitle);
  engine::Button* ads = kit::KitButton(*root, "GetAdsRewardBtn", "BtnGreen", {770, buttonsY}, {360, 130});
  ads->Bind("RandomRewardManager.GetAdsRewardBtn", [&random] { random.GetAdsRewardBtn(); });
  kit::Picture(*ads, "Video", "icon_video", {-118, -4}, {76, 76});
  random.AdsRewardBtnText = kit::Label(*ads, "Text", {40, -3}, {250, 110}, type::RowTitle);
  root->SetActive(false);
  random.RandomRewardPanel = root;
}

}  // namespace scene
