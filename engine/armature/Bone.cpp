/*
 * Ties a node to one entry of the shared armature data, keeps the pose and transform handed to
 * setPose, and uses that transform to draw the image. init must have succeeded first, because the
 * getters index the bone list without a check.
 */
#include "engine/armature/Bone.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

bool Bone::init(std::shared_ptr<const ArmatureData> data, int index) {
  if (!data || index < 0 || index >= static_cast<int>(data->bones.size())) return false;
  data_ = std::move(data);
  index_ = index;
  const BoneData& b = getBoneData();
  if (!b.image.empty()) texture_ = textureCache().addImage(b.image);  // a missing part is logged there
  return true;
}

void Bone::setPose(const BonePose& pose, const Affine& toArmature) {
  pose_ = pose;
  toArmature_ = toArmature;
  setOpacity(static_cast<std::uint8_t>(std::lround(pose.opacity)));
}

void Bone::draw(Renderer& renderer, const Affine& world, Color4B colour) {
  if (!texture_) return;
  SDL_Texture* t = texture_->sdl();
  if (!t) return;
  const Vec2& anchor = getBoneData().anchor;
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // The rectangle is laid out so that the anchor falls on the bone's origin: a 40 by 20 image with
  // anchor (0.5, 0.5) starts at (-20, -10).
  renderer.drawTexturedQuad(t, world * toArmature_, Rect(-anchor.x * w, -anchor.y * h, w, h), 0.f, 0.f, 1.f, 1.f, colour);
}

}  // namespace engine
