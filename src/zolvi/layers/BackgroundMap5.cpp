/*
 * Puts three clouds and a chain of hills before a sky and moves each cloud at its own speed. A
 * cloud that has left on the left is set back on the right at a new height from cloudY().
 */
#include "zolvi/layers/BackgroundMap5.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/module/ModuleLoader.h"

namespace zolvi {

void BackgroundMap5::build() {
  addStill(coveringSky(mapImage("_skybg.png")));

  clouds_ = &addFill("clouds");
  for (int i = 1; i <= 3; ++i) {
    auto s = place(*clouds_, mapImage("_skycloud" + std::to_string(i) + ".png"), {0.5f, 0.5f}, 0, 0);
    // cloudY() needs the sprite's height, so the cloud is placed at 0, 0 first and moved here.
    s->setPosition(static_cast<float>(engine::random().range(100, static_cast<long long>(W) - 100)), cloudY(*s));
  }

  hills_ = &addFill("hills");
  hillChain(*hills_, mapImage("_hill1.png"), mapImage("_hill2.png"), 190);
}

float BackgroundMap5::cloudY(const engine::Sprite& cloud) const {
  const double h = cloud.getContentSize().height;
  // y is the cloud's centre. With H = 720 and h = 100, say, the range is 310 to 650, so the top
  // edge stays between 360 and 700.
  const auto lo = static_cast<long long>(std::ceil(H / 2 - h / 2));
  const auto hi = static_cast<long long>(std::floor(H - h / 2 - 20));
  return static_cast<float>(engine::random().range(lo, hi));
}

void BackgroundMap5::setSpeeds(bool shoes) {
  const double k = shoes ? 2 : 1;
  cloudSpeed_ = {1 * k, 0.75 * k, 0.5 * k};
  hillSpeed_ = 0.4 * k;
}

void BackgroundMap5::moveLayers() {
  for (std::size_t i = 0; i < clouds_->sprites.size(); ++i) {
    auto& cloud = *clouds_->sprites[i];
    const float w = cloud.getContentSize().width;
    // At x = -w / 2 the right edge is at 0, and W + w / 2 puts the left edge at W, so the jump
    // happens out of sight.
    if (cloud.getPositionX() < -w / 2) cloud.setPosition(W + w / 2, cloudY(cloud));
    cloud.setPositionX(static_cast<float>(cloud.getPositionX() - cloudSpeed_[i]));
  }
  slideChain(*hills_, hillSpeed_);
}

ENGINE_MODULE("zolvi.layers.BackgroundMap5",
              []() -> std::any { return BackgroundLayer::Maker([] { return BackgroundMap5::create(); }); });

}  // namespace zolvi
