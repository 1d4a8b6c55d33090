/*
 * Places an item's picture and pedestal on an ellipse from an angle in degrees. init and
 * updateAngle both store the angle through normalise and then call place. Until init has found a
 * content size and a picture, shown_ stays false and place returns at once, so updateAngle changes
 * only the stored angle.
 */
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

void EPnode::place() {
  if (!shown_) return;
  const double rad = _angle * std::numbers::pi / 180.0;
  const auto x = static_cast<float>(std::cos(rad) * _lradius + _cpos.x);
  const auto y = static_cast<float>(std::sin(rad) * _sradius + _cpos.y);
  effect->setPosition(x, y);
  if (effet) effet->setPosition(x, y - kPedestalDrop);
}

ENGINE_MODULE("core.components.EPnode", []() -> std::any { return EPnode::reader<EPnode>(); });

}  // namespace core
