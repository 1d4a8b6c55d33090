/*
 * Draws a button from up to three stretched images, one per look, kept as children of which
 * refreshLook leaves at most one visible. Loading an image goes through loadState, which swaps the
 * child, sets its insets and refreshes visibility; layoutRenderers then fits the images to the
 * button's size and centres title and caption. customSize_ records whether the size was set from
 * outside, and settingSize_ marks the button's own changes so that onSizeChanged can tell them
 * apart.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

namespace {
constexpr int kNormal = 0, kPressed = 1, kDisabled = 2;
// The images lie below z-order 0 and the title above it, so children added at 0 come between them.
constexpr int kRendererZ = -10;
constexpr int kTitleZ = 10;
}  // namespace

bool Button::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  refreshLook();
  return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  if (!init()) return false;
  loadTextures(normal, pressed, disabled);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  loadTextureNormal(normal);
  loadTexturePressed(pressed);
  loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
  loadState(kNormal, file);
  // Only the normal image decides the size, and only until a size is set from outside; the other
  // looks are stretched to whatever size the button has.
  if (!customSize_) resetSize();
  layoutRenderers();
}

void Button::loadTexturePressed(const std::string& file) {
  loadState(kPressed, file);
  layoutRenderers();
}

void Button::loadTextureDisabled(const std::string& file) {
  loadState(kDisabled, file);
  layoutRenderers();
}

void Button::loadState(int state, const std::string& file) {
  files_[state] = file;
  // An empty name clears the look (it then falls back to the normal image); a missing file is
  // logged by the texture cache and draws nothing.
  if (renderers_[state]) removeChild(renderers_[state]);
  renderers_[state] = nullptr;
  if (!file.empty()) {
    renderers_[state] = Scale9Sprite::create(file);
    addChild(renderers_[state], kRendererZ);
    applyInsets(state);
  }
  refreshLook();
}

void Button::applyInsets(int state) {
  auto& r = renderers_[state];
  if (!r) return;
  Size o = r->getOriginalSize();
  // Without nine-slice the whole image is the stretching middle part.
  r->setCapInsets(scale9_ ? insets_ : Rect(0, 0, o.width, o.height));
}

Size Button::getNormalTextureSize() const {
  return renderers_[kNormal] ? renderers_[kNormal]->getOriginalSize() : Size();
}

void Button::setScale9Enabled(bool on) {
  scale9_ = on;
  for (int i = 0; i < 3; ++i) applyInsets(i);
  layoutRenderers();
}

void Button::setCapInsets(const Rect& insets) {
  insets_ = insets;
  for (int i = 0; i < 3; ++i) applyInsets(i);
}

void Button::resetSize() {
  customSize_ = false;
  // The flag must be up around setContentSize, or onSizeChanged would take the image's size for a
  // caller's and later normal images would no longer resize the button.
  settingSize_ = true;
  setContentSize(getNormalTextureSize());
  settingSize_ = false;
}

void Button::onSizeChanged() {
  if (!settingSize_) customSize_ = true;
  layoutRenderers();
}

void Button::layoutRenderers() {
  const Size& s = getContentSize();
  Vec2 centre(s.width * 0.5f, s.height * 0.5f);
  for (auto& r : renderers_) {
    if (!r) continue;
    r->setPosition(centre);
    r->setPreferredSize(s);
  }
  if (title_) title_->setPosition(centre);
  if (caption_) caption_->setPosition(centre);
}

void Button::setCaption(std::shared_ptr<Node> caption) {
  if (caption_) removeChild(caption_);
  caption_ = std::move(caption);
  if (!caption_) return;
  // A node that already has a parent is refused; the old caption is gone by then, so the button
  // ends up with none.
  if (caption_->getParent()) {
    printError("Button: the caption already has a parent");
    caption_ = nullptr;
    return;
  }
  addChild(caption_);
  layoutRenderers();
}

void Button::onPressStateChanged() { refreshLook(); }
void Button::onEnabledChanged() { refreshLook(); }

void Button::refreshLook() {
  // Disabled wins over pressed. A pressed button without a pressed image shows the normal one
  // (shown is 0), while shown_, and so shownState, still says 1.
  int want = !isBright() ? kDisabled : isHighlighted() ? kPressed : kNormal;
  int shown = renderers_[want] ? want : kNormal;
  for (int i = 0; i < 3; ++i)
    if (renderers_[i]) renderers_[i]->setVisible(i == shown);
  shown_ = want;
}

void Button::setTitleText(const std::string& text) {
  if (!title_) {
    // Font, size and colour set earlier were only stored; the label picks them up here, and the
    // layout call centres it.
    title_ = Label::create(text, titleFont_, titleSize_);
    title_->setAnchorPoint({0.5f, 0.5f});
    title_->setTextColor(Color4B(titleColour_));
    addChild(title_, kTitleZ);
    layoutRenderers();
  } else {
    title_->setString(text);
  }
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontSize(float size) {
  titleSize_ = size;
  if (title_) title_->setFontSize(size);
}

void Button::setTitleFontName(const std::string& font) {
  titleFont_ = font;
  if (title_) title_->setFontFile(font);
}

void Button::setTitleColor(Color3B c) {
  titleColour_ = c;
  if (title_) title_->setTextColor(Color4B(c));
}

}  // namespace engine::ui
