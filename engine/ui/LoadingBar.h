// A progress bar: an image of which only the part given by the percent is shown, cut from the left
// edge (filling left to right) or from the right edge (filling right to left). The widget has the
// image's size unless a size is set, and the image is stretched (nine-slice if wanted) to it; with
// nine-slice the shown part is the whole image squeezed into the shown width, so the bar's end keeps
// its rounded cap.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

class LoadingBar : public Widget {
 public:
  enum class Direction { LeftToRight, RightToLeft };

  static std::shared_ptr<LoadingBar> create(const std::string& file = "", float percent = 100.f) {
    return createNode<LoadingBar>(file, percent);
  }
  bool init() override;
  bool init(const std::string& file, float percent);

  void loadTexture(const std::string& file);
  const std::string& getFile() const { return file_; }
  // Clamped to 0..100.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  void setDirection(Direction d) { direction_ = d; }
  Direction getDirection() const { return direction_; }
  void setScale9Enabled(bool on);
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets);
  // The part of the widget the image covers now, in its own units.
  Rect shownRect() const;

  void draw(Renderer& renderer, const Affine& world, Color4B colour) override;

 protected:
  void onSizeChanged() override;

 private:
  std::string file_;
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<Scale9Sprite> nine_;
  float percent_ = 100.f;
  Direction direction_ = Direction::LeftToRight;
  bool scale9_ = false;
  bool customSize_ = false;
  bool settingSize_ = false;
  Rect insets_;
};

}  // namespace engine::ui
