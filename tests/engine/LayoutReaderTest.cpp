/*
 * Loads widget trees with LayoutReader, from layout files and from JSON texts written inline, and
 * checks the widgets found in them and the errors logged on the way. Fixture starts the harness
 * and adds the folders that relative names like ui/keypad.json are looked up in, so it has to
 * exist before anything is loaded. ErrorLog is made after it and so is destroyed first, which puts
 * the previous log sink back while the harness still lives. A tree that cannot be used comes back
 * as null, while a bad field inside a usable tree costs only that field and a log line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/ResourcePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/Harness.h"
#include "support/PngFixture.h"

namespace {
using engine::Size;
using engine::Vec2;
using engine::ui::LayoutReader;
using engine::ui::Widget;

// Collects the error lines logged while it lives.
struct ErrorLog {
  std::vector<std::string> lines;
  // The sink that was in place before; the destructor hands it back, so logs made one inside
  // another unwind in the right order.
  engine::LogSink old;
  ErrorLog() {
    // The sink holds this object's address, so an ErrorLog must stay where it was made for as long
    // as it is installed.
    old = engine::setLogSink([this](engine::LogLevel l, std::string_view t) {
      if (l == engine::LogLevel::Error) lines.emplace_back(t);
    });
  }
  ~ErrorLog() { engine::setLogSink(old); }
  // Looks for a part of a line, so the tests depend on a few telling words and not on the whole
  // message.
  bool mentions(const std::string& s) const {
    for (auto& l : lines)
      if (l.find(s) != std::string::npos) return true;
    return false;
  }
};

struct Fixture {
  support::Harness h;
  // The pictures are written afresh into the harness's temporary folder, and that folder becomes a
  // search path, so a layout can name them like any other file.
  Fixture() {
    support::writeSolidPng(h.tempDir() + "/key.png", 40, 40, {0, 200, 0});
    support::writeSolidPng(h.tempDir() + "/key_down.png", 40, 40, {200, 0, 0});
    engine::addSearchPath(h.tempDir() + "/", true);
    engine::addSearchPath(std::string(ZOLVI_TEST_DATA_DIR) + "/");
  }
};

TEST(LayoutReader, BuildsTheTreeAndFindsWidgetsAtAnyDepth) {
  Fixture fx;
  ErrorLog log;
  auto root = LayoutReader::load("ui/keypad.json");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getContentSize(), Size(600, 400));
  EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));

  auto b1 = LayoutReader::seek<engine::ui::Button>(root.get(), "Button_1");
  ASSERT_NE(b1, nullptr);
  EXPECT_EQ(b1->getTag(), 1);
  EXPECT_EQ(b1->getContentSize(), Size(40, 40));
  EXPECT_EQ(b1->getTitleText(), "1");
  EXPECT_EQ(b1->getTitleFontSize(), 30.f);
  EXPECT_EQ(b1->getTitleColor(), (engine::Color3B{10, 20, 30}));
  // The parent is the pad and not the root, so the search went down more than one level.
  EXPECT_EQ(b1->getParent()->getName(), "pad");
  auto b2 = LayoutReader::seek<engine::ui::Button>(root.get(), "Button_2");
  ASSERT_NE(b2, nullptr);
  EXPECT_TRUE(b2->isScale9Enabled());
  // In a picture 40 wide, insets starting at 4 and spanning 32 leave a border of 4 on the far side
  // too, as 4 + 32 + 4 = 40.
  EXPECT_EQ(b2->getCapInsets(), engine::Rect(4, 4, 32, 32));
  EXPECT_EQ(b2->getContentSize(), Size(120, 60));
  EXPECT_FALSE(b2->isEnabled());
  // Comparing addresses shows that the search by tag and the search by name reach the same widget,
  // not a copy.
  EXPECT_EQ(LayoutReader::seekWidgetByTag(root.get(), 2), b2.get());

  auto img = LayoutReader::seek<engine::ui::ImageView>(root.get(), "Image_5");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->getPosition(), Vec2(400, 300));
  EXPECT_EQ(img->getAnchorPoint(), Vec2(0, 1));
  EXPECT_EQ(img->getScaleX(), 2.f);
  EXPECT_EQ(img->getScaleY(), 0.5f);
  EXPECT_EQ(img->getRotation(), 90.f);
  EXPECT_EQ(img->getOpacity(), 128);
  EXPECT_EQ(img->getLocalZOrder(), 3);
  EXPECT_FALSE(img->isVisible());

  auto text = LayoutReader::seek<engine::ui::Text>(root.get(), "Label_25");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "hello");
  EXPECT_EQ(text->getFontSize(), 24.f);
  EXPECT_EQ(text->getTextColor(), engine::Color4B(221, 48, 48));
  EXPECT_EQ(text->getTextHorizontalAlignment(), engine::Label::HAlign::Center);

  auto bar = LayoutReader::seek<engine::ui::LoadingBar>(root.get(), "ProgressBar_24");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 40.f);
  EXPECT_EQ(bar->getDirection(), engine::ui::LoadingBar::Direction::RightToLeft);

  auto field = LayoutReader::seek<engine::ui::TextField>(root.get(), "answer");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getString(), "123");  // cut at its maximum length
  EXPECT_EQ(field->getContentSize(), Size(212, 90));
  EXPECT_EQ(field->getPlaceHolder(), "?");

  // Scroll view children live in its inner container.
  auto scroll = LayoutReader::seek<engine::ui::ScrollView>(root.get(), "scroll");
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->isBounceEnabled());
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(100, 300));
  Widget* inScroll = LayoutReader::seekWidgetByName(root.get(), "inScroll");
  ASSERT_NE(inScroll, nullptr);
  EXPECT_EQ(inScroll->getParent(), scroll->getInnerContainer());

  // List items are found even while scrolled out of view.
  auto list = LayoutReader::seek<engine::ui::ListView>(root.get(), "list");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItemCount(), 3u);
  // Only two of the three items are in view. An item out of view has no parent node, so a search
  // that followed child nodes alone would miss it.
  EXPECT_EQ(list->visibleCells(), (std::vector<int>{0, 1}));
  Widget* deep = LayoutReader::seekWidgetByName(root.get(), "deepInRow2");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->getParent()->getName(), "row2");

  // The unknown widget and everything under it are skipped, with a log line.
  EXPECT_EQ(LayoutReader::seekWidgetByName(root.get(), "unknown"), nullptr);
  EXPECT_EQ(LayoutReader::seekWidgetByName(root.get(), "underUnknown"), nullptr);
  EXPECT_TRUE(log.mentions("Sparkles"));
  // One line for the whole load: the skipped children add none of their own, and nothing else in
  // the file is complained of. On failure the first line is printed.
  EXPECT_EQ(log.lines.size(), 1u) << (log.lines.empty() ? "" : log.lines.front());
  EXPECT_EQ(LayoutReader::seekWidgetByName(root.get(), "nobody"), nullptr);
}

TEST(LayoutReader, ButtonsOfALayoutOnScreenClick) {
  Fixture fx;
  auto root = LayoutReader::load("ui/keypad.json");
  ASSERT_NE(root, nullptr);
  fx.h.run()->addChild(root);
  int clicks = 0, disabledClicks = 0;
  LayoutReader::seekWidgetByName(root.get(), "Button_1")->addClickEventListener([&](Widget*) { ++clicks; });
  LayoutReader::seekWidgetByName(root.get(), "Button_2")->addClickEventListener([&](Widget*) { ++disabledClicks; });
  fx.h.step();
  EXPECT_TRUE(fx.h.tapNode("Button_1"));
  // The tap reports true for the disabled button as well, so its result says nothing about a
  // click; the two counters do.
  EXPECT_TRUE(fx.h.tapNode("Button_2"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(disabledClicks, 0);
  // Button_1 sits at (50, 50) in the pad, which sits at (20, 20) in the root.
  EXPECT_EQ(support::Harness::centreOf(*fx.h.find("Button_1")), Vec2(70, 70));
}

TEST(LayoutReader, UnusableFilesGiveNoTree) {
  struct Case {
    const char* what;
    std::string text;  // empty: load the named file instead
    std::string file;
    std::string logged;
  };
  // The row for empty text holds a single space, because a text without any characters would send
  // the loop to the named file instead.
  const std::vector<Case> cases = {
      {"missing file", "", "ui/nothere.json", "not found"},
      {"malformed file", "", "ui/malformed.json", "not valid JSON"},
      {"root not an object", "[1, 2]", "", "root must be an object"},
      {"root without a size", R"({"type": "Panel"})", "", "no size"},
      {"root of unknown type", R"({"type": "Wobble", "size": [1, 1]})", "", "unknown widget type"},
      {"empty text", " ", "", "not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both are made anew for each row, so a message logged for one case cannot satisfy the check
    // of the next.
    Fixture fx;
    ErrorLog log;
    auto root = c.text.empty() ? LayoutReader::load(c.file) : LayoutReader::loadFromString(c.text);
    EXPECT_EQ(root, nullptr);
    EXPECT_TRUE(log.mentions(c.logged));
  }
}

TEST(LayoutReader, FieldsOfTheWrongKindAreLoggedAndLeftAtTheirDefaults) {
  Fixture fx;
  ErrorLog log;
  // The root gives a size but no type and still loads; a root type that is given but unknown is
  // refused, as the test above shows.
  auto root = LayoutReader::loadFromString(R"({
    "size": [100, 100],
    "children": [
      {"type": "Image", "name": "a", "position": "left", "opacity": 300, "scale": "big", "visible": 1},
      {"type": "Text", "name": "b", "text": 5, "hAlign": "middle", "textColor": [1, 2]},
      {"type": "Panel", "name": "c", "children": {"type": "Image"}},
      42
    ]})");
  ASSERT_NE(root, nullptr);
  Widget* a = LayoutReader::seekWidgetByName(root.get(), "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getPosition(), Vec2(0, 0));
  // The number is of the right kind but out of range. Squeezed into a byte unchecked, 300 would
  // come out as 300 - 256 = 44.
  EXPECT_EQ(a->getOpacity(), 255);
  EXPECT_EQ(a->getScale(), 1.f);
  // A JSON 1 is a number and not a boolean, so it is refused and logged even though it would mean
  // the same here.
  EXPECT_TRUE(a->isVisible());
  auto b = LayoutReader::seek<engine::ui::Text>(root.get(), "b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getString(), "");
  // The word is a string, as it should be, but names no known alignment, so the text stays aligned
  // left.
  EXPECT_EQ(b->getTextHorizontalAlignment(), engine::Label::HAlign::Left);
  // Only the children of this panel are dropped for being an object instead of a list; the panel
  // itself stays in the tree.
  EXPECT_NE(LayoutReader::seekWidgetByName(root.get(), "c"), nullptr);
  // Widgets left at their defaults look the same as if the fields had been absent, so the log is
  // what shows that the reader saw and refused them. The last phrase covers the bare 42 among the
  // children.
  for (const char* field : {"position", "opacity", "scale", "visible", "text", "hAlign", "textColor", "children",
                            "must be an object"})
    EXPECT_TRUE(log.mentions(field)) << field;
}

}  // namespace
