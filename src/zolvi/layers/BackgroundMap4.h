// The scenery of map 4, the violet wood: three rows of trees, the far ones slower, and leaves hanging
// from the top edge, with glittering dots in front.
#pragma once

#include <array>
#include <memory>

#include "zolvi/layers/BackgroundLayer.h"

namespace zolvi {

class BackgroundMap4 : public BackgroundLayer {
 public:
  static std::shared_ptr<BackgroundMap4> create() { return engine::createNode<BackgroundMap4>(); }
  using BackgroundLayer::init;

 protected:
  void build() override;
  void setSpeeds(bool shoes) override;
  void moveLayers() override;

 private:
  std::array<Fill*, 3> rows_{};  // rows A, B and C, back to front
  Fill* leaves_ = nullptr;
  std::array<double, 3> speed_{0.5, 0.75, 1};
};

}  // namespace zolvi
