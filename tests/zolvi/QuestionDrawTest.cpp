// How question objects draw themselves: glyph names, expression blocks, the reach redraw, the
// highlight's blink, the reached count, and the brick layouts, with the stand-in glyphs (80 x 100)
// and bricks (110 x 56).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "QuestionFixture.h"
#include "config/config.h"
#include "core/global/SaveData.h"
#include "core/global/UserData.h"
#include "engine/base/Random.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/Sprite.h"
#include "support/TempDataDir.h"
#include "zolvi/data/info/ZVPlayer.h"
#include "zolvi/entity/question/QBrick.h"
#include "zolvi/entity/question/QNormal.h"

namespace {

using zolvi::Question;
using zolvi::QuestingType;

// The texture names of a block's glyphs, left to right.
std::vector<std::string> glyphTextures(const engine::Node& block) {
  // Children that are not sprites, or have no texture, are left out instead of giving an empty
  // name, so the list can be shorter than the block's child count.
  std::vector<std::string> out;
  for (const auto& c : block.getChildren())
    if (auto s = std::dynamic_pointer_cast<engine::Sprite>(c); s && s->getTexture()) out.push_back(s->getTexture()->name());
  return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The length test has to come first: the sizes are unsigned, and a tail longer than the string
  // would make the subtraction wrap to a huge position.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class QuestionDrawTest : public QuestionFixture {};

TEST_F(QuestionDrawTest, EveryCharacterOfAnExpressionNamesItsGlyph) {
  const std::vector<std::pair<char, std::string>> cases = {
      {'0', "0"}, {'7', "7"}, {'9', "9"}, {'+', "_add"}, {'-', "_jian"}, {'*', "_cheng"},
      {'/', "_chu"}, {'(', "_leftkuohao"}, {')', "_rightkuohao"}, {'=', ""}, {'a', ""}, {' ', ""}};
  // An empty name means the character has no glyph, so no path is checked for it. For the others
  // the style mark follows the name: '+' in grey gives img/handwrite_number_addG.png.
  for (const auto& [c, name] : cases) {
    EXPECT_EQ(Question::glyphName(c), name) << c;
    if (!name.empty()) {
      EXPECT_EQ(Question::glyphPath(Question::kNormalGlyphs, c), "img/handwrite_number" + name + ".png");
      EXPECT_EQ(Question::glyphPath(Question::kGreyGlyphs, c), "img/handwrite_number" + name + "G.png");
      EXPECT_EQ(Question::glyphPath(Question::kShineGlyphs, c), "img/handwrite_number" + name + "shine.png");
    }
  }
}

// Each 80 wide glyph moves the next one on by 80 - 34 = 46, starting from 17. The width is 46 per
// glyph less 17: four glyphs give 184 - 17 = 167 and one gives 29. An empty text is a case of its
// own and gives 0 x 0, not a negative width.
TEST_F(QuestionDrawTest, GlyphsOverlapBy34AndTheBlockDropsThePadding) {
  struct Case {
    std::string text;
    std::vector<float> centres;
    engine::Size size;
  };
  const std::vector<Case> cases = {
      {"12+7", {17, 63, 109, 155}, {167, 70}},
      {"5", {17}, {29, 70}},
      {"(8-3)*2", {17, 63, 109, 155, 201, 247, 293}, {305, 70}},
      {"", {}, {0, 0}},
  };
  for (const auto& c : cases) {
    auto block = Question::makeExpressionBlock(c.text, Question::kNormalGlyphs);
    ASSERT_EQ(block.node->getChildrenCount(), c.centres.size()) << c.text;
    for (std::size_t i = 0; i < c.centres.size(); ++i) {
      EXPECT_FLOAT_EQ(block.node->getChildren()[i]->getPositionX(), c.centres[i]) << c.text << " glyph " << i;
      EXPECT_FLOAT_EQ(block.node->getChildren()[i]->getPositionY(), 0.f);
    }
    EXPECT_EQ(block.size, c.size) << c.text;
    EXPECT_EQ(block.node->getContentSize(), c.size);
  }
  // A character without a glyph is skipped and said.
  auto odd = Question::makeExpressionBlock("1a2", Question::kNormalGlyphs);
  EXPECT_EQ(odd.node->getChildrenCount(), 2u);
  // The skipped letter takes no room: two glyphs give 92 - 17 = 75, as if the text were "12".
  EXPECT_EQ(odd.size, engine::Size(75, 70));
  EXPECT_TRUE(log.has("no glyph for 'a'"));
}

// The block starts at its left end, so it is moved left by half its width, 167 / 2 = 83.5, to sit
// centred on the object. questPos keeps that offset, and both the grey redraw and the highlight
// are placed by it.
TEST_F(QuestionDrawTest, ThePlainExpressionIsCentredOnThePositionAndSizesTheObject) {
  auto q = zolvi::QNormal::create(model(QuestingType::normal));
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->isType(zolvi::BuildingType::Question));
  ASSERT_NE(q->questNode, nullptr);
  // The expression lies at 2 and the highlight at 1, so the blinking glyphs stay behind the
  // readable ones.
  EXPECT_EQ(q->questNode->getLocalZOrder(), 2);
  ASSERT_EQ(q->questNode->getChildrenCount(), 1u);
  EXPECT_EQ(q->questNode->getChildren()[0]->getPosition(), engine::Vec2(-83.5f, 0.f));
  EXPECT_EQ(q->questPos, engine::Vec2(-83.5f, 0.f));
  EXPECT_EQ(q->contentSize, engine::Size(167, 70));
  EXPECT_EQ(q->getContentSize(), engine::Size(167, 70));
  EXPECT_FALSE(q->state);
  EXPECT_FALSE(q->hasReply);
  EXPECT_TRUE(q->canReach);
  EXPECT_EQ(q->effectNode, nullptr);
}

TEST_F(QuestionDrawTest, TheReachRedrawSwapsGlyphSetsOnlyWhenTheRowChanges) {
  auto q = zolvi::QNormal::create(model(QuestingType::normal, zolvi::QuestingActionType::nojump, "3*4"));
  // Looked up anew on each call, because a redraw replaces the block and a kept pointer would go
  // on showing the old glyphs.
  auto block = [&] { return q->questNode->getChildren().at(0); };
  for (const auto& t : glyphTextures(*block())) EXPECT_TRUE(endsWith(t, "number3.png") || endsWith(t, "_cheng.png") || endsWith(t, "number4.png")) << t;

  q->showNoReach();
  EXPECT_FALSE(q->canReach);
  // Holding the old block keeps it alive, so the pointer comparison below can only succeed if the
  // very same block is still in place.
  auto grey = block();
  ASSERT_EQ(q->questNode->getChildrenCount(), 1u);
  for (const auto& t : glyphTextures(*grey)) EXPECT_TRUE(endsWith(t, "G.png")) << t;
  EXPECT_EQ(grey->getPosition(), q->questPos);
  q->showNoReach();  // already grey: nothing is rebuilt
  EXPECT_EQ(block(), grey);

  q->showNormal();
  EXPECT_TRUE(q->canReach);
  for (const auto& t : glyphTextures(*block())) EXPECT_FALSE(endsWith(t, "G.png")) << t;

  // A brick question has no holder to redraw: it keeps its normal glyphs on the other row.
  auto brick = zolvi::QBrick::create(model(QuestingType::brick, zolvi::QuestingActionType::anyjump));
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->questNode, nullptr);
  brick->showNoReach();
  EXPECT_FALSE(brick->canReach);
  // The brick's children are rows of bricks as well as the expression, so only textures with
  // "handwrite" in the name count as glyphs. The final count of 4, one per character of "12+7",
  // makes sure the loop really looked at some.
  int glyphs = 0;
  for (const auto& child : brick->getChildren())
    for (const auto& t : glyphTextures(*child))
      if (t.find("handwrite") != std::string::npos) {
        ++glyphs;
        EXPECT_FALSE(endsWith(t, "G.png")) << t;
      }
  EXPECT_EQ(glyphs, 4);
}

TEST_F(QuestionDrawTest, TheHighlightBlinksUntilStoppedAndIsMadeOnlyOnce) {
  auto q = zolvi::QNormal::create(model(QuestingType::normal));
  world->addChild(q);
  // Set by hand to show that startEffect() clears it; a question that becomes current again must
  // be able to start its countdown anew.
  q->isruncd = true;
  q->startEffect();
  EXPECT_FALSE(q->isruncd);
  auto effect = q->effectNode;
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->getLocalZOrder(), 1);
  EXPECT_EQ(effect->getPosition(), q->questPos);
  EXPECT_TRUE(effect->isCascadeOpacityEnabled());
  for (const auto& t : glyphTextures(*effect)) EXPECT_TRUE(endsWith(t, "shine.png")) << t;

  // Down to 100 in 0.5 s, up to 255 in the next 0.5 s, and again.
  h.step(30);
  EXPECT_NEAR(effect->getOpacity(), 100, 3);
  // The harness steps 60 times a second, so 15 steps are half of the upward fade: 100 + 155 / 2 is
  // about 178. The tolerances allow for a step more or less at the turning points.
  h.step(15);
  EXPECT_NEAR(effect->getOpacity(), 178, 6);
  h.step(15);
  EXPECT_NEAR(effect->getOpacity(), 255, 3);
  h.step(10);
  EXPECT_LT(effect->getOpacity(), 255);

  // Stopping lets the fade under way end; then the highlight goes.
  q->stopEffect();
  // The downward fade was 10 steps old when the stop came and lasts 30. After 10 more it is still
  // running and the highlight must be there; after another 12 it has ended and the highlight has
  // been taken off.
  h.step(10);
  EXPECT_EQ(q->effectNode, effect);
  EXPECT_EQ(effect->getParent(), q.get());
  h.step(12);
  EXPECT_EQ(q->effectNode, nullptr);
  EXPECT_EQ(effect->getParent(), nullptr);

  // Current again later: no second highlight.
  q->isstopEffect = false;
  // The stop flag is cleared first, so it cannot be what prevents the new highlight: a question
  // gets one highlight in its life, even after that one is gone.
  q->startEffect();
  EXPECT_EQ(q->effectNode, nullptr);
  h.step(40);
  EXPECT_EQ(q->effectNode, nullptr);
}

// The blink repeats until stopped, so it must not keep its question alive. With the world and the
// test both letting go in the middle of a fade, nothing else may still own the question a second
// later.
TEST_F(QuestionDrawTest, AQuestionLeavingTheWorldMidBlinkTakesItsHighlightAlong) {
  auto q = zolvi::QNormal::create(model(QuestingType::normal));
  world->addChild(q);
  q->startEffect();
  h.step(20);
  std::weak_ptr<Question> weak = q;
  q->removeFromParent();
  q.reset();
  h.step(60);
  EXPECT_TRUE(weak.expired());
}

// Runs against a real save in a temporary directory. start() acts as a relaunch, so a test can
// tell what was written to the file from what was merely held in memory.
class ReachedCountTest : public QuestionFixture {
 protected:
  // The settings are in place before start() first sets up the user data, and the base fixture
  // comes before both. TearDown() undoes them in the opposite order.
  void SetUp() override {
    QuestionFixture::SetUp();
    config::resetSettings();
    config::settings().xxteaKey = "abcdefgh2024";
    start();
  }
  void TearDown() override {
    zolvi::resetZVPlayer();
    core::resetUserData();
    config::resetSettings();
    QuestionFixture::TearDown();
  }
  // Both layers are dropped before loading: the player record and the user data beneath it. If
  // either survived, a later read could return the value in memory and prove nothing about the
  // save.
  void start() {
    zolvi::resetZVPlayer();
    core::resetUserData();
    core::initUserData();
    ASSERT_NE(engine::ModuleLoader::instance().requireAs<zolvi::ZVPlayerRecord*>(zolvi::kZVPlayerModule), nullptr);
  }
  testsupport::TempDataDir dir;
};

TEST_F(ReachedCountTest, ReachingCountsOncePerQuestionAndSavesOnlyInChallenge) {
  struct Case {
    zolvi::PlayType type;
    int allGet;
  };
  // Both rows share one save directory, so Training has to come first. After Challenge the file
  // holds 1, and the expected 0 could no longer be seen.
  for (const Case& c : {Case{zolvi::PlayType::Training, 0}, Case{zolvi::PlayType::Challenge, 1}}) {
    start();
    // start() reloads only the saved player data, so the run's own counter is set back by hand for
    // each row.
    zolvi::ZolviTemp.totalN = 0;
    zolvi::ZolviTemp.playType = c.type;
    auto q = zolvi::QNormal::create(model(QuestingType::normal));
    q->startcd();
    EXPECT_TRUE(q->isruncd);
    q->startEffect();  // current again: its countdown must be started anew ...
    EXPECT_FALSE(q->isruncd);
    // isruncd is false again here, so it cannot be what stops the second count; the question
    // remembers separately that it was reached.
    q->startcd();  // ... but it is reached only once
    EXPECT_EQ(zolvi::ZolviTemp.totalN, 1);
    EXPECT_EQ(zolvi::ZVPlayer.AllGetNum, c.allGet);
    start();  // what the save file says
    EXPECT_EQ(zolvi::ZVPlayer.AllGetNum, c.allGet);
  }
}

class BrickTest : public QuestionFixture {
 protected:
  // A brick question of each layout: new draws until all four have come.
  std::map<int, std::shared_ptr<zolvi::QBrick>> oneOfEachLayout(const std::string& expr) {
    // The layout is drawn at random when the question is created. emplace() keeps the first brick
    // of each layout, and the limit of 200 ends the loop if one never turns up; the caller checks
    // that four came.
    std::map<int, std::shared_ptr<zolvi::QBrick>> out;
    for (int i = 0; i < 200 && out.size() < 4; ++i) {
      auto b = zolvi::QBrick::create(model(QuestingType::brick, zolvi::QuestingActionType::anyjump, expr));
      if (b) out.emplace(b->layout, b);
    }
    return out;
  }
};

// The count is the width over 110, rounded up: 220 fits two bricks exactly, 221 needs a third, and
// a width of 0 gives no bricks.
TEST_F(BrickTest, RowCountFollowsTheExpressionWidth) {
  const std::vector<std::pair<float, int>> cases = {{230, 3}, {220, 2}, {221, 3}, {110, 1}, {29, 1}, {0, 0}};
  for (const auto& [w, n] : cases) EXPECT_EQ(zolvi::QBrick::brickCount(w), n) << w;
}

TEST_F(BrickTest, FourLayoutsFrameTheExpression) {
  // "12+345": six glyphs, an expression 259 x 70, so n = 3 bricks of 110 x 56.
  const float qw = 259, qh = 70, bh = 56;
  struct Rows {
    std::vector<std::pair<int, engine::Vec2>> rows;  // bricks, position
    engine::Vec2 expr;
    engine::Size contact;
  };
  // Layouts 1 and 2 have one row of three bricks (330 wide, starting at -165), below or above the
  // expression. Layouts 3 and 4 enclose it between two rows, the longer one of four bricks (440
  // wide, starting at -220) on top or at the bottom. The contact box takes the longest row and the
  // summed heights: 56 + 70 = 126 or 2 x 56 + 70 = 182.
  const std::map<int, Rows> expected = {
      {1, {{{3, {-165, -bh / 2}}}, {-qw / 2, bh / 2}, {330, bh + qh}}},
      {2, {{{3, {-165, bh / 2}}}, {-qw / 2, -bh / 2}, {330, bh + qh}}},
      {3, {{{4, {-220, qh / 2 + bh / 2}}, {3, {-165, -qh / 2 - bh / 2}}}, {-qw / 2, 0}, {440, 2 * bh + qh}}},
      {4, {{{4, {-220, -qh / 2 - bh / 2}}, {3, {-165, qh / 2 + bh / 2}}}, {-qw / 2, 0}, {440, 2 * bh + qh}}},
  };
  auto bricks = oneOfEachLayout("12+345");
  ASSERT_EQ(bricks.size(), 4u);
  for (const auto& [k, b] : bricks) {
    const Rows& e = expected.at(k);
    EXPECT_EQ(b->is1or2q, k <= 2) << k;
    EXPECT_EQ(b->contentSize, e.contact) << k;
    EXPECT_EQ(b->getContentSize(), e.contact) << k;
    EXPECT_EQ(b->questPos, e.expr) << k;
    ASSERT_EQ(b->getChildrenCount(), e.rows.size() + 1) << k;
    for (std::size_t r = 0; r < e.rows.size(); ++r) {
      // Rows are found by index, so the order of adding matters: brick rows first, as listed in
      // the table, and the expression last.
      const auto& row = b->getChildren()[r];
      EXPECT_EQ(row->getLocalZOrder(), 0);
      EXPECT_EQ(row->getPosition(), e.rows[r].second) << k << " row " << r;
      ASSERT_EQ(row->getChildrenCount(), static_cast<std::size_t>(e.rows[r].first)) << k << " row " << r;
      for (int i = 0; i < e.rows[r].first; ++i)
        EXPECT_FLOAT_EQ(row->getChildren()[i]->getPositionX(), 54.f + 110.f * static_cast<float>(i));
    }
    const auto& exprNode = b->getChildren().back();
    EXPECT_EQ(exprNode->getPosition(), e.expr) << k;
    EXPECT_EQ(exprNode->getChildrenCount(), 6u);
  }
}

TEST_F(BrickTest, BricksOfTheRunningMap) {
  for (int map = 1; map <= 7; ++map) {
    // The map number is read while the brick is being created, so it must be set before create().
    zolvi::ZolviTemp.mapN = map;
    auto b = zolvi::QBrick::create(model(QuestingType::brick, zolvi::QuestingActionType::anyjump));
    ASSERT_NE(b, nullptr);
    // The first child is a brick row in each of the four layouts, so its first sprite is a brick
    // whichever layout was drawn.
    auto brick = std::dynamic_pointer_cast<engine::Sprite>(b->getChildren().front()->getChildren().front());
    ASSERT_NE(brick, nullptr);
    ASSERT_NE(brick->getTexture(), nullptr) << map;
    EXPECT_TRUE(endsWith(brick->getTexture()->name(), "map" + std::to_string(map) + "_prop_brick2.png"))
        << brick->getTexture()->name();
  }
}

}  // namespace
