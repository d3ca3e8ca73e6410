/*
 * Opens the options and exit panels in each language and measures their captions with the real
 * fonts, using the box, size limits, wrapping and weight that each text has in the scene.
 */
#include <gtest/gtest.h>

#include "OptionsWorld.h"
#include "engine/SceneQuery.h"
#include "platform/FontLibrary.h"
#include "scene/UiKit.h"

namespace test {
namespace {

// Every caption of the options and the exit panel keeps inside its box at 26 px or more,
// in each of the ten languages.
TEST(OptionLayout, EveryCaptionFitsInEveryLanguage) {
  std::string error;
  auto fonts = platform::FontLibrary::Open(error);
  if (!fonts) GTEST_SKIP() << "no fonts: " << error;
  for (int language = 0; language < 10; ++language) {
    OptionsWorld w;
    // Stored before Open, so that the game starts in this language and its texts are the ones
    // measured.
    w.store.SetInt("Language", language);
    w.Open();
    w.o().ExitPanelBtn();
    w.Frames(1);
    fonts->UseLanguage(w.game->textLanguage);
    int checked = 0;
    for (const char* panel : {"OptionPanel", "ExitPanel"}) {
      for (const auto& [path, text] : engine::ShownTexts(w.Scene())) {
        // rfind with position 0 matches only at the start of the path, so this keeps the texts of
        // the current panel.
        if (path.rfind(panel, 0) != 0 || text.empty()) continue;
        auto* t = dynamic_cast<engine::Text*>(w.Scene().Canvas().Find(path));
        ASSERT_TRUE(t) << path;
        platform::FontLibrary::FitRequest req;
        req.boxW = int(t->size.x);
        req.boxH = int(t->size.y);
        req.maxSize = int(t->fontSize);
        req.minSize = int(t->minFontSize);
        req.wrap = t->wrap;
        req.bold = t->bold;
        const platform::FontLibrary::Fit fit = fonts->FitBox(text, req);
        EXPECT_GE(fit.size, int(scene::kit::type::Smallest)) << language << " " << path << " \"" << text << "\"";
        EXPECT_LE(fit.extent.w, req.boxW) << language << " " << path;
        EXPECT_LE(fit.extent.h, req.boxH) << language << " " << path;
        ++checked;
      }
    }
    // Without a minimum count the test would also pass if the panels were not shown or their paths
    // had changed.
    EXPECT_GE(checked, 30) << "every caption of the two panels was looked at";
  }
}

}  // namespace
}  // namespace test
