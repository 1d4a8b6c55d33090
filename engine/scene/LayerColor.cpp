/*
 * Fills the node's rectangle with one flat colour: the shorter inits end in the longest one, which
 * splits the given colour into node colour and opacity, and draw uses the colour it is passed.
 */
#include "engine/scene/LayerColor.h"

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(Color4B colour) {
  // The size is taken at init and not looked up again when drawing.
  Size s = director().getWinSize();
  return init(colour, s.width, s.height);
}

bool LayerColor::init(Color4B colour, float width, float height) {
  setAnchorPoint({0.f, 0.f});
  setContentSize(Size(width, height));
  setColor(Color3B{colour.r, colour.g, colour.b});
  setOpacity(colour.a);
  return true;
}

void LayerColor::draw(Renderer& renderer, const Affine& world, Color4B colour) {
  const Size& s = getContentSize();
  const Color4B c[4] = {colour, colour, colour, colour};
  renderer.drawColourQuad(world, Rect(0, 0, s.width, s.height), c);
}

}  // namespace engine
