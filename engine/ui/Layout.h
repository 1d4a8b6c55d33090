// A panel: a widget that holds other widgets, with an optional background of one colour, a
// vertical gradient or an image (nine-slice if wanted) stretched to its size, and optional clipping
// of its children to its rectangle. Layout files use it for every container. Unlike the other
// widgets its anchor is its bottom-left corner.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

class Layout : public Widget {
 public:
  enum class BackGroundColorType { None, Solid, Gradient };

  static std::shared_ptr<Layout> create() { return createNode<Layout>(); }
  bool init() override;

  void setBackGroundColorType(BackGroundColorType t) { colourType_ = t; }
  BackGroundColorType getBackGroundColorType() const { return colourType_; }
  // Sets the solid colour (and chooses a solid background when none was chosen).
  void setBackGroundColor(Color3B c);
  // A gradient from `top` to `bottom` (and chooses the gradient background).
  void setBackGroundColor(Color3B top, Color3B bottom);
  Color3B getBackGroundColor() const { return colour_; }
  void setBackGroundColorOpacity(std::uint8_t o) { colourOpacity_ = o; }
  std::uint8_t getBackGroundColorOpacity() const { return colourOpacity_; }

  // An image stretched over the panel; empty removes it.
  void setBackGroundImage(const std::string& file);
  const std::string& getBackGroundImageFile() const { return imageFile_; }
  void setBackGroundImageScale9Enabled(bool on);
  void setBackGroundImageCapInsets(const Rect& insets);

  // Clipping of the children to the panel's rectangle is the node's (setClippingEnabled).

  void draw(Renderer& renderer, const Affine& world, Color4B colour) override;

 protected:
  void onSizeChanged() override;

 private:
  void applyImageInsets();

  BackGroundColorType colourType_ = BackGroundColorType::None;
  Color3B colour_ = Color3B::white();
  Color3B gradientBottom_ = Color3B::white();
  std::uint8_t colourOpacity_ = 255;
  std::string imageFile_;
  std::shared_ptr<Scale9Sprite> image_;
  bool imageScale9_ = false;
  Rect imageInsets_;
};

}  // namespace engine::ui
