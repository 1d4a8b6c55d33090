// A text widget: a label with a font, size, colour and alignment, either one line sized to its
// text or wrapped inside a text area of a given size. Touch is off unless turned on.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
 public:
  static std::shared_ptr<Text> create(const std::string& text = "", const std::string& font = "", float size = 20.f) {
    return createNode<Text>(text, font, size);
  }
  bool init() override;
  bool init(const std::string& text, const std::string& font, float size);

  void setString(const std::string& text);
  const std::string& getString() const { return label_->getString(); }
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return label_->getFontFile(); }
  void setFontSize(float size);
  float getFontSize() const { return label_->getFontSize(); }
  void setTextColor(Color4B c) { label_->setTextColor(c); }
  void setTextColor(Color3B c) { label_->setTextColor(Color4B(c)); }
  Color4B getTextColor() const { return label_->getTextColor(); }
  void setTextHorizontalAlignment(Label::HAlign h);
  void setTextVerticalAlignment(Label::VAlign v);
  Label::HAlign getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
  Label::VAlign getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }
  // The wrap box (0 x 0: one line, sized to the text).
  void setTextAreaSize(const Size& s);
  Size getTextAreaSize() const { return label_->getDimensions(); }
  Label* getLabel() const { return label_.get(); }

 protected:
  void onSizeChanged() override;

 private:
  void fitToLabel();
  std::shared_ptr<Label> label_;
  bool fitting_ = false;
};

}  // namespace engine::ui
