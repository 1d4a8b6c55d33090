#include "zolvi/layers/BackgroundLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Actor.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/manager/BuffManager.h"

namespace zolvi {

bool BackgroundLayer::init() {
  if (!engine::Node::init()) return false;
  const engine::Size visible = engine::director().getVisibleSize();
  W = visible.width;
  H = visible.height;
  mapN = ZolviTemp.mapN;
  setContentSize(visible);
  build();
  scheduleUpdate([this](float) { step(); });
  return true;
}

void BackgroundLayer::step() {
  if (!ZolviTemp.backMove) return;
  setSpeeds(shoesOn());
  moveLayers();
}

BackgroundLayer::Fill& BackgroundLayer::addFill(const std::string& name) {
  // Fills live in a deque-like list of their own: the subclasses keep references to them.
  auto holder = engine::Node::create();
  holder->setName(name);
  addChild(holder, depth_++);
  auto fill = std::make_shared<Fill>();
  fill->holder = holder;
  fills_.push_back(fill);
  return *fill;
}

void BackgroundLayer::addStill(const std::shared_ptr<engine::Node>& node) {
  if (node) addChild(node, depth_++);
}

std::string BackgroundLayer::mapImage(const std::string& suffix) const {
  return "img/map" + std::to_string(mapN) + suffix;
}

std::shared_ptr<engine::Sprite> BackgroundLayer::place(Fill& fill, const std::string& file, engine::Vec2 anchor,
                                                       double x, double y) {
  auto s = engine::Sprite::create(file);
  s->setAnchorPoint(anchor);
  s->setPosition(static_cast<float>(x), static_cast<float>(y));
  fill.holder->addChild(s);
  fill.sprites.push_back(s);
  return s;
}

std::shared_ptr<engine::Sprite> BackgroundLayer::coveringSky(const std::string& file) const {
  auto sky = engine::Sprite::create(file);
  sky->setPosition(W / 2, H / 2);
  const engine::Size size = sky->getContentSize();
  if (size.width > 0 && size.height > 0) sky->setScale(std::max((W + 20) / size.width, (H + 20) / size.height));
  return sky;
}

int BackgroundLayer::tilesOver(double width, int extra) const {
  if (width <= 0) return 1;  // a missing image draws nothing; one empty tile is enough
  return static_cast<int>(std::ceil(W / width)) + extra;
}

void BackgroundLayer::overlapTiling(Fill& fill, const std::string& file, int n, double y, engine::Vec2 anchor) {
  auto first = place(fill, file, anchor, -1, y);
  const double w = first->getContentSize().width;
  // The tiles overlap more with every wrap; where the screen's width is a multiple of the tile's,
  // the given count would open a hole of a few units at the right edge just before a wrap, so the
  // strip takes a tile more then.
  // Each further tile adds w - (n + 1) to the strip, so a narrow picture stops adding anything
  // long before it covers the screen.
  if (w > 0)
    while (n * w - n * (n + 1) / 2.0 - (w - 1) < W) {
      if (w - (n + 1) <= 0) {
        engine::printError("BackgroundLayer: {} is too narrow ({} units) to cover the screen; the strip stops at {} "
                           "tiles",
                           file, w, n);
        break;
      }
      ++n;
    }
  fill.wrap = w - 1;
  for (int k = 2; k <= n; ++k) {
    place(fill, file, anchor, (k - 1) * w - k, y);
    fill.wrap += w - k;
  }
}

void BackgroundLayer::plainTiling(Fill& fill, const std::vector<std::string>& files, int n, double y,
                                  engine::Vec2 anchor) {
  // Each tile starts where the one before it ends, so two images of different widths still make a
  // row without gaps or overlaps that the wrap length (the sum of the widths) carries on seamlessly.
  // Just before a wrap the row reaches its wrap length less one tile; tiles are added (whole turns
  // of the images) until that still covers the screen.
  double x = 0, widest = 0;
  for (int k = 0; k < n || (widest > 0 && x - widest < W) || static_cast<std::size_t>(k) % files.size() != 0; ++k) {
    auto s = place(fill, files[static_cast<std::size_t>(k) % files.size()], anchor, x, y);
    x += s->getContentSize().width;
    widest = std::max(widest, static_cast<double>(s->getContentSize().width));
  }
  fill.wrap = x;
}

void BackgroundLayer::hillChain(Fill& fill, const std::string& first, const std::string& second, double y) {
  // The chain reaches 400 beyond the right edge, and further where a hill is wider than that:
  // just before a hill comes back the chain's right end stands one hill short of its end.
  double x = 0, widest = 0;
  for (int k = 0; x < W + 400 || x - widest < W; ++k) {
    const std::string& file = k % 2 == 0 ? first : second;
    auto s = place(fill, file, {0.f, 0.f}, x, y);
    const double w = s->getContentSize().width;
    if (w <= 0) {
      engine::printError("BackgroundLayer: hill image {} has no width; the chain stops", file);
      break;
    }
    x += w;
    widest = std::max(widest, w);
  }
  fill.end = x;
}

bool BackgroundLayer::hasLeft(const engine::Sprite& s) { return s.getPositionX() < -s.getContentSize().width; }

void BackgroundLayer::slideStrip(Fill& fill, double speed) {
  for (auto& s : fill.sprites) {
    double x = s->getPositionX() - speed;
    if (x < -s->getContentSize().width) x += fill.wrap;
    s->setPositionX(static_cast<float>(x));
  }
}

void BackgroundLayer::slideChain(Fill& fill, double speed) {
  for (auto& s : fill.sprites) {
    const double w = s->getContentSize().width;
    double x = s->getPositionX() - speed;
    // The chain moves as one, so the end as built, less the tile's width, is where the chain's right
    // end stands once the tile has passed the left edge. Carried by the chain's length the tile
    // lands there with this frame's overshoot too, so no crack of sky opens between two hills.
    if (x < -w) x += fill.end;
    s->setPositionX(static_cast<float>(x));
  }
}

void BackgroundLayer::slide(Fill& fill, double speed) {
  for (auto& s : fill.sprites) s->setPositionX(static_cast<float>(s->getPositionX() - speed));
}

std::vector<std::shared_ptr<engine::Sprite>> BackgroundLayer::dropLeavers(Fill& fill) {
  std::vector<std::shared_ptr<engine::Sprite>> gone;
  auto keep = std::remove_if(fill.sprites.begin(), fill.sprites.end(), [&](const std::shared_ptr<engine::Sprite>& s) {
    if (!hasLeft(*s)) return false;
    gone.push_back(s);
    return true;
  });
  fill.sprites.erase(keep, fill.sprites.end());
  for (auto& s : gone) s->removeFromParent();
  return gone;
}

double BackgroundLayer::pick(std::initializer_list<double> values) {
  const auto i = engine::random().range(0, static_cast<long long>(values.size()) - 1);
  return *(values.begin() + i);
}

std::string BackgroundLayer::pickImage(const std::vector<std::string>& files) {
  const auto i = engine::random().range(0, static_cast<long long>(files.size()) - 1);
  return files[static_cast<std::size_t>(i)];
}

std::array<double, 4> BackgroundLayer::followRunner(const std::array<double, 4>& old, bool shoes, double normal3,
                                                    double shoes3, double normal4, double shoes4) {
  const double p = old[0];
  return {runnerSpeed(shoes), old[1], (shoes ? shoes3 : normal3) * p, (shoes ? shoes4 : normal4) * p};
}

double BackgroundLayer::runnerSpeed(bool shoes) {
  return shoes ? runnerBaseSpeed() + 0.5 * ZolviTemp.curDiff : runnerBaseSpeed();
}

double BackgroundLayer::runnerBaseSpeed() { return Actor::moveSpeed_a; }

bool BackgroundLayer::shoesOn() {
  const auto& buffs = ZolviGlobal.buffManager;
  return buffs && buffs->hasBuff(BuffManager::buffs.InShoes);
}

void BackgroundLayer::addEffect(const std::string& name, engine::Vec2 anchor, engine::Vec2 pos) {
  engine::armatureDataManager().load(engine::ArmatureDataManager::pathForName(name));
  popo = engine::Armature::create(name);
  if (!popo) return;  // logged by the armature; the scenery goes on without its effect
  popo->setAnchorPoint(anchor);
  popo->setPosition(pos);
  addChild(popo, depth_++);
  popo->getAnimation()->play("Animation1");
}

}  // namespace zolvi
