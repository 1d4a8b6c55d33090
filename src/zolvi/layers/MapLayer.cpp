/*
 * Builds the level-select map from the layout table and turns a press on a level button into the
 * start of that level. The position table is filled first, because the avatar is placed from it.
 * The layout rows are then walked in order, and the 1-based row number decides the look, depth and
 * touch reaction. The map and level in ZolviTemp link two visits: a button press writes them
 * before the scene is replaced, and the next build of the map reads them to place the avatar.
 */
#include "zolvi/layers/MapLayer.h"

#include "engine/action/Actions.h"
#include "engine/app/Director.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/input/TouchListener.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Sprite.h"
#include "zolvi/ZolviInit.h"
#include "zolvi/data/read/sceneMapPos.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/global/ZolviGlobal.h"

namespace zolvi {
namespace {

constexpr const char* kPrefix = "vuskglenmor_bigmap_";

// What touching the armature of a scenery row plays; empty for rows without a reaction.
std::string touchMovement(int row) {
  if (row == 9 || row == 37) return "jump";
  if (row == 19 || row == 20) return "jump3";
  if (row == 26) return "jump2";
  return "Animation1";
}

}  // namespace

// Each ending is joined to kPrefix for a full armature name, so "tong" gives
// vuskglenmor_bigmap_tong. The avatar's ending is not listed, so onExit requests no unload for it.
// The length is part of the return type, so adding an ending changes the 37 here and in the
// header.
const std::array<const char*, 37>& MapHoseLayer::sceneryEndings() {
  static const std::array<const char*, 37> endings{
      "beike",    "caolvcong", "caolvcong1", "caolvcong2", "daguanzi", "dazicaocong1", "fangzi",   "fangzimohu",
      "haixing",  "jingyu",    "lvcao1",     "lvcao2",     "lvcao5",   "lvcao6",       "lvshuteng", "muzhuang",
      "paizi",    "san",       "shitou1",    "shitou2",    "shitou3",  "tianshu",      "tianshu1", "tianshu2",
      "tianshu3", "tianshu4",  "tianshu5",   "tong",       "xiaoshu",  "xuedui",       "xueren",   "yeshu1",
      "yeshu2",   "yeshu3",    "zicaocong",  "zicaocong1", "zicaocong2"};
  return endings;
}

bool MapHoseLayer::init() {
  if (!core::BaseNode::init()) return false;
  setName("MapHoseLayer");
  setAnchorPoint({0.f, 0.f});
  setContentSize({kWidth, engine::director().getVisibleSize().height});
  const SceneMapPosTable& rows = sceneMapPos();
  for (int k = 1; k <= 35; ++k) {
    // Both k and the table's row numbers start at 1, hence the two subtractions. A short table
    // still yields 35 entries, with (0, 0) for the rows it lacks, so initMap can index posTab
    // without checking its size.
    const std::size_t i = static_cast<std::size_t>(SceneMapRows::kFirstLevelPlate - 1 + k - 1);
    if (i < rows.size())
      posTab.emplace_back(static_cast<float>(rows[i].x), static_cast<float>(rows[i].y + 100));
    else
      posTab.emplace_back(0.f, 0.f);
  }
  initMap();
  return true;
}

std::shared_ptr<engine::Armature> MapHoseLayer::makeArmature(const std::string& name) {
  engine::armatureDataManager().load(engine::ArmatureDataManager::pathForName(name));
  return engine::Armature::create(name);
}

// Linear search over the pairs recorded by initMap. Rows drawn as still images, skipped rows and
// armatures that could not be made have no entry; neither has the avatar.
std::shared_ptr<engine::Armature> MapHoseLayer::armatureOfRow(int row) const {
  for (const auto& [r, a] : rowArmatures_)
    if (r == row) return a;
  return nullptr;
}

void MapHoseLayer::reactToTouch(const std::shared_ptr<engine::Armature>& armature, const std::string& movement,
                                bool mirror) {
  auto listener = engine::TouchListener::create();
  listener->setSwallowTouches(false);
  // The listener is attached to this same armature, so it captures a raw pointer; a shared one
  // would let the armature keep itself alive.
  engine::Armature* raw = armature.get();
  listener->onTouchBegan = [raw, movement, mirror](const engine::Touch&) {
    raw->getAnimation()->play(movement);
    // Taking the absolute value first makes every touch end mirrored: a scale of 1 becomes -1 and
    // stays -1 on the next touch instead of flipping back.
    if (mirror) raw->setScaleX(-std::abs(raw->getScaleX()));
    return false;  // the touch goes on to the map
  };
  armature->addTouchListener(listener);
}

// Runs forever between first and second, turning the sprite round after each leg; start is used
// only once. The duration is per leg, not a speed: the fish starting at x 2856 covers 174 units to
// 2682 in its first 5 seconds, then 393 units to 3075 in the next 5. If the image cannot be made,
// nothing is added.
void MapHoseLayer::addSailor(const std::string& image, engine::Vec2 start, engine::Vec2 first, engine::Vec2 second,
                             float seconds, float scaleX) {
  auto s = engine::Sprite::create(image);
  if (!s) return;
  s->setPosition(start);
  s->setScaleX(scaleX);
  addChild(s, 0);
  engine::Sprite* raw = s.get();
  s->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::MoveTo::create(seconds, first), engine::CallFunc::create([raw, scaleX] { raw->setScaleX(-scaleX); }),
      engine::MoveTo::create(seconds, second), engine::CallFunc::create([raw, scaleX] { raw->setScaleX(scaleX); }))));
}

void MapHoseLayer::initMap() {
  // Numbers the levels 1 to 35, five to a map: map 3 level 2 gives 2 * 5 + 2 = 12, which is
  // posTab[11]. A value outside that range falls back to the first level point.
  const int posIndex = (ZolviTemp.mapN - 1) * 5 + ZolviTemp.mapY;
  const engine::Vec2 here = posIndex >= 1 && posIndex <= 35 ? posTab[static_cast<std::size_t>(posIndex - 1)] : posTab[0];

  avatar_ = makeArmature(kAvatar);
  if (avatar_) {
    avatar_->setName("avatar");
    avatar_->setPosition(here.x, here.y - 80);
    addChild(avatar_, 12);
    // The avatar is a child of this layer and keeps the callback, so a strong pointer in it would
    // form a cycle. The callback is set before play so that the end of "Animation2" reaches it.
    std::weak_ptr<MapHoseLayer> weak = std::static_pointer_cast<MapHoseLayer>(shared_from_this());
    avatar_->getAnimation()->setMovementEventCallFunc(
        [weak](engine::Armature* a, engine::MovementEventType type, const std::string& name) {
          if (auto self = weak.lock()) self->_onMovementEventCallFun1(a, type, name);
        });
    avatar_->getAnimation()->play("Animation2");
  }

  addSailor("img/vuskglenmor_bigmap_fanchuan.png", {672, 592}, {172, 592}, {672, 592}, 10.f, 1.f);
  addSailor("img/vuskglenmor_bigmap_lunchuan.png", {200, 542}, {500, 542}, {200, 542}, 10.f, 1.f);
  addSailor("img/vuskglenmor_bigmap_yu.png", {2856, 120}, {2682, 120}, {3075, 120}, 5.f, 1.f);
  addSailor("img/vuskglenmor_bigmap_yu.png", {2500, 500}, {2396, 500}, {2686, 500}, 5.f, 0.5f);

  const SceneMapPosTable& rows = sceneMapPos();
  std::weak_ptr<MapHoseLayer> weak = std::static_pointer_cast<MapHoseLayer>(shared_from_this());
  for (std::size_t idx = 0; idx < rows.size(); ++idx) {
    const int i = static_cast<int>(idx) + 1;
    const SceneMapRow& r = rows[idx];
    const engine::Vec2 at(static_cast<float>(r.x), static_cast<float>(r.y));
    auto image = [&](int depth) {
      if (auto s = engine::Sprite::create("img/" + r.name + ".png")) {
        s->setName("row" + std::to_string(i));
        s->setPosition(at);
        addChild(s, depth);
      }
    };
    // Makes the armature for the current row and records it under the row number for
    // armatureOfRow. A failed one is neither added nor recorded, and callers that go on to use the
    // result test it for null.
    auto armature = [&](const std::string& name, int depth, const std::string& onTouch, bool centred = true) {
      auto a = makeArmature(name);
      if (!a) return std::shared_ptr<engine::Armature>();
      if (centred) a->setAnchorPoint({0.5f, 0.5f});
      a->setPosition(at);
      addChild(a, depth);
      if (!onTouch.empty()) reactToTouch(a, onTouch, false);
      rowArmatures_.emplace_back(i, a);
      return a;
    };

    // These two rows draw nothing. The tests below use fixed row numbers, so a row inserted into
    // the table would shift all later rows into other cases.
    if (i == 36 || i == 41) continue;
    if (i == 11) {
      if (auto a = armature(std::string(kPrefix) + "daguanzi", 11, "")) a->getAnimation()->play("Animation1");
    } else if (i == 18) {
      // The reaction is attached here because the helper always passes false for mirror.
      if (auto a = armature(std::string(kPrefix) + "muzhuang", 10, "")) reactToTouch(a, "Animation1", true);
    } else if (i == 28) {
      armature(std::string(kPrefix) + "tianshu5", 10, "Animation1");
    } else if (i == 29) {
      if (auto a = armature(r.name, 10, "")) a->setScale(0.6f);
    } else if (i == 30) {
      armature(r.name, 10, "Animation1");
    } else if (i == 32) {
      armature(std::string(kPrefix) + "xueren", 10, "Animation1");
    } else if (i == 38) {
      armature(r.name, 8, "Animation1");
    } else if (i == 40) {
      image(12);
    } else if (i == 42 || i == 120 || i == 121) {
      image(0);
    } else if (i >= 43 && i <= 77) {
      // Inverse of the numbering used for the avatar. Row 49 gives k = 7, map 11 / 5 = 2 and level
      // 7 - 5 = 2. Row 52 gives k = 10, map 2 and remainder 0, which stands for level 5.
      const int k = i - 42;
      const int map = (k + 4) / 5;
      int level = k - 5 * (k / 5);
      if (level == 0) level = 5;
      auto item = SceneItem::create(map, level, at.x, at.y, [weak](int mx, int my) {
        if (auto self = weak.lock()) self->itemCallBack(mx, my);
      });
      addChild(item, 9);
      items_.push_back(item);
    } else if (i >= 78 && i <= 112) {
      image(10);
    } else if (i >= 113 && i <= 118) {
      if (auto a = armature(std::string(kPrefix) + "paizi", 11, "Animation1")) a->getAnimation()->play("Animation3");
    } else if (i == 119) {
      // The last argument leaves this armature's own anchor point in place instead of centring it.
      armature(std::string(kPrefix) + "jingyu", 10, "Animation1", false);
    } else if (i >= 122) {
      armature(r.name, 11, "Animation1");
    } else {
      armature(r.name, 11, touchMovement(i));
    }
  }
}

// Chains the avatar's opening movement into "Animation1". The name test keeps the end of
// "Animation1" itself from starting it again.
void MapHoseLayer::_onMovementEventCallFun1(engine::Armature* armature, engine::MovementEventType movementType,
                                            const std::string& movementName) {
  if (movementType == engine::MovementEventType::Complete && movementName == "Animation2")
    armature->getAnimation()->play("Animation1");
}

void MapHoseLayer::itemCallBack(int mapx, int mapy) {
  ZolviTemp.mapN = mapx;
  ZolviTemp.mapY = mapy;
  ZolviTemp.playType = PlayType::Challenge;
  engine::print("start map {} level {}", mapx, mapy);
  replaceSceneZv("zolvi.scenes.TollgateScene");
}

void MapHoseLayer::onExit() {
  core::BaseNode::onExit();
  auto& data = engine::armatureDataManager();
  // Scenery is released by this fixed list, not by what was loaded, so a new kind of scenery in
  // the table also needs its ending there.
  for (const char* ending : sceneryEndings())
    data.unload(engine::ArmatureDataManager::pathForName(std::string(kPrefix) + ending));
}

// std::any matches types exactly, so the factory is wrapped in the std::function type that a
// reader must name.
ENGINE_MODULE(MapHoseLayer::kModule, []() -> std::any {
  return std::function<std::shared_ptr<MapHoseLayer>()>(&MapHoseLayer::create);
});

}  // namespace zolvi
