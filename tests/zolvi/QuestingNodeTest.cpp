// The expression node draws what the wrong-answer list and the notebooks show: one handwritten
// image per character, then "=" and the value. Notebook texts come from the save file, so damaged
// texts are drawn as far as they can be, never run and never a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "support/Harness.h"
#include "zolvi/view/components/QuestingNode.h"

namespace {

using zolvi::QuestingNode;

// The image names a node shows, in order.
std::vector<std::string> imagesOf(const QuestingNode& node) {
  std::vector<std::string> out;
  for (const auto& child : node.getChildren())
    if (auto s = std::dynamic_pointer_cast<engine::Sprite>(child)) out.push_back(s->getTexture() ? s->getTexture()->name() : "");
  return out;
}

class QuestingNodeTest : public ::testing::Test {
 protected:
  void SetUp() override { h.run(); }
  std::shared_ptr<QuestingNode> draw(const QuestingNode::Cfg& cfg, engine::Size* size = nullptr) {
    auto node = QuestingNode::create();
    const engine::Size s = node->setInfo(cfg);
    if (size) *size = s;
    h.scene()->addChild(node);
    return node;
  }
  support::Harness h;
};

TEST_F(QuestingNodeTest, PatternsOfTheStyles) {
  EXPECT_EQ(zolvi::getPathByType(QuestingNode::type::BlackF), "img/handwrite_number%s.png");
  EXPECT_EQ(zolvi::getPathByType(QuestingNode::type::Normal), "img/handwrite2_number%s.png");
  for (int other : {0, 3, -1, 99}) EXPECT_EQ(zolvi::getPathByType(other), "img/handwrite_number%s.png") << other;
}

TEST_F(QuestingNodeTest, ExpressionWithItsValueDrawsTenImagesInOrder) {
  QuestingNode::Cfg cfg;
  cfg.str = "(8-3)*2";
  cfg.showResult = true;
  cfg.type = QuestingNode::type::BlackF;
  engine::Size size;
  auto node = draw(cfg, &size);
  const std::string p = "img/handwrite_number";
  EXPECT_EQ(imagesOf(*node),
            (std::vector<std::string>{p + "_leftkuohao.png", p + "8.png", p + "_jian.png", p + "3.png",
                                      p + "_rightkuohao.png", p + "_cheng.png", p + "2.png", p + "_denghao.png",
                                      p + "1.png", p + "0.png"}));
  // Black glyphs are 80 x 100; the cursor moves by width + gap (1); the expression's images stand
  // 15 right of the cursor, "=" 30 and the value's digits 45.
  const auto& kids = node->getChildren();
  ASSERT_EQ(kids.size(), 10u);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const float cursor = 81.f * static_cast<float>(i);
    const float offset = i < 7 ? 15.f : (i == 7 ? 30.f : 45.f);
    EXPECT_FLOAT_EQ(kids[i]->getPositionX(), cursor + offset) << i;
    EXPECT_FLOAT_EQ(kids[i]->getPositionY(), 0.f);
  }
  EXPECT_FLOAT_EQ(size.width, 81.f * 10.f - 1.f);
  EXPECT_FLOAT_EQ(size.height, 100.f);
}

TEST_F(QuestingNodeTest, ScaleWinsOverHeightAndTintReachesEveryImage) {
  struct Case {
    std::optional<float> scale, height;
    float expected;
  };
  // Normal glyphs are 64 x 80.
  for (const Case& c : {Case{0.3f, 40.f, 0.3f}, Case{std::nullopt, 40.f, 0.5f}, Case{std::nullopt, std::nullopt, 1.f},
                        Case{2.f, std::nullopt, 2.f}}) {
    QuestingNode::Cfg cfg;
    cfg.str = "12+7";
    cfg.scale = c.scale;
    cfg.height = c.height;
    cfg.gap = 3.f;
    cfg.color = {224, 54, 21};
    engine::Size size;
    auto node = draw(cfg, &size);
    ASSERT_EQ(node->getChildrenCount(), 4u);
    for (const auto& kid : node->getChildren()) {
      EXPECT_FLOAT_EQ(kid->getScaleX(), c.expected);
      EXPECT_FLOAT_EQ(kid->getScaleY(), c.expected);
      EXPECT_EQ(kid->getColor(), (engine::Color3B{224, 54, 21}));
    }
    EXPECT_FLOAT_EQ(size.width, 4.f * (64.f * c.expected + 3.f) - 3.f);
    EXPECT_FLOAT_EQ(size.height, 80.f * c.expected);
  }
}

TEST_F(QuestingNodeTest, DamagedTextsDrawWhatTheyCanAndNoValue) {
  struct Case {
    std::string text;
    std::size_t images;  // drawn with showResult
  };
  const std::vector<Case> cases = {
      {"12+7", 7},          // 4 + "=" + "19"
      {"7/2", 3},           // 3.5 has no digit images: no "=", no value
      {"3-5", 3},           // negative
      {"1/0", 3},           // no value at all
      {"1+", 2},            // outside the grammar
      {"12+x3", 4},         // the letter has no image; the rest stands, but the text has no value
      {"中文", 0},          // nothing drawable
      {"", 0},
      {"((((((((", 8},
      {std::string(5000, '9'), 256},  // cut to the longest text the evaluator reads
      {std::string("4\0+4", 4), 3},  // the NUL has no image and no value
  };
  for (const Case& c : cases) {
    QuestingNode::Cfg cfg;
    cfg.str = c.text;
    cfg.scale = 0.3f;
    cfg.showResult = true;
    engine::Size size;
    auto node = draw(cfg, &size);
    EXPECT_EQ(node->getChildrenCount(), c.images) << c.text.substr(0, 20);
    if (c.images == 0) {
      EXPECT_EQ(size, (engine::Size{0.f, 0.f}));
    }
  }
  h.step();  // and it draws
}

TEST_F(QuestingNodeTest, ValuesThatAreShown) {
  EXPECT_EQ(QuestingNode::resultOf("12+3*(4-2)"), 18);
  EXPECT_EQ(QuestingNode::resultOf("81/9"), 9);
  EXPECT_EQ(QuestingNode::resultOf("5-5"), 0);
  EXPECT_EQ(QuestingNode::resultOf("7/2"), std::nullopt);
  EXPECT_EQ(QuestingNode::resultOf("2-9"), std::nullopt);
  EXPECT_EQ(QuestingNode::resultOf("os.exit()"), std::nullopt);
}

TEST_F(QuestingNodeTest, SetInfoAgainReplacesTheDrawing) {
  QuestingNode::Cfg cfg;
  cfg.str = "1+2";
  cfg.showResult = true;
  auto node = draw(cfg);
  EXPECT_EQ(node->getChildrenCount(), 5u);
  cfg.str = std::string("9");
  cfg.showResult = false;
  node->setInfo(cfg);
  EXPECT_EQ(node->getChildrenCount(), 1u);
}

}  // namespace
