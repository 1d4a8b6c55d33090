/*
 * Builds a stretch of road by adding pieces until the wanted length is reached, and reports the
 * length, the drawn top and whether it was completed. The type text selects one of three layouts,
 * which all place their pieces through the same routine. That routine advances the shared running
 * length, so pieces must be laid from left to right.
 */
#include "zolvi/entity/Grounds.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Ground.h"
#include "zolvi/global/ZolviGlobal.h"

namespace zolvi {

Grounds::Built Grounds::create(std::string_view type, double len, double totalLen,
                               std::vector<std::shared_ptr<Building>>& buildings, engine::Node* parent,
                               double groundsOffset, double yOffset, double depth) {
  auto g = std::make_shared<Grounds>();
  g->Type = std::string(type);
  g->TotalLen = totalLen;
  // The builder keeps a bare pointer to the caller's list and parent, so it must not lay pieces
  // after either is gone.
  g->Buildings = &buildings;
  g->Parent = parent;
  g->GroundsOffset = groundsOffset;
  g->Yoffset = yOffset;
  g->depth = depth;
  std::optional<double> top;
  if (type == GroundType::First) {
    top = g->createGroundF(len);
  } else if (type == GroundType::Last) {
    top = g->createGroundL();
  } else {
    top = g->createGroundM(len);
  }
  return {g, g->Len, top, g->Complete};
}

std::shared_ptr<Ground> Grounds::addOneGround(std::string_view kind) {
  auto piece = Ground::create(kind);
  const engine::Size drawn = piece ? piece->getContentSize() : engine::Size();
  // Pieces overlap by one unit, so one no wider than that would never take the road further.
  if (!(drawn.width > 1.f)) {
    engine::printError("Grounds: the road piece \"{}\" of map {} is {} units wide, too narrow to lay (is its image "
                       "missing or empty?); the road stops here",
                       kind, ZolviTemp.mapN, drawn.width);
    Complete = false;
    return nullptr;
  }
  if (Parent) Parent->addChild(piece, GlobalParam::OrderLevel::norLvl_1);
  // Len grows before the piece is placed, so it marks the piece's right edge. From a start of 0,
  // two pieces 101 wide have centres 49.5 and 149.5 and span -1 to 100 and 99 to 200.
  Len += drawn.width - 1;
  if (Buildings) Buildings->push_back(piece);
  // Replaces the image-sized box. A piece 200 high with depth 40 gets a box 160 high, whose top
  // lies 20 below the drawn top because both share one centre.
  piece->contentSize = engine::Size(drawn.width, static_cast<float>(drawn.height - depth));
  piece->setPosition(static_cast<float>(TotalLen - GroundsOffset + Len - drawn.width / 2), static_cast<float>(Yoffset));
  piece->setType(BuildingType::GroundL);
  return piece;
}

std::optional<double> Grounds::createGroundF(double len) {
  auto start = addOneGround(GroundType::First);
  if (!start) return std::nullopt;
  const double top = Yoffset + start->getContentSize().height / 2;
  // len is a minimum: with pieces 101 wide, 250 is passed at 300. The start piece is laid even
  // when len is 0.
  while (Len < len)
    if (!addOneGround(GroundType::Middle1)) break;
  return top;
}

std::optional<double> Grounds::createGroundL() {
  auto end = addOneGround(GroundType::Last);
  if (!end) return std::nullopt;
  return Yoffset + end->getContentSize().height / 2;
}

std::optional<double> Grounds::createGroundM(double len) {
  std::optional<double> top;
  while (Len < len) {
    const auto kind = GroundType::middle(static_cast<int>(engine::random().range(1, 4)));
    auto piece = kind ? addOneGround(*kind) : nullptr;
    if (!piece) break;
    // The last piece laid decides the top; when len is 0 or less nothing is laid and the top stays
    // empty.
    top = Yoffset + piece->getContentSize().height / 2;
  }
  return top;
}

}  // namespace zolvi
