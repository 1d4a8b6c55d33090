/*
 * Fills a single strip with alternating back and front grass images and slides it by a fixed speed
 * at each move, 2 with the shoes and 3 without.
 */
#include "zolvi/layers/FrontgroundMap3.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

void FrontgroundMap3::build() {
  const std::string back = mapImage("_roadbackgrass.png");
  const std::string front = mapImage("_roadfrontgrass.png");
  grass_ = &addFill("grass");
  // Measured from both images, so the tile count follows the artwork's width.
  const double pair =
      engine::Sprite::create(back)->getContentSize().width + engine::Sprite::create(front)->getContentSize().width;
  plainTiling(*grass_, {back, front}, tilesOver(pair, 1), 0, {0.f, 1.f});
  // Each tile hangs from its own height, so that it stands on the bottom edge.
  for (auto& s : grass_->sprites) s->setPositionY(s->getContentSize().height);
}

void FrontgroundMap3::setSpeeds(bool shoes) { speed_ = shoes ? 2 : 3; }

// Dereferences grass_, so build must have run before the first move.
void FrontgroundMap3::moveLayers() { slideStrip(*grass_, speed_); }

ENGINE_MODULE("zolvi.layers.FrontgroundMap3",
              []() -> std::any { return BackgroundLayer::Maker([] { return FrontgroundMap3::create(); }); });

}  // namespace zolvi
