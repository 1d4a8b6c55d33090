// The question factory: turns a question model into the object of its kind, places it on the row
// the model names relative to the point the world layer gives, hooks a gift box or a diamond to it
// when its kind has one, and adds everything to the map layer and its lists.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "zolvi/entity/Building.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/model/QuestModel.h"

namespace zolvi {

namespace Questions {

// The scale the questions are drawn at; contact sizes and offsets stay unscaled.
inline constexpr float kQuestionScale = 0.8f;
// The screen's vertical centre, where several kinds stand.
inline constexpr float kCentreY = 384.f;

// Makes, places and adds the question of `questModel`: `parent` is the map layer, `questions` its
// question list, `buildings` its object list (hooked gift boxes and diamonds go there), `nodePos`
// the question's left edge and base height. Counts it in `questnum` (and a ladder-row one in
// `laderNum`) and returns its unscaled contact size; a model of no known row or kind makes nothing
// and returns a zero size.
engine::Size createAQuest(const QuestModelPtr& questModel, engine::Node& parent, QuestionList& questions,
                          std::vector<std::shared_ptr<Building>>& buildings, engine::Vec2 nodePos);

// Where a question of contact size (w, h) is centred, for its model and the node point; for bricks
// the layout decides (1 and 2 stand lower than 3 and 4). None for a model of no known row or kind.
std::optional<engine::Vec2> placement(const QuestModel& model, engine::Size size, engine::Vec2 nodePos,
                                      int brickLayout = 1);

}  // namespace Questions

}  // namespace zolvi
