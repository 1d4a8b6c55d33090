/*
 * Scrolls a chain of hills and a road strip at two speeds picked by the shoes flag; build() must
 * run before moveLayers(), which uses its Fill pointers untested.
 */
#include "zolvi/layers/BackgroundMap6.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

void BackgroundMap6::build() {
  addStill(coveringSky(mapImage("_skybg.png")));

  hills_ = &addFill("hills");
  hillChain(*hills_, mapImage("_hill1.png"), mapImage("_hill2.png"), 320);

  road_ = &addFill("road");
  const std::string road = mapImage("_roadC.png");
  overlapTiling(*road_, road, tilesOver(engine::Sprite::create(road)->getContentSize().width, 1), 150, {0.f, 0.f});

  addEffect("map2effect_snow", {0.5f, 0.5f}, {W / 2, H / 2});
}

void BackgroundMap6::setSpeeds(bool shoes) {
  // The shoes halve both speeds, and the hills keep 0.4 of the road's speed: 0.8 to 2, or 1.6 to
  // 4.
  hillSpeed_ = shoes ? 0.8 : 1.6;
  roadSpeed_ = shoes ? 2 : 4;
}

void BackgroundMap6::moveLayers() {
  slideChain(*hills_, hillSpeed_);
  slideStrip(*road_, roadSpeed_);
}

ENGINE_MODULE("zolvi.layers.BackgroundMap6",
              []() -> std::any { return BackgroundLayer::Maker([] { return BackgroundMap6::create(); }); });

}  // namespace zolvi
