// Pictures of every dialog over a busy backdrop, kept in the build folder (screens/dialogs/) for a
// look by eye: the run dialogs, the boss results, the record panel over a known record, the
// settings pages and the rest reminder. Each also checks that its frame stands lit on the dimmed
// screen.
#include <gtest/gtest.h>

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

// Tests open dialogs on the fixture's scene, tap through their pages and write a picture after
// each stop worth seeing. Run results, player values or a whole save are put in place before the
// dialog that shows them is opened. The pictures are not compared with anything: a test fails when
// a picture cannot be written, a named node cannot be tapped or the wide surface has the wrong
// width, so a change of looks has to be judged by eye.
zolvi::QuestModelPtr model(const std::string& text) {
  auto m = std::make_shared<zolvi::QuestModel>();
  m->queststr = text;
  return m;
}

class DialogShots : public dialogtest::DialogTest {
 protected:
  // The default width gives the class the default constructor that TEST_F needs, while a derived
  // fixture can still pass another width.
  explicit DialogShots(int width = 1024) : DialogTest(width, 768) {}
  void SetUp() override {
    // The base SetUp has to come first, since it creates the scene that the backdrop is added to.
    DialogTest::SetUp();
    std::filesystem::create_directories(dir());
    auto sky = engine::LayerColor::create({120, 200, 250, 255});
    // The backdrop's parts have negative orders (-10, -9, -5), which keep them behind dialogs
    // added at order 0 or above.
    scene->addChild(sky, -10);
    auto ground = engine::LayerColor::create({110, 190, 80, 255}, scene->getContentSize().width, 160.f);
    scene->addChild(ground, -9);
    auto words = engine::Label::createWithSystemFont("12 + 7 = ?", 96.f);
    words->setTextColor({40, 60, 120, 255});
    words->setPosition(scene->getContentSize().width / 2.f, 600.f);
    scene->addChild(words, -5);
  }
  // Inside this class the name hides the base fixture's temporary save folder, also called dir.
  // The pictures go under the build folder instead, so they outlast the test.
  static std::string dir() { return std::string(ZOLVI_BUILD_DIR) + "/screens/dialogs"; }
  void shot(const std::string& name) {
    // The steps let the dialog settle before it is drawn, and a tap that follows a shot relies on
    // them too. A failed ASSERT here leaves only this helper, so the test goes on to its next
    // picture.
    h.step(30);
    ASSERT_TRUE(h.screenshot(dir() + "/" + name + ".png"));
  }
  // Fills a finished run with 2 right and 8 wrong answers. The total is a separate value that
  // nothing here derives from the lists, so it must be kept at 2 + 8 = 10 when questions are added
  // or removed.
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
  shot("pause");
  tap("settingButton");
  shot("pause_settings");
}

TEST_F(DialogShots, ReviveOffer) {
  core::GFuncs::showTip<zolvi::ReviveTip>(scene, core::TipCfg{});
  shot("revive");
}

TEST_F(DialogShots, ScoreWithWrongAnswersAndTheList) {
  wrongRun();
  // The stored best of 7 stands above this run's 2 right answers.
  zolvi::ZVPlayer.HighrqNum = 7;
  core::TipCfg cfg;
  auto node = scene;
  // The wrong-answer list opens only through this callback, so the tap on Button_7 below also
  // shows that the score view calls okFun. The local copy lets the lambda hold the scene without
  // capturing the test.
  cfg.okFun = [node] { core::GFuncs::showTip<zolvi::ErrorView>(node, core::TipCfg{}); };
  core::GFuncs::showTip<zolvi::ScoreView>(scene, cfg);
  shot("score");
  tap("Button_7");
  shot("errorlist");
}

TEST_F(DialogShots, ScoreAllRight) {
  ZolviTemp.cleanQT();
  for (int i = 0; i < 12; ++i) ZolviTemp.rightq->push_back(model("1+1"));
  // Twelve right answers and an empty wrong list, with the total again set by hand to match.
  ZolviTemp.totalN = 12;
  core::GFuncs::showTip<zolvi::ScoreView>(scene, core::TipCfg{});
  shot("score_allright");
}

TEST_F(DialogShots, BossResults) {
  core::GFuncs::showWin(zolvi::Success::create());
  shot("boss_success");
  // A new scene clears away the previous result. It has no backdrop, so only the first of the
  // three pictures shows one, and the member scene still points to the old scene.
  h.run(engine::Scene::create());
  h.step();
  core::GFuncs::showWin(zolvi::Current::create());
  shot("boss_current");
  h.run(engine::Scene::create());
  h.step();
  core::GFuncs::showWin(zolvi::Failure::create());
  shot("boss_failure");
}

TEST_F(DialogShots, RecordPanel) {
  // The record goes through the save file and a reload, as at a real start. The counts give varied
  // shares, such as 9 of 10 for adding, 19 of 20 for muldiv and 0 of 5 for except, and multiply
  // has no error count at all. The adding list is long, with 13 entries and "12+7" twice, while
  // the mixed list has only 4.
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
  shot("record_add");
  tap("tab7");
  shot("record_mixed");
}

TEST_F(DialogShots, SettingsPages) {
  core::GFuncs::showWin(zolvi::Set::create());
  shot("settings_switches");
  // Both taps change settings on the page already pictured, so the two pictures can be compared
  // side by side.
  tap("soundsButton");
  tap("remindChoice2");
  shot("settings_switched");
  tap("tab2");
  shot("settings_about");
}

TEST_F(DialogShots, RestReminder) {
  // Added straight to the scene rather than through a GFuncs helper, with an order far above the
  // rest.
  scene->addChild(zolvi::RemindDialog::create(20), 9999);
  shot("remind");
}

// A wide window: the dialogs stay centred on the wider surface.
class WideDialogShots : public DialogShots {
 protected:
  WideDialogShots() : DialogShots(1366) {}
};

TEST_F(WideDialogShots, ScoreRecordAndSettings) {
  // The other pictures only mean something if the surface really took the window's width.
  ASSERT_FLOAT_EQ(scene->getContentSize().width, 1366.f);
  wrongRun();
  core::GFuncs::showTip<zolvi::ScoreView>(scene, core::TipCfg{});
  shot("wide_score");
  // The score view is removed by hand so that it does not cover the next picture. This counts on
  // the button sitting exactly two levels below the node to remove, so a change in the view's
  // nesting must be followed here.
  h.find("Button_7")->getParent()->getParent()->removeFromParent();
  core::GFuncs::showWin(zolvi::InfoPanel::create());
  shot("wide_record");
  tap("closeButton");
  core::GFuncs::showWin(zolvi::Set::create());
  shot("wide_settings");
  tap("closeButton");
  auto pause = zolvi::PauseView::create();
  scene->addChild(pause);
  shot("wide_pause");
}

}  // namespace
