/*
 * Shows one image that is not a child node but is held privately and painted by draw. loadTexture
 * replaces it, reapplies the insets and then either keeps a size set from outside or takes the
 * image's own; settingSize_ lets onSizeChanged tell the two apart.
 */
#include "engine/ui/ImageView.h"

#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

bool ImageView::init() { return Widget::init(); }

bool ImageView::init(const std::string& file) {
  if (!init()) return false;
  if (!file.empty()) loadTexture(file);
  return true;
}

void ImageView::loadTexture(const std::string& file) {
  file_ = file;
  image_ = file.empty() ? nullptr : Scale9Sprite::create(file);
  applyInsets();
  // With a kept size nothing changes on the widget, so onSizeChanged is called by hand to stretch
  // the new image to it.
  if (customSize_)
    onSizeChanged();
  else
    resetSize();
}

Size ImageView::getTextureSize() const { return image_ ? image_->getOriginalSize() : Size(); }

void ImageView::setScale9Enabled(bool on) {
  scale9_ = on;
  applyInsets();
}

void ImageView::setCapInsets(const Rect& insets) {
  insets_ = insets;
  applyInsets();
}

void ImageView::applyInsets() {
  if (!image_) return;
  Size o = image_->getOriginalSize();
  image_->setCapInsets(scale9_ ? insets_ : Rect(0, 0, o.width, o.height));
}

void ImageView::resetSize() {
  customSize_ = false;
  settingSize_ = true;
  setContentSize(getTextureSize());
  settingSize_ = false;
}

void ImageView::onSizeChanged() {
  if (!settingSize_) customSize_ = true;
  if (image_) image_->setPreferredSize(getContentSize());
}

void ImageView::draw(Renderer& renderer, const Affine& world, Color4B colour) {
  if (image_) image_->draw(renderer, world, colour);
}

}  // namespace engine::ui
