/*
 * Tiles three rows of tree pairs and one strip of leaves, then moves the four strips by speeds
 * that depend only on the shoes flag. build() sets the Fill pointers that moveLayers() uses
 * untested, so it comes first.
 */
#include "zolvi/layers/BackgroundMap4.h"

#include "engine/module/ModuleLoader.h"
#include "engine/scene/LayerColor.h"

namespace zolvi {

void BackgroundMap4::build() {
  addStill(engine::LayerColor::create({201, 113, 213, 255}, W, H));

  const std::array<const char*, 3> names{"rowA", "rowB", "rowC"};
  const std::array<std::array<int, 2>, 3> trees{{{5, 6}, {3, 4}, {1, 2}}};
  for (std::size_t r = 0; r < 3; ++r) {
    const std::string a = mapImage("_goods_tree" + std::to_string(trees[r][0]) + ".png");
    const std::string b = mapImage("_goods_tree" + std::to_string(trees[r][1]) + ".png");
    // The tiles come as a pair, so tilesOver() gets the width of both images together.
    const double pair = engine::Sprite::create(a)->getContentSize().width +
                        engine::Sprite::create(b)->getContentSize().width;
    rows_[r] = &addFill(names[r]);
    plainTiling(*rows_[r], {a, b}, tilesOver(pair, 2), 190, {0.f, 0.f});
  }

  leaves_ = &addFill("topleaves");
  const std::string leaf = mapImage("_roadtopleaves.png");
  overlapTiling(*leaves_, leaf, tilesOver(engine::Sprite::create(leaf)->getContentSize().width, 1), H, {0.f, 1.f});

  addEffect("map3effect_dot2", {0.5f, 0.5f}, {W / 2, H / 2});
}

void BackgroundMap4::setSpeeds(bool shoes) {
  const double k = shoes ? 2 : 1;
  // Values are set outright, not scaled from the old ones, so repeated calls do not add up; with
  // the shoes they are 1, 1.5 and 2.
  speed_ = {0.5 * k, 0.75 * k, 1 * k};
}

void BackgroundMap4::moveLayers() {
  for (std::size_t r = 0; r < rows_.size(); ++r) slideStrip(*rows_[r], speed_[r]);
  slideStrip(*leaves_, speed_[2]);
}

ENGINE_MODULE("zolvi.layers.BackgroundMap4",
              []() -> std::any { return BackgroundLayer::Maker([] { return BackgroundMap4::create(); }); });

}  // namespace zolvi
