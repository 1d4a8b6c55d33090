// A headless stage for question objects: the harness with the stand-in glyphs, bricks and
// armatures, fresh run state on map 1 level 1 with role 1, `world` standing in for the map layer,
// a runner, and a maker of question models.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/global/UserData.h"
#include "core/manager/MusicManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"
#include "zolvi/entity/Actor.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/layers/EndlessLayer.h"
#include "zolvi/model/QuestModel.h"
#include "WorldFixture.h"

// The world's stage, with `world` naming the stand-in map layer.
class QuestionFixture : public WorldFixture {
 protected:
  static zolvi::QuestModelPtr model(zolvi::QuestingType questType,
                                    zolvi::QuestingActionType action = zolvi::QuestingActionType::nojump,
                                    std::string str = "12+7",
                                    zolvi::QuestingType row = zolvi::QuestingType::ladderbelow, int curqc = 1) {
    auto m = std::make_shared<zolvi::QuestModel>();
    m->posType = row;
    m->questType = questType;
    m->actionType = action;
    m->queststr = std::move(str);
    m->sign = "+";
    m->curqc = curqc;
    m->time = 15000;
    return m;
  }

  // A runner of role 1 in `world`, made on first use.
  zolvi::Actor& runner() {
    if (!runner_) {
      runner_ = zolvi::Actor::create();
      EXPECT_NE(runner_, nullptr);
      world->addChild(runner_, 15);
    }
    return *runner_;
  }

  std::shared_ptr<engine::Node>& world = holder;
  std::shared_ptr<zolvi::Actor> runner_;
};

// The stage with a logic layer that holds the runner as the run's `tgLayer`, and the sounds
// recorded with both switches on; the player's settings come back afterwards.
class QuestionLayerFixture : public QuestionFixture {
 protected:
  void SetUp() override {
    QuestionFixture::SetUp();
    savedUser_ = core::userData;
    core::userData["sysData"] = {{"yinxiao", true}, {"yinyue", true}};
    audio = std::make_shared<engine::RecordingAudio>();
    engine::setAudio(audio);
    core::resetMusicManager();
    layer = zolvi::EndlessLayer::create();
    scene->addChild(layer);
    runner();
    layer->actor = runner_;
    zolvi::ZolviGlobal.tgLayer = layer;
  }
  void TearDown() override {
    engine::setAudio(nullptr);
    core::resetMusicManager();
    core::userData = savedUser_;
    QuestionFixture::TearDown();
  }

  std::shared_ptr<engine::RecordingAudio> audio;
  std::shared_ptr<zolvi::EndlessLayer> layer;

 private:
  nlohmann::json savedUser_;
};
