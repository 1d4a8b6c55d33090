// A one-line text input box: a nine-slice background of a set size, the text in a font, size and
// colour, and a greyed placeholder while it is empty. A tap gives it the keyboard: typed text is
// added up to the maximum length (in characters), backspace removes the last character, and
// Return, a tap outside it or leaving the screen ends the editing. Only one field edits at a time.
// Tests (and code that fills a field) use setString or insertText directly.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
class TouchListener;
}  // namespace engine

namespace engine::ui {

class TextField : public Widget {
 public:
  enum class EventType { AttachWithIME, DetachWithIME, InsertText, DeleteBackward };
  using EventCallback = std::function<void(TextField*, EventType)>;
  // Space between the box's edge and the text.
  static constexpr float kPadding = 8.f;

  static std::shared_ptr<TextField> create(const std::string& placeholder = "", const std::string& font = "",
                                           float size = 20.f) {
    return createNode<TextField>(placeholder, font, size);
  }
  bool init() override;
  bool init(const std::string& placeholder, const std::string& font, float size);
  ~TextField() override;

  // The box image, nine-sliced with these insets (an empty rectangle stretches the middle third).
  void setBackground(const std::string& file, const Rect& capInsets = Rect());
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setPlaceHolderColor(Color4B c);
  void setTextColor(Color4B c);
  void setTextColor(Color3B c) { setTextColor(Color4B(c)); }
  Color4B getTextColor() const { return textColour_; }
  void setFontSize(float size);
  float getFontSize() const { return label_->getFontSize(); }
  void setFontName(const std::string& font);
  void setTextHorizontalAlignment(Label::HAlign h);
  Label::HAlign getTextHorizontalAlignment() const { return align_; }
  // Characters (not bytes) kept at most; 0: no limit. Longer text is cut.
  void setMaxLength(int n);
  int getMaxLength() const { return maxLength_; }
  // Characters in the text.
  std::size_t getCharCount() const;

  // Takes or gives back the keyboard.
  void attachWithIME();
  void detachWithIME();
  bool isAttached() const { return attached_; }
  // What the keyboard does: adds text (control characters dropped, cut at the maximum length) and
  // removes the last character.
  void insertText(const std::string& typed);
  void deleteBackward();
  void addEventListener(EventCallback cb) { eventCb_ = std::move(cb); }

  Label* getLabel() const { return label_.get(); }
  // The label on screen: the text, or the placeholder while the text is empty.
  bool isShowingPlaceHolder() const { return text_.empty(); }

  void draw(Renderer& renderer, const Affine& world, Color4B colour) override;
  void onEnter() override;
  void onExit() override;

 protected:
  void onSizeChanged() override;
  void handleTouchEnded(const Touch& t) override;

 private:
  void refreshLabel();
  void emit(EventType e);
  bool onKey(int key);

  std::shared_ptr<Scale9Sprite> background_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<TouchListener> outside_;
  std::string text_;
  std::string placeholder_;
  Color4B textColour_{255, 255, 255, 255};
  Color4B placeholderColour_{160, 160, 160, 255};
  Label::HAlign align_ = Label::HAlign::Left;
  int maxLength_ = 0;
  bool attached_ = false;
  EventCallback eventCb_;
};

}  // namespace engine::ui
