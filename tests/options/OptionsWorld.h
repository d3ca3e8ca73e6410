#pragma once
// The Main scene with the options open, its sheets served by a loopback HTTP server
// through the real HTTP client, the way the shipped game fetches them.
#include <chrono>
#include <functional>
#include <thread>

#include "http/TestHttpServer.h"
#include "platform/CurlHttpClient.h"
#include "screens/ScreensWorld.h"
#include "ui/OptionManager.h"

namespace test {

class OptionsWorld : public ScreensWorld {
public:
  static constexpr int kUserCode = 345678;

  OptionsWorld() {
    services.http = &curl;
    settings.URL_coupon = server.Url("/coupon");
    settings.URL_recover = server.Url("/recover");
    settings.sheetTimeout = 2.0;
    store.SetInt("userCode", kUserCode);
  }

  OptionsWorld& Open() {
    Start();
    Click("OptionManager.OptionPanelOnOff");
    return *this;
  }

  // The close button at the card's corner.
  void Close() {
    Tap(engine::ScreenBounds(*Find("OptionPanel/Xbtn"), Scene().camera).Center());
    Frames(1);
  }

  void Serve(const std::string& path, const std::string& body, int status = 200) {
    testhttp::Route r;
    r.status = status;
    r.body = body;
    server.SetRoute(path, r);
  }

  // Frames (with a little real time for the network) until the condition holds; the
  // limit only keeps a broken build from hanging the suite.
  bool FramesUntil(const std::function<bool()>& done, double seconds = 6.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  bool CouponRead() {
    return FramesUntil([&] { return o().isCouponCheck; });
  }

  // Types the code into the box and presses Apply, then waits for any recovery answer.
  void Apply(const std::string& code) {
    engine::InputBox& box = *o().inputField;
    Tap(engine::ScreenBounds(box, Scene().camera).Center());
    game->input.TypeText(code);
    Frames(1);
    Click("OptionManager.CuponApplyBtn");
    FramesUntil([&] { return !o().isCouponUsing; });
  }

  ui::OptionManager& o() { return *ui::OptionManager::instance; }
  std::string Box() { return o().inputField->text; }

  testhttp::TestHttpServer server;
  platform::CurlHttpClient curl;
};

}  // namespace test
