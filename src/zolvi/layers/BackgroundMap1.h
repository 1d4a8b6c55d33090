// The scenery of map 1, the sea: a still sky, a drifting cloud strip, islands far out and three sea
// strips, the nearest keeping pace with the ground; a shine in the top-right corner.
#pragma once

#include <array>
#include <memory>

#include "zolvi/layers/BackgroundLayer.h"

namespace zolvi {

class BackgroundMap1 : public BackgroundLayer {
 public:
  static std::shared_ptr<BackgroundMap1> create() { return engine::createNode<BackgroundMap1>(); }
  using BackgroundLayer::init;

 protected:
  void build() override;
  void setSpeeds(bool shoes) override;
  void moveLayers() override;

 private:
  void addIsland(double x);
  Fill* clouds_ = nullptr;
  Fill* islands_ = nullptr;
  std::array<Fill*, 3> sea_{};  // sea strips 1, 2 and 3 (1 the nearest)
  double islandY_ = 0;
  std::array<double, 4> speed_{4, 2, 1.2, 0.5};
};

}  // namespace zolvi
