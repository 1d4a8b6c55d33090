/*
 * Checks how a rich text goes from string to clickable pieces on screen. Strings in JSON or
 * bracket markup become segments, segments are broken into rows of limited capacity, and the
 * resulting pieces become nodes that can be tapped. The row tests pass in their own width
 * function, so their numbers are exact and need no font; the parse tests look at segments alone.
 * The drawn tests build whole labels on a headless stage, where widths are measured, and so
 * compare mostly relations between pieces. Malformed input runs through all three stages, since
 * text must neither be lost nor stop the build.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PngFixture.h"
#include "core/view/RichLabel.h"
#include "engine/base/Log.h"
#include "engine/device/Platform.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "support/Harness.h"

namespace {

using core::RichLabel;
using Segment = RichLabel::Segment;

// Full-width glyphs (3 bytes and more) count 3 units, everything else 1.5, "w" 5.
double units(const std::string& c, float) {
  // Five units is chosen so that a row of 14 glyphs (42) plus one "w" lands exactly on the
  // capacity of 47. The font size is ignored, so sizes affect these tests only through the row
  // capacity.
  if (c == "w") return 5.0;
  return c.size() >= 3 ? 3.0 : 1.5;
}

// Colour, type and number stay at their defaults, so such a segment is not clickable. The default
// size of 30 with a row width of 520 gives the capacity of 47 that most cases below count on.
Segment seg(std::string text, float size = 30.f) {
  Segment s;
  s.text = std::move(text);
  s.size = size;
  return s;
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The index is the unit position where a piece starts in its row, counted from 1, and the breadth
// is its length in units. After a piece with index 1 and breadth 42, the next one on the row has
// index 43.
struct PieceWant {
  std::string text;
  int row;
  double index;
  double breadth;
};

// Capacities are whole units, rounded down. The values agree with 11 px a unit at size 30 and 6 px
// at size 14: 520 / 11 = 47.3 gives 47, and 250 / 6 = 41.7 gives 41.
TEST(RichLabelRows, CapacityRule) {
  EXPECT_EQ(RichLabel::rowCapacity(520.f, 30.f), 47.0);
  EXPECT_EQ(RichLabel::rowCapacity(60.f, 30.f), 5.0);
  EXPECT_EQ(RichLabel::rowCapacity(280.f, 14.f), 46.0);
  EXPECT_EQ(RichLabel::rowCapacity(250.f, 14.f), 41.0);
}

TEST(RichLabelRows, Table) {
  struct Case {
    const char* what;
    std::vector<Segment> segments;
    float rowWidth;
    std::vector<PieceWant> pieces;
  };
  const std::string g = "字";
  // A piece may fill the capacity exactly but not pass it: 15 glyphs make 45 and a sixteenth would
  // make 48, over 47. In the last case the first three segments use 19.5 + 3 + 4.5 = 27 units, so
  // the fourth starts at 28; its first 18 units reach 45, the next glyph would reach 48, and "游戏?"
  // goes to row 2.
  const std::vector<Case> cases = {
      {"16 glyphs: 15 fill a row, 1 goes on", {seg(repeat(g, 16))}, 520.f, {{repeat(g, 15), 1, 1, 45}, {g, 2, 1, 3}}},
      {"row of 5 units: one glyph a row", {seg("一二三")}, 60.f, {{"一", 1, 1, 3}, {"二", 2, 1, 3}, {"三", 3, 1, 3}}},
      {"a segment that fits the rest exactly stays",
       {seg(repeat(g, 14)), seg("w"), seg("一")},
       520.f,
       {{repeat(g, 14), 1, 1, 42}, {"w", 1, 43, 5}, {"一", 2, 1, 3}}},
      {"one unit too many breaks inside the segment",
       {seg(repeat(g, 14)), seg("ww")},
       520.f,
       {{repeat(g, 14), 1, 1, 42}, {"w", 1, 43, 5}, {"w", 2, 1, 5}}},
      {"nothing of the segment fits: row closes, the rest starts the next",
       {seg(repeat(g, 15) + "a"), seg("w")},
       520.f,
       {{repeat(g, 15) + "a", 1, 1, 46.5}, {"w", 2, 1, 5}}},
      {"long segment after a short one",
       {seg("ab"), seg(repeat(g, 20))},
       520.f,
       {{"ab", 1, 1, 3}, {repeat(g, 14), 1, 4, 42}, {repeat(g, 6), 2, 1, 18}}},
      {"the revive offer",
       {seg("是否需要花费 "), seg("噢"), seg(" x1"), seg(", 复活后继续游戏?")},
       520.f,
       {{"是否需要花费 ", 1, 1, 19.5},
        {"噢", 1, 20.5, 3},
        {" x1", 1, 23.5, 4.5},
        {", 复活后继续", 1, 28, 18},
        {"游戏?", 2, 1, 7.5}}},
  };
  for (const auto& c : cases) {
    auto rows = RichLabel::automaticNewline(c.segments, c.rowWidth, units);
    // Fatal on a mismatch, because the loop below indexes both lists by the same number.
    ASSERT_EQ(rows.pieces.size(), c.pieces.size()) << c.what;
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      const auto& p = rows.pieces[i];
      const auto& w = c.pieces[i];
      EXPECT_EQ(p.text, w.text) << c.what << " piece " << i;
      EXPECT_EQ(p.row, w.row) << c.what << " piece " << i;
      EXPECT_DOUBLE_EQ(p.index, w.index) << c.what << " piece " << i;
      EXPECT_DOUBLE_EQ(p.breadth, w.breadth) << c.what << " piece " << i;
      // Tags number the pieces from 1 across the whole text; they do not restart on a new row.
      EXPECT_EQ(p.tag, static_cast<int>(i) + 1) << c.what;
    }
  }
}

TEST(RichLabelRows, RowTextsAndPiecesKeepTheirSegmentsFields) {
  auto a = seg(repeat("字", 16));
  a.color = engine::Color3B{1, 2, 3};
  a.type = 1;
  a.number = 9;
  auto rows = RichLabel::automaticNewline({a, seg("xy")}, 520.f, units);
  // Row texts are keyed by row number from 1 and join all pieces of that row, here the glyph left
  // over from the first segment and the whole second one.
  EXPECT_EQ(rows.ptab.at(1), repeat("字", 15));
  EXPECT_EQ(rows.ptab.at(2), "字xy");
  ASSERT_EQ(rows.pieces.size(), 3u);
  // Both halves of the broken segment must carry its colour, type and number, otherwise a click on
  // the wrapped part would be lost or report something else.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(rows.pieces[i].color, (engine::Color3B{1, 2, 3}));
    EXPECT_TRUE(rows.pieces[i].clickable());
    EXPECT_EQ(rows.pieces[i].number, 9);
  }
  EXPECT_FALSE(rows.pieces[2].clickable());
  // The leftover glyph takes units 1 to 3 of row 2, so "xy" starts at 4.
  EXPECT_EQ(rows.pieces[2].index, 4.0);
}

// Whatever the input, every byte of the text comes out once, in order, and the rows stay few.
TEST(RichLabelRows, BadInputIsBounded) {
  struct Case {
    const char* what;
    std::vector<Segment> segments;
    float rowWidth;
  };
  // In the stray bytes case the literal is split before "a" because "a" is a hex digit and would
  // otherwise be read as part of the \xbf escape.
  const std::vector<Case> cases = {
      {"truncated 3-byte character at the end", {seg("ab\xe4\xb8")}, 520.f},
      {"truncated 4-byte lead alone", {seg("\xf0")}, 520.f},
      {"stray continuation bytes",
       {seg("\x80\x80\xbf"
            "a")},
       520.f},
      {"invalid lead bytes", {seg("\xf8\xff\xfe")}, 520.f},
      {"row narrower than a glyph", {seg("一二三"), seg("ab")}, 10.f},
      {"row of width 0", {seg("一二"), seg("三")}, 0.f},
      {"negative row width", {seg("一二"), seg("x")}, -300.f},
      {"empty segments", {seg(""), seg("a"), seg("")}, 520.f},
      {"no segments", {}, 520.f},
      {"font size that makes no capacity", {seg("abc", -5.f)}, 520.f},
  };
  for (const auto& c : cases) {
    auto rows = RichLabel::automaticNewline(c.segments, c.rowWidth, units);
    std::string in, out;
    std::size_t chars = 0;
    for (const auto& s : c.segments) in += s.text, chars += s.text.size();
    for (const auto& p : rows.pieces) out += p.text;
    EXPECT_EQ(out, in) << c.what;
    // The bound is one piece per byte plus one per segment, which leaves room for empty segments:
    // "", "a", "" may give at most 1 + 3 = 4 pieces.
    EXPECT_LE(rows.pieces.size(), chars + c.segments.size()) << c.what;
    for (const auto& p : rows.pieces) EXPECT_LE(p.row, static_cast<int>(chars) + 1) << c.what;
  }
  // A width function that answers nonsense counts as zero width.
  auto rows = RichLabel::automaticNewline({seg("abc")}, 520.f, [](const std::string&, float) { return std::nan(""); });
  // With NaN taken as zero the row never fills, so all three letters stay in one piece.
  ASSERT_EQ(rows.pieces.size(), 1u);
  EXPECT_EQ(rows.pieces[0].breadth, 0.0);
}

// A glyph wider than the row is still placed, one to a row. Without that rule the breaking would
// make no progress at capacity 0; the check for empty texts shows that no blank piece is put in to
// close a row.
TEST(RichLabelRows, NarrowRowPutsEachOverWideGlyphOnItsOwnRow) {
  auto rows = RichLabel::automaticNewline({seg("一二"), seg("三")}, 10.f, units);  // capacity 0
  ASSERT_EQ(rows.pieces.size(), 3u);
  EXPECT_EQ(rows.pieces[0].row, 1);
  EXPECT_EQ(rows.pieces[1].row, 2);
  EXPECT_EQ(rows.pieces[2].row, 3);
  for (const auto& p : rows.pieces) EXPECT_FALSE(p.text.empty());
}

TEST(RichLabelParse, Colours) {
  struct Case {
    std::string text;
    engine::Color3B want;
  };
  // Six hex digits are read in pairs, in either case: 98, 76, 5a give 152, 118, 90. Any other
  // length gives white. A bad digit counts as 0 in its own place only, so "1g2h3i" reads as 10,
  // 20, 30 in hex, which is 16, 32, 48.
  const Case cases[] = {
      {"98765a", {152, 118, 90}},   {"98765A", {152, 118, 90}}, {"FF0000", {255, 0, 0}},
      {"00ff00", {0, 255, 0}},      {"fff", {255, 255, 255}},   {"", {255, 255, 255}},
      {"1234567", {255, 255, 255}}, {"zz0000", {0, 0, 0}},      {"1g2h3i", {16, 32, 48}},
  };
  for (const auto& c : cases) EXPECT_EQ(RichLabel::GetTextColor(c.text), c.want) << c.text;
}

TEST(RichLabelParse, BadDigitLogs) {
  std::vector<std::string> lines;
  // The sink writes into a local vector, so the old one must be back before this test returns. One
  // bad digit gives exactly one line.
  auto old = engine::setLogSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  RichLabel::GetTextColor("12x456");
  engine::setLogSink(old);
  EXPECT_EQ(lines, (std::vector<std::string>{"Wrong color value."}));
}

TEST(RichLabelParse, JsonList) {
  auto s = RichLabel::parseString(
      R"([{"text":"是否","color":"98765a"},{"text":"噢","image":"img/a.png","type":1,"effect":true},)"
      R"({"text":"x","size":99,"font":"other","number":"n7"}])",
      "Microsoft Yahei", 30.f);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].color, (engine::Color3B{152, 118, 90}));
  EXPECT_FALSE(s[0].clickable());
  // A segment without a number gets its place in the list, from 1. A given number is kept as it
  // is, even a string such as "n7", which is why the field holds a JSON value.
  EXPECT_EQ(s[0].number, 1);
  EXPECT_TRUE(s[1].clickable());
  EXPECT_EQ(s[1].image, "img/a.png");
  EXPECT_TRUE(s[1].effect);
  EXPECT_EQ(s[1].number, 2);
  // The size and font passed to the call win over those in the list: 99 and "other" have no
  // effect.
  EXPECT_EQ(s[2].size, 30.f);
  EXPECT_EQ(s[2].font, "Microsoft Yahei");
  EXPECT_EQ(s[2].number, "n7");
  EXPECT_FALSE(s[2].color.has_value());
}

// Unlike a JSON entry, a markup tag without a type gets type 0 and is clickable even so. Having a
// type at all is what counts, not a value other than 0.
TEST(RichLabelParse, Markup) {
  auto s = RichLabel::parseString("[color=FF0000 number=7]红[/color][color=00FF00]绿[/color]", "f", 14.f);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].text, "红");
  EXPECT_EQ(s[0].color, (engine::Color3B{255, 0, 0}));
  EXPECT_EQ(s[0].number, 7);
  EXPECT_TRUE(s[0].clickable());
  EXPECT_EQ(s[1].text, "绿");
  EXPECT_EQ(s[1].color, (engine::Color3B{0, 255, 0}));
  EXPECT_EQ(s[1].number, 2);
  EXPECT_EQ(*s[1].type, 0);

  // The tag's name does not matter, "b" works like "color". Attributes without a field of their
  // own, such as scale, end up in fields with numbers converted.
  auto t = RichLabel::parseString("[b image=img/x.png effect=1 type=3 scale=1.5]x[/b]", "f", 14.f);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].image, "img/x.png");
  EXPECT_TRUE(t[0].effect);
  EXPECT_EQ(*t[0].type, 3);
  EXPECT_EQ(t[0].fields["scale"], 1.5);
}

TEST(RichLabelParse, OddTextsTable) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> texts;
  };
  // Input that cannot be read as a list or as complete tags falls back to plain text with its
  // brackets intact. Only a tag that was properly opened loses its brackets, even when its closing
  // tag is missing.
  const std::vector<Case> cases = {
      {"plain text", "你好 world", {"你好 world"}},
      {"a JSON value that is no list", "123", {"123"}},
      {"broken JSON", "[{\"text\":", {"[{\"text\":"}},
      {"unclosed tag holds the rest", "[color=ff0000]abc", {"abc"}},
      {"bracket never closed", "[color=ff0000 abc", {"[color=ff0000 abc"}},
      {"text around tags is kept", "a[color=ff0000]b[/color]c", {"a", "b", "c"}},
      {"stray closing tag", "x[/color]y", {"x[/color]y"}},
      {"tag without attributes", "[color]z[/color]", {"z"}},
      {"empty brackets", "[]q[/]", {"q"}},
      {"truncated UTF-8 inside a tag", "[color=ff0000]\xe4\xb8", {"\xe4\xb8"}},
  };
  for (const auto& c : cases) {
    auto s = RichLabel::parseString(c.text, "f", 14.f);
    std::vector<std::string> texts;
    for (const auto& x : s) texts.push_back(x.text);
    EXPECT_EQ(texts, c.texts) << c.what;
  }
}

class RichLabelDrawn : public ::testing::Test {
 protected:
  void SetUp() override {
    h.run();
    pngs.emplace(h.tempDir());
    ASSERT_TRUE(pngs->write("img/UI0c1_itemicon3.png", 64, 64));
  }
  void TearDown() override { engine::setPlatformName(""); }
  support::Harness h;
  // Declared after the harness and so destroyed before it, which takes the folder off the search
  // path first. It is optional because the folder's name is only asked for in SetUp.
  std::optional<coretest::PngFixture> pngs;
  static constexpr const char* kRevive = R"([{"text":"是否需要花费 ","color":"98765a"},)"
                                         R"({"text":"噢","image":"img/UI0c1_itemicon3.png","type":1},)"
                                         R"({"text":" x1","color":"FF0000"},)"
                                         R"({"text":", 复活后继续游戏?","color":"98765a"}])";
};

TEST_F(RichLabelDrawn, ReviveOffer) {
  RichLabel::Param p{};
  p.str = kRevive;
  p.fontSize = 30.f;
  p.rowWidth = 520.f;
  auto label = RichLabel::create(p);
  label->setPosition(100.f, 600.f);
  h.scene()->addChild(label);
  h.step();

  EXPECT_EQ(label->getContentSize(), engine::Size(1.f, 1.f));
  const auto& pieces = label->pieces();
  // Only a lower bound: four segments give at least four pieces, and a row break inside one adds
  // more, depending on the measured font.
  ASSERT_GE(pieces.size(), 4u);
  const RichLabel::Piece* icon = nullptr;
  // Points into the label's own list, so it holds only while the label keeps its pieces; the rest
  // of the test relies on that.
  for (const auto& piece : pieces)
    if (piece.image) icon = &piece;
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->number, 2);
  EXPECT_NEAR(icon->breadth, 3.0, 0.35);  // one full-width glyph, measured
  auto button = std::dynamic_pointer_cast<engine::Scale9Sprite>(icon->node);
  ASSERT_NE(button, nullptr);
  // At size 30 a unit is drawn 10 px wide, so an icon of about 3 units gets a button about 30 px
  // wide. The 64 px picture is then scaled to the piece on each axis separately.
  EXPECT_FLOAT_EQ(button->getContentSize().width, static_cast<float>(10.0 * icon->breadth));
  EXPECT_FLOAT_EQ(button->getContentSize().height, 30.f);
  ASSERT_NE(icon->imageSprite, nullptr);
  EXPECT_FLOAT_EQ(icon->imageSprite->getScaleY(), 30.f / 64.f);
  EXPECT_FLOAT_EQ(icon->imageSprite->getScaleX(), icon->width / 64.f);
  // The placeholder only reserves the space.
  for (const auto& child : button->getChildren())
    if (auto l = std::dynamic_pointer_cast<engine::Label>(child)) {
      EXPECT_EQ(l->getString(), "");
    }

  // Pieces follow each other on a row and the label's results add up.
  for (std::size_t i = 1; i < pieces.size(); ++i)
    if (pieces[i].row == pieces[i - 1].row) {
      EXPECT_FLOAT_EQ(pieces[i].x, pieces[i - 1].x + pieces[i - 1].width);
    }
  // Both results come from the last piece: the width is its right edge, not that of the widest
  // row, and the height is how far its row lies below the first, without that row's own height.
  EXPECT_FLOAT_EQ(label->realWidth(), pieces.back().x + pieces.back().width);
  EXPECT_FLOAT_EQ(label->realHeight(), -pieces.back().y);
  double rowsUnits = 0;
  for (const auto& [r, t] : label->ptab()) rowsUnits += label->accountTextLen(t, 30.f);
  EXPECT_DOUBLE_EQ(label->strNum(), rowsUnits);

  // Without a listener a click on the icon does nothing: no error, the label stays as it is, and
  // the touch goes on to what lies below. Once a listener is set, the same tap reaches it.
  auto below = engine::Node::create();
  below->setContentSize({1024.f, 768.f});
  int belowTouches = 0;
  auto belowListener = engine::TouchListener::create();
  belowListener->onTouchBegan = [&](const engine::Touch&) {
    ++belowTouches;
    return true;
  };
  below->addTouchListener(belowListener);
  h.scene()->addChild(below, -1);
  std::vector<std::string> errors;
  auto previous = engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  const auto before = label->pieces().size();
  h.tap(support::Harness::centreOf(*button));
  h.step();
  engine::setLogSink(previous);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(belowTouches, 1);
  EXPECT_EQ(label->getParent(), h.scene().get());
  EXPECT_EQ(label->pieces().size(), before);
  std::vector<int> clicked;
  label->setClickEventListener([&](const std::shared_ptr<engine::Node>& node, const RichLabel::Piece& piece) {
    EXPECT_EQ(node, icon->node);
    clicked.push_back(piece.number.get<int>());
  });
  h.tap(support::Harness::centreOf(*button));
  EXPECT_EQ(clicked, std::vector<int>{2});
  // The count rises here too: a click that the listener handled still passes on to the node below.
  EXPECT_EQ(belowTouches, 2);
}

TEST_F(RichLabelDrawn, ClicksReachTheOneListener) {
  RichLabel::Param p;
  p.str = "[color=FF0000 number=7]红色[/color][color=00FF00]绿色[/color]";
  p.fontSize = 30.f;
  auto label = RichLabel::create(p, false, true);
  label->setPosition(100.f, 600.f);
  h.scene()->addChild(label);
  std::vector<int> clicked;
  label->setClickEventListener([&](const std::shared_ptr<engine::Node>&, const RichLabel::Piece& piece) {
    clicked.push_back(piece.number.get<int>());
  });
  h.step();
  ASSERT_EQ(label->pieces().size(), 2u);
  EXPECT_EQ(label->labelNumTab().size(), 2u);
  EXPECT_EQ(label->pieces()[0].color, (engine::Color3B{255, 0, 0}));
  // The table is keyed by the piece's place from 1, not by its number: entry 1 reports 7, the
  // number from the markup, and entry 2 reports its default 2. Tapping the second piece first
  // gives the order 2, 7.
  h.tap(support::Harness::centreOf(*label->labelNumTab().at(2)));
  h.tap(support::Harness::centreOf(*label->labelNumTab().at(1)));
  h.tap({900.f, 100.f});  // outside every piece
  EXPECT_EQ(clicked, (std::vector<int>{2, 7}));
}

TEST_F(RichLabelDrawn, ListenerMayRemoveTheLabel) {
  RichLabel::Param p;
  p.str = "[color=FF0000]点[/color]";
  auto label = RichLabel::create(p);
  label->setPosition(100.f, 600.f);
  h.scene()->addChild(label);
  RichLabel* raw = label.get();
  // The listener holds a plain pointer, because a shared one kept inside the label would make it
  // own itself and the weak pointer would never expire.
  label->setClickEventListener(
      [raw](const std::shared_ptr<engine::Node>&, const RichLabel::Piece&) { raw->removeFromParent(); });
  std::weak_ptr<RichLabel> weak = label;
  h.step();
  auto centre = support::Harness::centreOf(*label->pieces()[0].node);
  // From here the scene holds the label, so removing it inside its own click drops that hold while
  // the click is still being handled. The tap point has to be worked out before this.
  label.reset();
  h.tap(centre);
  h.step();
  EXPECT_TRUE(weak.expired());
}

TEST_F(RichLabelDrawn, DefaultsAndPlatformWidth) {
  auto none = RichLabel::create(RichLabel::Param{});
  ASSERT_EQ(none->pieces().size(), 1u);
  EXPECT_EQ(none->pieces()[0].text, "传入的字符串为nil");
  EXPECT_EQ(none->rowWidth(), 280.f);

  RichLabel::Param p;
  p.str = "abc";
  p.rowWidth = 300.f;
  EXPECT_EQ(RichLabel::create(p, true)->rowWidth(), 300.f);  // this desktop is no Android
  engine::setPlatformName("android");
  // On Android the second argument forces a row width of 250 over the 300 asked for; without it
  // the given width stands there as well.
  EXPECT_EQ(RichLabel::create(p, true)->rowWidth(), 250.f);
  EXPECT_EQ(RichLabel::create(p, false)->rowWidth(), 300.f);
}

TEST_F(RichLabelDrawn, RowsStackByHeightAndRowSpace) {
  RichLabel::Param p;
  p.str = repeat("字", 40);
  p.fontSize = 20.f;
  p.rowWidth = 140.f;  // 20 units a row
  p.rowSpace = 6.f;
  auto label = RichLabel::create(p);
  const auto& pieces = label->pieces();
  ASSERT_GE(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].y, 0.f);
  // Rows go downwards from 0, so y is negative: the second row lies one piece height plus the row
  // space of 6 below the first.
  EXPECT_FLOAT_EQ(pieces[1].y, -(pieces[0].height + 6.f));
  EXPECT_EQ(pieces[1].x, 0.f);
}

// A list nested in the text beyond the limit is refused as a list (logged) and shown as markup.
TEST(RichLabelParse, DeeplyNestedListsAreRefused) {
  // Two texts are far beyond the limit, one closed and one not; the middle one is valid JSON that
  // goes past 64 only inside an entry's text, so the depth has to be counted through objects too.
  const std::vector<std::string> texts = {std::string(100000, '[') + std::string(100000, ']'),
                                          "[{\"text\":" + std::string(70, '[') + "1" + std::string(70, ']') + "}]",
                                          std::string(100000, '[')};
  for (const auto& t : texts) {
    std::vector<std::string> errors;
    auto previous = engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    std::vector<RichLabel::Segment> s;
    EXPECT_NO_THROW(s = RichLabel::parseString(t, "f", 14.f));
    engine::setLogSink(previous);
    EXPECT_FALSE(s.empty());
    // Exactly one error per text, and fatal because errors[0] is read next. The text is cut to 20
    // characters to keep a failure readable.
    ASSERT_EQ(errors.size(), 1u) << t.substr(0, 20);
    EXPECT_NE(errors[0].find("nested deeper than 64"), std::string::npos) << errors[0];
  }
}

TEST_F(RichLabelDrawn, BadTextsBuildWithoutCrashing) {
  // The explicit length of 3 keeps the zero byte inside the string; without it the text would end
  // after "a".
  const std::vector<std::string> texts = {
      "ab\xe4\xb8",
      "\xff\xfe\xfd",
      "[color=ff0000]unclosed",
      "[color=ff0000",
      "[/color]",
      "[[[]]]",
      std::string("a\0b", 3),
      "[color=ff0000 type=1 image=img/missing.png effect=1]x[/color]",
      "[]",
      "{}",
      "[1,2,3]",
  };
  for (const auto& t : texts) {
    RichLabel::Param p;
    p.str = t;
    p.rowWidth = 5.f;
    auto label = RichLabel::create(p);
    ASSERT_NE(label, nullptr) << t;
    h.scene()->addChild(label);
  }
  RichLabel::Param p;
  p.str = "abc";
  p.fontSize = -3.f;
  EXPECT_NE(RichLabel::create(p), nullptr);
  // All labels built in the loop are on the scene by now, so this step also runs a frame with
  // them.
  h.step();
}

}  // namespace
