// The base of everything the runner can stand on, bump into or pick up during a run. Each object keeps
// its own position `pos` and a contact size `contentSize` beside the node's drawn size, and answers
// the contact call that the logic layer makes every frame: given the runner's five points and the
// runner, does this object take charge of the runner, what must happen, and to which height a jump
// must lead. Positions are in the map layer's space, the same space as the runner's.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "zolvi/global/ZolviGlobal.h"

namespace zolvi {

class Actor;

// The answer of one contact call. Only `isContact` true means the object touched the runner; `h` is
// the centre height a `JumpToH` must reach (0 with every other type).
struct ContactResult {
  bool isContact = false;
  ContactLogicType type = ContactLogicType::Move;
  double h = 0;
};

class Building : public engine::Node {
 public:
  static std::shared_ptr<Building> create() { return engine::createNode<Building>(); }
  bool init() override { return true; }

  // A `BuildingType` value as a number (0 for a bare object), so kinds compare as numbers.
  int Type = 0;
  // Centre of the drawing and of the contact box (left-bottom corner for scenery groups).
  engine::Vec2 pos;
  // The contact size that every contact, visibility and removal test and every placement uses.
  engine::Size contentSize;
  std::shared_ptr<engine::Sprite> _sp;

  bool isType(BuildingType t) const { return Type == static_cast<int>(t); }
  void setType(BuildingType t) { Type = static_cast<int>(t); }

  // `pos` becomes the node's current position.
  void initPosition();
  // Draws the object from one image centred on its origin; drawn and contact size become the image's.
  void initTexture(const std::string& path);
  // Strictly inside the contact box: a point on an edge is outside.
  bool isContact(engine::Vec2 p) const;

  // Set `pos` and the node's position together; reading gives `pos`.
  void setPosition(engine::Vec2 p);
  void setPosition(float x, float y) { setPosition(engine::Vec2(x, y)); }
  engine::Vec2 getPosition() const { return pos; }
  // The node's own position, apart from `pos`.
  engine::Vec2 superGetPosition() const { return engine::Node::getPosition(); }
  void superSetPosition(engine::Vec2 p) { engine::Node::setPosition(p); }

  // Whether the logic layer asks this object at all.
  virtual bool isJoinContact() const { return false; }
  // The contact call. The base never touches the runner.
  virtual ContactResult startContact(engine::Vec2 leftBottomPos, engine::Vec2 rightBottomPos, engine::Vec2 leftTopPos,
                                     engine::Vec2 rightTopPos, engine::Vec2 centerPos, Actor& actor);

  // The contact box's edges.
  float leftX() const { return pos.x - contentSize.width / 2; }
  float rightX() const { return pos.x + contentSize.width / 2; }
  float bottomY() const { return pos.y - contentSize.height / 2; }
  float topY() const { return pos.y + contentSize.height / 2; }
};

}  // namespace zolvi
