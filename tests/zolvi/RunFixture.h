// Plays a run headless as a child would: a clean process state with a private save folder, the
// run of map M level L with role R (through the run scene once it exists, else with the layers
// assembled the way the run scene does), frames stepped on the harness's virtual clock, entries
// typed by tapping the keypad's buttons, and the run state and the player record read directly.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config/config.h"
#include "core/base/BaseStartMovieScene.h"
#include "core/effect/ButtonEffect.h"
#include "core/global/SaveData.h"
#include "core/manager/MessageManager.h"
#include "core/manager/MusicManager.h"
#include "engine/device/Platform.h"
#include "engine/module/ModuleLoader.h"
#include "engine/ui/LayoutReader.h"
#include "support/Harness.h"
#include "support/TempDataDir.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Actor.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/entity/question/Questions.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/layers/EndlessCtorLayer.h"
#include "zolvi/layers/EndlessLayer.h"
#include "zolvi/layers/EndlessMapLayer.h"
#include "zolvi/manager/BuffManager.h"
#include "zolvi/manager/NewquestionManager.h"
#include "zolvi/model/ArithmeticEvaluator.h"
#include "zolvi/view/gameover/ReviveTip.h"

namespace zolvitest {

struct RunOptions {
  int map = 1;
  int level = 1;
  int role = 1;
  zolvi::PlayType type = zolvi::PlayType::Challenge;
  // `state` of the run state carries over between runs; a test says what it starts with.
  bool state = false;
};

class RunFixture : public ::testing::Test {
 protected:
  static constexpr const char* kRunScene = "zolvi.scenes.TollgateScene";

  void SetUp() override {
    resetProcess();
    config::settings().xxteaKey = "runfixture12";
    core::initUserData();
    engine::ModuleLoader::instance().requireAs<zolvi::ZVPlayerRecord*>(zolvi::kZVPlayerModule);
  }
  void TearDown() override {
    // The run scene leaves (and saves) while the record and the save folder still stand.
    h.director().reset();
    resetProcess();
  }
  static void resetProcess() {
    core::message.removeAllMessage();
    core::ButtonEffect.reset();
    core::resetMusicManager();
    zolvi::ZolviTemp.reset();
    zolvi::ZolviGlobal.reset();
    zolvi::resetZVPlayer();
    core::resetUserData();
    config::resetSettings();
    engine::setPlatformName("");
  }

  // Starts the run and steps no frame. With the run scene present the scene does it all; until
  // then the layers are assembled in the run scene's order (without the scenery and music).
  void startRun(const RunOptions& o = {}) {
    using namespace zolvi;
    ZolviTemp.mapN = o.map;
    ZolviTemp.mapY = o.level;
    ZolviTemp.selectPalyerIndex = o.role;
    ZolviTemp.playType = o.type;
    ZolviTemp.state = o.state;
    std::shared_ptr<engine::Scene> scene;
    if (engine::ModuleLoader::instance().isDefined(kRunScene)) {
      scene = core::BSMScene::makeScene(kRunScene);
      ASSERT_TRUE(scene) << "the run scene could not be made";
      h.run(scene);
    } else {
      scene = h.run();
      ZolviTemp.isPause = false;
      ZolviTemp.backMove = false;
      ZolviTemp.BossFlag = false;
      ZolviTemp.cleanQT();
      ZolviTemp.cq.reset();
      ZolviTemp.questnum = 0;
      ZolviTemp.laderNum = 0;
      ZolviTemp.BossPause = false;
      ZolviTemp.laderFlag = false;
    }
    // What the run scene does not assemble (yet), the fixture does, in the run scene's order.
    if (!ZolviGlobal.tgLayer.lock()) {
      if (!ZolviGlobal.buffManager) ZolviGlobal.buffManager = BuffManager::create();
      if (!ZolviGlobal.questManager) ZolviGlobal.questManager = NewquestionManager::create();
      auto map = EndlessMapLayer::create();
      ASSERT_TRUE(map);
      scene->addChild(map, GlobalParam::OrderLevel::norLvl_2);
      auto logic = EndlessLayer::create();
      scene->addChild(logic, GlobalParam::OrderLevel::norLvl_3);
      ZolviGlobal.tgLayer = logic;
      logic->mapLayer = map;
      logic->lazyInit();
      auto ctor = EndlessCtorLayer::create();
      logic->ctorui = ctor;
      scene->addChild(ctor, GlobalParam::OrderLevel::norLvl_5);
    }
    ASSERT_TRUE(zolvi::ZolviGlobal.tgLayer.lock()) << "no logic layer after the run's start";
    ASSERT_TRUE(logic().actor) << "no runner after the run's start";
  }

  zolvi::EndlessLayer& logic() { return *zolvi::ZolviGlobal.tgLayer.lock(); }
  zolvi::EndlessCtorLayer& ctor() { return *logic().ctorui.lock(); }
  zolvi::EndlessMapLayer& world() { return *logic().mapLayer; }
  zolvi::Actor& actor() { return *logic().actor; }
  std::shared_ptr<zolvi::Question> cq() { return zolvi::ZolviTemp.cq.lock(); }

  // Whole frames of 1000/60 ms. With `drawFrames` off a frame runs everything but the drawing
  // (input, timers, frame callbacks, actions), so bots play whole levels quickly; taps, drags and
  // pictures always draw.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      if (drawFrames) {
        h.step();
      } else {
        h.clock().advanceMs(1000.0 / 60.0);
        h.director().update();
      }
    }
  }
  // Steps until the condition holds (checked before each frame); the frames stepped, or -1 when
  // it did not hold within `max` frames.
  int stepUntil(const std::function<bool()>& done, int max = 3000) {
    for (int i = 0; i <= max; ++i) {
      if (done()) return i;
      if (i < max) step();
    }
    return -1;
  }

  // Steps until a question is current; fails the test when none comes.
  std::shared_ptr<zolvi::Question> untilCurrent(int max = 3000) {
    EXPECT_GE(stepUntil([&] { return cq() != nullptr; }, max), 0) << "no question became current";
    return cq();
  }
  // Steps until the current question's countdown runs.
  std::shared_ptr<zolvi::Question> untilCountdown(int max = 3000) {
    EXPECT_GE(stepUntil([&] { return cq() && cq()->isruncd && ctor().timenow > 0; }, max), 0) << "no countdown";
    return cq();
  }
  bool reviveOfferOpen() { return h.scene() && findOfKind<zolvi::ReviveTip>(h.scene().get()); }
  template <typename T>
  static T* findOfKind(engine::Node* n) {
    if (auto* t = dynamic_cast<T*>(n)) return t;
    for (const auto& c : n->getChildren())
      if (auto* t = findOfKind<T>(c.get())) return t;
    return nullptr;
  }

  // The whole-number answer of a question as the keypad would type it; nothing for a value that
  // no entry can give (negative or fractional).
  static std::optional<std::string> answerOf(const zolvi::Question& q) {
    auto v = zolvi::ArithmeticEvaluator::evaluate(q.questModel->queststr);
    if (!v || *v < 0 || *v != std::floor(*v)) return std::nullopt;
    return std::to_string(static_cast<long long>(*v));
  }
  // An entry that is never right, not even part-way: the value plus one.
  static std::string wrongOf(const zolvi::Question& q) {
    auto v = zolvi::ArithmeticEvaluator::evaluate(q.questModel->queststr);
    return std::to_string(static_cast<long long>(v ? std::floor(*v) : 0) + 1);
  }

  // Puts a question of our own into the world through the question factory, its left edge at world
  // x `leftX` on the top of the road (the world layer's base height); for tests that need a question
  // of a known kind, place and expression. Running numbers from 1000 on stay clear of the scheduler's.
  std::shared_ptr<zolvi::Question> placeQuestion(zolvi::QuestingType kind, zolvi::QuestingActionType action,
                                                 const std::string& expression, float leftX,
                                                 const std::string& sign = "+", double timeMs = 15000) {
    auto m = std::make_shared<zolvi::QuestModel>();
    m->posType = zolvi::QuestingType::ladderbelow;
    m->questType = kind;
    m->actionType = action;
    m->queststr = expression;
    m->sign = sign;
    m->curqc = ++placed_;
    m->time = timeMs;
    auto& map = world();
    const auto before = map.questions.size();
    zolvi::Questions::createAQuest(m, map, map.questions, map.buildings,
                                   engine::Vec2(leftX, static_cast<float>(map.gyoffset)));
    EXPECT_EQ(map.questions.size(), before + 1) << "the factory placed nothing";
    return map.questions.size() > before ? map.questions.back() : nullptr;
  }
  // A plain question that needs no jump.
  std::shared_ptr<zolvi::Question> placeNormal(const std::string& expression, float leftX) {
    return placeQuestion(zolvi::QuestingType::normal, zolvi::QuestingActionType::nojump, expression, leftX);
  }

  // The keypad key of a digit, found in the control layer's own layout (dialogs have widgets of
  // the same names).
  std::shared_ptr<engine::ui::Widget> key(int digit) {
    return engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), "Button_" + std::to_string(digit));
  }
  // Taps a widget's centre: a press frame and a release frame, both drawn (touches go to what the
  // last drawing put on top, so a frame is drawn first when the frames before were not).
  void tapWidget(const engine::Node& w) {
    if (!drawFrames) h.director().drawFrame();
    h.tap(support::Harness::centreOf(w));
  }
  // Taps the first node of that name on the scene; false when there is none.
  bool tapNode(const std::string& name) {
    auto n = h.find(name);
    if (!n) return false;
    tapWidget(*n);
    return true;
  }
  // Types an entry by tapping the keys, two frames a digit.
  void typeEntry(const std::string& digits) {
    for (char c : digits) {
      auto k = key(c - '0');
      ASSERT_TRUE(k) << "no key " << c;
      tapWidget(*k);
    }
  }

  // Keeps a picture of the current frame under the build's screens/<folder>/.
  bool shot(const std::string& name, const std::string& folder = "play") {
    const std::string dir = std::string(ZOLVI_BUILD_DIR) + "/screens/" + folder;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    h.step();  // a picture of this moment, not of the last frame that was drawn
    return h.screenshot(dir + "/" + name + ".png");
  }

  bool drawFrames = false;
  int placed_ = 1000;
  testsupport::TempDataDir dataDir;
  support::Harness h;
};

}  // namespace zolvitest
