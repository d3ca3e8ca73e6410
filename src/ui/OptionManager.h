#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/CurrentInstance.h"
#include "engine/InputBox.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "ui/CouponSheet.h"

namespace ui {

// The options and the exit panel: music volume, the effects switch, the second gem
// display, the language, the coupon box with its published coupon and the recovery
// codes, the user code, the privacy policy, the version line and quitting.
class OptionManager : public engine::CurrentInstance<OptionManager> {
public:
  // The longest code the box takes; a published coupon longer than this could never be typed.
  static constexpr size_t kMaxCodeBytes = kMaxCouponCodeBytes;
  // A sheet holds one entry in its first cells; anything near this size is no such sheet.
  static constexpr size_t kMaxSheetBytes = 64 * 1024;

  // The sheets' addresses, from the build's settings when the scene starts.
  std::string URL_coupon;
  std::string URL_recover;

  engine::Object* OptionPanel = nullptr;
  engine::Object* ExitPanel = nullptr;
  engine::Object* BGMOnCheck = nullptr;
  engine::Object* BGMOffCheck = nullptr;
  engine::Object* EfxOnCheck = nullptr;
  engine::Object* EfxOffCheck = nullptr;
  engine::Object* GemSubOnCheck = nullptr;
  engine::Object* GemSubOffCheck = nullptr;
  engine::Text* VersionText = nullptr;
  engine::Object* GemTextSub = nullptr;
  engine::InputBox* inputField = nullptr;  // the code box; its text is what the player typed
  std::array<engine::Text*, 11> OptionText{};
  std::array<engine::Text*, 3> ExitText{};
  std::vector<engine::Object*> LanguageCheck;
  bool isCouponCheck = false;
  bool isAdsCoupon = false;
  engine::Object* CouponAdsBtn = nullptr;
  engine::Text* CouponCodeText = nullptr;
  std::string savedCoupon;
  int couponReward = 0;
  engine::Slider* BGMSlider = nullptr;
  int userCode = 0;
  int recoverNum = 0;
  bool isCouponUsing = false;

  // Scene objects beyond the captions above: the on and off captions of the two
  // switches, the language names, the box's hint and an input method's composition.
  std::vector<engine::Text*> OnText, OffText;
  std::vector<engine::Text*> LanguageName;
  engine::Text* CompositionText = nullptr;
  engine::Text* AdsCouponText = nullptr;

  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  void OptionPanelOnOff();
  void SelectLanguage(int num);
  void EfxOnOffBtn(int num);
  void GemSubTextOnOffBtn(int num);
  void CuponApplyBtn();
  void AdsCouponBtn();
  // What a watched ad-coupon video grants (reward kind 6): the button goes and the
  // published coupon under it shows.
  void AdsCouponResult();
  void UserCodeCheck();
  void PrivacyPolicyBtn();
  void ExitPanelBtn();
  void CancleExit();
  void ExitBtn();
  void UpdateCouponText();
  void UpdateExitPanelText();

  // The two sheet reads; each answers later, between frames.
  void GetCouponCode();
  void GetRecoverCode();
  void RecoverFun(int num);
  // True while the coupon sheet has been asked for and has not answered.
  bool IsCouponLoading() const { return couponLoading_; }

private:
  void UpdateOptionPanel();
  void UpdateMarks();
  void UpdateCodeBox();
  // Sends a GET for a sheet; `done` runs with the parsed entry (refused ones included)
  // unless the scene is gone by then.
  void FetchSheet(const std::string& url, CouponSheet (*parse)(std::string_view),
                  void (OptionManager::*done)(const CouponSheet&));
  void CouponCodeArrived(const CouponSheet& sheet);
  void RecoverCodeArrived(const CouponSheet& sheet);
  void ClearBox();
  std::string PrivacyPolicyAddress() const;

  bool couponLoading_ = false;
  // Answers that arrive after the scene has gone find this expired.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace ui
