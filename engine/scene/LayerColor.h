// A rectangle of one colour: backgrounds, dimming behind popups. Its origin is its bottom-left
// corner; the colour's alpha becomes the node's opacity.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class LayerColor : public Node {
 public:
  // Covers the whole design surface.
  static std::shared_ptr<LayerColor> create(Color4B colour) { return createNode<LayerColor>(colour); }
  static std::shared_ptr<LayerColor> create(Color4B colour, float width, float height) {
    return createNode<LayerColor>(colour, width, height);
  }
  bool init() override;
  bool init(Color4B colour);
  bool init(Color4B colour, float width, float height);

  void draw(Renderer& renderer, const Affine& world, Color4B colour) override;
};

}  // namespace engine
