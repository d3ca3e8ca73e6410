#pragma once
#include <string>

#include "engine/CurrentInstance.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace platform { class AudioDevice; }

namespace ui {

// The title screen: the title in the player's language, the title music, and the first
// tap that starts the game scene one second later.
class TitleManager : public engine::CurrentInstance<TitleManager> {
public:
  static constexpr float kStartDelay = 1.0f;

  // A player of the title scene: one channel of the audio device.
  struct SoundSource {
    int channel = 0;
  };

  engine::Text* TitleText = nullptr;
  engine::Text* TouchText = nullptr;
  engine::Text* VersionText = nullptr;
  engine::Text* WarningText = nullptr;
  engine::Object* TitleTextImage = nullptr;
  std::string TitleText_KR = "TitleText_KR", TitleText_EN = "TitleText_EN", TitleText_JP = "TitleText_JP";
  SoundSource AudioMusic{4}, AudioEfx{0};
  std::string TitleBGM = "TitleBGM", StartEfx = "StartEfx";

  void Start() override;

  void UpdateText();
  void ScreenClick();
  void InvokeStart();
  void PlayMusic(const std::string& clip);
  void PlayEfx(const std::string& clip);

private:
  platform::AudioDevice* Audio() const;
};

}  // namespace ui
