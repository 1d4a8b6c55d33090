// The two animated questions: the monster's attack and eat after a wrong answer and its slow-potion
// marker, the boss's defeat sequence with its result dialog and its failure sequence, driven
// frame by frame on the harness with the stand-in armatures.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "QuestionFixture.h"
#include "core/global/UserData.h"
#include "core/manager/MusicManager.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"
#include "zolvi/entity/question/QBoss.h"
#include "zolvi/entity/question/QMonster.h"
#include "zolvi/layers/EndlessLayer.h"
#include "zolvi/view/boss/BossResult.h"
#include "zolvi/view/boss/Current.h"
#include "zolvi/view/boss/Failure.h"
#include "zolvi/view/boss/Success.h"

namespace {

using zolvi::ContactLogicType;
using zolvi::ContactResult;
using zolvi::QBoss;
using zolvi::QMonster;
using zolvi::QuestingActionType;
using zolvi::QuestingType;

class MonsterBossTest : public QuestionLayerFixture {
 protected:
  void SetUp() override {
    QuestionLayerFixture::SetUp();
  }

  std::shared_ptr<QMonster> monster(const std::string& expr = "12+7") {
    auto m = QMonster::create(model(QuestingType::monster, QuestingActionType::onejump, expr));
    EXPECT_NE(m, nullptr);
    m->setPosition(1000, 300);
    world->addChild(m);
    return m;
  }
  std::shared_ptr<QBoss> boss() {
    auto b = QBoss::create(model(QuestingType::boss, QuestingActionType::nojump, "9*9", QuestingType::ladderbelow, 20));
    EXPECT_NE(b, nullptr);
    b->setPosition(1000, 384);
    world->addChild(b, zolvi::GlobalParam::OrderLevel::norLvl_3);
    return b;
  }
  // The runner with its right foot on the question's gate (or anywhere when `x` is given).
  ContactResult touch(zolvi::Question& q, float cx) {
    const float feet = 300, cy = feet + 85;
    return q.startContact({cx - 50, feet}, {cx + 50, feet}, {cx - 50, cy + 85}, {cx + 50, cy + 85}, {cx, cy},
                          runner());
  }
  template <typename T>
  int dialogsOf() const {
    int n = 0;
    for (const auto& c : scene->getChildren())
      if (std::dynamic_pointer_cast<T>(c)) {
        ++n;
        EXPECT_EQ(c->getLocalZOrder(), 9999);
      }
    return n;
  }
  int effectsPlayed(const std::string& path) const {
    int n = 0;
    for (const auto& c : audio->callsOf(engine::AudioCall::Op::PlayEffect)) n += c.path == path;
    return n;
  }

};

TEST_F(MonsterBossTest, AMonsterIsAFlowerOrAHedgehogWithItsQuestionFloatingAbove) {
  std::set<std::string> kinds;
  for (int i = 0; i < 40; ++i) {
    auto m = monster();
    kinds.insert(m->curAni);
    EXPECT_EQ(m->curState, "stand");
    ASSERT_NE(m->_ani, nullptr);
    EXPECT_EQ(m->_ani->getParent(), m.get());
    EXPECT_EQ(m->_ani->getLocalZOrder(), 0);
    EXPECT_EQ(m->_ani->getPosition(), engine::Vec2());
    EXPECT_EQ(m->_ani->getAnimation()->getCurrentMovementID(), "stand");
    // The contact box is the expression's, not the monster's.
    EXPECT_EQ(m->contentSize, engine::Size(167, 70));
    const float ah = m->_ani->getContentSize().height;
    EXPECT_EQ(m->questNode->getPosition(), engine::Vec2(0, ah / 2 + 35));
    EXPECT_EQ(m->questPos, engine::Vec2(-83.5f, ah / 2 + 35));
    EXPECT_FALSE(QMonster::isPlayCom);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"monster_flower", "monster_hedgehog"}));
}

TEST_F(MonsterBossTest, AWrongAnswerFreezesTheWorldUntilTheAttacksFirstEventThenEatsOnce) {
  auto m = monster();
  m->setQState(false);
  m->hasReply = true;
  const float gate = m->leftX() - 100;

  EXPECT_EQ(touch(*m, gate).type, ContactLogicType::None);
  EXPECT_FALSE(touch(*m, gate).isContact);
  EXPECT_TRUE(m->IsDead);
  EXPECT_TRUE(layer->IsMonsterPause);
  EXPECT_EQ(m->_ani->getAnimation()->getCurrentMovementID(), "attack");
  // Until the attack reports its first event, nothing is eaten and the world stays frozen.
  EXPECT_FALSE(touch(*m, gate).isContact);
  EXPECT_TRUE(layer->IsMonsterPause);
  EXPECT_FALSE(m->IsReturn);

  h.step();
  EXPECT_TRUE(QMonster::isPlayCom);
  EXPECT_FALSE(layer->IsMonsterPause);
  const ContactResult eat = touch(*m, gate);
  EXPECT_TRUE(eat.isContact);
  EXPECT_EQ(eat.type, ContactLogicType::Eat);
  EXPECT_TRUE(m->IsReturn);
  for (int i = 0; i < 3; ++i) {
    h.step(10);
    EXPECT_FALSE(touch(*m, gate).isContact) << "eaten once only";
  }
  EXPECT_FALSE(layer->IsMonsterPause) << "later events of the attack leave the world alone";
}

TEST_F(MonsterBossTest, TheSlowPotionMarksAMonsterOnlyWhileItWaitsForItsAnswer) {
  auto m = monster();
  m->refectBuff();
  EXPECT_EQ(m->addTimeEff, nullptr);
  m->IsInAddTime = true;
  m->refectBuff();
  auto marker = m->addTimeEff;
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->getParent(), m.get());
  EXPECT_EQ(marker->getAnchorPoint(), engine::Vec2(0.5f, 0.f));
  EXPECT_EQ(marker->getPosition(), engine::Vec2(0, 35));
  h.step(60);  // up 50 in 1 s ...
  EXPECT_NEAR(marker->getPositionY(), 85, 1);
  h.step(60);  // ... and back in 1 s, for ever
  EXPECT_NEAR(marker->getPositionY(), 35, 1);
  touch(*m, 0);  // every contact call brings it up to date: still waiting, still marked
  EXPECT_EQ(m->addTimeEff, marker);

  m->setQState(true);
  EXPECT_EQ(m->addTimeEff, nullptr);
  EXPECT_EQ(marker->getParent(), nullptr);

  // A monster already answered never shows it, and a marker goes when the potion stops acting.
  auto answered = monster();
  answered->IsInAddTime = true;
  answered->hasReply = true;
  answered->refectBuff();
  EXPECT_EQ(answered->addTimeEff, nullptr);
  auto waiting = monster();
  waiting->IsInAddTime = true;
  waiting->refectBuff();
  ASSERT_NE(waiting->addTimeEff, nullptr);
  waiting->IsInAddTime = false;
  touch(*waiting, 0);
  EXPECT_EQ(waiting->addTimeEff, nullptr);
}

// Every monster's attack and the boss's last movement must report their events, or the world
// would stay halted for ever: played here on every map with every role's runner.
TEST_F(MonsterBossTest, EveryMonsterAttacksAndTheBossLoopsOnEveryMapWithEveryRole) {
  for (int map = 1; map <= 7; ++map) {
    for (int role = 1; role <= 5; ++role) {
      const std::string where = "map " + std::to_string(map) + " role " + std::to_string(role);
      zolvi::ZolviTemp.mapN = map;
      zolvi::ZolviTemp.selectPalyerIndex = role;
      auto runnerOfRole = zolvi::Actor::create();
      ASSERT_NE(runnerOfRole, nullptr) << where;
      world->addChild(runnerOfRole);
      layer->actor = runnerOfRole;

      std::set<std::string> attacked;
      for (int i = 0; i < 40 && attacked.size() < 2; ++i) {
        auto m = monster();
        if (attacked.count(m->curAni)) {
          m->removeFromParent();
          continue;
        }
        ASSERT_TRUE(m->_ani->getAnimation()->hasMovement("attack")) << where << " " << m->curAni;
        m->setQState(false);
        m->hasReply = true;
        touch(*m, m->leftX() - 100);
        ASSERT_TRUE(layer->IsMonsterPause) << where;
        h.step();
        EXPECT_FALSE(layer->IsMonsterPause) << where << " " << m->curAni;
        attacked.insert(m->curAni);
        m->removeFromParent();
      }
      EXPECT_EQ(attacked.size(), 2u) << where;

      auto b = boss();
      ASSERT_NE(b->ani, nullptr) << where;
      for (const char* mv : {"Animation1", "Animation2", "Animation3", "Animation4"})
        EXPECT_TRUE(b->ani->getAnimation()->hasMovement(mv)) << where << " " << mv;
      const auto* a4 = b->ani->getArmatureData()->movement("Animation4");
      ASSERT_NE(a4, nullptr);
      EXPECT_TRUE(a4->loop) << where;
      bool looped = false;
      b->ani->getAnimation()->setMovementEventCallFunc(
          [&](engine::Armature*, engine::MovementEventType t, const std::string& mv) {
            looped = looped || (t == engine::MovementEventType::LoopComplete && mv == "Animation4");
          });
      b->ani->getAnimation()->play("Animation4");
      for (int f = 0; f < 120 && !looped; ++f) h.step();
      EXPECT_TRUE(looped) << where;
      b->removeFromParent();
      runnerOfRole->removeFromParent();
    }
  }
}

TEST_F(MonsterBossTest, TheDefeatSequenceEndsInTheResultDialogAfterTheLoopAndTheSpin) {
  auto b = boss();
  EXPECT_EQ(b->ani->getAnimation()->getCurrentMovementID(), "Animation1");
  EXPECT_EQ(b->ani->getLocalZOrder(), 0);
  EXPECT_EQ(b->contentSize, engine::Size(121, 70));  // the expression's size
  zolvi::ZolviTemp.huoyanPos = zolvi::ZolviTempTable::Offset{600, 20};
  b->playEffet();
  b->playEffet();  // a second right answer starts nothing more
  ASSERT_NE(b->huoyan, nullptr);
  EXPECT_EQ(b->huoyan->getParent(), b.get());
  EXPECT_EQ(b->huoyan->getLocalZOrder(), 12);
  EXPECT_EQ(b->huoyan->getPosition(), engine::Vec2(-600, -20));
  int attacks = 0;
  for (const auto& c : b->getChildren()) attacks += c == b->huoyan;
  EXPECT_EQ(attacks, 1);

  // The attack flies 0.5 s along its curve into the boss, then the boss plays its defeat.
  auto flying = b->huoyan;
  h.step(15);
  EXPECT_GT(flying->getPositionY(), -20.f) << "it arcs upwards first";
  h.step(16);
  EXPECT_EQ(b->huoyan, nullptr);
  EXPECT_EQ(flying->getParent(), nullptr);
  EXPECT_EQ(flying->getPosition(), engine::Vec2(0, 80));
  EXPECT_EQ(b->ani->getAnimation()->getCurrentMovementID(), "Animation4");

  // Animation4 loops once (1 s), then the spin takes 2 s; only then the dialog.
  const std::string data = engine::ArmatureDataManager::pathForName(QBoss::kArmature);
  int frames = 0;
  while (dialogsOf<zolvi::Success>() == 0 && frames < 400) {
    EXPECT_TRUE(engine::armatureDataManager().isLoaded(data)) << "unloaded before the dialog, frame " << frames;
    h.step();
    ++frames;
  }
  EXPECT_GE(frames, 60 + 118);
  EXPECT_LE(frames, 60 + 124);
  EXPECT_EQ(dialogsOf<zolvi::Success>(), 1);
  EXPECT_EQ(dialogsOf<zolvi::Current>(), 0);
  EXPECT_FLOAT_EQ(b->ani->getRotation(), 360.f);
  EXPECT_FLOAT_EQ(b->ani->getScale(), 0.5f);
  EXPECT_NEAR(b->ani->getPositionX(), 1000.f, 0.01f);
  EXPECT_NEAR(b->ani->getPositionY(), 1000.f, 0.01f);
  // The data file is forgotten, but the boss still standing keeps drawing from its data.
  EXPECT_FALSE(engine::armatureDataManager().isLoaded(data));
  EXPECT_NE(b->ani->getArmatureData(), nullptr);
  h.step(30);
  EXPECT_EQ(dialogsOf<zolvi::Success>(), 1) << "opened once";
}

TEST_F(MonsterBossTest, TheLastLevelOfTheLastMapOpensCurrentEveryOtherSuccess) {
  struct Case {
    int map, level;
    bool current;
  };
  const std::vector<Case> cases = {{7, 5, true}, {7, 4, false}, {1, 5, false}, {2, 5, false}, {3, 5, false},
                                   {4, 5, false}, {5, 5, false}, {6, 5, false}, {3, 2, false}};
  for (const auto& c : cases) {
    zolvi::ZolviTemp.mapN = c.map;
    zolvi::ZolviTemp.mapY = c.level;
    auto b = boss();
    zolvi::ZolviTemp.huoyanPos = zolvi::ZolviTempTable::Offset{300, 0};
    b->playEffet();
    h.step(30 + 60 + 125);
    EXPECT_EQ(dialogsOf<zolvi::Current>(), c.current ? 1 : 0) << c.map << "-" << c.level;
    EXPECT_EQ(dialogsOf<zolvi::Success>(), c.current ? 0 : 1) << c.map << "-" << c.level;
    // Clear the stage for the next level: the dialog and the boss go.
    for (auto child : std::vector<std::shared_ptr<engine::Node>>(scene->getChildren()))
      if (std::dynamic_pointer_cast<zolvi::BossResult>(child)) child->removeFromParent();
    b->removeFromParent();
  }
}

TEST_F(MonsterBossTest, AWrongBossAnswerKillsTheRunnerAndOpensFailureASecondLater) {
  auto b = boss();
  b->playfailureAni();
  b->playfailureAni();
  b->playEffet();  // nothing once the failure runs
  EXPECT_EQ(b->huoyan, nullptr);
  h.step();
  EXPECT_EQ(effectsPlayed("music/music_fail.mp3"), 1);
  EXPECT_TRUE(layer->IsGameOver);
  EXPECT_EQ(runner().CurState, zolvi::Actor::State::DIE);
  h.step(58);
  EXPECT_EQ(dialogsOf<zolvi::Failure>(), 0);
  h.step(3);
  EXPECT_EQ(dialogsOf<zolvi::Failure>(), 1);
  EXPECT_EQ(dialogsOf<zolvi::Success>(), 0);
  h.step(60);
  EXPECT_EQ(dialogsOf<zolvi::Failure>(), 1);
  EXPECT_EQ(effectsPlayed("music/music_fail.mp3"), 1);
}

}  // namespace
