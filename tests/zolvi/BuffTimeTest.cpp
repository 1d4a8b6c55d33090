// The buffs, counted in answered questions and applied to the run's runner and current question,
// and the rest-reminder tick that counts play seconds and opens the reminder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestionFixture.h"
#include "core/global/CoreMesgType.h"
#include "core/global/UserData.h"
#include "core/manager/MessageManager.h"
#include "core/manager/MusicManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Timers.h"
#include "engine/module/ModuleLoader.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/entity/question/QMonster.h"
#include "zolvi/entity/question/QNormal.h"
#include "zolvi/layers/EndlessLayer.h"
#include "zolvi/manager/BuffManager.h"
#include "zolvi/manager/TimeManager.h"
#include "zolvi/view/remind/RemindDialog.h"

namespace {

using zolvi::Actor;
using zolvi::BuffManager;

// The fixture drives a BuffManager by hand on a started run: no question is really answered, so
// the total moves only through answerOne and each expiry can be placed on an exact answer.
class BuffTest : public QuestionLayerFixture {
 protected:
  void SetUp() override {
    QuestionLayerFixture::SetUp();
    runner_->startRun();
    // With a stale bonus in place, a curDiff of 0 in the tests shows that creating the manager
    // cleared it, not that it was never set.
    zolvi::ZolviTemp.curDiff = 100;  // left over from an earlier run
    buffs = BuffManager::create();
  }
  // One answered question, then the frames' refresh.
  void answerOne() {
    // The count has to move before the refresh, because a buff ends when a refresh sees a high
    // enough total. A refresh without a new count ends nothing, which the potion test relies on.
    buffs->addCount();
    buffs->refreshBuff();
  }

  std::shared_ptr<BuffManager> buffs;
};

TEST_F(BuffTest, ANewManagerHasNoBuffAndNoSpeedBonus) {
  EXPECT_EQ(zolvi::ZolviTemp.curDiff, 0);
  EXPECT_EQ(buffs->totalCount, 0);
  EXPECT_TRUE(buffs->_bufft.empty());
  // These three hold the answer total at which the shoes, the brake potion and the slow potion
  // were started. Later tests read 3, 1 and 2 from them.
  EXPECT_EQ(buffs->shoesq + buffs->brakeq + buffs->slowdq, 0);
  for (auto key : {BuffManager::buffs.InShoes, BuffManager::buffs.BrakeDrug, BuffManager::buffs.SlowDrug,
                   BuffManager::buffs.RePlant}) {
    EXPECT_FALSE(buffs->hasBuff(key));
    EXPECT_FALSE(buffs->getBuff(key).has_value());
  }
  // The module gives a maker of managers.
  auto* maker = engine::ModuleLoader::instance().requireAs<std::function<std::shared_ptr<BuffManager>()>>(
      "zolvi.manager.BuffManager");
  ASSERT_NE(maker, nullptr);
  EXPECT_NE((*maker)(), nullptr);
}

// The shoes last five answers: started at a total of 3, they are still on at 4, 5, 6 and 7 and are
// gone at 3 + 5 = 8.
TEST_F(BuffTest, ShoesStartedAfterThreeAnswersEndWithTheEighth) {
  for (int i = 0; i < 3; ++i) answerOne();
  buffs->addBuff(BuffManager::buffs.InShoes);
  EXPECT_EQ(buffs->getBuff(BuffManager::buffs.InShoes), std::optional<std::string>("inshoes"));
  EXPECT_EQ(buffs->shoesq, 3);
  EXPECT_EQ(zolvi::ZolviTemp.curDiff, 100);
  EXPECT_EQ(runner().CurState, Actor::State::FLY);
  ASSERT_EQ(audio->callsOf(engine::AudioCall::Op::PlayEffect).size(), 1u);
  EXPECT_EQ(audio->callsOf(engine::AudioCall::Op::PlayEffect)[0].path, "music/music_fly.mp3");
  // A step of zero time lets the runner act on its new state without moving on. CurState is
  // checked before this step, the speed and IsInvcb after it.
  runner().logic(0);  // the flight takes off
  EXPECT_TRUE(runner().IsInvcb);
  EXPECT_DOUBLE_EQ(runner().MoveSpeed, 54);

  for (int answered = 4; answered <= 7; ++answered) {
    answerOne();
    EXPECT_TRUE(buffs->hasBuff(BuffManager::buffs.InShoes)) << answered;
    EXPECT_EQ(zolvi::ZolviTemp.curDiff, 100) << answered;
    runner().logic(0);
  }
  answerOne();  // the eighth
  EXPECT_FALSE(buffs->hasBuff(BuffManager::buffs.InShoes));
  EXPECT_EQ(zolvi::ZolviTemp.curDiff, 0);
  EXPECT_EQ(runner().CurState, Actor::State::FLYDOWN);
  // IsInvcb is already false when the refresh that ends the shoes returns, while the speed is
  // checked only after the runner's next logic step.
  EXPECT_FALSE(runner().IsInvcb);
  runner().logic(0);
  EXPECT_DOUBLE_EQ(runner().MoveSpeed, 4);
  // Landed and running, the runner is left alone by later refreshes.
  runner().changeState(Actor::State::MOVE);
  // With the shoes gone, a refresh must not send the runner into FLYDOWN again, or it would be
  // pulled out of its run on later frames.
  buffs->refreshBuff();
  EXPECT_EQ(runner().CurState, Actor::State::MOVE);
}

// No answer is counted here, so the shoes cannot run out by themselves. They are removed by key,
// and after the next refresh the runner is in the same state as after a normal expiry.
TEST_F(BuffTest, EndingTheShoesAtTheBossBringsTheRunnerDown) {
  buffs->addBuff(BuffManager::buffs.InShoes);
  runner().logic(0);
  buffs->removeBuff(BuffManager::buffs.InShoes);
  buffs->refreshBuff();
  EXPECT_EQ(runner().CurState, Actor::State::FLYDOWN);
  EXPECT_EQ(zolvi::ZolviTemp.curDiff, 0);
  EXPECT_FALSE(runner().IsInvcb);
}

// A potion lasts one answer: taken at a total of 1, it survives any refresh at that total and ends
// at 2. A second one on the same question is started at the same total, so it does not lengthen
// the first.
TEST_F(BuffTest, APotionEndsWithTheNextAnswerAndTwoOnOneQuestionStayUntilIt) {
  answerOne();
  buffs->addBuff(BuffManager::buffs.BrakeDrug);
  EXPECT_EQ(buffs->brakeq, 1);
  EXPECT_TRUE(runner().IsInAddTime);
  EXPECT_NE(runner().addTimeEff, nullptr);
  // The marker is kept to compare pointers later: the second potion and the refreshes must leave
  // this same node in place, not stack or replace it.
  auto marker = runner().addTimeEff;
  buffs->refreshBuff();
  buffs->addBuff(BuffManager::buffs.BrakeDrug);  // a second one on the same question
  buffs->refreshBuff();
  EXPECT_TRUE(buffs->hasBuff(BuffManager::buffs.BrakeDrug));
  EXPECT_EQ(runner().addTimeEff, marker);
  answerOne();
  EXPECT_FALSE(buffs->hasBuff(BuffManager::buffs.BrakeDrug));
  EXPECT_FALSE(runner().IsInAddTime);

  // Two questions have been answered by now, so the slow potion starts at 2 and the next answer,
  // the third, ends it.
  buffs->addBuff(BuffManager::buffs.SlowDrug);
  EXPECT_EQ(buffs->slowdq, 2);
  answerOne();
  EXPECT_FALSE(buffs->hasBuff(BuffManager::buffs.SlowDrug));
}

// The manager holds the buff whatever the current question is, and the refresh applies it to the
// question that is current at that moment. A potion taken on a plain question therefore still
// marks a monster that becomes current before the next answer.
TEST_F(BuffTest, TheSlowPotionMarksOnlyACurrentMonster) {
  auto plain = zolvi::QNormal::create(model(zolvi::QuestingType::normal));
  world->addChild(plain);
  zolvi::ZolviTemp.cq = plain;
  buffs->addBuff(BuffManager::buffs.SlowDrug);  // nothing to mark on a plain question
  EXPECT_TRUE(buffs->hasBuff(BuffManager::buffs.SlowDrug));

  auto monster = zolvi::QMonster::create(model(zolvi::QuestingType::monster, zolvi::QuestingActionType::onejump));
  world->addChild(monster);
  zolvi::ZolviTemp.cq = monster;
  buffs->refreshBuff();
  EXPECT_TRUE(monster->IsInAddTime);
  EXPECT_NE(monster->addTimeEff, nullptr);
  // Setting the question's state removes its marker at once, with no refresh in between.
  monster->setQState(true);
  EXPECT_EQ(monster->addTimeEff, nullptr);
}

// Unknown keys are stored like others but touch neither the speed bonus, the runner nor the sound,
// and they have no expiry.
TEST_F(BuffTest, KeysOutsideTheTableAreKeptAndDoNothing) {
  buffs->addBuff("replant");
  buffs->addBuff("sparkles");
  EXPECT_TRUE(buffs->hasBuff("sparkles"));
  EXPECT_EQ(buffs->getBuff("sparkles"), std::optional<std::string>("sparkles"));
  EXPECT_EQ(zolvi::ZolviTemp.curDiff, 0);
  EXPECT_FALSE(runner().IsInAddTime);
  EXPECT_EQ(runner().CurState, Actor::State::DROP);
  // Six answers are one more than the shoes' five, the longest duration tested here, so a key that
  // had wrongly been given such a duration would be gone.
  for (int i = 0; i < 6; ++i) answerOne();
  EXPECT_TRUE(buffs->hasBuff("sparkles")) << "no duration: only removeBuff ends it";
  buffs->removeBuff("sparkles");
  // Removing a key that was never added must pass quietly.
  buffs->removeBuff("never-added");
  EXPECT_FALSE(buffs->hasBuff("sparkles"));
  EXPECT_TRUE(audio->callsOf(engine::AudioCall::Op::PlayEffect).empty());
}

// TimeManager and the player record are globals, so both are put back around each test. Otherwise
// a started tick or a chosen SleepTime would carry into the next one.
class TimeManagerTest : public QuestionFixture {
 protected:
  void SetUp() override {
    QuestionFixture::SetUp();
    zolvi::resetZVPlayer();
  }
  void TearDown() override {
    zolvi::TimeManager.dispose();
    zolvi::resetZVPlayer();
    QuestionFixture::TearDown();
  }
  static void ticks(int n) {
    // Calls the tick directly, one play second each, so a half-hour interval needs 1800 calls and
    // no frames.
    for (int i = 0; i < n; ++i) zolvi::TimeManager.tick();
  }
  // Looks through the direct children of the running scene and gives null when no reminder stands
  // there. It also checks, on every call, that there is just one and that it lies above z-order
  // 9999, so it needs a scene to be running.
  std::shared_ptr<zolvi::RemindDialog> reminder() const {
    std::shared_ptr<zolvi::RemindDialog> found;
    for (const auto& c : h.scene()->getChildren())
      if (auto d = std::dynamic_pointer_cast<zolvi::RemindDialog>(c)) {
        EXPECT_EQ(found, nullptr) << "two reminders";
        EXPECT_GT(d->getLocalZOrder(), 9999) << "above every window";
        found = d;
      }
    return found;
  }
};

TEST_F(TimeManagerTest, StartsOnceAndCountsOneSecondATick) {
  EXPECT_EQ(zolvi::TimeManager.init(), &zolvi::TimeManager);
  EXPECT_TRUE(log.has("time Manager. init "));
  EXPECT_EQ(zolvi::TimeManager.init(), &zolvi::TimeManager);  // a second start does not double the count
  EXPECT_TRUE(zolvi::TimeManager.isStarted());
  auto* module = engine::ModuleLoader::instance().requireAs<zolvi::TimeManagerTable*>(zolvi::kTimeManagerModule);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(*module, &zolvi::TimeManager);

  // Sixty frames make one second. Had the second init scheduled another tick, the count would be 2
  // here.
  h.step(60);
  EXPECT_EQ(zolvi::ZolviTemp.times, 1);
  h.step(120);
  EXPECT_EQ(zolvi::ZolviTemp.times, 3);
  // The tick goes on in any scene.
  h.run();
  h.step(60);
  EXPECT_EQ(zolvi::ZolviTemp.times, 4);

  core::message.sendMessage(core::MsgPayload(core::CoreMesgType::onEnterBackground));
  core::message.sendMessage(core::MsgPayload(core::CoreMesgType::onEnterForeground));
  EXPECT_TRUE(log.has("切换到后台"));
  EXPECT_TRUE(log.has("切换到钱台"));
}

// SleepTime 1, 2 and 3 stand for 10, 20 and 30 minutes, and values outside that range, here 0 and
// 7, fall back to 30.
TEST_F(TimeManagerTest, TheReminderOpensAfterTheChosenMinutesAndCountingRestartsWhenItCloses) {
  struct Case {
    int sleepTime, seconds;
  };
  for (const Case& c : {Case{3, 1800}, Case{1, 600}, Case{2, 1200}, Case{0, 1800}, Case{7, 1800}}) {
    zolvi::ZolviTemp.reset();
    zolvi::ZVPlayer.SleepTime = c.sleepTime;
    const std::string what = "SleepTime " + std::to_string(c.sleepTime);
    // Stops one second short of the interval, for instance at 599 of 600, so that the single tick
    // after it pins the exact second of opening.
    ticks(c.seconds - 1);
    EXPECT_EQ(reminder(), nullptr) << what;
    EXPECT_FALSE(zolvi::ZolviTemp.isTimePause) << what;
    ticks(1);
    auto dialog = reminder();
    ASSERT_NE(dialog, nullptr) << what;
    EXPECT_EQ(dialog->minutes(), c.seconds / 60) << what;
    EXPECT_FALSE(zolvi::ZolviTemp.allRamind);
    EXPECT_TRUE(zolvi::ZolviTemp.isTimePause);
    EXPECT_EQ(zolvi::ZolviTemp.times, 0);
    // While it stands nothing is counted.
    ticks(5000);
    EXPECT_EQ(zolvi::ZolviTemp.times, 0) << what;
    EXPECT_EQ(reminder(), dialog);

    dialog->close();
    EXPECT_EQ(reminder(), nullptr);
    EXPECT_TRUE(zolvi::ZolviTemp.allRamind);
    EXPECT_FALSE(zolvi::ZolviTemp.isTimePause);
    // The count went to 0 when the reminder opened and stood still until it closed, so the full
    // interval has to pass again.
    ticks(c.seconds - 1);
    EXPECT_EQ(reminder(), nullptr) << what << ": the next one is a whole interval later";
    ticks(1);
    ASSERT_NE(reminder(), nullptr) << what;
    // Closed so that the next case starts with no reminder on the scene.
    reminder()->close();
  }
}

// With no scene to hold the dialog, the interval still ends and the count goes back to 0, but the
// pause must not stay on: there would be no dialog to close, and counting would stop for good.
TEST_F(TimeManagerTest, WithoutASceneTheReminderCannotStandSoPlayGoesOn) {
  zolvi::ZVPlayer.SleepTime = 1;
  h.director().reset();
  ticks(600);
  EXPECT_TRUE(log.has("the rest reminder could not be shown"));
  EXPECT_TRUE(zolvi::ZolviTemp.allRamind);
  EXPECT_FALSE(zolvi::ZolviTemp.isTimePause);
  EXPECT_EQ(zolvi::ZolviTemp.times, 0);
  ticks(1);
  EXPECT_EQ(zolvi::ZolviTemp.times, 1);
}

}  // namespace
