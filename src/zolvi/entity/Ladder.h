// One brick of the raised ladder row. A runner that runs, falls or descends onto it stands on the
// upper level; a rising runner passes through it from below.
#pragma once

#include <memory>

#include "zolvi/entity/Building.h"

namespace zolvi {

class Ladder : public Building {
 public:
  static std::shared_ptr<Ladder> create() { return engine::createNode<Ladder>(); }
  bool init() override;

  bool isJoinContact() const override { return true; }
  ContactResult startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                             engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;
};

}  // namespace zolvi
