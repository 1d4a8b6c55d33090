// A gift box floating above a gift question. Once the question is answered right, the runner's
// first touch opens it and draws one drop by weight from the drop table: an item icon rises from the
// box and the drop is announced on the bus, or nothing comes out and the box simply vanishes. It
// never carries or stops the runner.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/armature/Armature.h"
#include "zolvi/data/read/dropConfig.h"
#include "zolvi/entity/Building.h"

namespace zolvi {

class Question;

class GiftBox : public Building {
 public:
  static std::shared_ptr<GiftBox> create() { return engine::createNode<GiftBox>(); }
  bool init() override;

  void setHookQ(const std::shared_ptr<Question>& quest) { hookq = quest; }

  // The question whose right answer enables the box; one that has left the world enables nothing.
  std::weak_ptr<Question> hookq;
  bool hasget = false;
  std::shared_ptr<engine::Armature> _ani;
  std::string curAni = "quil_effect_giftbox";
  // "close" until collected, then "open".
  std::string curState = "close";
  // This box's drop rows with their running sums, in the fixed order the draw uses.
  std::array<DropRow, 6> dropConfig{};
  int totalv = 0;
  // The row drawn at collection (nullptr before).
  const DropRow* drawn = nullptr;

  bool isJoinContact() const override { return true; }
  ContactResult startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                             engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor) override;

  // The row whose running sum first reaches r (1..totalv); nullptr outside.
  const DropRow* rowFor(int r) const;
  // Opens the box and gives its drop (what a collecting touch does).
  void open();

  // The icon of a drop type ("" for none).
  static std::string iconFor(std::string_view key);

 private:
  void prepareDrops();
};

}  // namespace zolvi
