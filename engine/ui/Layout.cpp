/*
 * Paints a panel's background: first a colour quad, if a type is chosen, then the image over it.
 * The setters store colours and insets, and draw combines the colours with the one passed in. The
 * image is no child node, so onSizeChanged has to keep its size equal to the panel's.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

bool Layout::init() {
  if (!Widget::init()) return false;
  // Containers sit by their bottom-left corner, like the screen they stand for.
  setAnchorPoint({0.f, 0.f});
  return true;
}

void Layout::setBackGroundColor(Color3B c) {
  colour_ = c;
  // A gradient already chosen stays a gradient, with only its top colour changed.
  if (colourType_ == BackGroundColorType::None) colourType_ = BackGroundColorType::Solid;
}

void Layout::setBackGroundColor(Color3B top, Color3B bottom) {
  colour_ = top;
  gradientBottom_ = bottom;
  colourType_ = BackGroundColorType::Gradient;
}

void Layout::setBackGroundImage(const std::string& file) {
  imageFile_ = file;
  image_ = nullptr;
  if (file.empty()) return;
  // Not a child: the panel draws it itself, over its colour and under its children.
  image_ = Scale9Sprite::create(file);
  applyImageInsets();
  // The panel's size has not changed, but the new image has not been given it yet.
  onSizeChanged();
}

void Layout::setBackGroundImageScale9Enabled(bool on) {
  imageScale9_ = on;
  applyImageInsets();
}

void Layout::setBackGroundImageCapInsets(const Rect& insets) {
  imageInsets_ = insets;
  applyImageInsets();
}

void Layout::applyImageInsets() {
  if (!image_) return;
  Size o = image_->getOriginalSize();
  image_->setCapInsets(imageScale9_ ? imageInsets_ : Rect(0, 0, o.width, o.height));
}

void Layout::onSizeChanged() {
  if (image_) image_->setPreferredSize(getContentSize());
}

void Layout::draw(Renderer& renderer, const Affine& world, Color4B colour) {
  const Size& s = getContentSize();
  if (colourType_ != BackGroundColorType::None) {
    // Scales each channel by the incoming colour: 200 under 128 gives 200 * 128 / 255 = 100, cut
    // to a whole number. colourOpacity_ enters only here, so it fades the quad and not the image.
    auto mix = [&](Color3B c) {
      return Color4B(static_cast<std::uint8_t>(c.r * colour.r / 255), static_cast<std::uint8_t>(c.g * colour.g / 255),
                     static_cast<std::uint8_t>(c.b * colour.b / 255),
                     static_cast<std::uint8_t>(colourOpacity_ * colour.a / 255));
    };
    Color4B top = mix(colour_);
    Color4B bottom = colourType_ == BackGroundColorType::Gradient ? mix(gradientBottom_) : top;
    const Color4B corners[4] = {bottom, bottom, top, top};
    renderer.drawColourQuad(world, Rect(0, 0, s.width, s.height), corners);
  }
  if (image_) image_->draw(renderer, world, colour);
}

}  // namespace engine::ui
