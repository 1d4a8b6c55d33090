// A label of coloured text segments laid over rows of a fixed width, broken between characters.
// The text is a JSON list of segments or a bracket markup ("[color=ff0000 number=7]text[/color]");
// a segment can be a clickable piece, and a clickable piece can show an image in place of its text,
// optionally bobbing. Everything is built at construction; the text never changes afterwards.
//
// Widths are counted in the label's own unit: 3 units are the width of a glyph as wide as the font
// size, so a full-width Chinese glyph counts about 3 and a narrow Latin letter about 1.5. The row
// layout is a pure function of the segments, the row width and a width function, so it can be
// checked without fonts.
//
// The label's position is its top-left corner; its pieces hang below and to the right of it.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace core {

class RichLabel : public engine::Node {
 public:
  // The width of a glyph as wide as the font size, in units.
  static constexpr double ChineseSize = 3.0;
  static constexpr const char* kNoText = "传入的字符串为nil";
  static constexpr const char* kDefaultFont = "Microsoft Yahei";
  static constexpr const char* kButtonImage = "img/wsk.png";

  struct Param {
    std::optional<std::string> str;
    std::string font = kDefaultFont;
    float fontSize = 14.f;
    float rowWidth = 280.f;
    // Extra space between rows; negative makes rows overlap.
    float rowSpace = -4.f;
  };

  struct Segment {
    std::string text;
    std::optional<engine::Color3B> color;
    // Present (with any value): the segment is a clickable piece.
    std::optional<nlohmann::json> type;
    std::optional<std::string> image;
    // Present: the image bobs.
    bool effect = false;
    // Handed to the click listener; the segment's position (from 1) unless given.
    nlohmann::json number;
    std::string font;
    float size = 14.f;
    // Every field as read (JSON entry or tag attributes), for callers that carry more.
    nlohmann::json fields = nlohmann::json::object();
    bool clickable() const { return type.has_value(); }
  };

  // The part of one segment on one row.
  struct Piece : Segment {
    double index = 1.0;  // first column on the row, in units, from 1
    int row = 1;
    double breadth = 0.0;  // width in units
    int tag = 1;           // position among all pieces, from 1
    // Filled when drawn.
    float width = 0.f, height = 0.f, x = 0.f, y = 0.f;
    RichLabel* scene = nullptr;
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<engine::Sprite> imageSprite;
  };

  struct Rows {
    std::vector<Piece> pieces;
    std::map<int, std::string> ptab;  // the text of each row
  };

  // Units of one character at a font size.
  using WidthFn = std::function<double(const std::string& character, float size)>;
  using ClickFn = std::function<void(const std::shared_ptr<engine::Node>& button, const Piece& piece)>;

  // `autoWidth`: on Android, rows are 50 units narrower than asked. `labelNode`: keep the node of
  // every piece in labelNumTab.
  static std::shared_ptr<RichLabel> create(Param param, bool autoWidth = false, bool labelNode = false) {
    return engine::createNode<RichLabel>(std::move(param), autoWidth, labelNode);
  }
  bool init(Param param, bool autoWidth, bool labelNode);
  using engine::Node::init;

  // One listener for every clickable piece of the label.
  void setClickEventListener(ClickFn fn) { click_ = std::move(fn); }

  float realWidth() const { return realWidth_; }
  float realHeight() const { return realHeight_; }
  const std::map<int, std::string>& ptab() const { return ptab_; }
  double strNum() const { return strNum_; }
  const std::map<int, std::shared_ptr<engine::Node>>& labelNumTab() const { return labelNumTab_; }
  const std::vector<Piece>& pieces() const { return pieces_; }
  float rowWidth() const { return param_.rowWidth; }

  // --- the parts, usable on their own --------------------------------------------------------
  // RRGGBB in either case; a bad digit counts 0 (logged), another length gives white.
  static engine::Color3B GetTextColor(const std::string& text);
  // A JSON list of segments, else the markup.
  static std::vector<Segment> parseString(const std::string& text, const std::string& font, float size);
  static std::vector<Segment> parseString1(const std::string& text, const std::string& font, float size);
  // Units a row holds for a font size.
  static double rowCapacity(float rowWidth, float size);
  // Breaks the segments into rows; characters wider than a whole row stand on a row of their own.
  static Rows automaticNewline(const std::vector<Segment>& segments, float rowWidth, const WidthFn& unitsOf);
  // The label's measure: each character rendered alone in the font, 3 x width / size, to 4 decimals.
  static double measureUnits(const std::string& character, const std::string& font, float size);
  double accountTextLen(const std::string& text, float size) const;

 private:
  void build();
  std::shared_ptr<engine::Node> makePlain(Piece& p);
  std::shared_ptr<engine::Node> makeClickable(Piece& p);

  Param param_;
  ClickFn click_;
  std::vector<Piece> pieces_;
  std::map<int, std::string> ptab_;
  std::map<int, std::shared_ptr<engine::Node>> labelNumTab_;
  bool keepNodes_ = false;
  float realWidth_ = 0.f;
  float realHeight_ = 0.f;
  double strNum_ = 0.0;
  mutable std::map<std::string, double> unitCache_;
};

}  // namespace core
