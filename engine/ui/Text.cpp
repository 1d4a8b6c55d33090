/*
 * Keeps a widget's size and its label's size in step, in both directions. A new string or font
 * goes to the label first, and fitToLabel copies the resulting size outward. A size set from
 * outside travels inward through onSizeChanged and becomes the label's wrap box.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

bool Text::init() { return init("", "", 20.f); }

bool Text::init(const std::string& text, const std::string& font, float size) {
  if (!Widget::init()) return false;
  label_ = Label::create(text, font, size);
  if (!label_) return false;
  label_->setAnchorPoint({0.5f, 0.5f});
  addChild(label_);
  fitToLabel();
  return true;
}

void Text::fitToLabel() {
  // setContentSize calls onSizeChanged before it returns. Without the flag, the measured size
  // would become the wrap box.
  fitting_ = true;
  setContentSize(label_->getContentSize());
  fitting_ = false;
}

void Text::onSizeChanged() {
  const Size& s = getContentSize();
  if (label_) label_->setPosition(s.width * 0.5f, s.height * 0.5f);
  // A size set by hand becomes the text area, so alignment inside it works.
  if (!fitting_ && label_ && !(label_->getDimensions() == s)) {
    label_->setDimensions(s.width, s.height);
  }
}

void Text::setString(const std::string& text) {
  label_->setString(text);
  fitToLabel();
}

void Text::setFontName(const std::string& font) {
  label_->setFontFile(font);
  fitToLabel();
}

void Text::setFontSize(float size) {
  label_->setFontSize(size);
  fitToLabel();
}

void Text::setTextHorizontalAlignment(Label::HAlign h) { label_->setHorizontalAlignment(h); }
void Text::setTextVerticalAlignment(Label::VAlign v) { label_->setVerticalAlignment(v); }

void Text::setTextAreaSize(const Size& s) {
  label_->setDimensions(s.width, s.height);
  fitToLabel();
}

}  // namespace engine::ui
