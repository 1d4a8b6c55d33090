/*
 * Turns a JSON description into a tree of widgets and finds widgets in such trees. load finds and
 * reads the file, loadFromString parses it and checks the root, and Builder then makes each widget
 * from its type, applies the fields shared by all types and recurses into its children. Fields
 * reads single values, and one of the wrong kind is logged and replaced by a default or skipped. A
 * child that cannot be built is dropped with its subtree while its siblings stay; only a failure
 * at the root yields no tree.
 */
#include "engine/ui/LayoutReader.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/render/ResourcePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine::ui {

namespace {
using json = nlohmann::json;

// Reads the fields of one widget, logging (once per field) those of the wrong kind.
class Fields {
 public:
  // The JSON object and the source name are held by reference, so a Fields must not outlive them;
  // build keeps it on the stack for one widget.
  Fields(const json& j, const std::string& source, const std::string& where) : j_(j), source_(source), where_(where) {}

  bool has(const char* key) const { return j_.contains(key); }
  const json& raw(const char* key) const { return j_.at(key); }

  std::string str(const char* key, const std::string& def = "") const {
    if (!has(key)) return def;
    // The comma logs first and then returns the default, a form the readers below share.
    if (!j_.at(key).is_string()) return bad(key, "a text"), def;
    return j_.at(key).get<std::string>();
  }
  // Numbers are clamped into [lo, hi]: a file may say anything, and a huge value would turn into
  // an undefined conversion or a giant surface further down.
  float num(const char* key, float def, double lo = -kMaxNumber, double hi = kMaxNumber) const {
    if (!has(key)) return def;
    if (!j_.at(key).is_number()) return bad(key, "a number"), def;
    return clamped(key, j_.at(key).get<double>(), lo, hi);
  }
  int integer(const char* key, int def, long long lo = -kMaxInteger, long long hi = kMaxInteger) const {
    if (!has(key)) return def;
    const json& v = j_.at(key);
    // A number written as 5.0 is not a whole number here and gives the default.
    if (!v.is_number_integer()) return bad(key, "a whole number"), def;
    // The JSON library parses non-negative integers as unsigned. 18446744073709551615 read as
    // signed would be -1 and slip under hi, so such values are compared unsigned; hi must
    // therefore not be negative.
    if (v.is_number_unsigned() ? v.get<unsigned long long>() > static_cast<unsigned long long>(hi)
                               : v.get<long long>() > hi) {
      outOfRange(key, static_cast<double>(lo), static_cast<double>(hi));
      return static_cast<int>(hi);
    }
    if (!v.is_number_unsigned() && v.get<long long>() < lo) {
      outOfRange(key, static_cast<double>(lo), static_cast<double>(hi));
      return static_cast<int>(lo);
    }
    return static_cast<int>(v.get<long long>());
  }
  bool flag(const char* key, bool def) const {
    if (!has(key)) return def;
    if (!j_.at(key).is_boolean()) return bad(key, "true or false"), def;
    return j_.at(key).get<bool>();
  }
  // An array of exactly n numbers.
  bool numbers(const char* key, std::size_t n, float* out) const {
    if (!has(key)) return false;
    const json& a = j_.at(key);
    bool ok = a.is_array() && a.size() == n;
    // Stops at the first element that is no number; out is written only after all have passed, so
    // a refused list leaves it untouched.
    for (std::size_t i = 0; ok && i < n; ++i) ok = a[i].is_number();
    if (!ok) return bad(key, fmt::format("a list of {} numbers", n)), false;
    for (std::size_t i = 0; i < n; ++i) out[i] = clamped(key, a[i].get<double>(), -kMaxNumber, kMaxNumber);
    return true;
  }
  bool vec2(const char* key, Vec2& out) const {
    float v[2];
    if (!numbers(key, 2, v)) return false;
    out = {v[0], v[1]};
    return true;
  }
  bool size(const char* key, Size& out) const {
    float v[2];
    if (!numbers(key, 2, v)) return false;
    if (v[0] < 0.f || v[1] < 0.f) return bad(key, "a size that is not negative"), false;
    out = {v[0], v[1]};
    return true;
  }
  bool rect(const char* key, Rect& out) const {
    float v[4];
    if (!numbers(key, 4, v)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
  }
  // [r, g, b] or [r, g, b, a], each 0..255.
  bool colour(const char* key, Color4B& out) const {
    if (!has(key)) return false;
    const json& a = j_.at(key);
    bool ok = a.is_array() && (a.size() == 3 || a.size() == 4);
    // The range is checked before the narrowing below, where 256 would become 0.
    for (std::size_t i = 0; ok && i < a.size(); ++i) ok = a[i].is_number_integer() && a[i] >= 0 && a[i] <= 255;
    if (!ok) return bad(key, "a colour [r, g, b] or [r, g, b, a] of 0..255"), false;
    out = Color4B(a[0].get<std::uint8_t>(), a[1].get<std::uint8_t>(), a[2].get<std::uint8_t>(),
                  a.size() == 4 ? a[3].get<std::uint8_t>() : std::uint8_t{255});
    return true;
  }
  // One of the given words; the index, or `def`.
  int choice(const char* key, std::initializer_list<const char*> words, int def) const {
    // The index returned is the position in words, so the order of that list must match how the
    // caller maps indexes.
    if (!has(key)) return def;
    if (j_.at(key).is_string()) {
      std::string w = j_.at(key).get<std::string>();
      int i = 0;
      for (const char* c : words) {
        if (w == c) return i;
        ++i;
      }
    }
    std::string list;
    for (const char* c : words) list += (list.empty() ? "" : ", ") + std::string(c);
    bad(key, "one of " + list);
    return def;
  }

  void bad(const char* key, const std::string& wanted) const {
    printError("layout {}: {}: \"{}\" should be {}; ignored", source_, where_, key, wanted);
  }
  void outOfRange(const char* key, double lo, double hi) const {
    printError("layout {}: {}: \"{}\" is outside {}..{}; clamped", source_, where_, key, lo, hi);
  }
  float clamped(const char* key, double v, double lo, double hi) const {
    if (!(v >= lo && v <= hi)) {
      outOfRange(key, lo, hi);
      v = v > hi ? hi : lo;  // NaN cannot come from JSON text, but would land on lo
    }
    return static_cast<float>(v);
  }

  // Far beyond any screen (1024 x 768 design units), small enough that sums and products of a few
  // such values stay finite in float.
  static constexpr double kMaxNumber = 100000.0;
  // Below the largest 32-bit int, 2147483647, so integer can cast its result.
  static constexpr long long kMaxInteger = 1000000000;
  static constexpr double kMaxFontSize = 256.0;
  static constexpr double kMaxScale = 100.0;

 private:
  const json& j_;
  const std::string& source_;
  std::string where_;
};

// Index 1 is the centre and 2 the far side; anything else, including the default 0, is left or
// top.
Label::HAlign hAlign(int i) { return i == 1 ? Label::HAlign::Center : i == 2 ? Label::HAlign::Right : Label::HAlign::Left; }
Label::VAlign vAlign(int i) { return i == 1 ? Label::VAlign::Center : i == 2 ? Label::VAlign::Bottom : Label::VAlign::Top; }

// Builds one document's tree by recursion through build and children. It keeps a reference to the
// source name, which must outlive it.
class Builder {
 public:
  explicit Builder(const std::string& source) : source_(source) {}

  // The where text is the path used in messages, such as root > child 2, and grows by one step per
  // level. Null comes back for a widget that cannot be built. The root has depth 0, so depths 0 to
  // 64 are accepted and 65 is refused.
  std::shared_ptr<Widget> build(const json& j, const std::string& where, int depth) {
    if (!j.is_object()) {
      printError("layout {}: {}: a widget must be an object; skipped", source_, where);
      return nullptr;
    }
    if (depth > kMaxDepth) {
      printError("layout {}: {}: nested deeper than {}; skipped", source_, where, kMaxDepth);
      return nullptr;
    }
    // Read without Fields, because Fields needs the finished location text, which includes the
    // name. contains comes first since indexing a const object by a missing key is undefined. A
    // type that is no text matches none of the branches below.
    std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    std::string here = name.empty() ? where : where + " \"" + name + "\"";
    Fields f(j, source_, here);
    std::shared_ptr<Widget> w;
    if (type == "Panel" || type == "Layout") w = panel(f);
    else if (type == "Image") w = image(f);
    else if (type == "Button") w = button(f);
    else if (type == "Text") w = text(f);
    else if (type == "ScrollView") w = scrollView(f);
    else if (type == "ListView") w = listView(f);
    else if (type == "LoadingBar") w = loadingBar(f);
    else if (type == "TextField") w = textField(f);
    else {
      printError("layout {}: {}: unknown widget type \"{}\"; skipped with its children", source_, here, type);
      return nullptr;
    }
    if (!w) return nullptr;
    // The type's own fields are already set, so a value here such as anchor overrides the corner
    // anchor of containers. Children come last, when the widget has its size.
    common(*w, f);
    children(*w, j, here, depth);
    return w;
  }

 private:
  static constexpr int kMaxDepth = 64;

  // Name, tag, rotation, visibility, opacity and z-order are written even when the file leaves
  // them out; the others are touched only if present, which keeps the defaults of the widget's
  // type.
  void common(Widget& w, const Fields& f) {
    w.setName(f.str("name"));
    w.setTag(f.integer("tag", -1));
    Vec2 v;
    if (f.vec2("anchor", v)) w.setAnchorPoint(v);
    if (f.vec2("position", v)) w.setPosition(v);
    Size s;
    if (f.size("size", s)) {
      // A list view lays its items out for its size; give it the size before its items arrive.
      w.setContentSize(s);
    }
    if (f.has("scale")) {
      float sc[2];
      if (f.raw("scale").is_number()) {
        w.setScale(f.num("scale", 1.f, -Fields::kMaxScale, Fields::kMaxScale));
      } else if (f.numbers("scale", 2, sc)) {
        // numbers lets each axis reach 100000, so the tighter scale limit of 100 is applied here.
        for (float& v : sc) v = f.clamped("scale", v, -Fields::kMaxScale, Fields::kMaxScale);
        w.setScale(sc[0], sc[1]);
      }
    }
    w.setRotation(f.num("rotation", 0.f));
    w.setVisible(f.flag("visible", true));
    // Read with the wide default limits so that 300 is not clamped but reported and replaced by
    // 255; -5 also ends as 255.
    int o = f.integer("opacity", 255);
    if (o < 0 || o > 255) {
      f.bad("opacity", "0..255");
      o = 255;
    }
    w.setOpacity(static_cast<std::uint8_t>(o));
    Color4B c;
    if (f.colour("color", c)) w.setColor({c.r, c.g, c.b});
    w.setLocalZOrder(f.integer("zOrder", 0));
    // Types differ in their touch default (a button has it on), so the widget's own setting serves
    // as the fallback.
    if (f.has("touchEnabled")) w.setTouchEnabled(f.flag("touchEnabled", w.isTouchEnabled()));
    if (f.has("swallowTouches")) w.setSwallowTouches(f.flag("swallowTouches", true));
    if (f.has("enabled")) w.setEnabled(f.flag("enabled", true));
  }

  void children(Widget& w, const json& j, const std::string& here, int depth) {
    if (!j.contains("children")) return;
    const json& kids = j["children"];
    if (!kids.is_array()) {
      printError("layout {}: {}: \"children\" should be a list; ignored", source_, here);
      return;
    }
    // A list view is a scroll view too, so the list test below must come first, or items would go
    // straight into the inner container without passing through pushBackCustomItem.
    auto* list = dynamic_cast<ListView*>(&w);
    auto* scroll = dynamic_cast<ScrollView*>(&w);
    for (std::size_t i = 0; i < kids.size(); ++i) {
      // Numbered from 1 by position in the file, skipped children included, so a message points at
      // the right entry.
      auto child = build(kids[i], here + " > child " + std::to_string(i + 1), depth + 1);
      if (!child) continue;
      if (list)
        list->pushBackCustomItem(child);
      else if (scroll)
        scroll->getInnerContainer()->addChild(child, child->getLocalZOrder());
      else
        w.addChild(child, child->getLocalZOrder());
    }
  }

  // Containers sit by their bottom-left corner, like the screen itself.
  void cornerAnchor(Widget& w) { w.setAnchorPoint({0.f, 0.f}); }

  void background(Layout& l, const Fields& f) {
    Color4B c;
    if (f.colour("backgroundColor", c)) {
      l.setBackGroundColor({c.r, c.g, c.b});
      l.setBackGroundColorOpacity(c.a);
    }
    Color4B top, bottom;
    // Both ends are needed. Being set after the plain colour, a gradient wins when the file has
    // both, and its opacity comes from the top colour alone.
    if (f.colour("gradientTop", top) && f.colour("gradientBottom", bottom)) {
      l.setBackGroundColor({top.r, top.g, top.b}, {bottom.r, bottom.g, bottom.b});
      l.setBackGroundColorOpacity(top.a);
    }
    std::string img = f.str("backgroundImage");
    if (!img.empty()) {
      l.setBackGroundImage(img);
      Rect r;
      if (f.rect("capInsets", r)) l.setBackGroundImageCapInsets(r);
      l.setBackGroundImageScale9Enabled(f.flag("scale9", false));
    }
    if (f.has("clipping")) l.setClippingEnabled(f.flag("clipping", l.isClippingEnabled()));
  }

  std::shared_ptr<Widget> panel(const Fields& f) {
    auto l = Layout::create();
    cornerAnchor(*l);
    background(*l, f);
    return l;
  }

  std::shared_ptr<Widget> image(const Fields& f) {
    auto w = ImageView::create(f.str("image"));
    Rect r;
    if (f.rect("capInsets", r)) w->setCapInsets(r);
    w->setScale9Enabled(f.flag("scale9", false));
    return w;
  }

  std::shared_ptr<Widget> button(const Fields& f) {
    auto b = Button::create(f.str("normal"), f.str("pressed"), f.str("disabled"));
    Rect r;
    if (f.rect("capInsets", r)) b->setCapInsets(r);
    b->setScale9Enabled(f.flag("scale9", false));
    // The font, size and colour go in before the text, whose first setting creates the label from
    // them; without a title the other title keys are not read.
    if (f.has("title")) {
      b->setTitleFontName(f.str("titleFont"));
      b->setTitleFontSize(f.num("titleFontSize", 20.f, 1.0, Fields::kMaxFontSize));
      Color4B c;
      if (f.colour("titleColor", c)) b->setTitleColor({c.r, c.g, c.b});
      b->setTitleText(f.str("title"));
    }
    return b;
  }

  std::shared_ptr<Widget> text(const Fields& f) {
    auto t = Text::create(f.str("text"), f.str("font"), f.num("fontSize", 20.f, 1.0, Fields::kMaxFontSize));
    Color4B c;
    if (f.colour("textColor", c)) t->setTextColor(c);
    t->setTextHorizontalAlignment(hAlign(f.choice("hAlign", {"left", "center", "right"}, 0)));
    t->setTextVerticalAlignment(vAlign(f.choice("vAlign", {"top", "center", "bottom"}, 0)));
    Size area;
    if (f.size("areaSize", area)) t->setTextAreaSize(area);
    return t;
  }

  void scrolling(ScrollView& s, const Fields& f) {
    s.setBounceEnabled(f.flag("bounce", false));
    s.setInertiaScrollEnabled(f.flag("inertia", true));
    background(s, f);
  }

  std::shared_ptr<Widget> scrollView(const Fields& f) {
    auto s = ScrollView::create();
    cornerAnchor(*s);
    int d = f.choice("direction", {"vertical", "horizontal", "both", "none"}, 0);
    // Same order as the words above, since the index picks the entry; a missing or unknown word
    // gives 0, vertical.
    const ScrollView::Direction dirs[] = {ScrollView::Direction::Vertical, ScrollView::Direction::Horizontal,
                                          ScrollView::Direction::Both, ScrollView::Direction::None};
    s->setDirection(dirs[d]);
    Size view, inner;
    if (f.size("size", view)) s->setContentSize(view);
    if (f.size("innerSize", inner)) s->setInnerContainerSize(inner);
    scrolling(*s, f);
    return s;
  }

  std::shared_ptr<Widget> listView(const Fields& f) {
    auto l = ListView::create();
    cornerAnchor(*l);
    int d = f.choice("direction", {"vertical", "horizontal"}, 0);
    l->setDirection(d == 1 ? ScrollView::Direction::Horizontal : ScrollView::Direction::Vertical);
    Size view;
    if (f.size("size", view)) l->setContentSize(view);
    l->setItemsMargin(f.num("itemsMargin", 0.f));
    scrolling(*l, f);
    return l;
  }

  std::shared_ptr<Widget> loadingBar(const Fields& f) {
    // The percentage is clamped, so 150 becomes 100; a missing value means a full bar.
    auto b = LoadingBar::create(f.str("image"), f.num("percent", 100.f, 0.0, 100.0));
    int d = f.choice("direction", {"leftToRight", "rightToLeft"}, 0);
    b->setDirection(d == 1 ? LoadingBar::Direction::RightToLeft : LoadingBar::Direction::LeftToRight);
    Rect r;
    if (f.rect("capInsets", r)) b->setCapInsets(r);
    b->setScale9Enabled(f.flag("scale9", false));
    return b;
  }

  std::shared_ptr<Widget> textField(const Fields& f) {
    auto t = TextField::create(f.str("placeholder"), f.str("font"), f.num("fontSize", 20.f, 1.0, Fields::kMaxFontSize));
    Rect r;
    // The result can be ignored: without valid insets r stays as constructed and is passed on that
    // way.
    f.rect("capInsets", r);
    std::string bg = f.str("background");
    if (!bg.empty()) t->setBackground(bg, r);
    Color4B c;
    if (f.colour("textColor", c)) t->setTextColor(c);
    if (f.colour("placeholderColor", c)) t->setPlaceHolderColor(c);
    t->setTextHorizontalAlignment(hAlign(f.choice("hAlign", {"left", "center", "right"}, 0)));
    // A negative limit becomes 0. The limit is set before the text.
    int max = f.integer("maxLength", 0, 0, 100000);
    t->setMaxLength(max);
    t->setString(f.str("text"));
    return t;
  }

  const std::string& source_;
};

// Depth-first search, the node itself before its descendants, and the first match on that path
// wins. Nodes that are not widgets are never matched, but their children are still searched.
Widget* seekIn(Node* node, const std::function<bool(Widget*)>& match) {
  if (!node) return nullptr;
  if (auto* w = dynamic_cast<Widget*>(node); w && match(w)) return w;
  if (auto* list = dynamic_cast<ListView*>(node)) {
    // Items scrolled out of view are not children, yet they belong to the tree.
    for (auto& item : list->getItems())
      if (Widget* found = seekIn(item.get(), match)) return found;
  }
  for (auto& c : node->getChildren()) {
    // The items were searched above, so the inner container is passed over; otherwise those in
    // view would be visited twice.
    if (auto* list = dynamic_cast<ListView*>(node); list && c.get() == list->getInnerContainer()) continue;
    if (Widget* found = seekIn(c.get(), match)) return found;
  }
  return nullptr;
}
}  // namespace

std::shared_ptr<Widget> LayoutReader::load(const std::string& path) {
  std::string full = resolveResource(path);
  if (full.empty()) {
    printError("layout {}: not found in the resource paths", path);
    return nullptr;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    printError("layout {}: cannot be read ({})", path, full);
    return nullptr;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  return loadFromString(buf.str(), path);
}

std::shared_ptr<Widget> LayoutReader::loadFromString(const std::string& text, const std::string& source) {
  auto decoded = Json::decode(text);
  if (!decoded) {
    printError("layout {}: not valid JSON", source);
    return nullptr;
  }
  json& j = *decoded;
  if (!j.is_object()) {
    printError("layout {}: the root must be an object", source);
    return nullptr;
  }
  // Only the presence of the key is checked here; a malformed size is logged by Fields and the
  // tree is still built.
  if (!j.contains("size")) {
    printError("layout {}: the root has no size", source);
    return nullptr;
  }
  // Only a missing type is filled in; one that is present but unknown still fails in build.
  if (!j.contains("type")) j["type"] = "Panel";
  Builder b(source);
  auto root = b.build(j, "root", 0);
  if (!root) printError("layout {}: no tree built", source);
  return root;
}

// The pointer returned belongs to the tree and is null when nothing matches.
Widget* LayoutReader::seekWidgetByName(Node* root, const std::string& name) {
  return seekIn(root, [&](Widget* w) { return w->getName() == name; });
}

// Widgets built without a tag carry -1, so a search for -1 finds the first of them.
Widget* LayoutReader::seekWidgetByTag(Node* root, int tag) {
  return seekIn(root, [&](Widget* w) { return w->getTag() == tag; });
}

}  // namespace engine::ui
