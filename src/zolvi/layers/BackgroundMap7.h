// The scenery of map 7, the town at dusk: a warm band and gradient with still clouds, far buildings,
// near buildings, trees, grass and shrubs; a new shrub stands a gap after the last grass.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "zolvi/layers/BackgroundLayer.h"

namespace zolvi {

class BackgroundMap7 : public BackgroundLayer {
 public:
  static std::shared_ptr<BackgroundMap7> create() { return engine::createNode<BackgroundMap7>(); }
  using BackgroundLayer::init;

 protected:
  void build() override;
  void setSpeeds(bool shoes) override;
  void moveLayers() override;

 private:
  std::shared_ptr<engine::Sprite> makeShrub(double x);
  Fill* backBuildings_ = nullptr;
  Fill* buildings_ = nullptr;
  Fill* trees_ = nullptr;
  Fill* grass_ = nullptr;
  Fill* shrubs_ = nullptr;
  std::vector<std::string> backImages_, buildingImages_, treeImages_, grassImages_, shrubImages_;
  std::array<double, 4> speed_{4, 0, 0, 0.5};
};

}  // namespace zolvi
