/*
 * Builds the scenery from back to front and then slides each layer at its own speed. build() sets
 * the layer pointers that moveLayers() uses unchecked, so it has to run first, and setSpeeds()
 * comes before moveLayers() in a step. Cloud and sea tiles are reused by wrapping, while islands
 * are removed on the left and replaced by new ones further right.
 */
#include "zolvi/layers/BackgroundMap1.h"

#include "engine/module/ModuleLoader.h"

namespace zolvi {

namespace {
const std::vector<std::string> kIslands{"img/map4_goods_island1.png", "img/map4_goods_island2.png"};
}

void BackgroundMap1::build() {
  auto sky = engine::Sprite::create(mapImage("_sky.png"));
  sky->setAnchorPoint({0.f, 1.f});
  sky->setPosition(0.f, H);
  if (sky->getContentSize().width > 0) sky->setScaleX(W / sky->getContentSize().width);
  addStill(sky);

  clouds_ = &addFill("clouds");
  {
    auto probe = engine::Sprite::create(mapImage("_sky_cloud.png"));
    const double w = probe->getContentSize().width, h = probe->getContentSize().height;
    const int n = tilesOver(w, 1);
    plainTiling(*clouds_, {mapImage("_sky_cloud.png")}, n, 412 + h / 2, {0.f, 0.f});
  }

  islands_ = &addFill("islands");
  islandY_ = engine::Sprite::create(mapImage("_road_sea3.png"))->getContentSize().height + 416;
  double x = 0;
  // The second island is placed only if it starts on screen: a 200 wide first one and a gap of 600
  // put it at 800.
  for (int i = 0; i < 2 && x < W; ++i) {
    auto s = place(*islands_, pickImage(kIslands), {0.f, 0.f}, x, islandY_);
    x += pick({600, 800}) + s->getContentSize().width;
  }

  const int n = tilesOver(engine::Sprite::create(mapImage("_road_sea1.png"))->getContentSize().width, 1);
  const std::array<double, 3> bottoms{225, 287, 431};
  // Counts down so that strip 1, the nearest, is added last and drawn in front.
  for (int i = 3; i >= 1; --i) {
    sea_[static_cast<std::size_t>(i - 1)] = &addFill("sea" + std::to_string(i));
    overlapTiling(*sea_[static_cast<std::size_t>(i - 1)], mapImage("_road_sea" + std::to_string(i) + ".png"), n,
                  bottoms[static_cast<std::size_t>(i - 1)], {0.f, 0.f});
  }

  addEffect("map4effect_shining", {1.f, 1.f}, {W, H});
}

void BackgroundMap1::setSpeeds(bool shoes) {
  // The far layers are multiples of the runner's base speed, not of its speed with the shoes.
  const double base = runnerBaseSpeed();
  speed_ = {runnerSpeed(shoes), (shoes ? 2 : 0.5) * base, (shoes ? 3 : 0.3) * base, (shoes ? 8 : 0.125) * base};
}

void BackgroundMap1::addIsland(double x) { place(*islands_, pickImage(kIslands), {0.f, 0.f}, x, islandY_); }

void BackgroundMap1::moveLayers() {
  slideStrip(*clouds_, speed_[0] / 10);

  slide(*islands_, speed_[3]);
  for (auto& gone : dropLeavers(*islands_)) {
    // With a single island on screen there is no other one to follow; the new one follows the
    // island that left.
    const auto& after = islands_->sprites.empty() ? gone : islands_->sprites.back();
    // The gap counts from the middle of the last island: at x 1000, 400 wide, a pick of 600 gives
    // 1800. If two leave in one frame, the second newcomer follows the first.
    addIsland(after->getPositionX() + after->getContentSize().width / 2 + pick({600, 800}));
  }

  for (std::size_t i = 0; i < sea_.size(); ++i) slideStrip(*sea_[i], speed_[i]);
}

ENGINE_MODULE("zolvi.layers.BackgroundMap1",
              []() -> std::any { return BackgroundLayer::Maker([] { return BackgroundMap1::create(); }); });

}  // namespace zolvi
