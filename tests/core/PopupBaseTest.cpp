/*
 * Drives the popup windows, the confirm dialog and the framed panel on a running scene, and then
 * the free helpers in GFuncs. Tests build a window, put it on screen with showWin or showTip, send
 * taps through the harness and look at parents, positions and counters. A probe window writes its
 * hook calls to a journal owned by the fixture, which shows the order of init, setInfo and
 * dispose. The expected positions are worked out for a screen of 1024 x 768.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "core/util/GFuncs.h"
#include "core/view/VQNode.h"
#include "core/view/tip/VQTipNode.h"
#include "core/view/tip/VQWarningTip.h"
#include "engine/input/TouchListener.h"
#include "engine/io/FileUtils.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/action/Action.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "support/CapturedLog.h"

namespace {

using core::GFuncs::showTip;
using core::GFuncs::showWin;

// A window that notes the order its hooks run in.
class ProbeTip : public core::VQTipNode {
 public:
  // Static because showTip builds the window itself and leaves no moment to hand over a vector
  // before init runs. Null means that nothing is noted.
  static inline std::vector<std::string>* journal = nullptr;
  bool init() override {
    if (!VQTipNode::init()) return false;
    if (journal) journal->push_back("init");
    return true;
  }
  std::shared_ptr<VQTipNode> setInfo(const core::TipCfg& cfg) override {
    cfg_ = cfg;
    if (journal) journal->push_back(getParent() ? "setInfo on stage" : "setInfo off stage");
    return VQTipNode::setInfo(cfg);
  }
  void dispose() override {
    if (journal) journal->push_back("dispose");
  }
  core::TipCfg cfg_;
};

class PopupBaseTest : public coretest::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    ProbeTip::journal = &journal;
  }
  void TearDown() override {
    // Cleared before the base tear-down, so a window that is still alive then cannot write to the
    // journal.
    ProbeTip::journal = nullptr;
    PopupTest::TearDown();
  }
  std::vector<std::string> journal;
};

TEST_F(PopupBaseTest, ShowWinPutsTheWindowOnTheRunningSceneAt9999UnlessToldOtherwise) {
  auto a = core::VQTipNode::create();
  ASSERT_TRUE(showWin(a));
  EXPECT_EQ(a->getParent(), scene.get());
  EXPECT_EQ(a->getLocalZOrder(), 9999);
  auto b = core::VQTipNode::create();
  ASSERT_TRUE(showWin(b, 12));
  EXPECT_EQ(b->getLocalZOrder(), 12);
  EXPECT_FALSE(showWin(nullptr));
  EXPECT_FALSE(showWin(a));  // already on screen
  EXPECT_EQ(a->getLocalZOrder(), 9999);
}

TEST_F(PopupBaseTest, ShowTipStandsBesideTheNodeOrOnItWhenItHasNoParent) {
  auto layer = engine::Node::create();
  scene->addChild(layer, 13);
  // The layer has a parent, so the window becomes its sibling, with order 9999 and not the layer's
  // 13. The loose node further down has none and takes the window as its own child.
  auto beside = showTip<ProbeTip>(layer.get(), core::TipCfg{[] {}, nullptr});
  ASSERT_TRUE(beside);
  EXPECT_EQ(beside->getParent(), scene.get());
  EXPECT_EQ(beside->getLocalZOrder(), 9999);
  EXPECT_TRUE(beside->cfg_.okFun);
  EXPECT_FALSE(beside->cfg_.cancelFun);

  auto loose = engine::Node::create();
  auto onIt = showTip<ProbeTip>(loose, core::TipCfg{});
  ASSERT_TRUE(onIt);
  EXPECT_EQ(onIt->getParent(), loose.get());
  EXPECT_EQ(onIt->getLocalZOrder(), 9999);
  EXPECT_EQ(journal, (std::vector<std::string>{"init", "setInfo on stage", "init", "setInfo on stage"}));
  EXPECT_EQ(showTip<ProbeTip>(nullptr, core::TipCfg{}), nullptr);
}

TEST_F(PopupBaseTest, TheDimLayerCoversTheScreenAndSwallowsTouchesWhileTheWindowsControlsWork) {
  int below = 0, clicked = 0;
  auto under = engine::LayerColor::create({0, 0, 0, 0});
  auto listener = engine::TouchListener::create();
  listener->onTouchBegan = [&](const engine::Touch&) { return ++below, true; };
  under->addTouchListener(listener);
  scene->addChild(under);

  auto tip = core::VQTipNode::create();
  auto button = engine::ui::Button::create("ui00_all_buttonA1.png");
  button->setPosition(500.f, 300.f);
  button->addClickEventListener([&](engine::ui::Widget*) { ++clicked; });
  tip->addChild(button);
  showWin(tip);
  EXPECT_EQ(tip->dimLayer()->getOpacity(), 180);
  EXPECT_EQ(tip->dimLayer()->getContentSize(), h.director().getWinSize());
  // The dim layer is the first child, so the button added later lies above it and gets its touches
  // first.
  EXPECT_EQ(tip->getChildren().front().get(), tip->dimLayer());

  h.tap({50.f, 700.f});
  h.tap({500.f, 300.f});
  EXPECT_EQ(below, 0);
  EXPECT_EQ(clicked, 1);

  EXPECT_EQ(core::VQTipNode::create(false)->dimLayer()->getOpacity(), 0);
  tip->closeSelf();
  h.tap({50.f, 700.f});
  EXPECT_EQ(below, 1);
}

TEST_F(PopupBaseTest, CloseSelfDisposesFirstAndMayRunFromTheWindowsOwnButton) {
  auto tip = engine::createNode<ProbeTip>();
  auto button = engine::ui::Button::create("ui00_all_buttonA1.png");
  button->setPosition(500.f, 300.f);
  // The callback holds a plain pointer: a shared one would form a ring from window to button to
  // callback and back, and weak would never expire.
  auto* raw = tip.get();
  button->addClickEventListener([raw](engine::ui::Widget*) { raw->closeSelf(); });
  tip->addChild(button);
  showWin(tip);
  std::weak_ptr<ProbeTip> weak = tip;
  // From here on the scene keeps the window alive, so closing it from its own callback must not
  // destroy objects still in use on the call stack.
  tip.reset();
  h.tap({500.f, 300.f});
  h.step();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(journal.back(), "dispose");
}

// --- the confirm dialog ---------------------------------------------------------------------

TEST_F(PopupBaseTest, ConfirmDialogWithThreeButtonsAndOneCallback) {
  // Counted across all three rounds: the first round raises it to 1, and buttons two and three
  // close the dialog without changing it.
  int first = 0;
  core::WarningTipCfg cfg;
  cfg.info = std::string("确定要退出吗？");
  cfg.funs = std::vector<std::function<void()>>{[&] { ++first; }};
  cfg.btns = {"ui_title_buttonD3.png", "ui_title_buttonD3.png", "ui_title_buttonD3.png"};
  // An empty entry and a missing one both mean scale 1, so just the second picture is halved.
  cfg.scales = {std::nullopt, 0.5f};

  for (int clicked = 1; clicked <= 3; ++clicked) {
    auto tip = core::VQWarningTip::create()->setInfo(cfg);
    ASSERT_TRUE(tip);
    showWin(tip);
    auto* panel = tip->panel();
    EXPECT_EQ(panel->getContentSize(), (engine::Size{480.f, 300.f}));
    // Centred by its lower left corner: (1024 - 480) / 2 = 272 and (768 - 300) / 2 = 234.
    EXPECT_EQ(panel->getPosition(), (engine::Vec2{(1024.f - 480.f) / 2.f, (768.f - 300.f) / 2.f}));
    EXPECT_FALSE(panel->closeButton()->isVisible());
    EXPECT_EQ(panel->frame()->getCapInsets(), (engine::Rect{60.f, 100.f, 10.f, 10.f}));
    // Margin (480 - 3 * 150 - 2 * 15) / 2 = 0: centres at 75, 240, 405, 40 above the bottom.
    const float xs[] = {75.f, 240.f, 405.f};
    for (int k = 1; k <= 3; ++k) {
      auto b = std::dynamic_pointer_cast<engine::ui::Button>(panel->getChildByName("warningBtn" + std::to_string(k)));
      ASSERT_TRUE(b) << k;
      EXPECT_EQ(b->getPosition(), (engine::Vec2{xs[k - 1], 40.f}));
      EXPECT_EQ(b->getContentSize(), (engine::Size{150.f, 60.f}));
      EXPECT_EQ(b->getNormalFile(), "ui00_all_buttonA1.png");
      // The scale belongs to the picture, the button's last child; the button itself stays 150 x
      // 60.
      EXPECT_FLOAT_EQ(b->getChildren().back()->getScale(), k == 2 ? 0.5f : 1.f);
    }
    auto info = std::dynamic_pointer_cast<engine::Label>(panel->getChildByName("warningInfo"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->getPosition(), (engine::Vec2{20.f, 170.f}));
    EXPECT_EQ(info->getDimensions(), (engine::Size{440.f, 300.f}));

    ASSERT_TRUE(h.tapNode("warningBtn" + std::to_string(clicked)));
    h.step();
    EXPECT_EQ(tip->getParent(), nullptr) << clicked;
    EXPECT_EQ(first, 1) << clicked;  // only the first button has a callback
  }
  EXPECT_FALSE(onSearchList("coreres"));
}

TEST_F(PopupBaseTest, ConfirmDialogNeedsAMessageAndCallbacks) {
  testsupport::CapturedLog log;
  core::WarningTipCfg noInfo;
  // An empty list still counts as given, so the message is the one thing lacking here.
  noInfo.funs = std::vector<std::function<void()>>{};
  auto a = core::VQWarningTip::create();
  EXPECT_EQ(a->setInfo(noInfo), nullptr);
  EXPECT_TRUE(log.has("提示信息不能为空..."));
  // A refusal leaves no panel behind and returns null, which showWin refuses in turn, so the two
  // calls can be chained.
  EXPECT_EQ(a->panel(), nullptr);

  core::WarningTipCfg noFuns;
  noFuns.info = std::string("hi");
  auto b = core::VQWarningTip::create();
  EXPECT_EQ(b->setInfo(noFuns), nullptr);
  EXPECT_TRUE(log.has("回调函数不能为空..."));
  EXPECT_EQ(b->panel(), nullptr);
  EXPECT_FALSE(onSearchList("coreres"));
  EXPECT_FALSE(showWin(nullptr));
}

TEST_F(PopupBaseTest, EveryPopupModuleIsKnownByItsName) {
  for (const char* name : {"core.view.tip.VQTipNode", "core.effect.ButtonEffect", "core.view.tip.VQFloatTip",
                           "core.view.ChildLockView", "core.view.WaitingDialog", "core.view.VQNode",
                           "core.view.tip.VQWarningTip", "core.station.StationMsg"}) {
    EXPECT_TRUE(engine::ModuleLoader::instance().isDefined(name)) << name;
    EXPECT_TRUE(engine::ModuleLoader::instance().require(name).has_value()) << name;
  }
}

TEST_F(PopupBaseTest, ConfirmDialogTakesANodeMessageAndItsCloseButtonOnlyCloses) {
  int answered = 0;
  auto badge = engine::Node::create();
  core::WarningTipCfg cfg;
  cfg.info = badge;
  cfg.funs = std::vector<std::function<void()>>{[&] { ++answered; }, [&] { ++answered; }};
  cfg.showCloseBtn = true;
  cfg.viewSize = {600.f, 400.f};
  // One image for two buttons: the second falls back to the default picture.
  cfg.btnImg = {"ui00_all_buttonA2.png"};
  auto tip = core::VQWarningTip::create()->setInfo(cfg);
  showWin(tip);
  EXPECT_EQ(badge->getPosition(), (engine::Vec2{300.f, 200.f}));
  auto* panel = tip->panel();
  EXPECT_TRUE(panel->closeButton()->isVisible());
  EXPECT_EQ(panel->closeButton()->getPosition(), (engine::Vec2{540.f, 360.f}));
  auto b1 = std::dynamic_pointer_cast<engine::ui::Button>(panel->getChildByName("warningBtn1"));
  auto b2 = std::dynamic_pointer_cast<engine::ui::Button>(panel->getChildByName("warningBtn2"));
  EXPECT_EQ(b1->getNormalFile(), "ui00_all_buttonA2.png");
  EXPECT_EQ(b2->getNormalFile(), "ui00_all_buttonA1.png");
  // Margin (600 - 300 - 15) / 2 = 142.5.
  EXPECT_FLOAT_EQ(b1->getPositionX(), 217.5f);
  // Centres are half a button in and then 150 + 15 apart: 142.5 + 75 = 217.5, and 217.5 + 165 =
  // 382.5.
  EXPECT_FLOAT_EQ(b2->getPositionX(), 382.5f);
  ASSERT_TRUE(h.tapNode("vqNodeClose"));
  h.step();
  EXPECT_EQ(tip->getParent(), nullptr);
  EXPECT_EQ(answered, 0);
}

// --- the framed panel -------------------------------------------------------------------------

TEST_F(PopupBaseTest, FramedPanelStartsScreenSizedAndLaysOutOnResize) {
  int closed = 0;
  auto panel = core::VQNode::create("ui00_all_promptB1.png");
  scene->addChild(panel);
  EXPECT_EQ(panel->frame()->getContentSize(), h.director().getWinSize());
  EXPECT_EQ(panel->frame()->getCapInsets(), (engine::Rect{30.f, 80.f, 10.f, 10.f}));
  EXPECT_EQ(panel->title()->getPosition(), (engine::Vec2{512.f, 728.f}));
  EXPECT_EQ(panel->closeButton()->getPosition(), (engine::Vec2{964.f, 728.f}));
  EXPECT_TRUE(panel->closeButton()->isVisible());

  h.tapNode("vqNodeClose");  // no callback yet: nothing happens
  panel->onClose([&] { ++closed; });
  // The two-number form also centres the panel: (1024 - 400) / 2 = 312 and (768 - 200) / 2 = 284.
  // Title and close button move with the new size.
  panel->setViewSize(400.f, 200.f);
  EXPECT_EQ(panel->getPosition(), (engine::Vec2{312.f, 284.f}));
  EXPECT_EQ(panel->frame()->getContentSize(), (engine::Size{400.f, 200.f}));
  EXPECT_EQ(panel->title()->getPosition(), (engine::Vec2{200.f, 160.f}));
  EXPECT_EQ(panel->closeButton()->getPosition(), (engine::Vec2{340.f, 160.f}));
  h.tapNode("vqNodeClose");
  EXPECT_EQ(closed, 1);

  // False keeps the position; centring would have moved it to 362, 334.
  panel->setViewSize({300.f, 100.f}, false);
  EXPECT_EQ(panel->getPosition(), (engine::Vec2{312.f, 284.f}));
  panel->showCloseBtn(false);
  // Setting a picture for the close button shows it again, undoing showCloseBtn(false).
  panel->setCloseBtn("ui00_all_buttonW_close.png");
  EXPECT_TRUE(panel->closeButton()->isVisible());
  // The new background must take over the last view size and stay at order -1.
  panel->setBgImg("ui00_all_bg1.png", engine::Rect(1, 1, 1, 1));
  EXPECT_EQ(panel->frame()->getContentSize(), (engine::Size{300.f, 100.f}));
  EXPECT_EQ(panel->frame()->getLocalZOrder(), -1);
  auto beside = engine::Node::create();
  // The offset is added to the panel's own position, 312 + 10 and 284 + 20, because the node is
  // not its child.
  panel->setLocalP(*beside, 10.f, 20.f);
  EXPECT_EQ(beside->getPosition(), (engine::Vec2{322.f, 304.f}));
}

// --- the small helpers -------------------------------------------------------------------------

TEST(GFuncsTest, SmallHelpers) {
  using namespace core::GFuncs;
  EXPECT_FLOAT_EQ(getPDegree({0, 0}, {1, 1}), 45.f);
  // The angle runs from the first point to the second: (0, -2) points straight down, hence -90.
  EXPECT_FLOAT_EQ(getPDegree({2, 2}, {2, 0}), -90.f);
  EXPECT_TRUE(containsPoint({0, 0, 10, 10}, {10, 10}));
  EXPECT_FALSE(containsPoint({0, 0, 10, 10}, {10.5f, 3}));
  std::vector<std::string> pieces{"x"};
  // Each character of the second string is a separator, empty pieces are dropped, and results are
  // appended, so the x already there stays.
  split(",a;;b,,c;", ",;", pieces);
  EXPECT_EQ(pieces, (std::vector<std::string>{"x", "a", "b", "c"}));
  EXPECT_EQ(getNotZeroNum(0), 1);
  EXPECT_EQ(getNotZeroNum(-3), -3);
  EXPECT_EQ(getRangeNum(12, 0, 10), 10);
  EXPECT_EQ(getRangeNum(-2, 0, 10), 0);
  EXPECT_EQ(getRangeNum(4, 0, 10), 4);
  EXPECT_FLOAT_EQ(getLargeSmallAction()->getDuration(), 0.7f);
  EXPECT_NEAR(getRotateLRAction()->getDuration(), 0.8f, 1e-4);
  EXPECT_NEAR(getShakeAction()->getDuration(), 0.01f + 0.2f + 0.8f + 0.3f + 0.8f, 1e-4);
}

TEST_F(PopupBaseTest, LoadCsvFileReadsTypedRowsKeyedByTheirFirstColumn) {
  const std::string path = h.tempDir() + "/table.csv";
  // Three header rows come first: names, captions and types. The types decide the conversion, so
  // 1.5 becomes a number while x in a number column becomes null. The row whose key is bad is
  // dropped, which leaves two of three.
  ASSERT_TRUE(engine::fileUtils().writeFile(path,
                                            "id,name,on,cost\r\n编号,名字,开,价\r\nnumber,string,boolean,number\r\n"
                                            "3,apple,true,1.5\r\n7,pear,false,x\r\nbad,row,true,1\r\n"));
  auto table = core::GFuncs::loadCsvFile(path);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[3]["name"], "apple");
  EXPECT_EQ(table[3]["on"], true);
  EXPECT_EQ(table[3]["cost"], 1.5);
  EXPECT_EQ(table[3]["id"], 3);
  EXPECT_EQ(table[7]["on"], false);
  EXPECT_TRUE(table[7]["cost"].is_null());
  EXPECT_TRUE(core::GFuncs::loadCsvFile(h.tempDir() + "/none.csv").empty());
}

TEST_F(PopupBaseTest, SetLableStrNudgesTheLabelBackAndForthOnDesktopsButNotOnIos) {
  auto label = engine::Label::createWithSystemFont("a", 20.f);
  label->setPosition(100.f, 50.f);
  core::GFuncs::setLableStr(label, "b");
  EXPECT_EQ(label->getString(), "b");
  // Successive calls nudge in opposite directions: 0.1 to the right, then back.
  EXPECT_FLOAT_EQ(label->getPositionX(), 100.1f);
  core::GFuncs::setLableStr(label, "c");
  EXPECT_FLOAT_EQ(label->getPositionX(), 100.f);
  // False turns the nudge to the vertical axis and 2 is its size, so 50 becomes 52.
  core::GFuncs::setLableStr(label, "d", false, 2.f);
  EXPECT_FLOAT_EQ(label->getPositionY(), 52.f);
  engine::setPlatformName("ios");
  core::GFuncs::setLableStr(label, "e", false, 2.f);
  EXPECT_FLOAT_EQ(label->getPositionY(), 52.f);
  EXPECT_EQ(label->getString(), "e");
}

}  // namespace
