/*
 * Fills a scenery group when it is created, choosing by ZolviTemp.mapN: a random one of eight
 * layouts, a fixed pair of trees, or nothing. The map number must therefore be set before create.
 */
#include "zolvi/entity/BgMapGoods.h"

#include <array>

#include <fmt/format.h>

#include "engine/base/Random.h"
#include "zolvi/data/sys/ZolviTemp.h"

namespace zolvi {
namespace {
struct Good {
  const char* name;
  // Left edge of the image, counted from the group's own left-bottom corner.
  float x;
};
using Layout = std::vector<Good>;
const std::array<Layout, 8>& layouts() {
  static const std::array<Layout, 8> table{{
      {{"tree1", 125}, {"tree2", 20}, {"fence", 0}, {"fence", 124}},
      {{"tree1", 70}, {"shrub3", 125}, {"shrub2", 0}},
      {{"tree2", 0}, {"shrub2", 65}, {"shrub1", 0}},
      {{"tree5", 0}, {"fence", 25}},
      {{"tree1", 25}, {"tree2", 188}, {"shrub2", 66}, {"shrub1", 0}, {"shrub3", 240}},
      {{"tree3", 0}, {"tree4", 70}, {"tree3", 168}},
      {{"tree1", 52}, {"shrub3", 100}, {"shrub1", 0}},
      {{"tree2", 52}, {"shrub1", 0}, {"shrub2", 105}},
  }};
  return table;
}
}  // namespace

bool BgMapGoods::init() {
  initPosition();
  setAnchorPoint({0.f, 0.f});
  contentSize = engine::Size(300, 500);
  createGoods();
  setType(BuildingType::BgMapGoods);
  return true;
}

void BgMapGoods::createGoods() {
  switch (ZolviTemp.mapN) {
    case 5: createGoodsOfMap1(); break;
    case 6: createGoodsOfMap2(); break;
    default: createGoodsOfMap7(); break;
  }
}

void BgMapGoods::addGood(const std::string& name, float x) {
  // The map number is part of the path, so tree1 on map 5 needs img/map5_goods_tree1.png.
  auto sp = engine::Sprite::create(fmt::format("img/map{}_goods_{}.png", ZolviTemp.mapN, name));
  sp->setAnchorPoint({0.f, 0.f});
  sp->setPosition(x, 0);
  addChild(sp);
}

void BgMapGoods::createGoodsOfMap1() {
  // Kept one-based, so that 0 can mean no layout drawn; a draw of 4 takes entry 3, a tree5 and a
  // fence.
  layout = static_cast<int>(engine::random().range(1, 8));
  for (const Good& g : layouts()[static_cast<std::size_t>(layout - 1)]) addGood(g.name, g.x);
}

void BgMapGoods::createGoodsOfMap2() {
  addGood("tree1", 125);
  addGood("tree2", 20);
}

void BgMapGoods::createGoodsOfMap7() {}

}  // namespace zolvi
