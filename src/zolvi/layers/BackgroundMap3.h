// The scenery of map 3, under the sea: a blue gradient, a whale swimming by far away, back hills, a
// rolling hill and shrubs on the sea floor, with bubbles rising over it all.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "zolvi/layers/BackgroundLayer.h"

namespace zolvi {

class BackgroundMap3 : public BackgroundLayer {
 public:
  static std::shared_ptr<BackgroundMap3> create() { return engine::createNode<BackgroundMap3>(); }
  using BackgroundLayer::init;

 protected:
  void build() override;
  void setSpeeds(bool shoes) override;
  void moveLayers() override;

 private:
  Fill* whale_ = nullptr;
  Fill* hills_ = nullptr;
  Fill* rollhill_ = nullptr;
  Fill* shrubs_ = nullptr;
  std::vector<std::string> hillImages_, shrubImages_;
  std::array<double, 4> speed_{4, 0, 2.4, 0.5};
};

}  // namespace zolvi
