// The sounds of the moments of a run, played headless with the recording sound back end: the jump,
// the wrong answer, the potions, the flying shoes and the revive, each heard as often as it happens.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "QuestionRunFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"

namespace {

using zolvi::QuestingActionType;
using zolvi::QuestingType;
using zolvi::ZVPlayer;

constexpr const char* kJump = "music/music_jump.mp3";
constexpr const char* kWrong = "music/answerwrong.mp3";
constexpr const char* kPotion = "music/music_yaoshui.mp3";
constexpr const char* kFly = "music/music_fly.mp3";
constexpr const char* kRelive = "music/music_relive.mp3";

class RunSoundsTest : public QuestionRunFixture {
 protected:
  void SetUp() override {
    QuestionRunFixture::SetUp();
    audio = std::make_shared<engine::RecordingAudio>();
    engine::setAudio(audio);
  }
  void TearDown() override {
    QuestionRunFixture::TearDown();
    engine::setAudio(nullptr);
  }
  // How often each effect was started since the calls were last cleared.
  std::map<std::string, int> effectsPlayed() const {
    std::map<std::string, int> out;
    for (const auto& c : audio->callsOf(engine::AudioCall::Op::PlayEffect)) ++out[c.path];
    return out;
  }
  std::shared_ptr<engine::ui::Widget> widget(const char* name) {
    return engine::ui::LayoutReader::seek<engine::ui::Widget>(ctor().root().get(), name);
  }

  std::shared_ptr<engine::RecordingAudio> audio;
};

struct Moment {
  const char* name;
  // Brings the run to just before the moment.
  std::function<void()> prepare;
  // Plays the moment; the sounds it makes are the ones counted.
  std::function<void()> play;
  std::map<std::string, int> heard;  // effect -> times, for the effects of this file
};

TEST_F(RunSoundsTest, EachMomentOfPlayIsHeardAsOftenAsItHappens) {
  std::shared_ptr<zolvi::Question> q;
  auto untilCounting = [&] { ASSERT_GE(runUntil([&] { return cq() == q && ctor().timenow > 0; }, 300), 0); };
  auto tap = [&](const char* name) {
    auto w = widget(name);
    ASSERT_TRUE(w) << "no " << name;
    tapWidget(*w);
  };
  const Moment moments[] = {
      {"a right answer that jumps a monster",
       [&] {
         q = placeQuestion(QuestingType::monster, QuestingActionType::onejump, "6+7", 700);
         ASSERT_EQ(nextHalt(), q);
       },
       [&] {
         typeEntry("13");
         ASSERT_GE(runUntil([&] { return actor().getLeftBottomPos().x > q->rightX() + 100; }, 600), 0);
       },
       {{kJump, 1}, {kWrong, 0}}},
      {"a wrong answer",
       [&] {
         q = placeQuestion(QuestingType::normal, QuestingActionType::nojump, "2+2", 700, "+", 1000);
         untilCounting();
       },
       [&] {
         typeEntry("5");
         ASSERT_GE(runUntil([&] { return q->hasReply; }, 200), 0);
       },
       {{kWrong, 1}, {kJump, 0}}},
      {"the brake potion",
       [&] {
         ZVPlayer.RedPorpNum = 1;
         q = placeNormal("3+3", 700);
         untilCounting();
       },
       [&] { tap("hongyao"); },
       {{kPotion, 1}}},
      {"the slow potion at a monster",
       [&] {
         ZVPlayer.BluePorpNum = 1;
         q = placeQuestion(QuestingType::monster, QuestingActionType::onejump, "3+4", 700);
         untilCounting();
       },
       [&] { tap("lanyao"); },
       {{kPotion, 1}}},
      // Once as the shoes go on and once from their button.
      {"the flying shoes", [&] { ZVPlayer.FxxNum = 1; }, [&] { tap("fxx"); }, {{kFly, 2}}},
      // The revive offer's OK with a flower: the revive, and the jump that brings the runner back.
      {"a revive",
       [&] {
         ZVPlayer.BbtNum = 1;
         q = placeQuestion(QuestingType::monster, QuestingActionType::onejump, "6+7", 700);
         ASSERT_EQ(nextHalt(), q);
         typeEntry("5");
         ASSERT_GE(runUntil([&] { return reviveOfferOpen(); }, 1500), 0);
         h.step();
       },
       [&] {
         ASSERT_TRUE(tapNode("okButton"));
         ASSERT_GE(runUntil([&] { return !logic().IsGameOver; }, 10), 0);
       },
       {{kRelive, 1}, {kJump, 1}, {kWrong, 0}}},
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.name);
    h.director().reset();
    ZVPlayer.RedPorpNum = ZVPlayer.BluePorpNum = ZVPlayer.FxxNum = ZVPlayer.BbtNum = 0;
    startRun({3, 1, 1, zolvi::PlayType::Challenge, false});
    runUntil([] { return false; }, 5);
    m.prepare();
    if (HasFatalFailure()) return;
    audio->clearCalls();
    m.play();
    if (HasFatalFailure()) return;
    const auto played = effectsPlayed();
    for (const auto& [effect, times] : m.heard) {
      const auto it = played.find(effect);
      EXPECT_EQ(it == played.end() ? 0 : it->second, times) << effect;
    }
  }
}

}  // namespace
