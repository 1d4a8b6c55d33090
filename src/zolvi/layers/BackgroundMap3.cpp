/*
 * Builds an undersea scene of a gradient and four moving fills, then scrolls it. The whale is one
 * sprite sent back to the right again and again, the rolling hill is a strip of tiles, and hills
 * and shrubs are replaced one for one as dropLeavers() takes them out. build() has to run before
 * moveLayers(), which uses its Fill pointers untested.
 */
#include "zolvi/layers/BackgroundMap3.h"

#include "engine/base/Random.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/LayerGradient.h"

namespace zolvi {

void BackgroundMap3::build() {
  hillImages_ = {mapImage("_backhill1.png"), mapImage("_backhill2.png"), mapImage("_backhill3.png")};
  shrubImages_ = {mapImage("_goods_shrub1.png"), mapImage("_goods_shrub2.png"), mapImage("_goods_shrub3.png"),
                  mapImage("_goods_shrub4.png")};

  auto water = engine::LayerGradient::create({75, 211, 255, 255}, {7, 113, 168, 255}, {0.f, -1.f});
  water->setContentSize({W, H});
  addStill(water);

  whale_ = &addFill("whale");
  place(*whale_, mapImage("_whaleani.png"), {0.5f, 0.5f}, W / 2, H / 2 + 88 * engine::random().range(1, 3));

  hills_ = &addFill("backhills");
  {
    double x = 0;
    for (int count = 0; x < W || count < 2; ++count) {
      auto s = place(*hills_, pickImage(hillImages_), {0.f, 0.f}, x, 162);
      x += pick({800, 1200}) + s->getContentSize().width;
    }
  }

  rollhill_ = &addFill("rollhill");
  {
    // This sprite is only measured; its width tells tilesOver() how many tiles to ask for.
    const double w = engine::Sprite::create(mapImage("_rollhill.png"))->getContentSize().width;
    overlapTiling(*rollhill_, mapImage("_rollhill.png"), tilesOver(w, 1), 162, {0.f, 0.f});
  }

  shrubs_ = &addFill("shrubs");
  {
    double x = 0;
    for (int count = 0; x < W || count < 5; ++count) {
      auto s = place(*shrubs_, pickImage(shrubImages_), {0.f, 0.f}, x, 190);
      x += s->getContentSize().width + pick({200, 300, 500});
    }
  }

  addEffect("map5effect_popo", {0.5f, 0.5f}, {W / 2, H / 2});
}

void BackgroundMap3::setSpeeds(bool shoes) { speed_ = followRunner(speed_, shoes, 0.6, 3, 0.125, 8); }

void BackgroundMap3::moveLayers() {
  for (auto& whale : whale_->sprites) {
    // At the initial speed_[3] of 0.5 the whale moves 0.45 left per call.
    whale->setPositionX(static_cast<float>(whale->getPositionX() - 0.9 * speed_[3]));
    // The same sprite is put back right of the screen at a new height; a draw of 4 gives y = 550.
    if (hasLeft(*whale))
      whale->setPosition(W + 720, static_cast<float>(100 * engine::random().range(3, 5) + 150));
  }

  // Far and near goods follow the last one of their layer, half its width and a gap further on.
  const auto after = [](const Fill& fill, const std::shared_ptr<engine::Sprite>& gone) {
    // x is the left edge here, so the gap starts at the last sprite's middle: at x = 1000 and 400
    // wide it gives 1200, and a gap of 800 places the next at 2000.
    const auto& last = fill.sprites.empty() ? gone : fill.sprites.back();
    return last->getPositionX() + last->getContentSize().width / 2;
  };

  slide(*hills_, speed_[3]);
  for (auto& gone : dropLeavers(*hills_)) {
    const double x = after(*hills_, gone) + pick({800, 1200});
    place(*hills_, pickImage(hillImages_), {0.f, 0.f}, x, 162);
  }

  slideStrip(*rollhill_, speed_[2]);

  slide(*shrubs_, speed_[0]);
  for (auto& gone : dropLeavers(*shrubs_)) {
    const double x = after(*shrubs_, gone) + pick({200, 300, 500});
    place(*shrubs_, pickImage(shrubImages_), {0.f, 0.f}, x, 190);
  }
}

ENGINE_MODULE("zolvi.layers.BackgroundMap3",
              []() -> std::any { return BackgroundLayer::Maker([] { return BackgroundMap3::create(); }); });

}  // namespace zolvi
