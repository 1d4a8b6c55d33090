/*
 * Turns text into one white texture and draws it as a single tinted quad. The setters here store
 * their value and call relayout, which rebuilds the lines, the content size and the texture
 * together; draw repeats it only when the content scale has changed since the last layout.
 * Measuring happens in pixels, and sizes go back to design units by dividing by that scale.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

int textWidth(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Byte length of the UTF-8 sequence starting with `c`.
std::size_t utf8Len(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }

// Breaks one paragraph to fit `width`: at the last space when the line has one (Latin text),
// otherwise between any two characters (Chinese text has no spaces).
void wrapParagraph(TTF_Font* font, const std::string& para, int width, std::vector<std::string>& out) {
  // With room for four equally wide characters, "ab cd" overflows at the d: "ab" is pushed, the
  // space dropped, and "c" carried over to become "cd".
  std::string line;
  for (std::size_t i = 0; i < para.size();) {
    std::size_t n = std::min(utf8Len(static_cast<unsigned char>(para[i])), para.size() - i);
    std::string ch = para.substr(i, n);
    // An empty line takes any character, even one wider than the box, so no blank line is pushed
    // before it.
    if (!line.empty() && textWidth(font, line + ch) > width) {
      std::size_t sp = line.rfind(' ');
      if (ch != " " && sp != std::string::npos && sp > 0) {
        out.push_back(line.substr(0, sp));
        line = line.substr(sp + 1);
      } else {
        out.push_back(line);
        line.clear();
      }
      // The space that caused the break is swallowed, so the next line does not start with it.
      if (ch == " ") {
        i += n;
        continue;
      }
    }
    line += ch;
    i += n;
  }
  out.push_back(line);
}

// Text pages and fonts have a ceiling whatever the caller (or a layout file) asks: a box of a
// billion units would otherwise be an undefined conversion, and a huge one a giant surface.
constexpr float kMaxPagePixels = 4096.f;
constexpr float kMaxFontPixels = 512.f;

int pixels(float units, float scale, float max) {
  float px = units * scale;
  if (!(px > 0.f)) return 0;  // also NaN
  // Capped before the conversion, then rounded up: 10.2 units at scale 1.5 are 15.3 pixels and
  // give 16.
  return static_cast<int>(std::ceil(std::min(px, max)));
}

int fontPixels(float size, float scale) { return std::max(1, pixels(size, scale, kMaxFontPixels)); }

}  // namespace

bool Label::init() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Label::init(const std::string& text, const std::string& font, float size, Size dimensions, HAlign h, VAlign v) {
  init();
  text_ = text;
  font_ = font;
  size_ = size;
  box_ = dimensions;
  halign_ = h;
  valign_ = v;
  relayout();
  return true;
}

void Label::setString(const std::string& text) {
  // Unchanged text keeps the current texture, so setting the same string every frame costs no new
  // layout.
  if (text == text_) return;
  text_ = text;
  relayout();
}
void Label::setFontFile(const std::string& font) {
  font_ = font;
  relayout();
}
void Label::setFontSize(float size) {
  size_ = size;
  relayout();
}
void Label::setDimensions(float width, float height) {
  box_ = Size(width, height);
  relayout();
}
void Label::setHorizontalAlignment(HAlign h) {
  halign_ = h;
  relayout();
}
void Label::setVerticalAlignment(VAlign v) {
  valign_ = v;
  relayout();
}
void Label::setAlignment(HAlign h, VAlign v) {
  halign_ = h;
  valign_ = v;
  relayout();
}

float Label::measureWidth(const std::string& text, const std::string& font, float size) {
  float scale = director().getContentScale();
  TTF_Font* f = fontCache().font(font, fontPixels(size, scale));
  return f ? static_cast<float>(textWidth(f, text)) / scale : 0.f;
}

void Label::relayout() {
  // Cleared first, so the early returns below leave no old picture behind.
  lines_.clear();
  texture_.reset();
  textWidth_ = 0.f;
  // Text is drawn at the screen's pixel density, so it stays sharp in a large window.
  float scale = layoutScale_ = director().getContentScale();
  TTF_Font* font = fontCache().font(font_, fontPixels(size_, scale));
  if (!font) {
    setContentSize(box_);
    return;
  }
  int wrap = pixels(box_.width, scale, kMaxPagePixels);
  std::size_t start = 0;
  // The bound includes the end of the text, so "a\n" gives "a" and an empty last line, and empty
  // text gives one empty line.
  while (start <= text_.size()) {
    std::size_t nl = text_.find('\n', start);
    std::string para = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (wrap > 0)
      wrapParagraph(font, para, wrap, lines_);
    else
      lines_.push_back(para);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  int skip = TTF_FontLineSkip(font);
  int widest = 0;
  for (auto& l : lines_) widest = std::max(widest, textWidth(font, l));
  textWidth_ = static_cast<float>(widest) / scale;
  int textH = text_.empty() ? 0 : skip * static_cast<int>(lines_.size());
  int w = std::min(box_.width > 0.f ? pixels(box_.width, scale, kMaxPagePixels) : widest, int(kMaxPagePixels));
  int h = std::min(box_.height > 0.f ? pixels(box_.height, scale, kMaxPagePixels) : textH, int(kMaxPagePixels));
  // Set before the return for lack of pixels, so an empty label still takes up its box. The box is
  // not capped here: 5000 units at scale 1 show a 4096 pixel page stretched over 5000 units.
  setContentSize(Size(box_.width > 0.f ? box_.width : static_cast<float>(widest) / scale,
                      box_.height > 0.f ? box_.height : static_cast<float>(textH) / scale));
  if (text_.empty() || w <= 0 || h <= 0) return;

  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!page) return;
  // White with zero alpha, so only alpha varies between glyph and background where sampling blends
  // them.
  SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 255, 255, 255, 0));
  // Text taller than the box is clipped: 140 pixels centred in 100 start at -20, losing 20 at each
  // end.
  int y0 = valign_ == VAlign::Top ? 0 : valign_ == VAlign::Center ? (h - textH) / 2 : h - textH;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // A blank line draws nothing but keeps its height, as y comes from the line's index.
    if (lines_[i].empty()) continue;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines_[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!line) continue;
    int lw = line->w;
    int x = halign_ == HAlign::Left ? 0 : halign_ == HAlign::Center ? (w - lw) / 2 : w - lw;
    SDL_Rect dst{x, y0 + static_cast<int>(i) * skip, lw, line->h};
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);  // lines never overlap: copy their alpha
    SDL_BlitSurface(line, nullptr, page, &dst);
    SDL_FreeSurface(line);
  }
  texture_ = Texture::fromSurface(page, "label");
  SDL_FreeSurface(page);
}

void Label::draw(Renderer& renderer, const Affine& world, Color4B colour) {
  if (layoutScale_ != director().getContentScale()) relayout();  // the window was resized
  if (!texture_ || !texture_->sdl()) return;
  Color4B c = modulate(colour, textColour_);
  const Size& s = getContentSize();
  renderer.drawTexturedQuad(texture_->sdl(), world, Rect(0, 0, s.width, s.height), 0.f, 0.f, 1.f, 1.f, c);
}

}  // namespace engine
