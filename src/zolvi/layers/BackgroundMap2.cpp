/*
 * Fills the screen with layers of forest sprites and keeps them scrolling. build() lays each layer
 * out from x = 0 and keeps a Fill pointer for it; moveLayers() slides the layers by entries of
 * speed_, which setSpeeds() renews, and puts new sprites behind the last ones as others leave.
 * moveLayers() uses the Fill pointers and image lists without a test, so build() has to run first.
 */
#include "zolvi/layers/BackgroundMap2.h"

#include <algorithm>

#include "engine/module/ModuleLoader.h"
#include "engine/scene/LayerColor.h"

namespace zolvi {

void BackgroundMap2::build() {
  addStill(engine::LayerColor::create({33, 76, 44, 255}, W, H));

  skies_ = {mapImage("_sky1.png"), mapImage("_sky2.png"), mapImage("_sky3.png")};
  treeImages_ = {mapImage("_goods_tree1.png"), mapImage("_goods_tree2.png"), mapImage("_goods_tree3.png")};
  shrubImages_ = {mapImage("_goods_shrub1.png"), mapImage("_goods_shrub2.png")};
  leafImages_ = {mapImage("_roadtopleaves1.png"), mapImage("_roadtopleaves2.png"), mapImage("_roadtopleaves3.png")};

  sky_ = &addFill("sky");
  {
    double x = 0;
    for (int count = 0; x < W || count < 4; ++count) {
      auto s = place(*sky_, pickImage(skies_), {0.5f, 1.f}, x, H);
      x += pick({600, 800, 1000}) + s->getContentSize().width;
    }
  }

  addStill(engine::LayerColor::create({14, 46, 25, 255}, W, 434));

  grass_ = &addFill("rollgrass");
  {
    double x = 0;
    // Each tile advances by its width less 1, so neighbours overlap by one unit. With tiles 500
    // wide they stand at 0, 499, 998 and 1497, and wrap ends at 1996, where a fifth tile would
    // start.
    grass_->wrap = 0;
    for (int k = 0; k < 4; ++k) {
      auto s = place(*grass_, mapImage(k % 2 == 0 ? "_rollgrass1.png" : "_rollgrass2.png"), {0.f, 0.f}, x, 434);
      x += s->getContentSize().width - 1;
      grass_->wrap += s->getContentSize().width - 1;
    }
  }

  trees_ = &addFill("trees");
  {
    // The third tree image is left out here and can only appear through the replacements in
    // moveLayers().
    const std::vector<std::string> first{mapImage("_goods_tree1.png"), mapImage("_goods_tree2.png")};
    double x = 0;
    for (int count = 0; x < W || count < 5; ++count) {
      place(*trees_, pickImage(first), {0.5f, 0.f}, x, 170);
      x += pick({300, 400, 600});
    }
  }

  shrubs_ = &addFill("shrubs");
  {
    double x = 0;
    for (int count = 0; x < W || count < 6; ++count) {
      place(*shrubs_, pickImage(shrubImages_), {0.5f, 0.f}, x, 170);
      x += pick({200, 300, 700});
    }
  }

  leaves_ = &addFill("topleaves");
  {
    double x = 0;
    for (int count = 0; x < W || count < 4; ++count) {
      place(*leaves_, pickImage(leafImages_), {0.5f, 1.f}, x, H);
      x += pick({250, 500, 800});
    }
  }

  auto light = engine::Sprite::create(mapImage("_frontlight.png"));
  light->setPosition(W / 2, H / 2);
  light->setScale(2.f);
  addStill(light);

  addEffect("map6effect_light", {0.5f, 0.5f}, {W / 2, H / 2});
}

void BackgroundMap2::setSpeeds(bool shoes) { speed_ = followRunner(speed_, shoes, 0.25, 3, 0.125, 8); }

void BackgroundMap2::moveLayers() {
  slide(*sky_, speed_[3]);
  for (auto& gone : dropLeavers(*sky_)) {
    // If the drop emptied the layer, the gap is measured from the sprite that just left.
    const auto& after = sky_->sprites.empty() ? gone : sky_->sprites.back();
    const double x = after->getPositionX() + pick({600, 800, 1000});
    place(*sky_, pickImage(skies_), {0.5f, 1.f}, x, H);
  }

  slideStrip(*grass_, speed_[2]);

  // Near goods come back on the right edge or beyond it, never inside the screen.
  const auto nextAt = [&](const Fill& fill, std::initializer_list<double> gaps) {
    // An empty layer counts as having its last sprite at W. With the last at W - 500, a gap of 300
    // gives W - 200 and is raised to W, while 600 gives W + 100.
    const double last = fill.sprites.empty() ? W : fill.sprites.back()->getPositionX();
    return std::max(static_cast<double>(W), last + pick(gaps));
  };

  slide(*trees_, speed_[0]);
  for (std::size_t n = dropLeavers(*trees_).size(); n > 0; --n) {
    const double x = nextAt(*trees_, {300, 400, 600});
    place(*trees_, pickImage(treeImages_), {0.5f, 0.f}, x, 170);
  }

  // Only the shrubs that left go, and one new shrub comes in a frame in which any left.
  slide(*shrubs_, speed_[0]);
  if (!dropLeavers(*shrubs_).empty()) {
    const double x = nextAt(*shrubs_, {200, 300, 700});
    place(*shrubs_, pickImage(shrubImages_), {0.5f, 0.f}, x, 170);
  }

  slide(*leaves_, speed_[0]);
  for (std::size_t n = dropLeavers(*leaves_).size(); n > 0; --n) {
    const double x = nextAt(*leaves_, {250, 500, 800});
    place(*leaves_, pickImage(leafImages_), {0.5f, 1.f}, x, H);
  }
}

// std::any keeps the exact type put in, so the lambda is wrapped in Maker for a reader that asks
// for a Maker.
ENGINE_MODULE("zolvi.layers.BackgroundMap2",
              []() -> std::any { return BackgroundLayer::Maker([] { return BackgroundMap2::create(); }); });

}  // namespace zolvi
