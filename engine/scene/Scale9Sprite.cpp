#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

bool Scale9Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Scale9Sprite::init(const std::string& file, const Rect& capInsets) {
  init();
  insets_ = capInsets;
  setTexture(file);
  return true;
}

bool Scale9Sprite::setTexture(const std::string& file) {
  texture_ = textureCache().addImage(file);
  setContentSize(getOriginalSize());
  return texture_ != nullptr;
}

Size Scale9Sprite::getOriginalSize() const {
  return texture_ ? Size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height())) : Size();
}

void Scale9Sprite::draw(Renderer& renderer, const Affine& world, Color4B colour) {
  if (!texture_ || !texture_->sdl()) return;
  const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  Rect in = insets_;
  // Insets reaching past the image (a layout made for a bigger image) are kept inside it.
  float x0 = std::clamp(in.minX(), 0.f, tw), y0 = std::clamp(in.minY(), 0.f, th);
  in = Rect(x0, y0, std::clamp(in.maxX(), x0, tw) - x0, std::clamp(in.maxY(), y0, th) - y0);
  if (in.size.width <= 0.f || in.size.height <= 0.f) in = Rect(tw / 3.f, th / 3.f, tw / 3.f, th / 3.f);
  // Source columns and rows in image pixels (rows from the top).
  const float sx[4] = {0.f, in.minX(), in.maxX(), tw};
  const float sy[4] = {0.f, in.minY(), in.maxY(), th};
  const Size& s = getContentSize();
  float left = sx[1], right = tw - sx[2], top = sy[1], bottom = th - sy[2];
  // Smaller than its caps: the caps shrink together so nothing overlaps.
  float kx = left + right > s.width && left + right > 0.f ? s.width / (left + right) : 1.f;
  float ky = top + bottom > s.height && top + bottom > 0.f ? s.height / (top + bottom) : 1.f;
  const float dx[4] = {0.f, left * kx, std::max(left * kx, s.width - right * kx), s.width};
  // Destination rows from the top edge downwards (design y grows upwards).
  const float dy[4] = {s.height, s.height - top * ky, std::min(s.height - top * ky, bottom * ky), 0.f};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      float w = dx[c + 1] - dx[c], h = dy[r] - dy[r + 1];
      if (w <= 0.f || h <= 0.f) continue;
      renderer.drawTexturedQuad(texture_->sdl(), world, Rect(dx[c], dy[r + 1], w, h), sx[c] / tw, sy[r] / th,
                                sx[c + 1] / tw, sy[r + 1] / th, colour);
    }
}

}  // namespace engine
