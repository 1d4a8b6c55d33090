// The grass strip that passes in front of the world and the runner on map 4, behind the control
// layer. The shoes slow it down.
#pragma once

#include <memory>

#include "zolvi/layers/BackgroundLayer.h"

namespace zolvi {

class FrontgroundMap3 : public BackgroundLayer {
 public:
  static std::shared_ptr<FrontgroundMap3> create() { return engine::createNode<FrontgroundMap3>(); }
  using BackgroundLayer::init;

 protected:
  void build() override;
  void setSpeeds(bool shoes) override;
  void moveLayers() override;

 private:
  Fill* grass_ = nullptr;
  double speed_ = 3;
};

}  // namespace zolvi
