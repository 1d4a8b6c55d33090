// The scenery of map 2, the forest: a dark green backdrop, drifting sky patches, rolling grass, trees,
// shrubs and leaves hanging from the top edge, under a still glow of light with its motes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "zolvi/layers/BackgroundLayer.h"

namespace zolvi {

class BackgroundMap2 : public BackgroundLayer {
 public:
  static std::shared_ptr<BackgroundMap2> create() { return engine::createNode<BackgroundMap2>(); }
  using BackgroundLayer::init;

 protected:
  void build() override;
  void setSpeeds(bool shoes) override;
  void moveLayers() override;

 private:
  Fill* sky_ = nullptr;
  Fill* grass_ = nullptr;
  Fill* trees_ = nullptr;
  Fill* shrubs_ = nullptr;
  Fill* leaves_ = nullptr;
  std::vector<std::string> skies_, treeImages_, shrubImages_, leafImages_;
  std::array<double, 4> speed_{4, 0, 1, 0.5};
};

}  // namespace zolvi
