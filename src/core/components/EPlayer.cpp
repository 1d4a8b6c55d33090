#include "core/components/EPlayer.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/module/ModuleLoader.h"

namespace core {

bool EPlayer::init(EPnode::Reader reader, int nums, float lradius, float sradius, engine::Vec2 pos, double sangle,
                   float minc_) {
  _reader = std::move(reader);
  _nums = std::max(0, nums);
  _lradius = lradius;
  _sradius = sradius;
  _cpos = pos;
  _sangle = sangle;
  minc = minc_;
  front_ = EPnode::normalise(360.0 - _sangle);
  if (!_reader) {
    engine::printError("EPlayer: no item class, the carousel stays empty");
    _nums = 0;
  }

  for (int k = 1; k <= _nums; ++k) {
    const double a = EPnode::normalise(360.0 / _nums * (5 - k) - _sangle);
    auto item = _reader(k, a, _lradius, _sradius, engine::Vec2(0.f, 0.f));
    if (!item) {
      engine::printError("EPlayer: item {} could not be made", k);
      continue;
    }
    if (item->getAngle() == front_)
      item->_onSelect();
    else
      item->_onUnSelect();
    addChild(item);
    readerT_.push_back(item);
    items_.push_back(item);
  }

  setAnchorPoint({0.f, 0.f});
  setContentSize({_lradius, _sradius});
  setPosition(_cpos);

  // The whole screen turns the carousel, as long as nothing above swallows the touch.
  auto listener = engine::TouchListener::create();
  listener->setHitTest(false);
  listener->onTouchBegan = [this](const engine::Touch& t) {
    last_ = t.location;
    return true;
  };
  listener->onTouchMoved = [this](const engine::Touch& t) { touchMoved(t.location); };
  listener->onTouchEnded = [this](const engine::Touch&) { snap(); };
  // A cancelled drag (the app went to the background) still leaves an item at the front, so the
  // menu's start button always finds a selection.
  listener->onTouchCancelled = [this](const engine::Touch&) { snap(); };
  addTouchListener(listener);

  order();
  return true;
}

double EPlayer::toFront(double angle) const {
  double d = std::fmod(front_ - angle, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

std::shared_ptr<EPnode> EPlayer::getCurSelect() {
  if (_curSelect) return _curSelect;
  for (const auto& item : items_)
    if (item->getAngle() == front_) return _curSelect = item;
  return nullptr;
}

std::shared_ptr<EPnode> EPlayer::getItemByIndex(int index) const {
  for (const auto& item : items_)
    if (item->getIndex() == index) return item;
  return nullptr;
}

void EPlayer::turnBy(double delta, const std::shared_ptr<EPnode>& exactToFront) {
  for (const auto& item : items_) {
    // The item turned to the front lands on it exactly, whatever the rounding of the sum.
    if (item == exactToFront)
      item->updateAngle(front_);
    else
      item->updateAngle(item->getAngle() + delta);
  }
}

void EPlayer::order() {
  auto distance = [this](const std::shared_ptr<EPnode>& item) {
    double d = std::fabs(front_ - item->getAngle());
    return d > 180.0 ? 360.0 - d : d;
  };
  std::stable_sort(readerT_.begin(), readerT_.end(),
                   [&](const auto& a, const auto& b) { return distance(a) > distance(b); });
  int place = 0;
  for (const auto& item : readerT_) {
    const double d = distance(item);
    item->setLocalZOrder(++place);
    item->setScale(minc + static_cast<float>(std::max(0.05, (180.0 - d) / 180.0 * 0.5)));
  }
}

void EPlayer::touchMoved(engine::Vec2 p) {
  const float dx = p.x - last_.x;
  // The centre is where the carousel stands now, should its owner have moved it.
  const engine::Vec2 centre = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  // The half of the ring under the finger follows it.
  const double turn = (p.y >= centre.y ? -1.0 : 1.0) * dx / kUnitsPerDegree;
  if (turn != 0.0) {
    turnBy(turn, nullptr);
    order();
  }
  last_ = p;
}

void EPlayer::snap() {
  if (items_.empty()) return;
  auto self = shared_from_this();  // the callback may take the carousel off the scene
  std::shared_ptr<EPnode> best;
  double bestDelta = 0.0;
  for (const auto& item : readerT_) {
    const double d = toFront(item->getAngle());
    if (!best || std::fabs(d) < std::fabs(bestDelta)) {
      best = item;
      bestDelta = d;
    }
  }
  if (bestDelta != 0.0) {
    turnBy(bestDelta, best);
    for (const auto& item : items_) {
      if (item->getAngle() == front_)
        item->_onSelect();
      else
        item->_onUnSelect();
    }
    order();
  }
  _curSelect = best;
  if (select_) {
    auto fn = select_;
    fn(best);
  }
}

void EPlayer::selectTo(int index) {
  auto item = getItemByIndex(index);
  const double delta = item ? toFront(item->getAngle()) : 0.0;
  if (delta != 0.0) {
    turnBy(delta, item);
    order();
  }
  snap();
}

ENGINE_MODULE("core.components.EPlayer", []() -> std::any {
  return static_cast<std::shared_ptr<EPlayer> (*)(EPnode::Reader, int, float, float, engine::Vec2, double, float)>(
      &EPlayer::create);
});

}  // namespace core
