// A push button: an image for each of its normal, pressed and disabled looks (the pressed and
// disabled ones fall back to the normal image), an optional title text and any caption nodes the
// caller adds as children. Without nine-slice the button takes the normal image's size (or
// stretches the images to a size set on it); with nine-slice the images keep their corners at any
// size. Touch is on and swallowing; a disabled button shows its disabled image and hears nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class Button : public Widget {
 public:
  // Image files through the resource search paths; empty names leave that look unset.
  static std::shared_ptr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                                        const std::string& disabled = "") {
    return createNode<Button>(normal, pressed, disabled);
  }
  bool init() override;
  bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "");
  void loadTextureNormal(const std::string& file);
  void loadTexturePressed(const std::string& file);
  void loadTextureDisabled(const std::string& file);
  const std::string& getNormalFile() const { return files_[0]; }
  const std::string& getPressedFile() const { return files_[1]; }
  const std::string& getDisabledFile() const { return files_[2]; }
  // The normal image's own size.
  Size getNormalTextureSize() const;

  // Nine-slice drawing; the insets are in image pixels from the image's top-left corner (an empty
  // rectangle stretches the middle third).
  void setScale9Enabled(bool on);
  bool isScale9Enabled() const { return scale9_; }
  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return insets_; }
  // Back to the normal image's own size.
  void resetSize();

  // Title text centred on the button (made on first use).
  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const { return titleSize_; }
  void setTitleFontName(const std::string& font);
  void setTitleColor(Color3B c);
  Color3B getTitleColor() const { return titleColour_; }
  Label* getTitleLabel() const { return title_.get(); }
  // A caption (an image, usually) kept on the button's centre whatever its size; replaces the
  // previous caption, nullptr removes it.
  void setCaption(std::shared_ptr<Node> caption);
  Node* getCaption() const { return caption_.get(); }

  // The look the button is in: 0 normal, 1 pressed, 2 disabled (a look without an image shows the
  // normal image).
  int shownState() const { return shown_; }

 protected:
  void onSizeChanged() override;
  void onPressStateChanged() override;
  void onEnabledChanged() override;

 private:
  void loadState(int state, const std::string& file);
  void applyInsets(int state);
  void refreshLook();
  void layoutRenderers();

  std::string files_[3];
  std::shared_ptr<Scale9Sprite> renderers_[3];
  std::shared_ptr<Label> title_;
  std::shared_ptr<Node> caption_;
  bool scale9_ = false;
  bool customSize_ = false;
  bool settingSize_ = false;
  Rect insets_;
  float titleSize_ = 20.f;
  std::string titleFont_;
  Color3B titleColour_ = Color3B::white();
  int shown_ = 0;
};

}  // namespace engine::ui
