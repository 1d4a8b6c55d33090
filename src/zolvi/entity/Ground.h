// One ground piece of the road: drawn from the map's road image of its kind, standing with its contact
// box `depth` lower than the drawn road, so the runner's feet sink into the road's surface band. It
// carries a runner whose feet touch it and knocks back one whose head or body runs into it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "zolvi/entity/Building.h"

namespace zolvi {

class Ground : public Building {
 public:
  // A piece of the `GroundType` text `modelID` ("start", "middle1".."middle4", "end").
  static std::shared_ptr<Ground> create(std::string_view modelID) { return engine::createNode<Ground>(modelID); }
  bool init(std::string_view kind);

  // The piece's kind, kept apart from the numeric `Type`.
  std::string modelID;

  bool isJoinContact() const override { return true; }
  ContactResult startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                             engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;
};

}  // namespace zolvi
