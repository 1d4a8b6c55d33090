/*
 * Builds a town scene of still clouds over a two-part sky and five scrolling layers, then moves
 * it. Four layers get a new sprite behind their last one for each that leaves; shrubs are swapped
 * inside their list and take their position from the grass. The grass therefore has to be moved
 * and refilled before the shrubs, and build() has to run before moveLayers(), which uses the Fill
 * pointers untested.
 */
#include "zolvi/layers/BackgroundMap7.h"

#include "engine/module/ModuleLoader.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"

namespace zolvi {

void BackgroundMap7::build() {
  backImages_ = {"img/map7_bgbuilding1.png", "img/map7_bgbuilding2.png", "img/map7_bgbuilding3.png"};
  buildingImages_ = {"img/map7_goods_building1.png", "img/map7_goods_building2.png"};
  treeImages_ = {"img/map7_goods_tree1.png", "img/map7_goods_tree2.png"};
  grassImages_ = {"img/map7_goods_grass1.png", "img/map7_goods_grass2.png", "img/map7_goods_grass3.png"};
  shrubImages_ = {"img/map7_goods_shrub1.png", "img/map7_goods_shrub2.png"};

  addStill(engine::LayerColor::create({253, 194, 124, 255}, W, 292));
  // The gradient ends in the colour of the band below it, so the two meet at y = 292 without a
  // visible edge.
  auto dusk = engine::LayerGradient::create({255, 236, 213, 255}, {253, 194, 124, 255}, {0.f, -1.f});
  dusk->setContentSize({W, H - 292});
  dusk->setPosition(0.f, 292.f);
  addStill(dusk);

  const auto cloud = [&](const char* file, float x, float y) {
    auto s = engine::Sprite::create(file);
    s->setPosition(x, y);
    addStill(s);
  };
  cloud("img/map7_bgcloud1.png", 150, H - 130);
  cloud("img/map7_bgcloud2.png", W / 2, H - 90);
  cloud("img/map7_bgcloud2.png", W / 2 + 320, H - 170);

  backBuildings_ = &addFill("backbuildings");
  for (double x = 0; x < W + 1186; x += pick({200, 300, 400}))
    place(*backBuildings_, pickImage(backImages_), {0.5f, 0.f}, x, 292);

  buildings_ = &addFill("buildings");
  place(*buildings_, pickImage(buildingImages_), {0.5f, 0.f}, 0, 0);
  place(*buildings_, pickImage(buildingImages_), {0.5f, 0.f}, pick({2000, 5000, 8000}), 0);

  trees_ = &addFill("trees");
  {
    double x = 0;
    for (int count = 0; x < W + 360 || count < 4; ++count) {
      place(*trees_, pickImage(treeImages_), {0.5f, 0.f}, x, 190);
      x += pick({300, 800, 1000});
    }
  }

  grass_ = &addFill("grass");
  {
    double x = 0;
    for (int count = 0; x < W + 310 || count < 4; ++count) {
      place(*grass_, pickImage(grassImages_), {0.5f, 0.f}, x, 190);
      x += pick({400, 600, 1000, 2000});
    }
  }

  shrubs_ = &addFill("shrubs");
  {
    double x = 0;
    // Here both conditions must hold, unlike in the tree and grass loops: at most four shrubs are
    // laid, and one large gap can end the row sooner.
    for (int count = 0; x < W + 210 && count < 4; ++count) {
      place(*shrubs_, pickImage(shrubImages_), {0.5f, 0.f}, x, 190);
      x += pick({500, 2000, 3000});
    }
  }
}

// moveLayers() reads only entries 0 and 3 of speed_.
void BackgroundMap7::setSpeeds(bool shoes) { speed_ = followRunner(speed_, shoes, 0, 0, 0.125, 8); }

// Adds the sprite to the holder but not to the sprites list; the caller has to store it there.
std::shared_ptr<engine::Sprite> BackgroundMap7::makeShrub(double x) {
  auto s = engine::Sprite::create(pickImage(shrubImages_));
  s->setAnchorPoint({0.5f, 0.f});
  s->setPosition(static_cast<float>(x), 190.f);
  shrubs_->holder->addChild(s);
  return s;
}

void BackgroundMap7::moveLayers() {
  // Each layer follows its own last sprite by a gap of its own.
  const auto refill = [&](Fill& fill, const std::vector<std::string>& images, float y,
                          std::initializer_list<double> gaps) {
    for (auto& gone : dropLeavers(fill)) {
      // If nothing is left in the layer, the gap runs from the sprite that just left.
      const auto& last = fill.sprites.empty() ? gone : fill.sprites.back();
      const double x = last->getPositionX() + pick(gaps);
      place(fill, pickImage(images), {0.5f, 0.f}, x, y);
    }
  };

  slide(*backBuildings_, speed_[3]);
  refill(*backBuildings_, backImages_, 292, {200, 300, 400});
  slide(*buildings_, speed_[0]);
  refill(*buildings_, buildingImages_, 0, {2000, 5000, 8000});
  slide(*trees_, speed_[0]);
  // Replacement trees can also get a gap of 3000, which build() does not use.
  refill(*trees_, treeImages_, 190, {300, 800, 1000, 3000});
  slide(*grass_, speed_[0]);
  refill(*grass_, grassImages_, 190, {400, 600, 1000, 2000});

  // A shrub that left is replaced in its own place in the list, after the grass as it stands now.
  slide(*shrubs_, speed_[0]);
  for (auto& shrub : shrubs_->sprites) {
    if (!hasLeft(*shrub)) continue;
    // The holder keeps the old sprite as a child, so overwriting the list entry alone would leave
    // it on display.
    shrub->removeFromParent();
    const double lastGrass = grass_->sprites.empty() ? W : grass_->sprites.back()->getPositionX();
    shrub = makeShrub(lastGrass + pick({500, 2000, 3000}));
  }
}

ENGINE_MODULE("zolvi.layers.BackgroundMap7",
              []() -> std::any { return BackgroundLayer::Maker([] { return BackgroundMap7::create(); }); });

}  // namespace zolvi
