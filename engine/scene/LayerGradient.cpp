/*
 * Draws a rectangle whose four corner colours are worked out afresh on each draw from the start
 * colour, the end colour and the direction, so the setters only need to store their values.
 */
#include "engine/scene/LayerGradient.h"

#include <cmath>

#include "engine/app/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

bool LayerGradient::init() { return init(start_, end_, along_); }

bool LayerGradient::init(Color4B start, Color4B end, Vec2 along) {
  setAnchorPoint({0.f, 0.f});
  setContentSize(director().getWinSize());
  start_ = start;
  end_ = end;
  along_ = along;
  return true;
}

void LayerGradient::draw(Renderer& renderer, const Affine& world, Color4B colour) {
  const Size& s = getContentSize();
  float norm = std::fabs(along_.x) + std::fabs(along_.y);
  if (norm <= 0.f) norm = 1.f;
  // Corners in -1..1 space: bottom-left, bottom-right, top-left, top-right.
  const Vec2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  Color4B c[4];
  for (int i = 0; i < 4; ++i) {
    // Dividing by norm keeps t in 0..1. For (0, -1) the top corners get 0 (start) and the bottom
    // ones 1 (end); for (1, 1) the corners run 0, 0.5, 0.5, 1; a zero vector gives 0.5 everywhere.
    float t = 0.5f + 0.5f * (corners[i].x * along_.x + corners[i].y * along_.y) / norm;
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
      // Adding a half rounds to nearest: 0 to 255 at t = 0.5 gives 128.
      return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - a) * t + 0.5f);
    };
    c[i] = modulate(Color4B(mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b), mix(start_.a, end_.a)), colour);
  }
  renderer.drawColourQuad(world, Rect(0, 0, s.width, s.height), c);
}

}  // namespace engine
