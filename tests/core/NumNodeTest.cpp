/*
 * Measures NumNode, which draws a number as a row of images, one for each character with an
 * optional sign in front, and returns the width of the row. The fixture writes solid PNGs of known
 * size to a temporary folder, so expected widths can be added up by hand. Tests pass a Cfg to
 * setInfo, then check the returned width, the images in numst() and the child count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "PngFixture.h"
#include "core/components/NumNode.h"
#include "engine/base/Log.h"
#include "support/Harness.h"

namespace {

using core::NumNode;

// Digit d of the Normal set is 10 + d wide and 20 high; the set under "img/big_%s.png" is 40 high;
// the sign is 14 wide.
class NumNodeWidths : public ::testing::Test {
 protected:
  void SetUp() override {
    pngs.emplace(h.tempDir());
    for (int d = 0; d <= 9; ++d) {
      ASSERT_TRUE(pngs->write("img/handwrite2_number" + std::to_string(d) + ".png", 10 + d, 20));
      ASSERT_TRUE(pngs->write("img/big_" + std::to_string(d) + ".png", 10 + d, 40));
    }
    ASSERT_TRUE(pngs->write("img/handwrite2_numbera.png", 7, 20));
    ASSERT_TRUE(pngs->write("img/handwrite3_numbercha.png", 14, 14));
    ASSERT_TRUE(pngs->write("img/othersign.png", 30, 10));
    ASSERT_TRUE(pngs->write("img/UIbuy_5.png", 50, 50));
  }
  // Declared before pngs so that it is destroyed after it: the search path is removed while the
  // temporary folder's owner still exists.
  support::Harness h;
  std::optional<coretest::PngFixture> pngs;
};

// The width is the sum of the character widths plus a gap between neighbours, 1 by default. A sign
// adds half its width and one gap, because it is centred on x = 0 and its left half is not
// counted.
TEST_F(NumNodeWidths, Table) {
  auto normal = [](NumNode::Value v) {
    NumNode::Cfg c;
    c.nums = std::move(v);
    c.type = NumNode::type::Normal;
    return c;
  };
  std::vector<std::pair<std::string, std::pair<NumNode::Cfg, float>>> cases;
  cases.push_back({"one digit is its own width", {normal(7), 17.f}});
  cases.push_back({"three digits and two gaps", {normal(123), 11.f + 12.f + 13.f + 2.f}});
  cases.push_back({"zero draws one image", {normal(0), 10.f}});
  {
    auto c = normal(12);
    c.gap = 0.f;
    cases.push_back({"gap 0 stays 0", {c, 23.f}});
  }
  {
    auto c = normal(12);
    c.gap = 5.f;
    cases.push_back({"wide gap", {c, 11.f + 12.f + 5.f}});
  }
  {
    auto c = normal(345);
    c.vix = true;
    c.gap = -2.f;
    cases.push_back({"sign with a negative gap", {c, 7.f - 2.f + 13.f + 14.f + 15.f - 2.f * 2.f}});
  }
  {
    auto c = normal(5);
    c.vix = true;
    c.vixPath = "img/othersign.png";
    cases.push_back({"other sign", {c, 15.f + 1.f + 15.f}});
  }
  {
    // There is one gap fewer than characters, so an empty text gives 0 - 1 = -1. In the next case
    // the sign's 7 + 1 makes up for it, leaving 7.
    auto c = normal("");
    cases.push_back({"no character", {c, -1.f}});
  }
  {
    auto c = normal("");
    c.vix = true;
    cases.push_back({"sign alone", {c, 7.f}});
  }
  {
    auto c = normal("1a");
    cases.push_back({"a letter is drawn from the same pattern", {c, 11.f + 1.f + 7.f}});
  }
  {
    auto c = normal(12);
    c.type = 99;
    cases.push_back({"unknown style draws the Normal set", {c, 11.f + 12.f + 1.f}});
  }
  {
    auto c = normal(5);
    c.type = NumNode::type::BoderRW;
    cases.push_back({"BoderRW", {c, 50.f}});
  }
  {
    auto c = normal(12);
    // The scale is 40 / 20 = 2 and applies to the images but not to the gap.
    c.height = 40.f;
    cases.push_back({"scaled to 40 high doubles every width", {c, 22.f + 1.f + 24.f}});
  }
  {
    NumNode::Cfg c;
    c.nums = 23;
    c.typePath = "img/big_%s.png";
    // Here 20 / 40 = 0.5 turns the widths 12 and 13 into 6 and 6.5.
    c.height = 20.f;
    cases.push_back({"own pattern, halved", {c, 6.f + 1.f + 6.5f}});
  }
  {
    auto c = normal(12);
    c.type = std::nullopt;
    c.typePath = "img/big_%s.png";
    cases.push_back({"pattern wins over the style", {c, 23.f + 1.f}});
  }

  for (const auto& [what, c] : cases) {
    auto n = NumNode::create();
    auto w = n->setInfo(c.first);
    ASSERT_TRUE(w.has_value()) << what;
    EXPECT_FLOAT_EQ(*w, c.second) << what;
    EXPECT_EQ(n->numst().size(), n->getChildrenCount()) << what;
  }
}

TEST_F(NumNodeWidths, ImagesStandOnTheAxisSignFirst) {
  auto n = NumNode::create();
  NumNode::Cfg c;
  c.nums = 40;
  c.type = NumNode::type::Normal;
  c.vix = true;
  c.color = {255, 0, 0};
  ASSERT_EQ(n->setInfo(c), 7.f + 1.f + 14.f + 1.f + 10.f);
  const auto& imgs = n->numst();
  ASSERT_EQ(imgs.size(), 3u);
  EXPECT_EQ(imgs[0]->getPosition(), engine::Vec2(0.f, 0.f));
  EXPECT_EQ(imgs[0]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(imgs[0]->getColor(), engine::Color3B::white());  // the sign is never tinted
  // Half the sign, 7, plus the gap of 1 puts the left edge of the first digit at 8; that digit is
  // 14 wide, so the next starts at 8 + 14 + 1 = 23.
  EXPECT_EQ(imgs[1]->getPosition(), engine::Vec2(8.f, 0.f));
  EXPECT_EQ(imgs[1]->getAnchorPoint(), engine::Vec2(0.f, 0.5f));
  EXPECT_EQ(imgs[1]->getColor(), (engine::Color3B{255, 0, 0}));
  EXPECT_EQ(imgs[2]->getPosition(), engine::Vec2(8.f + 14.f + 1.f, 0.f));
}

TEST_F(NumNodeWidths, RedrawReplacesTheImages) {
  auto n = NumNode::create();
  NumNode::Cfg c;
  c.nums = 123;
  c.type = NumNode::type::Normal;
  n->setInfo(c);
  c.nums = 9;
  EXPECT_EQ(n->setInfo(c), 19.f);
  EXPECT_EQ(n->getChildrenCount(), 1u);
  EXPECT_EQ(n->getNums(), NumNode::Value(9));
  n->clean();
  EXPECT_EQ(n->getChildrenCount(), 0u);
}

TEST_F(NumNodeWidths, RefusedWithoutStyleOrPatternButRecordsTheValue) {
  std::vector<std::string> lines;
  // The sink holds a reference to lines, so the old one must be back before lines goes out of
  // scope.
  auto old = engine::setLogSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  auto n = NumNode::create();
  NumNode::Cfg c;
  c.nums = 12;
  c.type = NumNode::type::Normal;
  n->setInfo(c);
  // Neither type nor typePath is set. The refused call still removes the images of 12 and stores
  // 77, so the node shows nothing rather than a stale number.
  NumNode::Cfg bad;
  bad.nums = 77;
  EXPECT_FALSE(n->setInfo(bad).has_value());
  engine::setLogSink(old);
  EXPECT_EQ(n->getChildrenCount(), 0u);
  EXPECT_EQ(n->getNums(), NumNode::Value(77));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "type and typePath 至少一个不为空"), lines.end());
}

TEST_F(NumNodeWidths, MissingImagesDrawNothingAndAddNoWidth) {
  auto n = NumNode::create();
  NumNode::Cfg c;
  c.nums = 12;
  c.typePath = "img/nowhere_%s.png";
  // With a height set, the scale depends on an image that has no size; the width must still be 0 +
  // 1 + 0.
  c.height = 30.f;
  auto w = n->setInfo(c);
  ASSERT_TRUE(w.has_value());
  EXPECT_FLOAT_EQ(*w, 1.f);  // two empty images, one gap
}

TEST(NumNodeNames, PatternsAndValues) {
  EXPECT_EQ(NumNode::patternOf(NumNode::type::BlackF), "img/handwrite_number%s.png");
  EXPECT_EQ(NumNode::patternOf(NumNode::type::Normal), "img/handwrite2_number%s.png");
  EXPECT_EQ(NumNode::patternOf(NumNode::type::Colors), "img/handwrite3_number%s.png");
  EXPECT_EQ(NumNode::patternOf(NumNode::type::BoderRW), "img/UIbuy_%s.png");
  // An unknown style falls back to the Normal pattern.
  EXPECT_EQ(NumNode::patternOf(0), "img/handwrite2_number%s.png");
  // The pattern is a name, never a format: other % signs stay as they are.
  EXPECT_EQ(NumNode::imageName("img/%d_%s_%n.png", "3"), "img/%d_3_%n.png");
  EXPECT_EQ(NumNode::Value(-12).toString(), "-12");
  EXPECT_EQ(NumNode::Value(2.5).toString(), "2.5");
  EXPECT_EQ(NumNode::Value("x9").toString(), "x9");
}

}  // namespace
