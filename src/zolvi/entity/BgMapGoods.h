// A group of scenery images (trees, shrubs, fences) standing behind the road on the maps that have
// them. Never touched by the runner; its 300 x 500 box only tells the logic layer when the group has
// scrolled off and can go. Its position is its left-bottom corner.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "zolvi/entity/Building.h"

namespace zolvi {

class BgMapGoods : public Building {
 public:
  static std::shared_ptr<BgMapGoods> create() { return engine::createNode<BgMapGoods>(); }
  bool init() override;

  // Fills the group for the run's map.
  void createGoods();
  // Map 5: one of eight layouts.
  void createGoodsOfMap1();
  // Map 6: two trees.
  void createGoodsOfMap2();
  // Maps 1 to 4 and 7: nothing.
  void createGoodsOfMap7();

  // The layout drawn by createGoodsOfMap1 (1 to 8), 0 before.
  int layout = 0;

 private:
  void addGood(const std::string& name, float x);
};

}  // namespace zolvi
