// One ground piece of the road: drawn from the map's road image of its kind, standing with its contact
// box `depth` lower than the drawn road, so the runner's feet sink into the road's surface band. It
// carries a runner whose feet land on it and knocks back one whose head or body runs into it. The
// pieces on either side of a gap know the gap's questions: once the gap is answered wrong, a runner
// whose middle is over the gap is no longer held up by either edge and falls in.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zolvi/entity/Building.h"

namespace zolvi {

class Question;

class Ground : public Building {
 public:
  // A piece of the `GroundType` text `modelID` ("start", "middle1".."middle4", "end").
  static std::shared_ptr<Ground> create(std::string_view modelID) { return engine::createNode<Ground>(modelID); }
  using Building::init;
  bool init(std::string_view kind);

  // The piece's kind, kept apart from the numeric `Type`.
  std::string modelID;

  // Makes this piece an edge of the gap under `questions` (the question, or both of a twin): the gap
  // lies on its right (an end piece) or on its left (a start piece).
  void bordersGap(std::vector<std::weak_ptr<Question>> questions, bool gapOnRight);
  // One of the gap's questions was answered wrong.
  bool gapOpen() const;

  bool isJoinContact() const override { return true; }
  ContactResult startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                             engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;

 private:
  std::vector<std::weak_ptr<Question>> gapQuestions_;
  bool gapOnRight_ = false;
};

}  // namespace zolvi
