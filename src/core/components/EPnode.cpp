#include "core/components/EPnode.h"

#include <any>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"

namespace core {

double EPnode::normalise(double angle) {
  // fmod of an infinity or NaN gives NaN, which would spread into both coordinates.
  if (!std::isfinite(angle)) return 0.0;
  double a = std::fmod(angle, 360.0);
  // fmod keeps the sign of its input: -450 leaves -90, which becomes 270 here.
  if (a < 0.0) a += 360.0;
  // A tiny negative angle rounds up to 360 when shifted; that is the front of the next turn.
  if (a >= 360.0) a -= 360.0;
  return a;
}

bool EPnode::init(int index, double angle, float lradius, float sradius, engine::Vec2 pos) {
  _index = index;
  _angle = normalise(angle);
  _lradius = lradius;
  _sradius = sradius;
  _cpos = pos;
  auto [main, second] = _initEffect();
  effect = std::move(main);
  effet = std::move(second);
  if (!contentSize) {
    engine::printLog("EPnode", "ctor 请设置 contentSize");
    return true;
  }
  if (!effect) {
    engine::printLog("EPnode", "ctor: no picture node, the item shows nothing");
    return true;
  }
  shown_ = true;
  addChild(effect);
  place();
  return true;
}

void EPnode::updateAngle(double angle) {
  _angle = normalise(angle);
  place();
}

engine::Vec2 EPnode::getPlace() const {
  const double rad = _angle * std::numbers::pi / 180.0;
  return {static_cast<float>(std::cos(rad) * _lradius + _cpos.x), static_cast<float>(std::sin(rad) * _sradius + _cpos.y)};
}

void EPnode::place() {
  if (!shown_) return;
  const engine::Vec2 at = getPlace();
  const engine::Vec2 drop(0.f, kPedestalDrop);
  // Actions may be moving the two nodes relative to their place (a card's float): a turn moves
  // the place and keeps what they added, so the float stays centred on the place.
  const engine::Vec2 moved = placed_ ? effect->getPosition() - *placed_ : engine::Vec2();
  effect->setPosition(at + moved);
  if (effet) {
    const engine::Vec2 movedBelow = placed_ ? effet->getPosition() - (*placed_ - drop) : engine::Vec2();
    effet->setPosition(at - drop + movedBelow);
  }
  placed_ = at;
}

ENGINE_MODULE("core.components.EPnode", []() -> std::any { return EPnode::reader<EPnode>(); });

}  // namespace core
