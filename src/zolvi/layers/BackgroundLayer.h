// The scenery of a run: image layers that slide to the left at their own speeds while the world
// scrolls under the runner, so near things pass faster than far ones. It is drawn only: it touches
// nothing in the game and sends nothing. Each map's scenery (and the grass that passes in front of
// the world on map 4) is a subclass made through its module, "zolvi.layers.BackgroundMap" + the map
// number or "zolvi.layers.FrontgroundMap3", whose value is a BackgroundLayer::Maker.
//
// Every frame the scenery looks at `backMove` of ZolviTemp: while it is false nothing moves (the
// runner has not reached its lock line, or the run is paused, halted or over). The run scene makes
// the scenery before the logic layer, so the scenery reads the flag, the flying shoes and `curDiff`
// as the previous frame left them.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace zolvi {

class BackgroundLayer : public engine::Node {
 public:
  // What a scenery module gives: a fresh layer, built and moving, each call.
  using Maker = std::function<std::shared_ptr<engine::Node>()>;

  // Builds the scenery over the visible area and starts the per-frame step.
  bool init() override;

 protected:
  // The sprites of one moving image layer, in the order they were placed (the last is the
  // right-most), inside a holder node that keeps the layer's depth for sprites added later.
  struct Fill {
    std::shared_ptr<engine::Node> holder;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // How far a tile of a strip is carried to the right once it has left on the left.
    double wrap = 0;
    // The end of a hill chain as it was built.
    double end = 0;
  };

  virtual void build() = 0;
  // This frame's speeds, with or without the flying shoes.
  virtual void setSpeeds(bool shoes) = 0;
  virtual void moveLayers() = 0;

  // The next moving layer, drawn over everything added before it.
  Fill& addFill(const std::string& name);
  // A still node over everything added before it.
  void addStill(const std::shared_ptr<engine::Node>& node);
  // An image of this map: "img/map" + the map number + suffix.
  std::string mapImage(const std::string& suffix) const;

  std::shared_ptr<engine::Sprite> place(Fill& fill, const std::string& file, engine::Vec2 anchor, double x,
                                        double y);
  // A still image at the centre, scaled alike both ways to cover the screen with room to spare.
  std::shared_ptr<engine::Sprite> coveringSky(const std::string& file) const;
  // n tiles, tile k (from 1) at x = (k - 1) w - k, each overlapping the one before it by 1.
  void overlapTiling(Fill& fill, const std::string& file, int n, double y, engine::Vec2 anchor);
  // n tiles taking the images in turn, each starting where the one before it ends.
  void plainTiling(Fill& fill, const std::vector<std::string>& files, int n, double y, engine::Vec2 anchor);
  // Two hill images in turn from x 0 until the chain's end reaches W + 400.
  void hillChain(Fill& fill, const std::string& first, const std::string& second, double y);
  // ceil(W / width) + extra, and 1 for an image that failed to load.
  int tilesOver(double width, int extra) const;

  // Moves a strip and carries the tiles that left by its wrap length.
  static void slideStrip(Fill& fill, double speed);
  // Moves a hill chain and puts the tiles that left at the chain's end as built.
  static void slideChain(Fill& fill, double speed);
  // Moves every sprite of a layer; nothing is recycled.
  static void slide(Fill& fill, double speed);
  // Removes the sprites that left on the left (x below minus their width) and returns them in list
  // order.
  static std::vector<std::shared_ptr<engine::Sprite>> dropLeavers(Fill& fill);
  static bool hasLeft(const engine::Sprite& s);

  // An equally likely pick among the values.
  static double pick(std::initializer_list<double> values);
  static std::string pickImage(const std::vector<std::string>& files);

  // Speeds 1 to 4 of the maps whose scenery follows the runner: speed 1 is the runner's own speed,
  // speeds 3 and 4 multiples of what speed 1 was before this frame; all four are worked out from
  // the old values and then stored together.
  static std::array<double, 4> followRunner(const std::array<double, 4>& old, bool shoes, double normal3,
                                            double shoes3, double normal4, double shoes4);
  // The runner's speed with or without the shoes.
  static double runnerSpeed(bool shoes);
  static double runnerBaseSpeed();
  // Whether the run's flying shoes act.
  static bool shoesOn();

  // Plays the effect "Animation1" of an armature loaded from "ani/" + name; drawn over the rest.
  void addEffect(const std::string& name, engine::Vec2 anchor, engine::Vec2 pos);

  float W = 0.f;
  float H = 0.f;
  int mapN = 1;
  std::shared_ptr<engine::Armature> popo;

 private:
  void step();
  int depth_ = 0;
  std::vector<std::shared_ptr<Fill>> fills_;
};

}  // namespace zolvi
