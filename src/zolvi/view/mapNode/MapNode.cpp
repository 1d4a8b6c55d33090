/*
 * Shows a scrolling strip map and keeps a separate layer of level buttons moving with it. init
 * fills the list, sets its opening offset from ZolviTemp through firstOffset, and only then hooks
 * updataFrame to the frame tick and to the list's scroll events. Both routes may run in one frame
 * without harm, because updataFrame moves the layer only by the change since its last call, held
 * in touchStart.
 */
#include "zolvi/view/mapNode/MapNode.h"

#include "core/effect/ButtonEffect.h"
#include "engine/app/Director.h"
#include "engine/base/Timers.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Sprite.h"
#include "zolvi/ZolviInit.h"
#include "zolvi/data/sys/ZolviTemp.h"

namespace zolvi {

bool MapNode::init() {
  if (!engine::Node::init()) return false;
  setName("MapNode");
  const engine::Size size = engine::director().getVisibleSize();
  const float w = size.width, h = size.height;

  back = engine::ui::Button::create("img/vuskglenmor_backbuttomimg.png");
  back->setName("back");
  back->setPosition(50, h - 50);
  // The back button lies above the cover at 50, so it stays visible while the cover hides the
  // list.
  addChild(back, 100);
  core::ButtonEffect.addClickEffect(back, [] { replaceSceneZv("zolvi.scenes.ZolViMScene"); });

  lv = engine::ui::ListView::create();
  lv->setName("mapList");
  lv->setDirection(engine::ui::ScrollView::Direction::Horizontal);
  lv->setBounceEnabled(false);
  lv->setSwallowTouches(true);
  lv->setAnchorPoint({0.f, 0.f});
  lv->setPosition(0, 0);
  lv->setContentSize(size);
  lv->setCellExtent(kStripWidth);
  lv->setCellCount(kStrips);
  engine::ui::ListView* rawList = lv.get();
  std::weak_ptr<MapNode> weak = std::static_pointer_cast<MapNode>(shared_from_this());
  // The list belongs to this node, so its callback holds the node weakly; a shared pointer here
  // would keep both alive for ever. The cell offered for reuse is ignored and a new one is built
  // at each call.
  lv->setCellMaker([weak, rawList](int idx, std::shared_ptr<engine::Node>) -> std::shared_ptr<engine::Node> {
    auto self = weak.lock();
    return self ? self->sourceDelegate(rawList, idx) : engine::Node::create();
  });
  addChild(lv, 0);

  mapLayer = MapHoseLayer::create();
  lv->addChild(mapLayer, 1);

  colorLayer = engine::LayerColor::create({173, 254, 0, 255}, w, h);
  colorLayer->setName("cover");
  addChild(colorLayer, 50);

  lv->reloadData();
  setMapLayerPos();
  // Starts from the layer's own x, not the list's offset, so the first updataFrame closes the gap
  // between them: a layer at 0 and a list at -500 give a step of -500.
  touchStart = mapLayer->getPositionX();
  scheduleUpdate([weak](float) {
    if (auto self = weak.lock()) self->updataFrame();
  });
  // The list glides on its own frame callback, which may run after ours: following each change of
  // its offset as well keeps the buttons on their strips in the very frame the strips move.
  lv->addEventListener([weak](engine::ui::ScrollView*, engine::ui::ScrollView::EventType type) {
    if (type != engine::ui::ScrollView::EventType::Scrolling) return;
    if (auto self = weak.lock(); self && self->mapLayer) self->updataFrame();
  });
  coverTimer_ = engine::timers().once(kCoverSeconds, [weak] {
    auto self = weak.lock();
    if (!self || !self->colorLayer) return;
    self->colorLayer->removeFromParent();
    self->colorLayer.reset();
  });
  return true;
}

MapNode::~MapNode() { engine::timers().cancel(coverTimer_); }

void MapNode::onExit() {
  engine::timers().cancel(coverTimer_);
  coverTimer_ = 0;
  engine::Node::onExit();
}

std::shared_ptr<engine::Node> MapNode::sourceDelegate(engine::ui::ListView*, int idx) {
  const float h = engine::director().getVisibleSize().height;
  auto cell = engine::Node::create();
  cell->setContentSize({kStripWidth, h});
  // A strip whose picture cannot be made leaves an empty cell of full width, so the strips after
  // it keep their places.
  if (auto strip = engine::Sprite::create("img/vuskglenmor_bigmap_ditu" + std::to_string(idx) + ".jpg")) {
    strip->setAnchorPoint({0.f, 0.f});
    strip->setPosition(0, 0);
    cell->addChild(strip);
  }
  return cell;
}

// For map 3, level 2, k is 12, so posTab[11] is used; with x 2000 and a width of 1280 the offset
// is -1360, which puts the level mid-screen. Map 7 opens at the right end, 1280 - 7600 = -6320.
// Other maps, and a k outside the table, open at the left end.
float MapNode::firstOffset(int mapN, int mapY, float width, const std::vector<engine::Vec2>& posTab) {
  const float mapEnd = kStrips * kStripWidth;
  if (mapN >= 2 && mapN <= 6) {
    const int k = (mapN - 1) * 5 + mapY;
    if (k >= 1 && k <= static_cast<int>(posTab.size())) return -(posTab[static_cast<std::size_t>(k - 1)].x - width / 2);
    return 0.f;
  }
  if (mapN == 7) return width - mapEnd;
  return 0.f;
}

void MapNode::setMapLayerPos() {
  const float w = engine::director().getVisibleSize().width;
  const float x = firstOffset(ZolviTemp.mapN, ZolviTemp.mapY, w, mapLayer->posTab);
  lv->setContentOffset({x, lv->getContentOffset().y});
}

void MapNode::updataFrame() {
  // The list's own offset, after whatever bound it keeps, is what the strips show: the map layer
  // follows that, never the offset that was asked for.
  const float now = lv->getContentOffset().x;
  const float d = now - touchStart;
  touchStart = now;
  mapLayer->setPositionX(mapLayer->getPositionX() + d);
}

ENGINE_MODULE(MapNode::kModule, []() -> std::any { return std::function<std::shared_ptr<MapNode>()>(&MapNode::create); });

}  // namespace zolvi
