/*
 * Turns marked-up text into positioned label nodes. parseString reads either a JSON list or
 * bracket tags into segments, automaticNewline cuts these into pieces that each lie on one row,
 * and build creates a node per piece and places it. Wrapping works in width units that
 * measureUnits scales by font size, whereas the final x positions come from the pixel sizes of the
 * created labels. A piece's tag is its 1-based place in pieces_, and the click handler depends on
 * that link.
 */
#include "core/view/RichLabel.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <cmath>

#include "core/util/Utf8Chars.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/device/Platform.h"
#include "engine/json/Json.h"
#include "engine/input/TouchListener.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

namespace core {
namespace {

using nlohmann::json;

// Sums of widths rounded to 4 decimals may miss an exact fit by a hair.
constexpr double kFitSlack = 1e-7;

// bad is only ever set, not cleared, so one flag can cover several digits; a bad digit counts as
// 0.
int hexDigit(char c, bool& bad) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  bad = true;
  return 0;
}

bool onlyDigitsAndDots(const std::string& v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// A markup value: a number when it reads as one, else the text.
json markupValue(const std::string& v) {
  if (onlyDigitsAndDots(v) && std::count(v.begin(), v.end(), '.') <= 1 && v != ".") {
    // "12" becomes the integer 12 and "1.5" a double. Digits too long for stoll throw and fall
    // through to stod, and "1.2.3" stays text.
    if (v.find('.') == std::string::npos) {
      try {
        return json(std::stoll(v));
      } catch (...) {
      }
    }
    try {
      return json(std::stod(v));
    } catch (...) {
    }
  }
  return json(v);
}

// Strings come back without quotes, null as empty text, and other values as their JSON form, so a
// number 5 is shown as "5".
std::string jsonText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  return engine::Json::encode(v);
}

void applyField(RichLabel::Segment& s, const std::string& name, const json& v) {
  // Every field is kept under its own name, known or not; the branches below also fill the typed
  // members.
  s.fields[name] = v;
  if (name == "text") {
    s.text = jsonText(v);
  } else if (name == "color") {
    s.color = RichLabel::GetTextColor(jsonText(v));
  } else if (name == "type") {
    s.type = v;
  } else if (name == "image") {
    s.image = jsonText(v);
  } else if (name == "effect") {
    // The presence of the field switches the effect on, whatever its value.
    s.effect = true;
  } else if (name == "number") {
    s.number = v;
  }
}

}  // namespace

engine::Color3B RichLabel::GetTextColor(const std::string& text) {
  // A text of the wrong length gives white without a log entry, whereas a bad digit is logged and
  // the remaining digits still count.
  if (text.size() != 6) return engine::Color3B::white();
  bool bad = false;
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint8_t>(hexDigit(text[i], bad) * 16 + hexDigit(text[i + 1], bad));
  };
  // "ff8000" gives 255, 128, 0. Braced initialisation runs left to right, so bad is settled before
  // the test below.
  engine::Color3B c{byte(0), byte(2), byte(4)};
  if (bad) engine::printError("Wrong color value.");
  return c;
}

std::vector<RichLabel::Segment> RichLabel::parseString(const std::string& text, const std::string& font, float size) {
  // Text containing a colour tag goes straight to the tag parser and is not tried as JSON.
  if (text.find("[color") == std::string::npos) {
    // Markup that merely looks like a list is not an error; a list nested too deeply is refused (logged).
    json list = engine::Json::decode(text, false).value_or(json());
    if (list.is_array()) {
      std::vector<Segment> out;
      int position = 0;
      for (const auto& entry : list) {
        ++position;
        Segment s;
        // Set before the fields are applied, so an entry's own "number" replaces its position in
        // the list.
        s.number = position;
        if (entry.is_object()) {
          for (const auto& [k, v] : entry.items()) applyField(s, k, v);
        } else {
          // A bare value in the list is shown as text rather than dropped.
          engine::printError("RichLabel: segment {} is not an object", position);
          s.text = jsonText(entry);
        }
        s.font = font;
        s.size = size;
        // Written after the entry's fields, so the label's font and size win over values given in
        // the markup.
        s.fields["font"] = font;
        s.fields["size"] = size;
        out.push_back(std::move(s));
      }
      return out;
    }
  }
  return parseString1(text, font, size);
}

// Scans left to right for tags. In "a[color=ff0000 type=2]Hi[/color]b" it yields plain "a", then
// "Hi" with colour and type 2, then plain "b". The content of a tag is not parsed again, so
// brackets inside it stay literal.
std::vector<RichLabel::Segment> RichLabel::parseString1(const std::string& text, const std::string& font, float size) {
  std::vector<Segment> out;
  auto plain = [&](std::string t, json number) {
    if (t.empty()) return;
    Segment s;
    s.text = std::move(t);
    s.number = std::move(number);
    s.font = font;
    s.size = size;
    out.push_back(std::move(s));
  };

  int k = 0;
  std::size_t pos = 0;
  std::string loose;  // text outside any tag, shown as plain text
  while (pos < text.size()) {
    std::size_t open = text.find('[', pos);
    if (open == std::string::npos) break;
    std::size_t close = text.find(']', open + 1);
    if (close == std::string::npos) break;  // a bracket never closed is plain text
    if (open + 1 < text.size() && text[open + 1] == '/') {
      // A stray closing tag: kept as text.
      loose += text.substr(pos, close + 1 - pos);
      pos = close + 1;
      continue;
    }
    loose += text.substr(pos, open - pos);
    // Flushes the text before the tag first, which keeps the segments in reading order; empty text
    // adds none.
    plain(std::move(loose), nullptr);
    loose.clear();

    ++k;
    Segment s;
    std::string tagName;
    const std::string attrs = text.substr(open + 1, close - open - 1);
    std::size_t a = 0;
    bool first = true;
    while (a < attrs.size()) {
      std::size_t e = attrs.find(' ', a);
      if (e == std::string::npos) e = attrs.size();
      const std::string item = attrs.substr(a, e - a);
      a = e + 1;
      // Repeated spaces between attributes give empty items.
      if (item.empty()) continue;
      const std::size_t eq = item.find('=');
      const std::string name = item.substr(0, eq);
      const json value = eq == std::string::npos ? json(true) : markupValue(item.substr(eq + 1));
      // The first attribute names the tag and so decides which closing tag is searched for.
      if (first) tagName = name;
      first = false;
      // Colours keep their raw text: read as a number, "001122" would turn into 1122 and lose the
      // six digits GetTextColor requires.
      if (name == "color") {
        applyField(s, name, json(eq == std::string::npos ? std::string() : item.substr(eq + 1)));
      } else {
        applyField(s, name, value);
      }
    }
    const std::string closing = "[/" + tagName + "]";
    // Takes the first matching closer, so a tag nested in one of the same name ends the outer tag
    // early.
    std::size_t end = text.find(closing, close + 1);
    if (end == std::string::npos) {
      // Unclosed: the tag holds the rest of the text.
      s.text = text.substr(close + 1);
      pos = text.size();
    } else {
      s.text = text.substr(close + 1, end - close - 1);
      pos = end + closing.size();
    }
    // Defaults apply only where the attributes gave nothing; k counts tags, not the plain runs
    // between them.
    if (s.number.is_null()) s.number = k;
    if (!s.type) s.type = json(0);
    s.font = font;
    s.size = size;
    s.fields["font"] = font;
    s.fields["size"] = size;
    out.push_back(std::move(s));
  }
  loose += text.substr(std::min(pos, text.size()));

  // Without any tag the whole text is one segment numbered 1, unlike plain runs beside tags, whose
  // number is null.
  if (k == 0) {
    out.clear();
    Segment s;
    s.text = text;
    s.number = 1;
    s.font = font;
    s.size = size;
    out.push_back(std::move(s));
    return out;
  }
  plain(std::move(loose), nullptr);
  return out;
}

// Width units that fit on a row. Size 24 gives ceil(26 / 3) = 9 pixels per unit, so a width of 300
// holds floor(33.3) = 33. The negated test also turns a NaN size into 0.
double RichLabel::rowCapacity(float rowWidth, float size) {
  const double per = std::ceil((static_cast<double>(size) + 2.0) / 3.0);
  if (!(per > 0.0) || !std::isfinite(rowWidth)) return 0.0;
  return std::floor(static_cast<double>(rowWidth) / per);
}

// Fills rows greedily, one character at a time. u is the width already used on the current row and
// r the row number; both carry over between segments, so a segment can continue the row its
// predecessor began.
RichLabel::Rows RichLabel::automaticNewline(const std::vector<Segment>& segments, float rowWidth,
                                            const WidthFn& unitsOf) {
  Rows rows;
  double u = 0.0;
  int r = 1;
  auto measure = [&](const std::string& c, float size) {
    const double w = unitsOf ? unitsOf(c, size) : 0.0;
    // A negative, infinite or NaN width counts as 0, so it cannot upset the running sums.
    return std::isfinite(w) && w > 0.0 ? w : 0.0;
  };
  auto emit = [&](const Segment& seg, std::string text, double index, double breadth) {
    Piece p;
    static_cast<Segment&>(p) = seg;
    // Must come before the move below, which empties text.
    rows.ptab[r] += text;
    p.text = std::move(text);
    p.index = index;
    p.row = r;
    p.breadth = breadth;
    p.tag = static_cast<int>(rows.pieces.size()) + 1;
    rows.pieces.push_back(std::move(p));
  };

  for (const auto& seg : segments) {
    const double capacity = rowCapacity(rowWidth, seg.size);
    const std::vector<std::string> chars = utf8Characters(seg.text);
    std::vector<double> widths;
    widths.reserve(chars.size());
    double total = 0.0;
    for (const auto& c : chars) {
      widths.push_back(measure(c, seg.size));
      total += widths.back();
    }

    std::size_t next = 0;
    if (u > 0.0) {
      // With capacity 10 and u = 4, a segment of width 6 still fits whole; its index is 5, the
      // first free unit.
      if (total <= capacity - u + kFitSlack) {
        emit(seg, seg.text, u + 1.0, total);
        u += total;
        continue;
      }
      std::string head;
      double used = 0.0;
      // Otherwise the row takes as many leading characters as fit, possibly none, and the rest
      // starts on a new row.
      while (next < chars.size() && u + used + widths[next] <= capacity + kFitSlack) {
        head += chars[next];
        used += widths[next];
        ++next;
      }
      if (next > 0) emit(seg, head, u + 1.0, used);
      ++r;
      u = 0.0;
    }

    std::string pending;
    double pendingWidth = 0.0;
    for (; next < chars.size(); ++next) {
      const double w = widths[next];
      // With capacity 4, six characters of width 1 become pieces of 4 and 2, and u ends at 2 for
      // the next segment.
      if (u + w <= capacity + kFitSlack || pending.empty()) {
        // A character wider than a whole row stands on a row of its own rather than after an
        // empty one.
        pending += chars[next];
        pendingWidth += w;
        u += w;
      } else {
        emit(seg, pending, 1.0, pendingWidth);
        ++r;
        pending = chars[next];
        pendingWidth = w;
        u = w;
      }
    }
    // An empty segment still yields a piece, with empty text.
    if (!pending.empty() || chars.empty()) emit(seg, pending, 1.0, pendingWidth);
  }
  return rows;
}

double RichLabel::measureUnits(const std::string& character, const std::string& font, float size) {
  if (!(size > 0.f)) return 0.0;
  const double w = engine::Label::measureWidth(character, font, size);
  // Dividing by size makes the unit relative: a character as wide as its font size measures
  // ChineseSize.
  return std::round(ChineseSize * w / size * 10000.0) / 10000.0;
}

double RichLabel::accountTextLen(const std::string& text, float size) const {
  double sum = 0.0;
  for (const auto& c : utf8Characters(text)) {
    // The font is not part of the key, because every measurement here uses param_.font.
    const std::string key = fmt::format("{}|{}", size, c);
    auto it = unitCache_.find(key);
    if (it == unitCache_.end()) it = unitCache_.emplace(key, measureUnits(c, param_.font, size)).first;
    sum += it->second;
  }
  return sum;
}

bool RichLabel::init(Param param, bool autoWidth, bool labelNode) {
  param_ = std::move(param);
  keepNodes_ = labelNode;
  // build dereferences str, so it must hold a value by then.
  if (!param_.str) param_.str = kNoText;
  if (!(param_.fontSize >= 1.f) || !std::isfinite(param_.fontSize)) {
    engine::printError("RichLabel: font size {} unusable, 14 used", param_.fontSize);
    param_.fontSize = 14.f;
  }
  if (autoWidth && engine::platformName() == "android") param_.rowWidth -= 50.f;
  setAnchorPoint({0.f, 0.f});
  setContentSize({1.f, 1.f});
  build();
  return true;
}

void RichLabel::build() {
  const auto segments = parseString(*param_.str, param_.font, param_.fontSize);
  Rows rows = automaticNewline(segments, param_.rowWidth,
                               [this](const std::string& c, float size) { return accountTextLen(c, size); });
  // Has to be in place before the nodes are made. The vector is not resized in the loop below, so
  // the pointer before stays valid.
  pieces_ = std::move(rows.pieces);
  ptab_ = std::move(rows.ptab);

  float x = 0.f;
  float offset = 0.f;
  const Piece* before = nullptr;
  for (auto& p : pieces_) {
    if (before && p.row != before->row) {
      // With pieces 30 high and a rowSpace of 5, the second row gets y = -35.
      offset += before->height + param_.rowSpace;
      x = 0.f;
    }
    p.x = x;
    p.y = -offset;
    p.scene = this;
    // Both makers also fill p.width and p.height, which the steps below use to place the next
    // piece.
    p.node = p.clickable() ? makeClickable(p) : makePlain(p);
    p.node->setAnchorPoint({0.f, 1.f});
    p.node->setPosition(p.x, p.y);
    addChild(p.node);
    if (keepNodes_) labelNumTab_[p.tag] = p.node;
    x += p.width;
    before = &p;
  }
  if (before) realWidth_ = before->x + before->width;
  realHeight_ = offset;
  strNum_ = 0.0;
  for (const auto& [row, text] : ptab_) strNum_ += accountTextLen(text, param_.fontSize);
}

std::shared_ptr<engine::Node> RichLabel::makePlain(Piece& p) {
  auto label = engine::Label::createWithTTF(p.text, p.font, p.size);
  if (p.color) label->setColor(*p.color);
  const auto box = label->getBoundingBox();
  p.width = box.size.width;
  p.height = box.size.height;
  return label;
}

std::shared_ptr<engine::Node> RichLabel::makeClickable(Piece& p) {
  // Width from units: size 24 and breadth 5 give floor(26 / 3) * 5 = 40.
  const float w = static_cast<float>(std::floor((p.size + 2.f) / 3.f) * p.breadth);
  const float h = p.size;
  auto button = engine::Scale9Sprite::create(kButtonImage);
  button->setContentSize({w, h});

  // The button's children hang from its top-left corner, like the label's pieces.
  auto label = engine::Label::createWithTTF(p.text, p.font, p.size);
  if (p.color) label->setColor(*p.color);
  label->setAnchorPoint({0.f, 1.f});
  label->setPosition(0.f, h);
  button->addChild(label);
  // Measured while the label still holds its text, because the image branch below blanks it and
  // scales the image to this width.
  const auto box = label->getBoundingBox();
  p.width = box.size.width;
  p.height = box.size.height;

  if (p.image) {
    auto sprite = engine::Sprite::create(*p.image);
    sprite->setAnchorPoint({0.f, 1.f});
    sprite->setPosition(0.f, h - 4.f);
    const auto img = sprite->getContentSize();
    // The test avoids dividing by zero for an image without a size.
    if (img.width > 0.f && img.height > 0.f) sprite->setScale(p.width / img.width, p.size / img.height);
    button->addChild(sprite);
    label->setString("");
    if (p.effect) {
      sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::MoveBy::create(0.5f, {0.f, 2.f}), engine::MoveBy::create(0.5f, {0.f, -2.f}))));
    }
    p.imageSprite = sprite;
  }

  // Touches go on to whatever lies below; a release inside the button is a click.
  auto listener = engine::TouchListener::create();
  listener->setSwallowTouches(false);
  engine::Node* raw = button.get();
  const int tag = p.tag;
  // Accepts every touch, wherever it starts; the position is tested only on release.
  listener->onTouchBegan = [](const engine::Touch&) { return true; };
  // Captures the bare button pointer, since the button holds this listener and an owning capture
  // would form a cycle.
  listener->onTouchEnded = [this, raw, tag](const engine::Touch& t) {
    const engine::Vec2 local = raw->convertToNodeSpace(t.location);
    const auto& s = raw->getContentSize();
    if (local.x < 0.f || local.y < 0.f || local.x > s.width || local.y > s.height) return;
    if (!click_) return;
    // The callback may remove the button or the label, or replace click_, so both nodes are held
    // and the function and piece copied before the call.
    auto hold = raw->shared_from_this();
    auto self = shared_from_this();
    auto fn = click_;
    const Piece piece = pieces_.at(static_cast<std::size_t>(tag - 1));
    fn(hold, piece);
  };
  button->addTouchListener(listener);
  return button;
}

// The cast pins down the stored function pointer type, with all three parameters spelled out;
// default arguments are not part of it.
ENGINE_MODULE("core.view.RichLabel", []() -> std::any {
  return static_cast<std::shared_ptr<RichLabel> (*)(RichLabel::Param, bool, bool)>(&RichLabel::create);
});

}  // namespace core
