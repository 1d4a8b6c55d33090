// A rectangle shading from one colour to another along a direction (default: start at the top, end
// at the bottom), for soft skies and panels.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class LayerGradient : public Node {
 public:
  static std::shared_ptr<LayerGradient> create(Color4B start, Color4B end, Vec2 along = {0.f, -1.f}) {
    return createNode<LayerGradient>(start, end, along);
  }
  bool init() override;
  bool init(Color4B start, Color4B end, Vec2 along);

  void setStartColor(Color4B c) { start_ = c; }
  void setEndColor(Color4B c) { end_ = c; }
  Color4B getStartColor() const { return start_; }
  Color4B getEndColor() const { return end_; }
  // The direction from the start colour to the end colour.
  void setVector(Vec2 v) { along_ = v; }
  Vec2 getVector() const { return along_; }

  void draw(Renderer& renderer, const Affine& world, Color4B colour) override;

 private:
  Color4B start_{0, 0, 0, 255};
  Color4B end_{0, 0, 0, 255};
  Vec2 along_{0.f, -1.f};
};

}  // namespace engine
