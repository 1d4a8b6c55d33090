/*
 * Draws a percentage of an image, either by cropping a plain texture or by resizing a nine-slice
 * sprite. Both paths take their area from shownRect, so direction and percent act alike on them.
 * Loading an image also sets the widget's size, until a size change from elsewhere takes over.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

bool LoadingBar::init() { return Widget::init(); }

bool LoadingBar::init(const std::string& file, float percent) {
  if (!init()) return false;
  if (!file.empty()) loadTexture(file);
  setPercent(percent);
  return true;
}

void LoadingBar::loadTexture(const std::string& file) {
  file_ = file;
  texture_ = file.empty() ? nullptr : textureCache().addImage(file);
  // Dropped so that setScale9Enabled builds a sprite from the new file instead of keeping the old
  // one.
  nine_ = nullptr;
  if (scale9_) setScale9Enabled(true);
  if (!customSize_) {
    // Tells onSizeChanged that this resize comes from the image and must not count as a custom
    // size.
    settingSize_ = true;
    setContentSize(texture_ ? Size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()))
                            : Size());
    settingSize_ = false;
  }
}

void LoadingBar::setPercent(float percent) {
  // NaN would pass through clamp unchanged, since its comparisons are all false.
  if (std::isnan(percent)) percent = 0.f;
  percent_ = std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::setScale9Enabled(bool on) {
  scale9_ = on;
  // Without a file just the flag is kept, and loadTexture creates the sprite later.
  if (on && !nine_ && !file_.empty()) {
    nine_ = Scale9Sprite::create(file_);
    nine_->setCapInsets(insets_);
  }
  if (!on) nine_ = nullptr;
}

void LoadingBar::setCapInsets(const Rect& insets) {
  insets_ = insets;
  if (nine_) nine_->setCapInsets(insets);
}

void LoadingBar::onSizeChanged() {
  if (!settingSize_) customSize_ = true;
}

Rect LoadingBar::shownRect() const {
  const Size& s = getContentSize();
  float w = s.width * percent_ / 100.f;
  // Filling from the right, a bar 200 wide at 25 percent shows 50 units starting at x = 150.
  float x = direction_ == Direction::LeftToRight ? 0.f : s.width - w;
  return Rect(x, 0, w, s.height);
}

void LoadingBar::draw(Renderer& renderer, const Affine& world, Color4B colour) {
  if (!texture_ || !texture_->sdl() || percent_ <= 0.f) return;
  Rect r = shownRect();
  if (nine_) {
    nine_->setPreferredSize(r.size);
    nine_->draw(renderer, world * Affine::translation(r.minX(), 0.f), colour);
    return;
  }
  float p = percent_ / 100.f;
  // The texture range matches the shown fraction, so the image is cropped, not squeezed: 25
  // percent from the right samples 0.75 to 1.
  float u0 = direction_ == Direction::LeftToRight ? 0.f : 1.f - p;
  float u1 = direction_ == Direction::LeftToRight ? p : 1.f;
  renderer.drawTexturedQuad(texture_->sdl(), world, r, u0, 0.f, u1, 1.f, colour);
}

}  // namespace engine::ui
