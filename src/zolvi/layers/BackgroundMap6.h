// The scenery of map 6, the snowfield: a wide sky, a chain of hills and the road strip, with snow
// falling in front. The shoes slow this scenery down.
#pragma once

#include <memory>

#include "zolvi/layers/BackgroundLayer.h"

namespace zolvi {

class BackgroundMap6 : public BackgroundLayer {
 public:
  static std::shared_ptr<BackgroundMap6> create() { return engine::createNode<BackgroundMap6>(); }
  using BackgroundLayer::init;

 protected:
  void build() override;
  void setSpeeds(bool shoes) override;
  void moveLayers() override;

 private:
  Fill* hills_ = nullptr;
  Fill* road_ = nullptr;
  double hillSpeed_ = 1.6;
  double roadSpeed_ = 4;
};

}  // namespace zolvi
