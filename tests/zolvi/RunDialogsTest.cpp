// The dialogs a run opens, driven headless by taps on their buttons: the pause menu, the revive
// offer, the score, the wrong-answer list and the boss results, with the run state and the
// record they read and change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "core/components/NumNode.h"
#include "core/util/GFuncs.h"
#include "engine/ui/Button.h"
#include "engine/scene/Label.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ResourcePath.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "zolvi/view/boss/Current.h"
#include "zolvi/view/boss/Failure.h"
#include "zolvi/view/boss/Success.h"
#include "zolvi/view/components/QuestingNode.h"
#include "zolvi/view/gameover/ReviveTip.h"
#include "zolvi/view/gameover/ScoreView.h"
#include "zolvi/view/pause/PauseView.h"
#include "zolvi/view/set/Set.h"
#include "zolvi/view/wrongQuestion/ErrorView.h"

namespace {

using zolvi::ZolviTemp;
using zolvi::ZVPlayer;

// Only the text and sign are filled in; the other fields keep the defaults of QuestModel, which is
// enough for counting and listing.
zolvi::QuestModelPtr model(const std::string& text) {
  auto m = std::make_shared<zolvi::QuestModel>();
  m->queststr = text;
  m->sign = "+";
  return m;
}

// A run that reached `total` questions, `right` of them answered right and `wrong` wrongly.
void playedRun(int right, int wrong, int total) {
  // The lists are emptied first, so a test can call this once per case without answers piling up.
  // The total is set on its own and is not derived from the two counts.
  ZolviTemp.cleanQT();
  for (int i = 0; i < right; ++i) ZolviTemp.rightq->push_back(model("1+" + std::to_string(i)));
  for (int i = 0; i < wrong; ++i) ZolviTemp.errorq->push_back(model(std::to_string(i + 2) + "*3"));
  ZolviTemp.totalN = total;
}

std::string figure(const std::shared_ptr<engine::Node>& node) {
  auto n = std::dynamic_pointer_cast<core::NumNode>(node);
  return n ? n->getNums().toString() : "<none>";
}

// Dialogs are opened on the fixture's scene and driven by tapping widgets by name. ZolviTemp and
// ZVPlayer are shared by the whole program, so each test sets the values it depends on before it
// opens a dialog.
class RunDialogs : public dialogtest::DialogTest {
 protected:
  // The node the logic layer anchors its dialogs to.
  std::shared_ptr<engine::Node> logic() {
    // A bare named node is enough here, but it must already be in a scene, because showTip adds
    // the dialog beside it, to its parent.
    if (!logic_) {
      logic_ = engine::Node::create();
      logic_->setName("logicLayer");
      scene->addChild(logic_);
    }
    return logic_;
  }
  std::shared_ptr<engine::Node> logic_;
};

// --- pause menu ------------------------------------------------------------------------------

TEST_F(RunDialogs, PauseButtonsCallTheirCallbacksAndRetryAndBackResetTheLadder) {
  struct Case {
    const char* button;
    const char* called;
    bool resets;
  };
  for (const Case& c : {Case{"retryButton", "retry", true}, Case{"continueButton", "continue", false},
                        Case{"backButton", "back", true}}) {
    // The counters are seeded again for each button, since a retry or back in an earlier pass has
    // set them to zero.
    ZolviTemp.questnum = 7;
    ZolviTemp.laderNum = 3;
    ZolviTemp.laderFlag = true;
    std::vector<std::string> calls;
    auto view = zolvi::PauseView::create();
    view->onRSGame([&] { calls.push_back("retry"); });
    view->onGOGame([&] { calls.push_back("continue"); });
    view->onRMScene([&] { calls.push_back("back"); });
    scene->addChild(view);
    h.step();
    tap(c.button);
    // Comparing the whole list shows that the right callback ran, ran once, and that neither of
    // the others did.
    EXPECT_EQ(calls, std::vector<std::string>{c.called}) << c.button;
    EXPECT_EQ(ZolviTemp.questnum, c.resets ? 0 : 7) << c.button;
    EXPECT_EQ(ZolviTemp.laderNum, c.resets ? 0 : 3) << c.button;
    EXPECT_EQ(ZolviTemp.laderFlag, !c.resets) << c.button;
    // The menu does not close itself, so it is taken out here; otherwise the next pass could find
    // this view's buttons by the same names.
    view->removeFromParent();
  }
}

TEST_F(RunDialogs, PauseButtonsWithoutCallbacksDoNothingButTheirResets) {
  auto view = zolvi::PauseView::create();
  scene->addChild(view);
  h.step();
  for (const char* b : {"retryButton", "continueButton", "backButton"}) tap(b);
  // The view is still in the scene after all three taps, so closing or leaving is up to the
  // callbacks the caller gives.
  EXPECT_EQ(view->getParent(), scene.get());
}

TEST_F(RunDialogs, PauseLayoutAndTheSettingsAbove) {
  auto view = zolvi::PauseView::create();
  scene->addChild(view, 50);
  h.step();
  // 384 is half the 768 design height, which puts the three buttons at heights 584, 384 and 184,
  // 200 apart.
  const float cx = scene->getContentSize().width / 2.f, cy = 384.f;
  EXPECT_EQ(h.find("retryButton")->getPosition(), (engine::Vec2{cx - 250.f, cy + 200.f}));
  EXPECT_EQ(h.find("continueButton")->getPosition(), (engine::Vec2{cx - 250.f, cy}));
  EXPECT_EQ(h.find("backButton")->getPosition(), (engine::Vec2{cx - 250.f, cy - 200.f}));
  EXPECT_EQ(h.find("settingButton")->getPosition(), (engine::Vec2{90.f, 768.f - 50.f}));

  tap("settingButton");
  std::shared_ptr<zolvi::Set> set;
  // The settings are looked for among the scene's own children, because they open as a sibling of
  // the menu and not inside it.
  for (const auto& child : scene->getChildren())
    if (auto s = std::dynamic_pointer_cast<zolvi::Set>(child)) set = s;
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->getLocalZOrder(), core::GFuncs::kWindowZ);
  // The pause menu stays under it; closing the settings leaves the run paused under the menu.
  EXPECT_EQ(view->getParent(), scene.get());
  // Set by hand just before the close, so the last check shows that closing the settings leaves
  // the pause flag alone.
  ZolviTemp.isPause = true;
  tap("closeButton");
  h.step();
  EXPECT_EQ(set->getParent(), nullptr);
  EXPECT_EQ(view->getParent(), scene.get());
  EXPECT_TRUE(ZolviTemp.isPause);
}

TEST_F(RunDialogs, TheDimLayerTakesEveryTouchBeneathTheDialogs) {
  int heard = 0;
  auto below = dialogtest::makeCounterButton(heard);
  below->setPosition(40.f, 40.f);
  scene->addChild(below);
  h.step();
  h.tap({40.f, 40.f});
  // The first tap proves that the button hears touches at this point; without it, an unchanged
  // count under the menu would prove nothing.
  ASSERT_EQ(heard, 1);
  auto view = zolvi::PauseView::create();
  scene->addChild(view);
  h.step();
  // The same point is tapped again, far from the menu's own buttons, so only the layer beneath
  // them can have taken the touch.
  h.tap({40.f, 40.f});
  EXPECT_EQ(heard, 1);
}

// --- revive offer ----------------------------------------------------------------------------

TEST_F(RunDialogs, ReviveOfferCallsItsAnswerThenCloses) {
  for (const char* button : {"okButton", "cancelButton"}) {
    std::vector<std::string> calls;
    core::TipCfg cfg;
    // Both handlers are wired in each pass, so a button that called the wrong one, or both, would
    // show in the list.
    cfg.okFun = [&] { calls.push_back("ok"); };
    cfg.cancelFun = [&] { calls.push_back("cancel"); };
    auto tip = core::GFuncs::showTip<zolvi::ReviveTip>(logic(), cfg);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getParent(), scene.get());  // beside the logic layer
    EXPECT_EQ(tip->getLocalZOrder(), 9999);
    h.step();
    tap(button);
    EXPECT_EQ(calls, std::vector<std::string>{std::string(button) == "okButton" ? "ok" : "cancel"});
    // The offer removes itself within the tap, unlike the pause menu, so no clean-up is needed
    // before the next pass.
    EXPECT_EQ(tip->getParent(), nullptr) << button;
  }
}

TEST_F(RunDialogs, ReviveOfferWithoutHandlersStillCloses) {
  for (const char* button : {"okButton", "cancelButton"}) {
    // A default TipCfg holds empty handlers, which the dialog must skip while it still closes.
    auto tip = core::GFuncs::showTip<zolvi::ReviveTip>(logic(), core::TipCfg{});
    h.step();
    tap(button);
    EXPECT_EQ(tip->getParent(), nullptr) << button;
  }
}

// --- score -----------------------------------------------------------------------------------

TEST_F(RunDialogs, ScoreFigures) {
  struct Case {
    int right, wrong, total, best;
    const char* percent;
    int bestAfter;
  };
  // The percentage is cut, not rounded: 3 of 7 is 42.86 and shows 42. No questions at all counts
  // as 100. The best becomes the larger of the old best and the right answers, so 3 beats 2, while
  // 0 leaves 4 as it was.
  for (const Case& c : {Case{0, 0, 0, 4, "100", 4}, Case{3, 4, 7, 2, "42", 3}, Case{0, 5, 5, 6, "0", 6},
                        Case{12, 0, 12, 9, "100", 12}, Case{1, 2, 3, 1, "33", 1}}) {
    playedRun(c.right, c.wrong, c.total);
    // Set before the dialog opens, because opening it is what reads the old best and then raises
    // it.
    ZVPlayer.HighrqNum = c.best;
    auto view = core::GFuncs::showTip<zolvi::ScoreView>(logic(), core::TipCfg{});
    ASSERT_NE(view->layout(), nullptr);
    h.step();
    EXPECT_EQ(figure(h.find("rightFigure")), std::to_string(c.right));
    // The best run as it stood when the dialog opened; then raised in memory.
    EXPECT_EQ(figure(h.find("bestFigure")), std::to_string(c.best));
    EXPECT_EQ(figure(h.find("figureBeforeImage_8")), std::to_string(c.total));
    EXPECT_EQ(figure(h.find("figureBeforeImage_9")), c.percent);
    EXPECT_EQ(ZVPlayer.HighrqNum, c.bestAfter);
    // Removed so that the next case's lookups by name find the new dialog's figures and not these.
    view->removeFromParent();
  }
}

TEST_F(RunDialogs, ScorePercentTable) {
  // A total of 0 is a case of its own, since there is nothing to divide by; 2 of 3 is 66.67 and
  // gives 66.
  EXPECT_EQ(zolvi::ScoreView::percentOf(0, 0), 100);
  EXPECT_EQ(zolvi::ScoreView::percentOf(3, 7), 42);
  EXPECT_EQ(zolvi::ScoreView::percentOf(0, 5), 0);
  EXPECT_EQ(zolvi::ScoreView::percentOf(2, 3), 66);
  EXPECT_EQ(zolvi::ScoreView::percentOf(5, 5), 100);
}

TEST_F(RunDialogs, ScoreFiguresStandBesideTheirCaptions) {
  playedRun(3, 4, 7);
  core::GFuncs::showTip<zolvi::ScoreView>(logic(), core::TipCfg{});
  h.step();
  for (const char* image : {"Image_8", "Image_9"}) {
    auto caption = h.find(image);
    auto number = std::dynamic_pointer_cast<core::NumNode>(h.find(std::string("figureBefore") + image));
    ASSERT_TRUE(caption && number) << image;
    const auto& last = number->numst().back();
    // The right end is worked out from the last digit: its x within the number, added to the
    // number's own x and the digit's scaled width. This holds for any count of digits.
    const float rightEnd = number->getPositionX() + last->getPositionX() + last->getContentSize().width * last->getScaleX();
    // The number ends 20 to the left of its caption, so longer numbers grow away from the caption
    // and not into it.
    EXPECT_NEAR(rightEnd, caption->getBoundingBox().minX() - 20.f, 0.01f) << image;
    EXPECT_FLOAT_EQ(number->getPositionY(), caption->getPositionY());
  }
  // The best run starts on the screen's centre line.
  EXPECT_FLOAT_EQ(h.find("bestFigure")->getPositionX(), scene->getContentSize().width / 2.f);
}

TEST_F(RunDialogs, ScoreWithWrongAnswersLeadsToTheList) {
  playedRun(2, 1, 3);
  int ok = 0;
  core::TipCfg cfg;
  cfg.okFun = [&] { ++ok; };
  auto view = core::GFuncs::showTip<zolvi::ScoreView>(logic(), cfg);
  h.step();
  EXPECT_TRUE(h.find("Button_7")->isVisible());
  // The main-menu button belongs to the perfect run alone, so one wrong answer is enough to keep
  // it from being made.
  EXPECT_EQ(h.find("allRightButton"), nullptr);
  // One tap both calls the ok handler, which is where the caller opens the list, and closes the
  // score.
  tap("Button_7");
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(view->getParent(), nullptr);
}

TEST_F(RunDialogs, ScoreWithoutWrongAnswersOffersOnlyTheMainMenu) {
  playedRun(5, 0, 5);
  int ok = 0;
  core::TipCfg cfg;
  cfg.okFun = [&] { ++ok; };
  auto view = core::GFuncs::showTip<zolvi::ScoreView>(logic(), cfg);
  h.step();
  // Button_7 comes with the layout and is only hidden here, so it can still be found by name,
  // while the bunny and its button are added in code.
  EXPECT_FALSE(h.find("Button_7")->isVisible());
  ASSERT_NE(h.find("allRightBunny"), nullptr);
  // Squeezed to 0.88 of its height, its base 4 % up the layout less 10, and still so after a press.
  auto home = h.find("allRightButton");
  ASSERT_NE(home, nullptr);
  const engine::Size ls = view->layout()->getContentSize();
  // The button's content box is mapped to world space on each call, so the scales of its parents
  // are included and the same measurement can be repeated after a press.
  auto baseAndHeight = [&] {
    const engine::Rect box = engine::transformRect(
        engine::Rect(0.f, 0.f, home->getContentSize().width, home->getContentSize().height), home->getNodeToWorldTransform());
    return std::pair<float, float>{box.minY(), box.size.height};
  };
  // The layout is centred on height 384. One 500 high, for example, would start at 134, and the
  // button's base would be expected at 134 + 20 - 10 = 144.
  const float layoutBottom = 384.f - ls.height / 2.f;
  EXPECT_NEAR(baseAndHeight().first, layoutBottom + ls.height * 0.04f - 10.f, 0.01f);
  EXPECT_NEAR(baseAndHeight().second, home->getContentSize().height * 0.88f, 0.01f);
  // A press may change the button's scale for a while; the release has to bring back the squeezed
  // 0.88 and not a plain 1.
  h.press(support::Harness::centreOf(*home));
  h.release({5.f, 5.f});  // let go off the button: no click
  EXPECT_NEAR(baseAndHeight().second, home->getContentSize().height * 0.88f, 0.01f);
  EXPECT_EQ(h.scene(), scene);
  tap("allRightButton");
  // The scene is swapped at the start of a frame, so one more step makes sure the main menu is the
  // running scene before it is checked.
  h.step();
  // This button goes to the main menu by itself; the ok handler, which leads to the list, must
  // stay uncalled.
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(view->getParent(), nullptr);
  EXPECT_NE(h.scene(), scene);
  EXPECT_EQ(h.scene()->getName(), "ZolViMScene");
}

TEST_F(RunDialogs, LayoutsHoldTheNamedWidgetsAndEveryImageTheyName) {
  struct Case {
    const char* file;
    std::vector<const char*> widgets;
  };
  for (const Case& c : {Case{zolvi::ScoreView::kLayout, {"Image_8", "Image_9", "Button_7"}},
                        Case{zolvi::ErrorView::kLayout, {"Button_2"}}}) {
    auto root = engine::ui::LayoutReader::load(c.file);
    ASSERT_NE(root, nullptr) << c.file;
    for (const char* w : c.widgets) EXPECT_NE(engine::ui::LayoutReader::seekWidgetByName(root.get(), w), nullptr) << w;
    // Every picture the file names is one the build makes.
    const std::string text = engine::fileUtils().readFile(engine::resolveResource(c.file)).value_or("{}");
    const auto json = nlohmann::json::parse(text);
    std::vector<std::string> images;
    // The walk calls itself for each child, so it needs a std::function with a name it can
    // capture; an auto lambda could not refer to itself this way.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
      for (const char* key : {"image", "normal", "backgroundImage"})
        if (j.contains(key)) images.push_back(j[key].get<std::string>());
      if (j.contains("children"))
        for (const auto& child : j["children"]) walk(child);
    };
    walk(json);
    // Guards against a walk that found too little, in which case the loop over the images would
    // pass without checking anything.
    EXPECT_GE(images.size(), c.widgets.size());
    for (const auto& image : images) EXPECT_FALSE(engine::resolveResource(image).empty()) << image;
  }
}

// --- wrong-answer list -----------------------------------------------------------------------

TEST_F(RunDialogs, WrongAnswerListShowsEveryWrongQuestionWithItsValue) {
  ZolviTemp.cleanQT();
  for (const char* t : {"12+7", "(8-3)*2", "9/3"}) ZolviTemp.errorq->push_back(model(t));
  auto view = core::GFuncs::showTip<zolvi::ErrorView>(logic(), core::TipCfg{});
  h.step();
  auto* list = view->list();
  ASSERT_NE(list, nullptr);
  const engine::Size ls = view->layout()->getContentSize();
  EXPECT_EQ(list->getPosition(), (engine::Vec2{20.f, 200.f}));
  EXPECT_EQ(list->getContentSize(), (engine::Size{ls.width - 40.f, ls.height - 300.f}));
  ASSERT_EQ(list->getItemCount(), 3u);
  // One image for each character of the expression, the equals sign and the digits of the value:
  // \"12+7=19\" has 7, \"(8-3)*2=10\" has 10 and \"9/3=3\" has 5.
  const std::size_t images[] = {7, 10, 5};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& row = list->getItems()[i];
    ASSERT_EQ(row->getChildrenCount(), 1u);
    auto expression = std::dynamic_pointer_cast<zolvi::QuestingNode>(row->getChildren()[0]);
    ASSERT_NE(expression, nullptr);
    // Row i must show wrong answer i, so the list keeps the order in which the answers were
    // stored.
    EXPECT_EQ(expression->cfg().str, ZolviTemp.errorq->at(i)->queststr);
    EXPECT_EQ(expression->getChildrenCount(), images[i]);
    EXPECT_FLOAT_EQ(expression->getPositionX(), 50.f);
    // Normal glyphs 80 high at 0.3, plus 10.
    EXPECT_FLOAT_EQ(row->getContentSize().height, 80.f * 0.3f + 10.f);
    EXPECT_FLOAT_EQ(row->getContentSize().width, list->getContentSize().width);
  }
  // The first wrong answer stands at the top.
  EXPECT_GT(list->cellRect(0).minY(), list->cellRect(2).minY());
}

TEST_F(RunDialogs, WrongAnswerListButtonCallsOkThenEmptiesTheRun) {
  playedRun(2, 3, 5);
  std::size_t seenWrong = 0;
  core::TipCfg cfg;
  // The size is read inside the handler, because the order matters: the caller still sees the
  // three wrong answers, and the lists are emptied only after it returns.
  cfg.okFun = [&] { seenWrong = ZolviTemp.errorq->size(); };
  auto view = core::GFuncs::showTip<zolvi::ErrorView>(logic(), cfg);
  h.step();
  tap("Button_2");
  EXPECT_EQ(seenWrong, 3u);
  EXPECT_TRUE(ZolviTemp.rightq->empty());
  EXPECT_TRUE(ZolviTemp.errorq->empty());
  // The total goes back to 0 together with both lists, so the next run's percentage starts afresh.
  EXPECT_EQ(ZolviTemp.totalN, 0);
  EXPECT_EQ(view->getParent(), nullptr);
}

TEST_F(RunDialogs, LostRunFromTheReviveOfferToTheMainMenu) {
  playedRun(1, 2, 3);
  // Starting from 0 lets the run's single right answer become the new best, which is checked once
  // the score has opened.
  ZVPlayer.HighrqNum = 0;
  // Wired as the logic layer wires game over.
  auto node = logic();
  core::TipCfg revive;
  // Each handler opens the next dialog when its button is tapped. The node is captured by value as
  // a shared pointer, so it is held for as long as a later handler may need it.
  revive.cancelFun = [node] {
    core::TipCfg score;
    score.okFun = [node] {
      core::TipCfg list;
      list.okFun = [] { dialogtest::replaceWith("zolvi.scenes.ZolViMScene"); };
      core::GFuncs::showTip<zolvi::ErrorView>(node, list);
    };
    core::GFuncs::showTip<zolvi::ScoreView>(node, score);
  };
  core::GFuncs::showTip<zolvi::ReviveTip>(node, revive);
  h.step();
  tap("cancelButton");
  // The next dialog was added during the tap; this frame lets it settle before its widgets are
  // looked up.
  h.step();
  ASSERT_NE(h.find("Button_7"), nullptr);
  EXPECT_EQ(ZVPlayer.HighrqNum, 1);
  tap("Button_7");
  h.step();
  ASSERT_NE(h.find("errorList"), nullptr);
  // Button_7 can no longer be found, which shows that the score closed itself when it handed over
  // to the list.
  EXPECT_EQ(h.find("Button_7"), nullptr);
  tap("Button_2");
  h.step();
  EXPECT_EQ(h.scene()->getName(), "ZolViMScene");
  // The list's button empties the run even though its ok handler has already asked for another
  // scene.
  EXPECT_TRUE(ZolviTemp.errorq->empty());
}

// --- boss results ----------------------------------------------------------------------------

TEST_F(RunDialogs, NextLevelAfterABossWin) {
  struct Case {
    int mapN, mapY, nextN, nextY;
  };
  // A map has five levels and there are seven maps: 2-5 goes on to 3-1, while 7-5 has nothing
  // after it and stays where it is.
  for (const Case& c : {Case{2, 3, 2, 4}, Case{2, 5, 3, 1}, Case{1, 1, 1, 2}, Case{6, 5, 7, 1}, Case{7, 4, 7, 5},
                        Case{7, 5, 7, 5}}) {
    int n = c.mapN, y = c.mapY;
    // The level is advanced in place through both arguments, so copies are passed to keep the
    // case's own values for the failure messages.
    zolvi::Success::nextLevel(n, y);
    EXPECT_EQ(n, c.nextN) << c.mapN << "-" << c.mapY;
    EXPECT_EQ(y, c.nextY) << c.mapN << "-" << c.mapY;
  }
}

TEST_F(RunDialogs, SuccessNextStartsTheNextLevelAfterTheButtonReturns) {
  // The last level of a map is chosen so that both numbers have to change, from 2-5 to 3-1.
  ZolviTemp.mapN = 2;
  ZolviTemp.mapY = 5;
  auto dialog = zolvi::Success::create();
  core::GFuncs::showWin(dialog);
  h.step();
  EXPECT_EQ(h.find("resultText")->getName(), "resultText");
  tap("nextButton");
  // The tap's frame replaced the scene after the click returned; the old dialog went with it.
  EXPECT_EQ(ZolviTemp.mapN, 3);
  EXPECT_EQ(ZolviTemp.mapY, 1);
  EXPECT_EQ(h.scene()->getName(), "TollgateScene");
  // The test's own pointer keeps the dialog object alive, so it can still be asked whether it is
  // running after its scene has gone.
  EXPECT_FALSE(dialog->isRunning());
}

TEST_F(RunDialogs, ASceneReplacedInsideAClickKeepsTheOldNodesUntilTheFrameEnds) {
  // A click delivered between frames, as a button's handler runs: the old scene and the dialog
  // stand until the next frame starts.
  auto dialog = zolvi::Failure::create();
  core::GFuncs::showWin(dialog);
  h.step();
  auto button = std::dynamic_pointer_cast<engine::ui::Button>(h.find("selectButton"));
  ASSERT_NE(button, nullptr);
  engine::Touch t;
  t.location = dialogtest::centre(*button);
  // The touch handlers are called directly because tap also runs a frame, and that would hide the
  // state between the click and the swap.
  button->onTouchBegan(t);
  button->onTouchEnded(t);
  EXPECT_EQ(h.scene(), scene);
  EXPECT_TRUE(dialog->isRunning());
  EXPECT_EQ(dialog->getParent(), scene.get());
  // The frame that starts here puts the new scene in place and stops the old dialog.
  h.step();
  EXPECT_NE(h.scene(), scene);
  EXPECT_EQ(h.scene()->getName(), "SelectGScene");
  EXPECT_FALSE(dialog->isRunning());
}

TEST_F(RunDialogs, BossResultTextsAndButtons) {
  struct Case {
    // The dialog is made by a function, so that it is created only once the fresh scene of its own
    // case is running.
    std::function<std::shared_ptr<core::VQTipNode>()> make;
    const char* text;
    std::vector<const char*> buttons;
    const char* scene;
  };
  const std::vector<Case> cases = {
      {[] { return zolvi::Success::create(); }, "恭喜你完成本关卡！", {"selectButton", "nextButton"}, "SelectGScene"},
      {[] { return zolvi::Current::create(); }, "恭喜你完成本关卡！", {"selectButton"}, "SelectGScene"},
      {[] { return zolvi::Failure::create(); }, "非常遗憾，继续加油吧！", {"selectButton"}, "SelectGScene"},
  };
  for (const Case& c : cases) {
    // The previous case left SelectGScene running, so each case begins on an empty scene where the
    // names looked up below belong to one dialog.
    h.run(engine::Scene::create());
    h.step();  // a scene given while another runs starts with the next frame
    // Any values would do as long as they are known: the checks at the end show that going back to
    // the selection does not move the level on, as the next button does.
    ZolviTemp.mapN = 4;
    ZolviTemp.mapY = 2;
    auto dialog = c.make();
    core::GFuncs::showWin(dialog);
    h.step();
    auto label = std::dynamic_pointer_cast<engine::Label>(h.find("resultText"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), c.text);
    int buttons = 0;
    // Only direct children of the frame that are buttons are counted, so the text does not add to
    // the number: two for a success, one for the other dialogs.
    for (const auto& child : h.find("resultFrame")->getChildren())
      if (std::dynamic_pointer_cast<engine::ui::Button>(child)) ++buttons;
    EXPECT_EQ(buttons, static_cast<int>(c.buttons.size()));
    tap("selectButton");
    EXPECT_EQ(h.scene()->getName(), c.scene);
    EXPECT_EQ(ZolviTemp.mapN, 4);
    EXPECT_EQ(ZolviTemp.mapY, 2);
  }
}

}  // namespace
