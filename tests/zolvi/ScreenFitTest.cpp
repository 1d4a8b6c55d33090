// Every screen on every window shape a child may have, from 5:4 to 21:9, and after the window
// changes size under it: each button shows whole inside the window, and a press where it shows
// reaches that button and no other. The harness's frame is made at the largest size and shrunk to
// the window of each case, so one frame serves every size.
#include <ostream>
#include <string>
#include <vector>

#include "core/view/tip/VQTipNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "zolvi/ScreenFixture.h"
#include "zolvi/layers/EndlessCtorLayer.h"
#include "zolvi/layers/EndlessLayer.h"
#include "zolvi/scenes/SelectGScene.h"
#include "zolvi/scenes/StartScene.h"
#include "zolvi/scenes/TollgateScene.h"
#include "zolvi/scenes/ZolViMScene.h"

namespace zolvitest {
namespace {

using engine::InputEvent;
using engine::Rect;
using engine::Vec2;

struct WindowShape {
  const char* name;
  int width, height;
};
// ctest lists each shape by what it is, not by the bytes of the struct.
void PrintTo(const WindowShape& s, std::ostream* os) { *os << s.name << " " << s.width << "x" << s.height; }

const std::vector<WindowShape>& shapes() {
  static const std::vector<WindowShape> table{
      {"5:4", 1280, 1024}, {"4:3", 1024, 768}, {"16:9", 1920, 1080}, {"21:9", 2560, 1080}, {"16:10", 1280, 800}};
  return table;
}

std::string describe(const engine::Node& n) {
  return n.getName().empty() ? std::string("(unnamed button)") : n.getName();
}

// Whether the node and every ancestor are shown.
bool shownInTree(const engine::Node& n) {
  for (const engine::Node* p = &n; p; p = p->getParent())
    if (!p->isVisible()) return false;
  return true;
}

// The buttons a child can press now: shown, enabled, listening. Those inside a scrolling or
// clipping container (the level map) may be scrolled off by design and are left out.
void collectButtons(const std::shared_ptr<engine::Node>& node, std::vector<std::shared_ptr<engine::ui::Button>>& out,
                    bool insideScroller = false) {
  if (!node || !node->isVisible()) return;
  auto* widget = dynamic_cast<engine::ui::Widget*>(node.get());
  const bool scroller = insideScroller || node->isClippingEnabled() || (widget && widget->interceptsChildTouches());
  if (auto b = std::dynamic_pointer_cast<engine::ui::Button>(node);
      b && !insideScroller && b->isTouchEnabled() && b->isEnabled() && shownInTree(*b) && b->getOpacity() > 0)
    out.push_back(b);
  for (const auto& c : node->getChildren()) collectButtons(c, out, scroller);
}

// Its box on screen, in the window's design units.
Rect screenBox(const engine::Node& n) {
  const engine::Size s = n.getContentSize();
  const Rect inScene = engine::transformRect(Rect(0, 0, s.width, s.height), n.getNodeToWorldTransform());
  const Vec2 lo = support::Harness::onScreen({inScene.minX(), inScene.minY()});
  const Vec2 hi = support::Harness::onScreen({inScene.maxX(), inScene.maxY()});
  return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

class ScreenFitTest : public ScreenTest, public ::testing::WithParamInterface<WindowShape> {
 protected:
  // One frame large enough for every shape; each case shrinks it to its window.
  int width() const override { return 2560; }
  int height() const override { return 1080; }

  void setWindow(const WindowShape& s) { ASSERT_TRUE(harness->resize(s.width, s.height)); }
  std::string at(const std::string& screen) const { return std::string(GetParam().name) + " " + screen; }

  // Every button of the screen stands whole inside the window, and a press at its centre lights it
  // (and so reaches it rather than whatever lies under it). Presses are cancelled, so nothing is
  // clicked. Returns how many buttons were checked.
  // With a dialog open, only its own buttons count (the modal cover keeps the rest from presses).
  int checkButtons(const std::string& where, const std::shared_ptr<engine::Node>& root = nullptr) {
    std::vector<std::shared_ptr<engine::ui::Button>> buttons;
    collectButtons(root ? root : harness->scene(), buttons);
    const engine::Size window = harness->director().getWindowSize();
    for (const auto& b : buttons) {
      const Rect box = screenBox(*b);
      EXPECT_GE(box.minX(), -0.5f) << where << ": " << describe(*b) << " sticks out on the left";
      EXPECT_GE(box.minY(), -0.5f) << where << ": " << describe(*b) << " sticks out at the bottom";
      EXPECT_LE(box.maxX(), window.width + 0.5f) << where << ": " << describe(*b) << " sticks out on the right";
      EXPECT_LE(box.maxY(), window.height + 0.5f) << where << ": " << describe(*b) << " sticks out at the top";
    }
    for (const auto& b : buttons) {
      if (!b->isRunning()) continue;
      const Vec2 p = support::Harness::onScreen(support::Harness::centreOf(*b));
      harness->director().postEvent(InputEvent::touch(InputEvent::Type::TouchBegan, p));
      harness->step();
      EXPECT_TRUE(b->isHighlighted()) << where << ": a press on " << describe(*b) << " at (" << p.x << ", " << p.y
                                      << ") does not reach it";
      harness->director().postEvent(InputEvent::touch(InputEvent::Type::TouchCancelled, p));
      harness->step();
    }
    return static_cast<int>(buttons.size());
  }

  void toTitle() {
    boot();
    wait(8.0);  // the whole entrance: the last animal has landed
    ASSERT_NE(sceneAs<zolvi::StartScene>(), nullptr);
  }
  void titleToMenu() {
    ASSERT_TRUE(harness->tapNode("enter"));
    harness->step();
    ASSERT_NE(sceneAs<zolvi::ZolViMScene>(), nullptr);
    wait(1.0);
  }
  void menuToLevelSelect() {
    ASSERT_TRUE(harness->tapNode("start"));
    harness->step();
    ASSERT_NE(sceneAs<zolvi::SelectGScene>(), nullptr);
    wait(0.3);
  }
  void levelSelectToRun() {
    auto select = sceneAs<zolvi::SelectGScene>();
    ASSERT_NE(select, nullptr);
    harness->tap(support::Harness::onScreen(
        support::Harness::centreOf(*select->mapNode()->mapLayer->items()[0]->img)));
    harness->step(3);
    ASSERT_NE(sceneAs<zolvi::TollgateScene>(), nullptr);
    wait(0.5);
  }
  // The scene on screen fills the window it was made in.
  void expectLaidOutForTheWindow(const std::string& where) {
    const engine::Size window = harness->director().getWindowSize();
    EXPECT_NEAR(harness->scene()->getContentSize().width, window.width, 0.01f) << where;
    EXPECT_NEAR(harness->director().sceneScale(), 1.f, 1e-6f) << where;
    EXPECT_EQ(harness->director().sceneToWindow({0.f, 0.f}), Vec2(0.f, 0.f)) << where;
  }
  // The dialog a button opens stands whole with every button reachable; it is closed again.
  void checkDialog(const std::string& button, const std::string& where) {
    ASSERT_TRUE(harness->tapNode(button)) << where;
    wait(0.5);
    std::shared_ptr<core::VQTipNode> dialog;
    for (const auto& c : harness->scene()->getChildren())
      if (auto d = std::dynamic_pointer_cast<core::VQTipNode>(c)) dialog = d;
    ASSERT_NE(dialog, nullptr) << where << ": " << button << " opened no dialog";
    EXPECT_GE(checkButtons(where, dialog), 1) << where;
    shotAs(button + "_dialog");
    dialog->closeSelf();
    harness->step();
  }
  void shotAs(const std::string& screen) {
    shot("fit_" + screen + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
  }
};

// Each screen as it is laid out on each window shape.
TEST_P(ScreenFitTest, EveryButtonOfEveryScreenShowsWholeAndTakesItsPress) {
  setWindow(GetParam());
  toTitle();
  expectLaidOutForTheWindow(at("title"));
  EXPECT_GE(checkButtons(at("title")), 2) << "enter and the recommendation";
  shotAs("title");
  titleToMenu();
  expectLaidOutForTheWindow(at("main menu"));
  EXPECT_GE(checkButtons(at("main menu")), 3) << "settings, record and start";
  shotAs("menu");
  checkDialog("settings", at("settings"));
  checkDialog("record", at("record panel"));
  menuToLevelSelect();
  EXPECT_GE(checkButtons(at("level select")), 1) << "back";
  shotAs("select");
  levelSelectToRun();
  expectLaidOutForTheWindow(at("run"));
  EXPECT_GE(checkButtons(at("run")), 11) << "ten keys and the pause button";
  shotAs("run");
  // The pause view over the run.
  ASSERT_TRUE(harness->tapNode("pausebtn"));
  wait(0.5);
  ASSERT_TRUE(zolvi::ZolviTemp.isPause);
  auto layer = zolvi::ZolviGlobal.tgLayer.lock();
  ASSERT_NE(layer, nullptr);
  auto ctor = layer->ctorui.lock();
  ASSERT_NE(ctor, nullptr);
  ASSERT_NE(ctor->pausev, nullptr);
  EXPECT_GE(checkButtons(at("pause view"), ctor->pausev), 3) << "go on, retry, main menu";
  shotAs("pause");
}

// The window changes size while a screen is shown: the screen stays whole and pressable at once,
// and the screen after it is laid out for the new window.
TEST_P(ScreenFitTest, AScreenFollowsTheWindowResizedUnderIt) {
  const WindowShape before{"4:3", 1024, 768};
  setWindow(before);
  toTitle();
  setWindow(GetParam());
  EXPECT_GE(checkButtons(at("title after a resize")), 2);
  shotAs("title_resized");

  setWindow(before);
  titleToMenu();
  setWindow(GetParam());
  EXPECT_GE(checkButtons(at("main menu after a resize")), 3);
  shotAs("menu_resized");

  // The level select opened now is laid out for the window as it is.
  menuToLevelSelect();
  expectLaidOutForTheWindow(at("level select made after the resize"));
  EXPECT_GE(checkButtons(at("level select")), 1);

  levelSelectToRun();
  setWindow(before);
  setWindow(GetParam());
  EXPECT_GE(checkButtons(at("run after a resize")), 11);
  shotAs("run_resized");
}

// A digit typed on a run whose window shrank or grew reaches the entry, the keys at the screen's
// edges included.
TEST_P(ScreenFitTest, TheEdgeKeysTypeAfterAResizeMidRun) {
  setWindow({"4:3", 1024, 768});
  toTitle();
  titleToMenu();
  menuToLevelSelect();
  levelSelectToRun();
  setWindow(GetParam());
  auto layer = zolvi::ZolviGlobal.tgLayer.lock();
  ASSERT_NE(layer, nullptr);
  auto ctor = layer->ctorui.lock();
  ASSERT_NE(ctor, nullptr);
  for (const auto& [key, digit] : std::vector<std::pair<std::string, char>>{
           {"Button_1", '1'}, {"Button_8", '8'}, {"Button_0", '0'}, {"Button_6", '6'}}) {
    SCOPED_TRACE(key);
    // A current question, so the keys take digits.
    for (int i = 0; i < 900 && !zolvi::ZolviTemp.cq.lock(); ++i) harness->step();
    auto q = zolvi::ZolviTemp.cq.lock();
    ASSERT_NE(q, nullptr);
    ctor->enterNums.clear();
    ASSERT_TRUE(harness->tapNode(key));
    // The digit stands in the entry, or it was the whole right answer and the question is done.
    EXPECT_TRUE(ctor->enterNums == std::string(1, digit) || zolvi::ZolviTemp.cq.lock() != q) << ctor->enterNums;
    ctor->enterNums.clear();
  }
}

// Whatever the carousel shows and however wide the window, a click on the start button opens the
// level select, and the carousel does not turn.
TEST_P(ScreenFitTest, TheStartButtonStartsWhateverTheCarouselShows) {
  setWindow(GetParam());
  toTitle();
  titleToMenu();
  for (int turn = 0; turn < 5; ++turn) {
    SCOPED_TRACE(turn);
    auto menu = sceneAs<zolvi::ZolViMScene>();
    ASSERT_NE(menu, nullptr);
    const engine::Size win = harness->director().getWindowSize();
    // Turn the carousel by a card, then wait out the snap.
    harness->drag({win.width * 0.3f, win.height / 2.f}, {win.width * 0.3f + 360.f, win.height / 2.f}, 6);
    wait(0.5 + 0.2 * turn);
    const int snaps = log->count("obj:getIndex() == ");
    ASSERT_TRUE(harness->tapNode("start"));
    EXPECT_EQ(log->count("obj:getIndex() == "), snaps) << "the click on start turned the carousel";
    harness->step();
    ASSERT_NE(sceneAs<zolvi::SelectGScene>(), nullptr) << "the start button did not start";
    wait(0.3);
    ASSERT_TRUE(harness->tapNode("back"));
    harness->step();
    wait(1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFitTest, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace zolvitest
