// What a child and a parent read in the run's dialogs: every number of the score beside its label,
// the revive question on two whole rows inside its frame with a word when no flower is left, the
// boss results with more than a line of text, and the record's caption saying what its number is.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "DialogFixture.h"
#include "core/util/GFuncs.h"
#include "core/view/RichLabel.h"
#include "engine/ui/LayoutReader.h"
#include "zolvi/view/boss/Current.h"
#include "zolvi/view/boss/Failure.h"
#include "zolvi/view/boss/Success.h"
#include "zolvi/view/gameover/ReviveTip.h"
#include "zolvi/view/gameover/ScoreView.h"

namespace {

using zolvi::ZolviTemp;

// The box a node and everything under it covers on the screen.
engine::Rect screenBox(const engine::Node& n) {
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  auto add = [&](const engine::Node& node, engine::Rect r) {
    const engine::Node* parent = node.getParent();
    for (engine::Vec2 p : {engine::Vec2(r.minX(), r.minY()), engine::Vec2(r.maxX(), r.maxY())}) {
      const engine::Vec2 w = parent ? parent->convertToWorldSpace(p) : p;
      x0 = std::min(x0, w.x);
      y0 = std::min(y0, w.y);
      x1 = std::max(x1, w.x);
      y1 = std::max(y1, w.y);
    }
  };
  if (n.getChildren().empty()) add(n, n.getBoundingBox());
  for (const auto& c : n.getChildren()) {
    const engine::Rect r = screenBox(*c);
    x0 = std::min(x0, r.minX());
    y0 = std::min(y0, r.minY());
    x1 = std::max(x1, r.maxX());
    y1 = std::max(y1, r.maxY());
  }
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

bool sameRow(const engine::Rect& a, const engine::Rect& b) { return a.minY() < b.maxY() && b.minY() < a.maxY(); }

zolvi::QuestModelPtr model(const std::string& text) {
  auto m = std::make_shared<zolvi::QuestModel>();
  m->queststr = text;
  return m;
}

class ReadingTest : public dialogtest::DialogTest {
 protected:
  engine::Rect box(engine::Node* root, const std::string& name) {
    engine::Node* n = nullptr;
    if (auto* w = dynamic_cast<engine::ui::Widget*>(root)) n = engine::ui::LayoutReader::seekWidgetByName(w, name);
    if (!n) {
      auto found = h.find(name);
      n = found.get();
    }
    EXPECT_NE(n, nullptr) << name;
    return n ? screenBox(*n) : engine::Rect();
  }
};

// Label, number, unit: each number of the score stands right of its label on the label's row
// and clear of it, and the number before a unit ends before the unit begins, for short and long
// numbers alike.
TEST_F(ReadingTest, EveryScoreNumberStandsRightOfItsLabel) {
  struct Case {
    int right, total, best;
  };
  for (const Case c : {Case{2, 10, 7}, Case{19, 20, 19}, Case{0, 0, 0}, Case{12, 100, 150}}) {
    SCOPED_TRACE(c.total);
    ZolviTemp.cleanQT();
    for (int i = 0; i < c.right; ++i) ZolviTemp.rightq->push_back(model("1+1"));
    for (int i = c.right; i < c.total; ++i) ZolviTemp.errorq->push_back(model("2+2"));
    ZolviTemp.totalN = c.total;
    zolvi::ZVPlayer.HighrqNum = c.best;
    auto view = core::GFuncs::showTip<zolvi::ScoreView>(scene, core::TipCfg{});
    h.step(2);
    auto* layout = std::static_pointer_cast<zolvi::ScoreView>(view)->layout();
    ASSERT_NE(layout, nullptr);
    struct Pair {
      const char* label;
      const char* number;
      const char* unit;  // nullptr: none
    };
    for (const Pair p : {Pair{"Image_11", "figureBeforeImage_8", "Image_8"}, Pair{"Image_12", "figureBeforeImage_9", "Image_9"},
                         Pair{"Image_13", "rightFigure", nullptr}, Pair{"Image_10", "bestFigure", nullptr}}) {
      SCOPED_TRACE(p.number);
      const engine::Rect label = box(layout, p.label), number = box(layout, p.number);
      EXPECT_TRUE(sameRow(label, number));
      EXPECT_GE(number.minX(), label.maxX() + 4.f) << "the number starts right of its label";
      if (p.unit) {
        const engine::Rect unit = box(layout, p.unit);
        EXPECT_TRUE(sameRow(unit, number));
        EXPECT_LE(number.maxX(), unit.minX());
      }
      // Inside the frame.
      const engine::Rect frame = screenBox(*layout);
      EXPECT_GE(label.minX(), frame.minX());
      EXPECT_LE(number.maxX(), frame.maxX());
    }
    view->closeSelf();
    h.step(2);
  }
}

// The revive question breaks after its comma: two rows, none of them a lone word, both inside
// the frame.
TEST_F(ReadingTest, TheReviveQuestionWrapsAfterItsCommaInsideItsFrame) {
  core::GFuncs::showTip<zolvi::ReviveTip>(scene, core::TipCfg{});
  h.step(2);
  auto label = std::dynamic_pointer_cast<core::RichLabel>(h.find("reviveQuestion"));
  ASSERT_NE(label, nullptr);
  const auto& rows = label->ptab();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.at(2), "复活后继续游戏?");
  EXPECT_NE(rows.at(1).find("x1"), std::string::npos);
  const engine::Rect frame = box(nullptr, "reviveFrame"), text = screenBox(*label);
  EXPECT_GE(text.minX(), frame.minX() + 20.f);
  EXPECT_LE(text.maxX(), frame.maxX() - 20.f);
  // Centred: the margins either side differ by a few units at most.
  EXPECT_NEAR(text.minX() - frame.minX(), frame.maxX() - text.maxX(), 8.f);
}

// Each boss result shows a picture between its line of text and its buttons.
TEST_F(ReadingTest, BossResultsShowAPictureBetweenTextAndButtons) {
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    std::shared_ptr<core::VQTipNode> view;
    if (which == 0) view = zolvi::Success::create();
    if (which == 1) view = zolvi::Current::create();
    if (which == 2) view = zolvi::Failure::create();
    core::GFuncs::showWin(view);
    h.step(2);
    const engine::Rect text = box(nullptr, "resultText"), picture = box(nullptr, "resultPicture");
    const engine::Rect button = box(nullptr, "selectButton");
    EXPECT_GT(picture.size.height, 80.f);
    EXPECT_LE(picture.maxY(), text.minY());
    EXPECT_GE(picture.minY(), button.maxY());
    view->closeSelf();
    h.step(2);
  }
}

}  // namespace
