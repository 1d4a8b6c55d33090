// The rest reminder against everything that could take it off the screen before the child closes it:
// dialogs opened after it, scene replacements (also one asked for in the very frame it opens), and
// removals that bypass its button. Whatever happens, either it stands in front until its button
// closes it, or play goes on; the count always goes on once it has gone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "RunFixture.h"
#include "core/util/GFuncs.h"
#include "engine/base/Timers.h"
#include "engine/ui/Button.h"
#include "support/CapturedLog.h"
#include "zolvi/manager/TimeManager.h"
#include "zolvi/view/gameover/ScoreView.h"
#include "zolvi/view/remind/RemindDialog.h"
#include "zolvi/view/set/Set.h"

namespace {

using zolvi::TimeManager;
using zolvi::ZolviTemp;
using zolvi::ZVPlayer;
using zolvitest::RunFixture;

// Ten minutes, the shortest interval.
constexpr int kInterval = 600;

class RestReminderTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    ZVPlayer.SleepTime = 1;
    ASSERT_EQ(TimeManager.init(), &TimeManager);
  }
  void TearDown() override {
    TimeManager.dispose();
    RunFixture::TearDown();
  }
  static void ticks(int n) {
    for (int i = 0; i < n; ++i) TimeManager.tick();
  }
  // Counts up to the reminder, as the seconds of play would.
  std::shared_ptr<zolvi::RemindDialog> openReminder() {
    ZolviTemp.times = 0;
    ticks(kInterval);
    auto r = std::dynamic_pointer_cast<zolvi::RemindDialog>(TimeManager.openReminder());
    EXPECT_TRUE(r) << "no reminder opened";
    EXPECT_TRUE(frozen());
    return r;
  }
  static bool frozen() { return !ZolviTemp.allRamind && ZolviTemp.isTimePause; }
  // The scene's child drawn last, which is also the first to be offered a touch.
  static engine::Node* topOf(engine::Scene& scene) {
    engine::Node* top = nullptr;
    for (const auto& c : scene.getChildren())
      if (!top || c->getLocalZOrder() >= top->getLocalZOrder()) top = c.get();
    return top;
  }
  // The reminder is on the running scene, in front of everything else there.
  void expectInFront(const std::shared_ptr<zolvi::RemindDialog>& r) {
    ASSERT_TRUE(h.scene());
    EXPECT_EQ(r->getParent(), h.scene().get());
    EXPECT_TRUE(r->isRunning());
    EXPECT_EQ(topOf(*h.scene()), r.get());
    EXPECT_GT(r->getLocalZOrder(), core::GFuncs::kWindowZ);
  }
  // Closes it by its button, as the child does, and checks that counting starts again from 0.
  void closeByItsButton() {
    ASSERT_TRUE(tapNode("remindBack"));
    EXPECT_FALSE(TimeManager.openReminder());
    EXPECT_TRUE(ZolviTemp.allRamind);
    EXPECT_FALSE(ZolviTemp.isTimePause);
    expectCountGoesOn();
  }
  // The count runs again and the next reminder comes a whole interval after the last one.
  void expectCountGoesOn() {
    ZolviTemp.times = 0;
    ticks(kInterval - 1);
    EXPECT_EQ(ZolviTemp.times, kInterval - 1);
    EXPECT_FALSE(TimeManager.openReminder());
    ticks(1);
    auto next = TimeManager.openReminder();
    ASSERT_TRUE(next) << "no later reminder";
    std::static_pointer_cast<zolvi::RemindDialog>(next)->close();
  }

  testsupport::CapturedLog log;
};

// Dialogs opened while it stands (on the running scene, or beside a layer as the run's dialogs are)
// come behind it: their buttons take no touch until the reminder is closed.
TEST_F(RestReminderTest, ADialogOpenedLaterStaysBehindItUntilItIsClosed) {
  struct Case {
    const char* name;
    // Opens the dialog; returns the name of a button on it and how to tell it was pressed.
    std::function<std::pair<std::string, std::function<bool()>>(engine::Scene&)> open;
  };
  auto okPressed = std::make_shared<int>(0);
  const std::vector<Case> cases{
      {"a window on the scene",
       [](engine::Scene&) {
         auto set = zolvi::Set::create();
         EXPECT_TRUE(core::GFuncs::showWin(set));
         std::weak_ptr<zolvi::Set> weak = set;
         return std::pair<std::string, std::function<bool()>>{"closeButton", [weak] { return weak.expired() || !weak.lock()->getParent(); }};
       }},
      {"a dialog beside a layer",
       [okPressed](engine::Scene& scene) {
         auto layer = engine::Node::create();
         layer->setContentSize(scene.getContentSize());
         scene.addChild(layer, 13);
         core::TipCfg cfg;
         cfg.okFun = [okPressed] { ++*okPressed; };
         EXPECT_TRUE(core::GFuncs::showTip<zolvi::ReviveTip>(layer.get(), cfg));
         return std::pair<std::string, std::function<bool()>>{"okButton", [okPressed] { return *okPressed > 0; }};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.run();
    step();  // a scene that already ran gives way to the fresh one only now
    auto scene = h.scene();
    auto reminder = openReminder();
    ASSERT_TRUE(reminder);
    auto [button, pressed] = c.open(*scene);
    step();
    expectInFront(reminder);
    ASSERT_TRUE(tapNode(button));
    EXPECT_FALSE(pressed()) << "the dialog behind the reminder heard the tap";
    EXPECT_TRUE(frozen());
    closeByItsButton();
    ASSERT_TRUE(tapNode(button));
    EXPECT_TRUE(pressed()) << "the dialog does not work once the reminder is closed";
  }
}

// A scene replaced while it stands (a dialog's timer, a sequence's end) hands it on: it stands in
// front of the new scene from that scene's first frame, and its button still closes it.
TEST_F(RestReminderTest, ASceneChangeCarriesItToTheNewScene) {
  auto first = h.run();
  step();
  auto reminder = openReminder();
  ASSERT_TRUE(reminder);
  auto next = engine::Scene::create();
  h.director().replaceScene(next);
  step();
  ASSERT_EQ(h.scene(), next);
  expectInFront(reminder);
  EXPECT_TRUE(frozen()) << "the pause must last until the child closes the reminder";
  EXPECT_NE(reminder->getParent(), first.get());
  // A second change carries it again.
  auto third = engine::Scene::create();
  h.director().replaceScene(third);
  step();
  ASSERT_EQ(h.scene(), third);
  expectInFront(reminder);
  closeByItsButton();
}

// The tick comes after the frame's taps: a tap that asked for a new scene in that frame must not
// take the reminder away with the old scene.
TEST_F(RestReminderTest, OpenedInTheFrameOfATapThatChangesTheSceneItComesAlong) {
  auto first = h.run();
  auto next = engine::Scene::create();
  auto go = engine::ui::Button::create("img/UI2_frame_backbutton.png");
  go->setName("go");
  go->setPosition(200.f, 200.f);
  go->addClickEventListener([next](engine::ui::Widget*) { engine::director().replaceScene(next); });
  first->addChild(go);
  step();
  h.director().drawFrame();
  h.press(support::Harness::centreOf(*go));
  // The last second of the interval is counted in the frame of the release, after the tap.
  ZolviTemp.times = kInterval - 1;
  engine::timers().once(0.0, [] { TimeManager.tick(); });
  h.release(support::Harness::centreOf(*go));
  ASSERT_EQ(h.scene(), next) << "the tap did not change the scene";
  auto reminder = std::dynamic_pointer_cast<zolvi::RemindDialog>(TimeManager.openReminder());
  ASSERT_TRUE(reminder) << "the reminder went with the old scene";
  expectInFront(reminder);
  EXPECT_TRUE(frozen());
  closeByItsButton();
}

// Whatever takes it off the screen for good without its button lets play go on (with a log line):
// nothing could close it afterwards, and every later run would stand still.
TEST_F(RestReminderTest, RemovedWithoutItsButtonItLetsPlayGoOn) {
  struct Case {
    const char* name;
    std::function<void(const std::shared_ptr<zolvi::RemindDialog>&)> remove;
  };
  const std::vector<Case> cases{
      {"removed with cleanup", [](const auto& r) { r->removeFromParent(); }},
      {"its parent emptied", [](const auto& r) { r->getParent()->removeAllChildren(); }},
      {"taken off and let go", [](const auto& r) { r->removeFromParent(false); }},
      {"the scene torn down without a successor", [](const auto&) { engine::director().reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.run();
    step();
    log.lines.clear();
    {
      auto reminder = openReminder();
      ASSERT_TRUE(reminder);
      c.remove(reminder);
    }
    EXPECT_FALSE(TimeManager.openReminder());
    EXPECT_TRUE(ZolviTemp.allRamind);
    EXPECT_FALSE(ZolviTemp.isTimePause);
    EXPECT_TRUE(log.has("left the screen without being closed"));
    if (!h.scene()) h.run();
    ASSERT_EQ(TimeManager.init(), &TimeManager);  // a torn-down director forgot the scene hook
    expectCountGoesOn();
  }
}

// In a run: the run ends while the reminder stands (a fall or a failure second that was already
// under way) and the revive offer opens behind it; the offer takes no answer until the reminder is
// closed, and the way out leads to a run that moves.
TEST_F(RestReminderTest, TheReviveOfferOfARunComesBehindItAndTheNextRunMoves) {
  startRun();
  step(30);
  auto reminder = openReminder();
  ASSERT_TRUE(reminder);
  const float x = actor().getPositionX();
  step(30);
  EXPECT_EQ(actor().getPositionX(), x) << "the reminder freezes the run";
  logic().gameOver("a test's fall");
  step();
  ASSERT_TRUE(findOfKind<zolvi::ReviveTip>(h.scene().get()));
  expectInFront(reminder);
  ASSERT_TRUE(tapNode("cancelButton"));
  EXPECT_TRUE(findOfKind<zolvi::ReviveTip>(h.scene().get())) << "the offer behind the reminder heard the tap";
  EXPECT_FALSE(findOfKind<zolvi::ScoreView>(h.scene().get()));
  closeByItsButton();
  ASSERT_TRUE(tapNode("cancelButton"));
  EXPECT_TRUE(findOfKind<zolvi::ScoreView>(h.scene().get()));
  h.director().reset();  // so that the next run starts at once
  startRun();
  const float start = actor().getPositionX();
  step(30);
  EXPECT_GT(actor().getPositionX(), start) << "the next run stands still";
}

}  // namespace
