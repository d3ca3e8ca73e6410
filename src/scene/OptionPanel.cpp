/*
 * Builds the whole options panel once, hands its widgets to ui::OptionManager and leaves the panel
 * switched off. Positions are canvas coordinates with y growing downwards, and later children are
 * drawn over earlier ones, so the order of construction is also the stacking order. Each control
 * calls the manager through a lambda that holds it by reference, so the manager must outlive the
 * panel. Captions get no wording here: they are stored in OptionText slots 0 to 10 or in the
 * manager's other fields, and those slots must exist before the build.
 */
#include "scene/OptionPanel.h"

#include <string>

#include "engine/InputBox.h"
#include "engine/Slider.h"
#include "scene/UiKit.h"
#include "ui/OptionManager.h"

namespace scene {

namespace {

using engine::Vec2;
namespace palette = kit::palette;
namespace type = kit::type;

// With the size below, the card covers x 40 to 1040 and y 230 to 1830. The title at 300 and the
// version line at 1792 must both stay inside that span.
constexpr Vec2 kCardCentre{540, 1030};
constexpr Vec2 kCardSize{1000, 1600};
constexpr float kLeft = 70, kRight = 1010;  // inside the card
constexpr float kRowW = kRight - kLeft;
// Every control is a full thumb tall (kit::kTouch), the rows a little taller.
constexpr float kRowH = 132, kControlH = kit::kTouch;
// Centre lines, not top edges. The first three rows are 144 apart and 132 tall, which leaves a gap
// of 12; moving one means moving those below it.
constexpr float kTitleY = 300, kMusicY = 440, kEfxY = 584, kGemY = 728, kLanguageY = 852, kCouponY = 1204,
                kCodeY = 1432, kLinksY = 1564, kQuitY = 1696, kVersionY = 1792;
constexpr int kLanguages = 10;

// Takes the wanted width and derives the centre from it, so the text starts at x 94 whatever the
// width. A width of 250 gives a centre of 219 and a right end of 344.
engine::Text* RowCaption(engine::Object& panel, const std::string& name, float y, float width) {
  return kit::Label(panel, name, {kLeft + 24 + width / 2, y}, {width, 96}, type::RowTitle, palette::TextOnDark,
                    engine::Align::Left);
}

// The plate has to be added before the controls of its row, since they are siblings and a later
// plate would cover them.
void Row(engine::Object& panel, const std::string& name, float y) {
  kit::Plate(panel, name, {540, y}, {kRowW, kRowH}, palette::Row);
}

// A check mark that shows which of a pair (or which language) is chosen.
engine::Object* CheckMark(engine::Object& on, Vec2 at, float side) {
  return kit::Picture(on, "Check", "icon_check", at, {side, side});
}

// An on/off pair: two buttons with their captions and marks.
void Switch(engine::Object& panel, ui::OptionManager& o, const std::string& name, float y, const char* binding,
            void (ui::OptionManager::*pick)(int), engine::Object*& onMark, engine::Object*& offMark) {
  // At this width the On button covers x 598 to 794 and the Off button 806 to 1002. They stay 12
  // apart and end inside the row's right edge at 1010.
  const Vec2 size{196, kControlH};
  // Carries the addresses of the caller's mark pointers and of the manager's caption lists, so one
  // loop can fill both sides.
  struct Side {
    const char* name;
    int value;
    float x;
    engine::Object** mark;
    std::vector<engine::Text*>* captions;
  };
  // OnText and OffText are shared by all switches and grow in call order: the Efx caption comes
  // first, then the GemSub one.
  const Side sides[] = {{"On", 1, 696, &onMark, &o.OnText}, {"Off", 0, 904, &offMark, &o.OffText}};
  for (const Side& s : sides) {
    engine::Button* b = kit::KitButton(panel, name + s.name, "BtnWhite", {s.x, y}, size);
    // The click handler runs long after this local table is gone, so it must capture a copy of the
    // value and not the loop's reference.
    const int value = s.value;
    b->Bind(binding, [&o, pick, value] { (o.*pick)(value); }, std::to_string(value));
    *s.mark = CheckMark(*b, {-size.x / 2 + 34, 0}, 48);
    // The caption is shifted right by 26 and is 120 wide, so it starts 34 left of the button's
    // centre. The mark ends 40 left of it, and the two never touch.
    s.captions->push_back(kit::Label(*b, "Text", {26, -3}, {size.x - 76, size.y - 16}, type::Body,
                                     palette::TextOnLight));
  }
}

void BuildMusicRow(engine::Object& panel, ui::OptionManager& o) {
  Row(panel, "MusicRow", kMusicY);
  o.OptionText[1] = RowCaption(panel, "OptionText[1]", kMusicY, 250);
  // Both icons share one spot and are kept as separate objects, so that the manager can show one
  // and hide the other.
  o.BGMOnCheck = kit::Picture(panel, "BGMOnCheck", "icon_music_on", {380, kMusicY}, {76, 76});
  o.BGMOffCheck = kit::Picture(panel, "BGMOffCheck", "icon_music_off", {380, kMusicY}, {76, 76});

  auto* slider = panel.Add<engine::Slider>("BGMSlider");
  slider->position = {710, kMusicY};
  slider->size = {520, kControlH};  // the whole row height is the touch target
  // Fully transparent, so the large touch area stays unseen and only the track and the knob are
  // visible.
  slider->color = engine::Color{1, 1, 1, 0};
  // Only the binding name is given here, with no click handler.
  slider->Bind("OptionManager.BGMSlider", nullptr);
  slider->fill = kit::KitBar(*slider, "Track", {0, 0}, {520, 24}, engine::Color::Hex(0x3D8BFF));
  auto* knob = kit::Plate(*slider, "Knob", {0, 0}, {60, 60}, engine::Color::Hex(0xF2F5FA), 30);
  kit::Plate(*knob, "Dot", {0, 0}, {24, 24}, engine::Color::Hex(0x3D8BFF), 12);
  slider->knob = knob;
  // Starts at the full value, set once the fill and the knob are attached to the slider.
  slider->SetValue(1.0f);
  o.BGMSlider = slider;
}

void BuildLanguages(engine::Object& panel, ui::OptionManager& o) {
  o.OptionText[4] = RowCaption(panel, "OptionText[4]", kLanguageY, 600);
  const Vec2 size{176, kControlH};
  for (int i = 0; i < kLanguages; ++i) {
    // Five per row, centred on x 540, with 12 between buttons that are 176 wide. Index 7 gives
    // column 7 % 5 - 2 = 0, so x 540, and row 7 / 5 = 1, the second one. The division has to stay
    // in integers, or the rows would slant.
    const Vec2 at{540 + float(i % 5 - 2) * 188, kLanguageY + 100 + float(i / 5) * (kControlH + 12)};
    engine::Button* b = kit::KitButton(panel, "Language[" + std::to_string(i) + "]", "BtnWhite", at, size);
    b->Bind("OptionManager.SelectLanguage", [&o, i] { o.SelectLanguage(i); }, std::to_string(i));
    // LanguageName and LanguageCheck grow in step with i, so their index is the number passed to
    // SelectLanguage. This holds only while both lists are empty before the build.
    o.LanguageName.push_back(kit::Label(*b, "Text", {0, -3}, {size.x - 20, size.y - 16}, type::Caption,
                                        palette::TextOnLight));
    // Centred 10 in from the top right corner, so the mark juts out over the button's edge and
    // leaves the name readable.
    o.LanguageCheck.push_back(CheckMark(*b, {size.x / 2 - 10, -size.y / 2 + 10}, 46));
  }
}

void BuildCoupon(engine::Object& panel, ui::OptionManager& o) {
  o.OptionText[5] = RowCaption(panel, "OptionText[5]", kCouponY, 600);
  // The published coupon, under the button whose video reveals it.
  const float lineY = kCouponY + 96;
  kit::Plate(panel, "CouponLine", {540, lineY}, {kRowW, kControlH}, palette::Row);
  o.CouponCodeText = kit::Label(panel, "CouponCodeText", {540, lineY}, {kRowW - 48, 84}, type::Body, palette::Gem);
  // Has the same centre and size as the plate and is added after the code text, so it covers the
  // code completely for as long as it is active.
  engine::Button* ads = kit::KitButton(panel, "CouponAdsBtn", "BtnBlue", {540, lineY}, {kRowW, kControlH});
  ads->Bind("OptionManager.AdsCouponBtn", [&o] { o.AdsCouponBtn(); });
  kit::Picture(*ads, "Icon", "icon_video", {-kRowW / 2 + 60, -3}, {76, 76});
  o.AdsCouponText = kit::Label(*ads, "Text", {40, -3}, {kRowW - 200, 84}, type::Body);
  o.CouponAdsBtn = ads;

  auto* box = panel.Add<engine::InputBox>("inputField");
  // The box covers x 70 to 770 and the apply button 790 to 1010, so together they fill the width
  // of a row.
  box->position = {kLeft + 350, kCodeY};
  box->size = {700, kControlH};
  box->color = engine::Color::Hex(0xF2F5FA);
  box->cornerRadius = kit::kButtonRadius;
  box->fontSize = type::Body;
  o.inputField = box;
  // A child of the box, 28 narrower on each side. It is the hint for the empty field, hence the
  // half opacity below.
  o.OptionText[6] = kit::Label(*box, "OptionText[6]", {0, 0}, {700 - 56, 96}, type::Body, palette::TextOnLight,
                               engine::Align::Left);
  o.OptionText[6]->color.a = 0.5f;
  o.OptionText[6]->bold = false;  // drawn like the typed text it stands for
  // What an input method is composing, shown just above the box until it is typed.
  auto* strip = kit::Plate(panel, "Composition", {kLeft + 350, kCodeY - 86}, {700, 60}, palette::Panel);
  o.CompositionText = kit::Label(*strip, "Text", {0, 0}, {680, 52}, type::Caption, palette::Gold, engine::Align::Left);
  // Hiding the strip hides its text too, so CompositionText shows only once its parent is switched
  // on.
  strip->SetActive(false);

  engine::Button* apply = kit::KitButton(panel, "CuponApplyBtn", "BtnBlue", {kRight - 110, kCodeY}, {220, kControlH});
  apply->Bind("OptionManager.CuponApplyBtn", [&o] { o.CuponApplyBtn(); });
  o.OptionText[7] = kit::Label(*apply, "Text", {0, -3}, {196, 96}, type::Body);
}

// Returns the caption and not the button, because the callers keep just the text in OptionText.
engine::Text* WideButton(engine::Object& panel, const std::string& name, const std::string& look, Vec2 at,
                         float width, const char* binding, std::function<void()> click) {
  engine::Button* b = kit::KitButton(panel, name, look, at, {width, kControlH});
  b->Bind(binding, std::move(click));
  // Only the white look gets dark text; any other look name falls back to the light colour.
  const bool light = look == "BtnWhite";
  return kit::Label(*b, "Text", {0, -3}, {width - 40, 96}, type::Body, light ? palette::TextOnLight : palette::TextOnDark);
}

void BuildLinks(engine::Object& panel, ui::OptionManager& o) {
  // Half a row less the gap: (940 - 24) / 2 = 458, so the buttons cover x 70 to 528 and 552 to
  // 1010.
  const float w = (kRowW - 24) / 2;
  o.OptionText[8] = WideButton(panel, "UserCodeCheck", "BtnWhite", {kLeft + w / 2, kLinksY}, w,
                               "OptionManager.UserCodeCheck", [&o] { o.UserCodeCheck(); });
  o.OptionText[9] = WideButton(panel, "PrivacyPolicyBtn", "BtnWhite", {kRight - w / 2, kLinksY}, w,
                               "OptionManager.PrivacyPolicyBtn", [&o] { o.PrivacyPolicyBtn(); });
  o.OptionText[10] = WideButton(panel, "ExitPanelBtn", "BtnRed", {540, kQuitY}, 560, "OptionManager.ExitPanelBtn",
                                [&o] { o.ExitPanelBtn(); });
  o.VersionText = kit::Label(panel, "VersionText", {kRight - 170, kVersionY}, {320, 44}, type::Caption,
                             palette::Secondary, engine::Align::Right);
}

}  // namespace

// The option manager in `refs` must be set, as it is used without a check.
void BuildOptionPanel(engine::Scene& scene, MainRefs& refs) {
  ui::OptionManager& o = *refs.optionManager;
  auto* panel = scene.Canvas().Add("OptionPanel");
  // Tapping beside the card closes the options, as the close button does.
  auto* backdrop = panel->Add<engine::Button>("Backdrop");
  // Covers the full 1080 x 1920 canvas and is added first, so the card and its controls lie above
  // it.
  backdrop->position = {540, 960};
  backdrop->size = {1080, 1920};
  backdrop->color = palette::Backdrop;
  backdrop->Bind("OptionManager.OptionPanelOnOff", [&o] { o.OptionPanelOnOff(); });
  kit::PanelFrame(*panel, "Frame", kCardCentre, kCardSize);
  o.OptionText[0] = kit::Label(*panel, "OptionText[0]", {540, kTitleY}, {700, 84}, type::PanelTitle);
  auto* x = panel->Add<engine::Button>("Xbtn");
  x->position = {kRight - 74, kTitleY};
  x->size = {120, 120};
  x->sprite = "btn_close";
  x->Bind("OptionManager.OptionPanelOnOff", [&o] { o.OptionPanelOnOff(); });

  BuildMusicRow(*panel, o);
  Row(*panel, "EfxRow", kEfxY);
  o.OptionText[2] = RowCaption(*panel, "OptionText[2]", kEfxY, 460);
  Switch(*panel, o, "Efx", kEfxY, "OptionManager.EfxOnOffBtn", &ui::OptionManager::EfxOnOffBtn, o.EfxOnCheck,
         o.EfxOffCheck);
  Row(*panel, "GemSubRow", kGemY);
  o.OptionText[3] = RowCaption(*panel, "OptionText[3]", kGemY, 460);
  Switch(*panel, o, "GemSub", kGemY, "OptionManager.GemSubTextOnOffBtn", &ui::OptionManager::GemSubTextOnOffBtn,
         o.GemSubOnCheck, o.GemSubOffCheck);
  BuildLanguages(*panel, o);
  BuildCoupon(*panel, o);
  BuildLinks(*panel, o);

  // Looked up by name and not built here, so the second gem display must already be on the canvas
  // when this runs.
  o.GemTextSub = scene.Canvas().Find("GemTextSub");
  // Switched off only after everything is built; the manager turns it on through the pointer
  // stored next.
  panel->SetActive(false);
  o.OptionPanel = panel;
}

// Detaches the object and adds it again as the last child, which is drawn on top. Only a direct
// child of the canvas is moved: an unknown name or a match deeper in the tree changes nothing, so
// no object loses its parent's position or visibility.
void RaiseToTop(engine::Scene& scene, const char* name) {
  engine::Object& canvas = scene.Canvas();
  if (engine::Object* o = canvas.Find(name); o && o->Parent() == &canvas) canvas.AddChild(canvas.DetachChild(o));
}

}  // namespace scene
