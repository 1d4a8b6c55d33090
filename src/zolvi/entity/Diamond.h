// A diamond hanging beside a question: once that question is answered right, the runner's first touch
// collects it (announced on the bus as a drop) and it vanishes. It never carries or stops the runner.
#pragma once

#include <memory>

#include "zolvi/entity/Building.h"

namespace zolvi {

class Question;

class Diamond : public Building {
 public:
  static std::shared_ptr<Diamond> create() { return engine::createNode<Diamond>(); }
  bool init() override;

  void setHookQ(const std::shared_ptr<Question>& quest) { hookq = quest; }

  // The question whose right answer enables the diamond; one that has left the world enables nothing.
  std::weak_ptr<Question> hookq;
  bool hasget = false;

  bool isJoinContact() const override { return true; }
  ContactResult startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                             engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;

  // Whether the runner's points collect the object now: hooked to a question answered right, not yet
  // collected, and one of the points inside its box.
  static bool collectable(const Building& self, const std::weak_ptr<Question>& hookq, bool hasget,
                          engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                          engine::Vec2 rightTopPos, engine::Vec2 centerPos);
  // A point of the map layer's space on the screen.
  static engine::Vec2 screenPoint(const engine::Node& self, engine::Vec2 p);
};

}  // namespace zolvi
