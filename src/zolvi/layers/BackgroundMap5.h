// The scenery of map 5, the meadow: a wide sky, three clouds drifting at their own speeds and a chain
// of hills.
#pragma once

#include <array>
#include <memory>

#include "zolvi/layers/BackgroundLayer.h"

namespace zolvi {

class BackgroundMap5 : public BackgroundLayer {
 public:
  static std::shared_ptr<BackgroundMap5> create() { return engine::createNode<BackgroundMap5>(); }
  using BackgroundLayer::init;

 protected:
  void build() override;
  void setSpeeds(bool shoes) override;
  void moveLayers() override;

 private:
  float cloudY(const engine::Sprite& cloud) const;
  Fill* clouds_ = nullptr;  // clouds 1, 2 and 3 in that order
  Fill* hills_ = nullptr;
  std::array<double, 3> cloudSpeed_{1, 0.75, 0.5};
  double hillSpeed_ = 0.4;
};

}  // namespace zolvi
