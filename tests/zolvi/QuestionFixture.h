// A headless stage for question objects: the harness with the stand-in glyphs, bricks and
// armatures, fresh run state on map 1 level 1 with role 1, `world` standing in for the map layer,
// a runner, and a maker of question models.
#pragma once

#include <memory>
#include <string>

#include "zolvi/entity/Actor.h"
#include "zolvi/entity/question/Question.h"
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
