/*
 * Keeps pos in step with the node's position and gives the default contact answer, which leaves
 * the runner alone.
 */
#include "zolvi/entity/Building.h"

namespace zolvi {

void Building::initPosition() { pos = superGetPosition(); }

void Building::initTexture(const std::string& path) {
  if (_sp) {
    removeChild(_sp);
    _sp.reset();
  }
  _sp = engine::Sprite::create(path);
  // Without an image the old drawing is already gone, while contentSize and pos keep their former
  // values.
  if (!_sp) return;
  addChild(_sp);
  const engine::Size s = _sp->getContentSize();
  setContentSize(s);
  contentSize = s;
  initPosition();
}

bool Building::isContact(engine::Vec2 p) const {
  const float hw = contentSize.width / 2, hh = contentSize.height / 2;
  return pos.x - hw < p.x && p.x < pos.x + hw && pos.y - hh < p.y && p.y < pos.y + hh;
}

void Building::setPosition(engine::Vec2 p) {
  pos = p;
  superSetPosition(pos);
}

ContactResult Building::startContact(engine::Vec2, engine::Vec2, engine::Vec2, engine::Vec2, engine::Vec2, Actor&) {
  return {false, ContactLogicType::Move, 0};
}

}  // namespace zolvi
