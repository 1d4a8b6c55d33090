/*
 * Edits a UTF-8 string with input from the director and shows it, or the placeholder, in a single
 * label. attachWithIME installs two callbacks that lead to insertText and onKey, and changes to
 * the text or its look end in refreshLabel. g_editing and attached_ change together, so attaching
 * one field first detaches the one before it.
 */
#include "engine/ui/TextField.h"

#include <SDL2/SDL_keycode.h>

#include "engine/app/Director.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

namespace {
// The field being edited; only one at a time.
TextField* g_editing = nullptr;

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code points:
// "é" is C3 A9, where C3 counts and A9 does not.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t countChars(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += !isContinuation(c);
  return n;
}

// The first `n` characters of a UTF-8 text.
std::string firstChars(const std::string& s, std::size_t n) {
  // The loop stops at the lead byte after the n-th character, so a cut never splits one. For "éa"
  // (C3 A9 61) and n = 1, it stops at 61 with i = 2 and keeps both bytes of "é". A shorter text
  // comes back whole.
  std::size_t i = 0, seen = 0;
  for (; i < s.size(); ++i) {
    if (!isContinuation(static_cast<unsigned char>(s[i]))) {
      if (seen == n) break;
      ++seen;
    }
  }
  return s.substr(0, i);
}
}  // namespace

bool TextField::init() { return init("", "", 20.f); }

bool TextField::init(const std::string& placeholder, const std::string& font, float size) {
  if (!Widget::init()) return false;
  placeholder_ = placeholder;
  label_ = Label::create("", font, size);
  if (!label_) return false;
  addChild(label_);
  setTouchEnabled(true);
  // Hears every press without claiming it, to end the editing when the player taps elsewhere.
  outside_ = TouchListener::create();
  outside_->setHitTest(false);
  outside_->setSwallowTouches(false);
  outside_->onTouchBegan = [this](const Touch& t) {
    // hitTest also fails where a clipping ancestor hides the field, so a press there ends the
    // editing too.
    if (attached_ && !hitTest(t.location)) detachWithIME();
    return false;
  };
  addTouchListener(outside_);
  setContentSize({200.f, size + 2.f * kPadding});
  refreshLabel();
  return true;
}

TextField::~TextField() {
  // Only the field that holds the keyboard may clear the target, or destroying an idle field would
  // cut off another one's input. No event is sent from here.
  if (g_editing != this) return;
  g_editing = nullptr;
  director().clearTextInputTarget();
}

void TextField::setBackground(const std::string& file, const Rect& capInsets) {
  background_ = file.empty() ? nullptr : Scale9Sprite::create(file, capInsets);
  if (background_) background_->setPreferredSize(getContentSize());
}

void TextField::onSizeChanged() {
  // The background is a plain member, not a child, so resizing and drawing it are done by hand.
  if (background_) background_->setPreferredSize(getContentSize());
  refreshLabel();
}

void TextField::draw(Renderer& renderer, const Affine& world, Color4B colour) {
  if (background_) background_->draw(renderer, world, colour);
}

void TextField::setString(const std::string& text) {
  text_ = maxLength_ > 0 ? firstChars(text, static_cast<std::size_t>(maxLength_)) : text;
  refreshLabel();
}

void TextField::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refreshLabel();
}

void TextField::setPlaceHolderColor(Color4B c) {
  placeholderColour_ = c;
  refreshLabel();
}

void TextField::setTextColor(Color4B c) {
  textColour_ = c;
  refreshLabel();
}

void TextField::setFontSize(float size) {
  label_->setFontSize(size);
  refreshLabel();
}

void TextField::setFontName(const std::string& font) {
  label_->setFontFile(font);
  refreshLabel();
}

void TextField::setTextHorizontalAlignment(Label::HAlign h) {
  align_ = h;
  refreshLabel();
}

void TextField::handleTouchEnded(const Touch& t) {
  auto hold = weak_from_this().lock();
  // Read before the base call, which clears the highlight. That call also runs callbacks that may
  // disable or remove the field, hence the checks after it.
  bool click = isHighlighted();
  Widget::handleTouchEnded(t);
  if (click && isEnabled() && isRunning()) attachWithIME();
}

void TextField::setMaxLength(int n) {
  maxLength_ = n < 0 ? 0 : n;
  // Passes the present text through the new limit, so lowering it cuts what is already there,
  // without an event.
  setString(text_);
}

std::size_t TextField::getCharCount() const { return countChars(text_); }

void TextField::refreshLabel() {
  if (!label_) return;
  const Size& s = getContentSize();
  bool empty = text_.empty();
  label_->setString(empty ? placeholder_ : text_);
  label_->setTextColor(empty ? placeholderColour_ : textColour_);
  // One line, centred vertically, kept off the box's edges by the padding.
  switch (align_) {
    case Label::HAlign::Left:
      label_->setAnchorPoint({0.f, 0.5f});
      label_->setPosition(kPadding, s.height * 0.5f);
      break;
    case Label::HAlign::Center:
      label_->setAnchorPoint({0.5f, 0.5f});
      label_->setPosition(s.width * 0.5f, s.height * 0.5f);
      break;
    case Label::HAlign::Right:
      label_->setAnchorPoint({1.f, 0.5f});
      label_->setPosition(s.width - kPadding, s.height * 0.5f);
      break;
  }
}

void TextField::emit(EventType e) {
  if (!eventCb_) return;
  auto cb = eventCb_;
  cb(this, e);
}

void TextField::insertText(const std::string& typed) {
  std::string clean;
  // Bytes are compared as unsigned, so the parts of multi-byte characters (0x80 and up) pass the
  // filter. Typing "a", tab, "b" adds "ab".
  for (unsigned char c : typed)
    if (c >= 0x20 && c != 0x7F) clean.push_back(static_cast<char>(c));
  if (clean.empty()) return;
  std::string next = text_ + clean;
  if (maxLength_ > 0) next = firstChars(next, static_cast<std::size_t>(maxLength_));
  // A full field cuts the addition straight off again: with a limit of 3, "abc" plus "d" is "abc"
  // once more, and no event is sent.
  if (next == text_) return;
  text_ = std::move(next);
  refreshLabel();
  emit(EventType::InsertText);
}

void TextField::deleteBackward() {
  if (text_.empty()) return;
  // Steps back from the last byte to the lead byte of its character. In "aé" (61 C3 A9), i goes
  // from 2 to 1 and the erase leaves "a".
  std::size_t i = text_.size() - 1;
  while (i > 0 && isContinuation(static_cast<unsigned char>(text_[i]))) --i;
  text_.erase(i);
  refreshLabel();
  emit(EventType::DeleteBackward);
}

bool TextField::onKey(int key) {
  if (!attached_) return false;
  if (key == SDLK_BACKSPACE) {
    deleteBackward();
    return true;
  }
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    detachWithIME();
    return true;
  }
  return false;
}

void TextField::attachWithIME() {
  if (attached_) return;
  // The previous field gives up the keyboard and sends its detach event before this one's
  // callbacks are installed.
  if (g_editing && g_editing != this) g_editing->detachWithIME();
  attached_ = true;
  g_editing = this;
  // A weak pointer keeps the director's callbacks from holding the field alive, and input after
  // its end is ignored. shared_from_this needs the field to be owned by a shared_ptr.
  std::weak_ptr<TextField> weak = std::static_pointer_cast<TextField>(shared_from_this());
  director().setTextInputTarget(
      [weak](const std::string& typed) {
        if (auto f = weak.lock()) f->insertText(typed);
      },
      [weak](SDL_Keycode key) {
        auto f = weak.lock();
        return f && f->onKey(key);
      });
  emit(EventType::AttachWithIME);
}

void TextField::detachWithIME() {
  if (!attached_) return;
  // Cleared before the event goes out, so a handler that calls detachWithIME again returns at
  // once.
  attached_ = false;
  if (g_editing == this) {
    g_editing = nullptr;
    director().clearTextInputTarget();
  }
  emit(EventType::DetachWithIME);
}

void TextField::onEnter() {
  // Cleaned up on an earlier removal: listen for taps elsewhere again.
  if (outside_ && !outside_->getNode()) addTouchListener(outside_);
  Widget::onEnter();
}

void TextField::onExit() {
  detachWithIME();
  Widget::onExit();
}

}  // namespace engine::ui
