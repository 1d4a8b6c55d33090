// Pictures of every dialog over a busy backdrop, kept in the build folder (screens/dialogs/) for a
// look by eye: the run dialogs, the boss results, the record panel over a known record, the
// settings pages and the rest reminder. Each also checks that its frame stands lit on the dimmed
// screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "DialogFixture.h"
#include "core/util/GFuncs.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "zolvi/view/boss/Current.h"
#include "zolvi/view/boss/Failure.h"
#include "zolvi/view/boss/Success.h"
#include "zolvi/view/gameover/ReviveTip.h"
#include "zolvi/view/gameover/ScoreView.h"
#include "zolvi/view/infoPanel/InfoPanel.h"
#include "zolvi/view/pause/PauseView.h"
#include "zolvi/view/remind/RemindDialog.h"
#include "zolvi/view/set/Set.h"
#include "zolvi/view/wrongQuestion/ErrorView.h"

namespace {

using nlohmann::json;
using zolvi::ZolviTemp;

// Only the question's text is filled in; the other fields keep their defaults.
zolvi::QuestModelPtr model(const std::string& text) {
  auto m = std::make_shared<zolvi::QuestModel>();
  m->queststr = text;
  return m;
}

// The backdrop's colours, and what one dim layer (black at 180 of 255) leaves of them.
const engine::Color4B kSky{120, 200, 250, 255};
const engine::Color4B kGround{110, 190, 80, 255};

// Each layer lets 255 - 180 = 75 parts of 255 through, and layers multiply. A channel of 250
// becomes 74 under one layer and 22 under two; with no layers the colour comes back unchanged.
// Rounding happens once, at the end.
engine::Color4B dimmed(engine::Color4B c, int layers) {
  double k = 1.0;
  for (int i = 0; i < layers; ++i) k *= 75.0 / 255.0;
  const auto f = [k](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * k)); };
  return {f(c.r), f(c.g), f(c.b), 255};
}

// Each test puts a dialog over the painted backdrop and calls shot with a picture name and the
// name of a node to sample. The backdrop's known colours are what make the dimming measurable.
class DialogShots : public dialogtest::DialogTest {
 protected:
  explicit DialogShots(int width = 1024) : DialogTest(width, 768) {}
  void SetUp() override {
    DialogTest::SetUp();
    std::filesystem::create_directories(dir());
    // The base SetUp has to come first, since it makes the scene that is painted here.
    paintBackdrop(*scene);
  }
  static void paintBackdrop(engine::Node& on) {
    const float w = engine::director().getVisibleSize().width;
    on.addChild(engine::LayerColor::create(kSky), -10);
    // The negative z-orders keep the backdrop behind the dialogs. This strip covers the lowest 160
    // units, so the two bottom corners show the ground colour and the two top ones the sky.
    on.addChild(engine::LayerColor::create(kGround, w, 160.f), -9);
    auto words = engine::Label::createWithSystemFont("12 + 7 = ?", 96.f);
    words->setTextColor({40, 60, 120, 255});
    words->setPosition(w / 2.f, 600.f);
    on.addChild(words, -5);
  }
  // Takes the dialog whose frame is named off the screen, so the next one stands alone.
  void closeDialogOf(const std::string& frame) {
    // The frame has to be a direct child of its dialog, because the frame's parent is the node
    // that is removed.
    auto f = h.find(frame);
    ASSERT_TRUE(f && f->getParent()) << frame;
    f->getParent()->removeFromParent();
    h.step();
  }
  // Within this class the name hides the base fixture's dir member, the private save folder. The
  // pictures go to the build folder instead and stay there after the test.
  static std::string dir() { return std::string(ZOLVI_BUILD_DIR) + "/screens/dialogs"; }
  // Keeps the picture and checks that the named frame stands lit on the dimmed screen.
  void shot(const std::string& name, const std::string& frame) {
    // Thirty frames, half a second, give the dialog time to settle before the picture is taken.
    h.step(30);
    ASSERT_TRUE(h.screenshot(dir() + "/" + name + ".png"));
    expectLitOnDimmed(name, frame);
  }
  // Inside the frame most pixels are brighter than anything a dim layer lets through (the
  // brightest backdrop channel, 250, comes out at 74); at the screen's corners the backdrop shows
  // dimmed once by each dim layer on the screen.
  void expectLitOnDimmed(const std::string& name, const std::string& frameName) {
    SCOPED_TRACE(name);
    auto frame = h.find(frameName);
    ASSERT_TRUE(frame) << frameName;
    const engine::Size fs = frame->getContentSize();
    // Both corners are converted to world space, so a scaled or shifted frame is sampled where it
    // really appears.
    const engine::Vec2 a = frame->convertToWorldSpace({0.f, 0.f});
    const engine::Vec2 b = frame->convertToWorldSpace({fs.width, fs.height});
    // A frame that has collapsed to almost nothing would put all the sample points on nearly the
    // same spot.
    ASSERT_GT(b.x - a.x, 40.f);
    ASSERT_GT(b.y - a.y, 40.f);
    int lit = 0, all = 0;
    // Takes a 9 by 9 grid at the tenths of the frame, leaving out its edges. Of the 81 points at
    // least 49 must be lit: 49 * 10 = 490 reaches 81 * 6 = 486, while 480 does not.
    for (int i = 1; i < 10; ++i)
      for (int j = 1; j < 10; ++j) {
        const engine::Color4B c = h.pixel({a.x + (b.x - a.x) * static_cast<float>(i) / 10.f,
                                           a.y + (b.y - a.y) * static_cast<float>(j) / 10.f});
        lit += std::max({c.r, c.g, c.b}) > 100;
        ++all;
      }
    EXPECT_GE(lit * 10, all * 6) << frameName << ": " << lit << " of " << all << " points lit";

    int layers = 0;
    // A std::function is used because the lambda has to call itself to walk the whole tree. Hidden
    // dim layers do not count, since they darken nothing.
    std::function<void(const engine::Node&)> count = [&](const engine::Node& n) {
      if (n.getName() == "tipDimLayer" && n.isVisible()) ++layers;
      for (const auto& c : n.getChildren()) count(*c);
    };
    count(*h.scene());
    // Without this check a screen with no dim layer would pass, as dimmed() with zero layers
    // expects the plain backdrop.
    EXPECT_GE(layers, 1);
    const float w = engine::director().getVisibleSize().width, top = 768.f;
    const std::pair<engine::Vec2, engine::Color4B> corners[] = {
        {{3.f, 3.f}, kGround}, {{w - 3.f, 3.f}, kGround}, {{3.f, top - 3.f}, kSky}, {{w - 3.f, top - 3.f}, kSky}};
    for (const auto& [at, backdrop] : corners) {
      const engine::Color4B got = h.pixel(at), want = dimmed(backdrop, layers);
      // The tolerance of 3 leaves room for rounding in the blending, which dimmed() does not
      // follow step by step.
      EXPECT_NEAR(got.r, want.r, 3) << "at " << at.x << "," << at.y;
      EXPECT_NEAR(got.g, want.g, 3) << "at " << at.x << "," << at.y;
      EXPECT_NEAR(got.b, want.b, 3) << "at " << at.x << "," << at.y;
    }
  }
  // Sets up a finished run of ten questions, 2 right and 8 wrong. The total is set by hand because
  // filling the two lists does not move it, and it has to match their sizes.
  void wrongRun() {
    ZolviTemp.cleanQT();
    for (const char* t : {"12+7", "3+4"}) ZolviTemp.rightq->push_back(model(t));
    for (const char* t : {"15-8", "(8-3)*2", "36/4", "6*7", "48+39", "100-1", "(12+8)/5", "9*9"})
      ZolviTemp.errorq->push_back(model(t));
    ZolviTemp.totalN = 10;
  }
};

TEST_F(DialogShots, Pause) {
  auto view = zolvi::PauseView::create();
  scene->addChild(view);
  // The continue button serves as the sampled frame here.
  shot("pause", "continueButton");
  // The settings open from the pause view. If both dim layers are on the screen, both are counted
  // and the corners are expected to be darker.
  tap("settingButton");
  shot("pause_settings", "setFrame");
}

TEST_F(DialogShots, ReviveOffer) {
  core::GFuncs::showTip<zolvi::ReviveTip>(scene, core::TipCfg{});
  shot("revive", "reviveFrame");
}

TEST_F(DialogShots, ScoreWithWrongAnswersAndTheList) {
  wrongRun();
  // A best of 7 lies above this run's 2 right answers.
  zolvi::ZVPlayer.HighrqNum = 7;
  core::TipCfg cfg;
  auto node = scene;
  // Stands in for the run's own handler: tapping Button_7 below opens the list of wrong questions
  // on the same scene.
  cfg.okFun = [node] { core::GFuncs::showTip<zolvi::ErrorView>(node, core::TipCfg{}); };
  core::GFuncs::showTip<zolvi::ScoreView>(scene, cfg);
  shot("score", "ScoreViewUi");
  tap("Button_7");
  shot("errorlist", "ErrorViewUi");
}

TEST_F(DialogShots, ScoreAllRight) {
  // Clearing the lists first leaves the wrong list empty, so the view is shown for 12 right out of
  // 12.
  ZolviTemp.cleanQT();
  for (int i = 0; i < 12; ++i) ZolviTemp.rightq->push_back(model("1+1"));
  ZolviTemp.totalN = 12;
  core::GFuncs::showTip<zolvi::ScoreView>(scene, core::TipCfg{});
  shot("score_allright", "ScoreViewUi");
}

TEST_F(DialogShots, BossResults) {
  core::GFuncs::showWin(zolvi::Success::create());
  shot("boss_success", "resultFrame");
  // All three results name their frame resultFrame, so each has to be gone before the next is
  // shown, or the lookup could find the earlier one.
  closeDialogOf("resultFrame");
  core::GFuncs::showWin(zolvi::Current::create());
  shot("boss_current", "resultFrame");
  closeDialogOf("resultFrame");
  core::GFuncs::showWin(zolvi::Failure::create());
  shot("boss_failure", "resultFrame");
}

TEST_F(DialogShots, RecordPanel) {
  // The record must be saved and loaded before the panel is created. It mixes ordinary counts with
  // edge cases: a kind with no right answers, one whose error key is absent, and a list of 13
  // questions in which 12+7 appears twice.
  startWith({{"highrq_key", 27},
             {"allget_key", 3045},
             {"addright_key", 9},
             {"adderror_key", 1},
             {"reduceright_key", 7},
             {"reduceerror_key", 3},
             {"multiplyright_key", 1},
             {"exceptright_key", 0},
             {"excepterror_key", 5},
             {"addsubRight_key", 8},
             {"addsubError_key", 2},
             {"muldivRight_key", 19},
             {"muldivError_key", 1},
             {"AddWQuestion_key", {"12+7", "35+48", "12+7", "6+9", "77+15", "8+8", "41+29", "3+96", "50+50", "27+36",
                                   "19+1", "64+17", "5+5"}},
             {"AddSubMulDivQuestion_key", {"(12+8)/5", "9*9-27", "100-36/4", "(3+4)*(8-2)"}}});
  core::GFuncs::showWin(zolvi::InfoPanel::create());
  shot("record_add", "infoFrame");
  tap("tab7");
  shot("record_mixed", "infoFrame");
}

TEST_F(DialogShots, SettingsPages) {
  core::GFuncs::showWin(zolvi::Set::create());
  shot("settings_switches", "setFrame");
  // The two taps change a switch and the reminder choice, so the second picture can be compared
  // with the first.
  tap("soundsButton");
  tap("remindChoice2");
  shot("settings_switched", "setFrame");
  tap("tab2");
  shot("settings_about", "setFrame");
}

TEST_F(DialogShots, RestReminder) {
  // The reminder is built directly with its 20 minutes, so no play time has to be counted.
  scene->addChild(zolvi::RemindDialog::create(20), 9999);
  shot("remind", "remindFrame");
}

// A wide window: the dialogs stay centred on the wider surface.
class WideDialogShots : public DialogShots {
 protected:
  WideDialogShots() : DialogShots(1366) {}
};

TEST_F(WideDialogShots, ScoreRecordAndSettings) {
  // Confirms that the design surface really took the window's width; otherwise these would be the
  // normal pictures again.
  ASSERT_FLOAT_EQ(scene->getContentSize().width, 1366.f);
  wrongRun();
  core::GFuncs::showTip<zolvi::ScoreView>(scene, core::TipCfg{});
  shot("wide_score", "ScoreViewUi");
  // Button_7 sits two levels below the score dialog, so its grandparent is removed.
  h.find("Button_7")->getParent()->getParent()->removeFromParent();
  core::GFuncs::showWin(zolvi::InfoPanel::create());
  shot("wide_record", "infoFrame");
  // Both panels call their button closeButton, so this one has to be closed before the settings
  // open for the later tap to reach the right button.
  tap("closeButton");
  core::GFuncs::showWin(zolvi::Set::create());
  shot("wide_settings", "setFrame");
  tap("closeButton");
  auto pause = zolvi::PauseView::create();
  scene->addChild(pause);
  shot("wide_pause", "continueButton");
}

}  // namespace
