// A picture on a screen: one image at its own size, or stretched (nine-slice if wanted) to a size
// set on it. The image can be swapped at any time; touch is off unless turned on.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

class ImageView : public Widget {
 public:
  static std::shared_ptr<ImageView> create(const std::string& file = "") { return createNode<ImageView>(file); }
  bool init() override;
  bool init(const std::string& file);

  // Shows another image; without a size set by hand the widget takes the image's size.
  void loadTexture(const std::string& file);
  const std::string& getFile() const { return file_; }
  Size getTextureSize() const;
  void setScale9Enabled(bool on);
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return insets_; }
  // Back to the image's own size.
  void resetSize();

  void draw(Renderer& renderer, const Affine& world, Color4B colour) override;

 protected:
  void onSizeChanged() override;

 private:
  void applyInsets();
  std::string file_;
  std::shared_ptr<Scale9Sprite> image_;
  bool scale9_ = false;
  bool customSize_ = false;
  bool settingSize_ = false;
  Rect insets_;
};

}  // namespace engine::ui
