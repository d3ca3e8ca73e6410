/*
 * Drives the option panel, with its volume, switches, language choice and code box, and the exit
 * panel. The settings live in the DataCtrl record: button handlers write them there, and while the
 * panel is open each Update copies the record back into marks and texts. Codes are judged against
 * downloaded sheets, which FetchSheet delivers to a member callback. Two flags span such a
 * download, couponLoading_ for the coupon sheet and isCouponUsing for a recovery, and the callback
 * has to clear its flag on every path.
 */
#include "ui/OptionManager.h"

#include <filesystem>

#include "engine/Game.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/DailyRewardManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "record/DataCtrl.h"
#include "platform/Services.h"
#include "ui/AudioManager.h"
#include "ui/Implementation.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/PanelOnOffManager.h"
#include "record/SaturatingInt.h"

namespace ui {

namespace {

void PanelSound() {
  if (AudioManager::instance) AudioManager::instance->PanelEfx("PanelOnEfx");
}

void Message(int number) {
  if (MessageManager::instance) MessageManager::instance->MessageOn(number);
}

const std::string& T(size_t n) {
  // Static, because the caller receives a reference that must outlive this call.
  static const std::string none;
  return LanguageManager::languageManager ? LanguageManager::languageManager->T(n) : none;
}

void Show(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

// The on mark shows for a non-zero value, the off mark otherwise.
void Marks(engine::Object* on, engine::Object* off, int value) {
  Show(on, value != 0);
  Show(off, value == 0);
}

bool AnyRace() {
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  // Without a ChallengeManager no race counts as running, so the panel may open.
  return races && races->AnyRace();
}


}  // namespace

void OptionManager::OnDestroy() {
  CurrentInstance::OnDestroy();
  // Expires the weak copies held by downloads still under way, so a late answer returns before it
  // touches this object.
  alive_.reset();
}

void OptionManager::Start() {
  platform::Platform& services = platform::Services(*this);
  if (services.settings) {
    URL_coupon = services.settings->URL_coupon;
    URL_recover = services.settings->URL_recover;
  }
  if (VersionText) VersionText->text = "ver_" + services.device->Version();
  isCouponCheck = isAdsCoupon = isCouponUsing = false;
  if (CouponCodeText) CouponCodeText->text.clear();
  if (inputField) inputField->maxLength = kMaxCodeBytes;
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!d) return;
  // The slider must take the recorded volume before the panel is first updated, because
  // UpdateOptionPanel copies the slider's value into the record and would otherwise overwrite the
  // player's setting.
  if (BGMSlider) BGMSlider->SetValue(d->BGMVolume());
  if (AudioManager::instance) AudioManager::instance->SetMusicVolume(d->BGMVolume());
  Show(GemTextSub, d->isGemTextSub() != 0);
}

void OptionManager::Update(float) {
  if (OptionPanel && OptionPanel->ActiveSelf()) {
    UpdateOptionPanel();
    // Return in the focused box applies the code, as the button does.
    engine::Game& game = scene->GetGame();
    // The null test matters when nothing is focused and there is no box, as the two pointers would
    // then compare equal. While an input method is composing, Return is left to it and does not
    // apply the code.
    if (game.focusedInput == inputField && inputField && game.input.GetKeyDown("Return") &&
        game.input.Composing().empty())
      CuponApplyBtn();
  }
  if (ExitPanel && ExitPanel->ActiveSelf()) UpdateExitPanelText();
}

void OptionManager::UpdateOptionPanel() {
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!d) return;
  if (BGMSlider) {
    const float volume = BGMSlider->Value();
    // Written only on a change, so an open panel left alone does not set the record on every
    // Update.
    if (d->BGMVolume() != volume) d->set_BGMVolume(volume);
    if (AudioManager::instance) AudioManager::instance->SetMusicVolume(volume);
  }
  UpdateMarks();
  // Text numbers in the order of the OptionText slots, so both must be changed together: slot 0
  // shows T11 and slot 6 shows T204, the hint that UpdateCodeBox switches on and off.
  const size_t entries[11] = {11, 199, 200, 201, 202, 203, 204, 205, 206, 208, 235};
  for (size_t i = 0; i < OptionText.size(); ++i)
    if (OptionText[i]) OptionText[i]->text = T(entries[i]);
  for (engine::Text* t : OnText) t->text = T(197);
  for (engine::Text* t : OffText) t->text = T(198);
  if (AdsCouponText) AdsCouponText->text = T(207);
  const LanguageManager* lang = LanguageManager::languageManager;
  // A slot beyond the languages of the table gets an empty name instead of reading past its end.
  for (size_t i = 0; i < LanguageName.size(); ++i)
    LanguageName[i]->text = lang && i < lang->Langs.size() ? lang->Langs[i].langLocalize : "";
  UpdateCodeBox();
}

void OptionManager::UpdateMarks() {
  // Dereferenced without a test: UpdateOptionPanel has already returned if there is no record.
  const record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  Marks(BGMOnCheck, BGMOffCheck, d.isBGM());
  Marks(EfxOnCheck, EfxOffCheck, d.isEfx());
  Marks(GemSubOnCheck, GemSubOffCheck, d.isGemTextSub());
  for (size_t i = 0; i < LanguageCheck.size(); ++i) Show(LanguageCheck[i], int(i) == d.Language());
}

void OptionManager::UpdateCodeBox() {
  if (!inputField) return;
  // The hint sits in the empty box; an input method's text in progress shows over it.
  const bool composing = !inputField->composition.empty();
  Show(OptionText[6], inputField->text.empty() && !composing);
  if (CompositionText) {
    CompositionText->text = inputField->composition;
    Show(CompositionText->Parent(), composing);
  }
}

void OptionManager::OptionPanelOnOff() {
  if (!OptionPanel) return;
  // Closing is handled before the race test, so a panel that is already open can be closed during
  // a race; only opening is refused, with notice 15.
  if (OptionPanel->ActiveSelf()) {
    OptionPanel->SetActive(false);
    PanelSound();
    return;
  }
  if (AnyRace()) {
    Message(15);
    return;
  }
  if (PanelOnOffManager::instance) PanelOnOffManager::instance->AllPanelOff();
  OptionPanel->SetActive(true);
  UpdateOptionPanel();
  if (!isCouponCheck) GetCouponCode();
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if ((d && d->coupon() == savedCoupon) || isAdsCoupon) Show(CouponAdsBtn, false);
}

// --- the sheets ---

void OptionManager::FetchSheet(const std::string& url, CouponSheet (*parse)(std::string_view),
                               void (OptionManager::*done)(const CouponSheet&)) {
  platform::Platform& services = platform::Services(*this);
  std::weak_ptr<char> alive = alive_;
  if (url.empty() || !services.http) {
    // The callback runs here too, with a sheet that carries only a fault, so the flag its caller
    // set is cleared. It runs before FetchSheet returns, unlike an answer that arrives later.
    CouponSheet none;
    none.fault = "no address is configured for this sheet (settings file)";
    (this->*done)(none);
    return;
  }
  platform::HttpRequestOptions options;
  options.maxBodyBytes = kMaxSheetBytes;
  if (services.settings) options.timeoutSeconds = services.settings->sheetTimeout;
  services.http->Get(url, [this, alive, parse, done, url](const platform::HttpResponse& response) {
    // Has to stay first: the object may be gone by now, and both the callback and its state belong
    // to it.
    if (alive.expired()) return;
    CouponSheet sheet;
    // A failed transfer becomes a sheet with a fault, so the callbacks handle it just like a sheet
    // the parser refused.
    if (response.status == platform::HttpStatus::Ok) sheet = parse(response.body);
    else sheet.fault = response.error;
    if (!sheet.ok) platform::LogWarning("sheet " + url + " refused: " + sheet.fault);
    (this->*done)(sheet);
  }, options);
}

void OptionManager::GetCouponCode() {
  if (couponLoading_) return;
  // Set before the fetch, because without an address the callback runs inside FetchSheet. Set
  // afterwards, the flag would stay on and block every later read.
  couponLoading_ = true;
  FetchSheet(URL_coupon, ParseCouponSheet, &OptionManager::CouponCodeArrived);
}

void OptionManager::CouponCodeArrived(const CouponSheet& sheet) {
  couponLoading_ = false;
  // A refused sheet leaves the coupon unread: the next opening of the panel, or the next
  // apply, asks again.
  if (!sheet.ok) return;
  savedCoupon = sheet.code;
  couponReward = sheet.number;
  // From here on neither opening the panel nor applying a code fetches the sheet again.
  isCouponCheck = true;
  UpdateCouponText();
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (d && d->coupon() == savedCoupon) Show(CouponAdsBtn, false);
}

void OptionManager::UpdateCouponText() {
  if (savedCoupon.empty() || !CouponCodeText) return;
  // Contains a translated word, so SelectLanguage rebuilds it. A code ABC worth 50 reads "ABC (",
  // T71, " x50)".
  CouponCodeText->text = savedCoupon + " (" + T(71) + " x" + std::to_string(couponReward) + ")";
}

void OptionManager::ClearBox() {
  if (inputField) inputField->Clear();
}

void OptionManager::CuponApplyBtn() {
  if (isCouponUsing) return;
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!d || !inputField) return;
  isCouponUsing = true;
  const std::string typed = inputField->text;
  // The player's own user code is tested first and starts a recovery; other input is judged as a
  // coupon.
  if (typed == std::to_string(d->userCode())) {
    // Leaves isCouponUsing set on purpose: RecoverCodeArrived clears it, and until then further
    // presses are ignored.
    GetRecoverCode();
    return;
  }
  Message(22);
  // An unread sheet leaves savedCoupon empty, which no code matches.
  if (!savedCoupon.empty() && typed == savedCoupon) {
    if (d->coupon() == savedCoupon) {
      ClearBox();
      Message(24);
    } else {
      // Storing the code along with the gems is what makes a second try end in notice 24 without a
      // reward.
      d->set_coupon(savedCoupon);
      d->set_gem(record::AddClamped(d->gem(), couponReward));
      ClearBox();
      Message(21);
    }
  } else {
    ClearBox();
    Message(23);
  }
  isCouponUsing = false;
  // Comes after the judging, so a code typed while the sheet is unread is refused now and can
  // match on a later try, once the sheet has arrived.
  if (!isCouponCheck) GetCouponCode();
}

void OptionManager::GetRecoverCode() {
  FetchSheet(URL_recover, ParseRecoverSheet, &OptionManager::RecoverCodeArrived);
}

void OptionManager::RecoverCodeArrived(const CouponSheet& sheet) {
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!sheet.ok || !d) {
    // Nothing was judged: the code stays in the box for another try.
    Message(23);
    isCouponUsing = false;
    return;
  }
  userCode = sheet.userCode;
  recoverNum = sheet.number;
  // Compared with the code the record holds when the answer arrives, not with the text that was
  // typed.
  if (d->userCode() == userCode) {
    RecoverFun(recoverNum);
  } else {
    ClearBox();
    Message(23);
  }
  isCouponUsing = false;
}

void OptionManager::RecoverFun(int num) {
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  AudioManager* audio = AudioManager::instance;
  if (!d) return;
  // Zero grants nothing and returns before the user code is replaced, so the same code remains
  // valid for another request.
  if (num == 0) {
    if (audio) audio->PlayMessageEfx("BtnNo01Efx");
    return;
  }
  // From 10 upwards the number is the amount of gems, so 250 adds 250. Other non-zero numbers add
  // none but still go on to the code change below.
  if (num >= 10) {
    d->set_gem(record::AddClamped(d->gem(), num));
    if (audio) audio->PlayMessageEfx("PurchaseItem");
  }
  // A fresh user code, so the same entry cannot be applied again.
  const int old = d->userCode();
  // Starting from the old value forces at least one draw, and a draw that equals it is repeated.
  int fresh = old;
  while (fresh == old) fresh = platform::Services(*this).random->Range(100000, 1000000);
  d->set_userCode(fresh);
}

// --- the ad coupon ---

void OptionManager::AdsCouponBtn() {
  // The kind is set before the video is requested, so it is already in place when the video
  // starts.
  if (events::AdsBuffManager::instance) events::AdsBuffManager::instance->adsKind = events::AdsBuffManager::AdCoupon;
  if (Implementation::implementation) Implementation::implementation->ShowRewardedVideo();
}

void OptionManager::AdsCouponResult() {
  Show(CouponAdsBtn, false);
  // Keeps the button hidden when the panel is opened again; Start resets it.
  isAdsCoupon = true;
}

// --- switches ---

void OptionManager::SelectLanguage(int num) {
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!d) return;
  // Must precede LocalizeChanged, which takes its column from the record. The panel and the coupon
  // line are refreshed after that, since they copy the texts it has just rebuilt.
  d->set_Language(num);
  if (AudioManager::instance) AudioManager::instance->PlayEfx("CheckBox");
  if (LanguageManager::languageManager) LanguageManager::languageManager->LocalizeChanged();
  UpdateOptionPanel();
  UpdateCouponText();
}

void OptionManager::EfxOnOffBtn(int num) {
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!d) return;
  d->set_isEfx(num);
  AudioManager* audio = AudioManager::instance;
  if (!audio) return;
  // Heard at once: off silences what is playing, on answers with the switch's click.
  if (num != 1) audio->StopEffects();
  audio->PlayEfx("CheckBox");
}

void OptionManager::GemSubTextOnOffBtn(int num) {
  record::DataCtrl* d = record::DataCtrl::dataCtrl;
  if (!d) return;
  d->set_isGemTextSub(num);
  if (AudioManager::instance) AudioManager::instance->PlayEfx("CheckBox");
  // Applied at once here; Start does the same from the record the next time the scene begins.
  Show(GemTextSub, num != 0);
}

void OptionManager::UserCodeCheck() { Message(38); }

std::string OptionManager::PrivacyPolicyAddress() const {
  platform::Platform& services = platform::Services(*this);
  if (services.settings && !services.settings->privacyPolicyURL.empty()) return services.settings->privacyPolicyURL;
  std::error_code ec;
  // The fallback is the page in the asset folder, made absolute because a file address needs a
  // full path. The error code overload reports a failure without throwing.
  const auto page = std::filesystem::absolute(std::filesystem::path(services.assetDir) / "docs/privacy-policy.html", ec);
  return "file://" + page.lexically_normal().string();
}

void OptionManager::PrivacyPolicyBtn() {
  PanelSound();
  platform::Platform& services = platform::Services(*this);
  const std::string url = PrivacyPolicyAddress();
  // A headless run logs the address and does not start a browser.
  if (services.headless) {
    platform::LogInfo("privacy policy: " + url);
    return;
  }
  if (!services.device->OpenUrl(url)) platform::LogWarning("the system browser did not open " + url);
}

// --- the exit panel ---

void OptionManager::ExitPanelBtn() {
  PanelSound();
  Show(ExitPanel, true);
  // Fills the texts at once instead of leaving them to the next Update.
  UpdateExitPanelText();
}

void OptionManager::CancleExit() {
  PanelSound();
  Show(ExitPanel, false);
}

void OptionManager::ExitBtn() {
  PanelSound();
  if (events::DailyRewardManager::instance) events::DailyRewardManager::instance->SaveRecordTimeStamp();
}

void OptionManager::UpdateExitPanelText() {
  const size_t entries[3] = {236, 237, 238};
  for (size_t i = 0; i < 3; ++i)
    if (ExitText[i]) ExitText[i]->text = T(entries[i]);
}

}  // namespace ui
