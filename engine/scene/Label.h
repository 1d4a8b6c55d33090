// Text drawn with a TrueType font: one line, or wrapped inside a box with horizontal and vertical
// alignment. The font is a file through the resource search paths; a label that names no file, or a
// file that is not there (a system font name), uses the default CJK font. The text is drawn in
// white once per change (and when the window's pixel density changes) and tinted by its text colour and the node's colour when drawn, so fades
// and tints cost nothing extra.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Center, Bottom };

  // `dimensions`: the wrap box (width 0: no wrapping; height 0: as tall as the text).
  static std::shared_ptr<Label> create(const std::string& text, const std::string& font, float size,
                                       Size dimensions = {}, HAlign h = HAlign::Left, VAlign v = VAlign::Top) {
    return createNode<Label>(text, font, size, dimensions, h, v);
  }
  static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& font, float size,
                                              Size dimensions = {}, HAlign h = HAlign::Left, VAlign v = VAlign::Top) {
    return create(text, font, size, dimensions, h, v);
  }
  // The default font.
  static std::shared_ptr<Label> createWithSystemFont(const std::string& text, float size, Size dimensions = {},
                                                     HAlign h = HAlign::Left, VAlign v = VAlign::Top) {
    return create(text, "", size, dimensions, h, v);
  }

  bool init() override;
  bool init(const std::string& text, const std::string& font, float size, Size dimensions, HAlign h, VAlign v);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontFile(const std::string& font);
  const std::string& getFontFile() const { return font_; }
  void setFontSize(float size);
  float getFontSize() const { return size_; }
  void setDimensions(float width, float height);
  Size getDimensions() const { return box_; }
  // Wraps at this width (0: no wrapping).
  void setWidth(float width) { setDimensions(width, box_.height); }
  void setHorizontalAlignment(HAlign h);
  void setVerticalAlignment(VAlign v);
  void setAlignment(HAlign h, VAlign v);
  HAlign getHorizontalAlignment() const { return halign_; }
  VAlign getVerticalAlignment() const { return valign_; }
  void setTextColor(Color4B c) { textColour_ = c; }
  Color4B getTextColor() const { return textColour_; }
  // Width of the widest laid-out line, in design units.
  float getTextWidth() const { return textWidth_; }
  // Lines after wrapping.
  const std::vector<std::string>& getLines() const { return lines_; }
  // The page the lines are drawn on, in screen pixels; nullptr while nothing shows.
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }

  // The width of one line of text in a font, without making a label.
  static float measureWidth(const std::string& text, const std::string& font, float size);

  void draw(Renderer& renderer, const Affine& world, Color4B colour) override;

 private:
  void relayout();

  std::string text_;
  std::string font_;
  float size_ = 20.f;
  Size box_;
  HAlign halign_ = HAlign::Left;
  VAlign valign_ = VAlign::Top;
  Color4B textColour_{255, 255, 255, 255};
  std::vector<std::string> lines_;
  float textWidth_ = 0.f;
  float layoutScale_ = 1.f;
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine
