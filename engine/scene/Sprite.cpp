/*
 * Draws a rectangular part of a texture as one quad. Setting a texture selects the whole image,
 * and selecting a part resets the content size to match, so a custom size has to be set
 * afterwards; draw then stretches the part to that size.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Sprite::init(const std::string& file) {
  init();
  setTexture(file);
  return true;
}

bool Sprite::init(std::shared_ptr<Texture> texture) {
  init();
  setTexture(std::move(texture));
  return true;
}

bool Sprite::setTexture(const std::string& file) {
  auto t = textureCache().addImage(file);
  setTexture(t);
  return t != nullptr;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  if (texture_)
    setTextureRect(Rect(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())));
  else
    setTextureRect(Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Affine& world, Color4B colour) {
  if (!texture_ || rect_.size.width <= 0.f || rect_.size.height <= 0.f) return;
  SDL_Texture* t = texture_->sdl();
  if (!t) return;
  float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  // Pixels become fractions of the texture: x from 32 to 64 in a width of 128 gives 0.25 to 0.5.
  // Flipping swaps the ends.
  float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw, v0 = rect_.minY() / th, v1 = rect_.maxY() / th;
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  const Size& s = getContentSize();
  renderer.drawTexturedQuad(t, world, Rect(0, 0, s.width, s.height), u0, v0, u1, v1, colour);
}

}  // namespace engine
