// The record panel read from a known save file: the best run and questions met, one to five
// flowers per kind of operation from that kind's own counts, and the notebooks (built on first
// choice, repeats dropped from the record itself, damaged texts drawn without a crash).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "core/components/NumNode.h"
#include "core/util/GFuncs.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "zolvi/view/components/QuestingNode.h"
#include "zolvi/view/infoPanel/InfoPanel.h"
#include "zolvi/view/wrongQuestion/QuestionPlate.h"

namespace {

using nlohmann::json;
using zolvi::InfoPanel;
using zolvi::QuestionPlate;
using zolvi::ZVPlayer;

// A record as the game writes it: every kind with its own counts, so a row that read another
// kind's would show the wrong flowers.
json knownRecord() {
  // The outer braces become a JSON object because each entry is a pair that starts with a string,
  // while a list of plain strings such as the one for multiplication stays an array. The empty
  // notebook is spelled json::array() because bare braces would not give an array.
  return {
      {"highrq_key", 27},
      {"allget_key", 3045},
      {"addright_key", 9},           {"adderror_key", 1},            // 90: four
      {"reduceright_key", 7},        {"reduceerror_key", 3},         // 70: two
      {"multiplyright_key", 1},      {"multiplyerror_key", 0},       // 100: five
      {"exceptright_key", 0},        {"excepterror_key", 5},         // 0: one
      {"addsubRight_key", 8},        {"addsubError_key", 2},         // 80: three
      {"muldivRight_key", 19},       {"muldivError_key", 1},         // 95: four
      {"addsubmuldivRight_key", 0},  {"addsubmuldivError_key", 0},   // never played: one
      {"AddWQuestion_key", {"12+7", "3+4", "12+7", "5+5", "12+7"}},
      {"SubWQuestion_key", json::array()},
      {"MulWQuestion_key", {"3*4", "6*7"}},
      {"DivWQuestion_key", {"abc", "7/2", "1-5", std::string(3000, '8'), "中文", "81/9"}},
  };
}

// Each test starts from the same save data, so a test may shorten a notebook or save the record
// without affecting the next.
class InfoPanelTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    startWith(knownRecord());
  }
  // Steps one frame after showing the panel, so lookups and taps in the tests meet a panel that
  // has been through a frame. A failed showWin is reported but does not stop the test.
  std::shared_ptr<InfoPanel> open() {
    auto panel = InfoPanel::create();
    EXPECT_TRUE(core::GFuncs::showWin(panel));
    h.step();
    return panel;
  }
  // Counts direct children by name, each comparison adding 0 or 1, so anything else on the strip
  // is left out.
  static int flowersOn(engine::Node* strip) {
    int n = 0;
    for (const auto& c : strip->getChildren()) n += c->getName() == "flower";
    return n;
  }
};

// The rate is a whole percentage rounded down: 199 right and 1 wrong is 99.5, which gives 99 and
// four flowers, so a single mistake rules out the fifth. With no answers at all the rate is 0, not
// a division by zero, and still earns one flower.
TEST_F(InfoPanelTest, RatesAndFlowers) {
  struct Case {
    int right, wrong, rate, flowers;
  };
  for (const Case& c : {Case{9, 1, 90, 4}, Case{7, 3, 70, 2}, Case{1, 0, 100, 5}, Case{0, 5, 0, 1}, Case{0, 0, 0, 1},
                        Case{8, 2, 80, 3}, Case{69, 31, 69, 1}, Case{99, 1, 99, 4}, Case{199, 1, 99, 4}}) {
    EXPECT_EQ(InfoPanel::rateOf(c.right, c.wrong), c.rate) << c.right << "/" << c.wrong;
    // Takes the expected rate rather than the computed one, so a fault in rateOf does not also
    // show up here.
    EXPECT_EQ(InfoPanel::flowerCount(c.rate), c.flowers) << c.rate;
  }
}

TEST_F(InfoPanelTest, FiguresAndFlowersFromTheSaveFile) {
  auto panel = open();
  EXPECT_EQ(panel->getLocalZOrder(), core::GFuncs::kWindowZ);
  // Both boxes name their number "figure", so each is looked up through its own box.
  auto best = std::dynamic_pointer_cast<core::NumNode>(h.find("bestBox")->getChildByName("figure"));
  auto met = std::dynamic_pointer_cast<core::NumNode>(h.find("metBox")->getChildByName("figure"));
  ASSERT_TRUE(best && met);
  EXPECT_EQ(best->getNums().toString(), "27");
  EXPECT_EQ(met->getNums().toString(), "3045");
  // Slot 0 is padding so that the index equals the row number. Neighbouring rows differ, so a row
  // reading the next kind's counts would fail.
  const int flowers[8] = {0, 4, 2, 5, 1, 3, 4, 1};
  for (int r = 1; r <= 7; ++r) {
    auto strip = h.find("flowers" + std::to_string(r));
    ASSERT_NE(strip, nullptr) << r;
    EXPECT_EQ(flowersOn(strip.get()), flowers[r]) << "row " << r;
  }
}

TEST_F(InfoPanelTest, RowsStandWhereTheFrameSays) {
  auto panel = open();
  const float w = panel->frame()->getContentSize().width, hh = panel->frame()->getContentSize().height;
  EXPECT_FLOAT_EQ(w, 1013.76f);
  EXPECT_FLOAT_EQ(hh, 0.88f * 768.f);
  auto accuracy = h.find("accuracyBox");
  // With a frame 675.84 high, the first row stands at 549.12 - 180 = 369.12 and the last at 42.24;
  // the tolerance absorbs float rounding.
  EXPECT_NEAR(h.find("flowers1")->getPositionY(), hh * 13.f / 16.f - 180.f, 0.01f);
  EXPECT_NEAR(h.find("flowers7")->getPositionY(), hh / 16.f, 0.01f);
  EXPECT_EQ(h.find("flowers7")->getParent(), accuracy.get());
  // Flowers 30 apart from 25 in, on the strip.
  auto strip = h.find("flowers1");
  std::vector<float> xs;
  for (const auto& c : strip->getChildren())
    if (c->getName() == "flower") xs.push_back(c->getPositionX());
  // Nine right and one wrong make 90 and so four flowers, the last at 25 + 3 * 30 = 115.
  EXPECT_EQ(xs, (std::vector<float>{25.f, 55.f, 85.f, 115.f}));
}

TEST_F(InfoPanelTest, OpensOnTheAdditionNotebookWithItsTabSelected) {
  auto panel = open();
  EXPECT_EQ(panel->shownKind(), 1);
  EXPECT_EQ(panel->platesBuilt(), 1);
  EXPECT_EQ(panel->tab(1)->getNormalFile(), "img/UIwrong_title1.png");
  // An unselected tab carries the "b" picture, the selected one the plain picture.
  for (int k = 2; k <= 7; ++k) EXPECT_EQ(panel->tab(k)->getNormalFile(), "img/UIwrong_title" + std::to_string(k) + "b.png");
  ASSERT_NE(panel->plate(1), nullptr);
  EXPECT_TRUE(panel->plate(1)->isVisible());
}

TEST_F(InfoPanelTest, TabsBuildEachNotebookOnceAndTheShownTabChangesNothing) {
  auto panel = open();
  tap("tab3");
  // Kept as a raw pointer to compare identity later: going back to this tab must show the same
  // plate, not a rebuilt one.
  QuestionPlate* three = panel->plate(3);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(panel->platesBuilt(), 2);
  EXPECT_TRUE(three->isVisible());
  EXPECT_FALSE(panel->plate(1)->isVisible());
  EXPECT_EQ(panel->tab(3)->getNormalFile(), "img/UIwrong_title3.png");
  EXPECT_EQ(panel->tab(1)->getNormalFile(), "img/UIwrong_title1b.png");
  tap("tab1");
  tap("tab3");
  EXPECT_EQ(panel->plate(3), three);
  EXPECT_EQ(panel->platesBuilt(), 2);
  // This tap lands on the tab already shown, which must neither hide its plate nor switch its
  // picture.
  tap("tab3");
  EXPECT_EQ(panel->shownKind(), 3);
  EXPECT_TRUE(three->isVisible());
  EXPECT_EQ(panel->tab(3)->getNormalFile(), "img/UIwrong_title3.png");
}

TEST_F(InfoPanelTest, RepeatsAreShownOnceAndTheNextSaveKeepsOneCopy) {
  auto panel = open();
  auto* list = panel->plate(1)->list();
  ASSERT_EQ(list->getItemCount(), 3u);
  std::vector<std::string> shown;
  for (const auto& row : list->getItems())
    shown.push_back(std::dynamic_pointer_cast<zolvi::QuestingNode>(row->getChildren()[0])->cfg().str);
  EXPECT_EQ(shown, (std::vector<std::string>{"12+7", "3+4", "5+5"}));
  // Building the plate shortened the player's own list, not a copy made for display.
  EXPECT_EQ(ZVPlayer.AddWQuestion, shown);
  // The panel itself writes nothing; the next save of the record writes the shorter list.
  loadRecord();
  // Five again, since the repeats were dropped only in memory. This reload also undoes the
  // removal, which is why the panel is opened once more before saving.
  EXPECT_EQ(ZVPlayer.AddWQuestion.size(), 5u);
  panel->closeSelf();
  open();
  ASSERT_TRUE(ZVPlayer.saveValues());
  loadRecord();
  EXPECT_EQ(ZVPlayer.AddWQuestion, (std::vector<std::string>{"12+7", "3+4", "5+5"}));
}

TEST_F(InfoPanelTest, RemoveRepeatKeepsTheFirstOfEachInOrder) {
  struct Case {
    std::vector<std::string> in, out;
  };
  // The first of each text keeps its place, so b, a, b, c, a becomes b, a, c. Empty strings count
  // as equal texts like any other.
  for (const Case& c : {Case{{}, {}}, Case{{"a"}, {"a"}}, Case{{"1+1", "1+1", "1+1"}, {"1+1"}},
                        Case{{"b", "a", "b", "c", "a"}, {"b", "a", "c"}}, Case{{"", "", "x"}, {"", "x"}}}) {
    // The removal works in place, so it runs on a copy of the constant case.
    auto list = c.in;
    QuestionPlate::removeRepeat(list);
    EXPECT_EQ(list, c.out);
  }
}

TEST_F(InfoPanelTest, DamagedNotebookTextsAreDrawnWithoutTheirValues) {
  auto panel = open();
  tap("tab4");
  auto* list = panel->plate(4)->list();
  ASSERT_EQ(list->getItemCount(), 6u);
  std::vector<std::size_t> images;
  // Counts the images under each row's question node: "81/9" has four characters plus two for
  // "=9", hence 6, and the 3000 digits stop at 256. Unreadable texts still keep their row, with no
  // images.
  for (const auto& row : list->getItems()) images.push_back(row->getChildren()[0]->getChildrenCount());
  // "abc" nothing; "7/2" and "1-5" only their characters; the long text cut; "81/9" with "=9".
  EXPECT_EQ(images, (std::vector<std::size_t>{0, 3, 3, 256, 0, 6}));
  h.step();
}

TEST_F(InfoPanelTest, EmptyNotebookHasNoRowsAndCloseButtonCloses) {
  auto panel = open();
  tap("tab2");
  EXPECT_EQ(panel->plate(2)->list()->getItemCount(), 0u);
  tap("closeButton");
  // The test's own pointer keeps the panel alive after closing, so its missing parent can still be
  // checked.
  EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(InfoPanelTest, OpenedByItsModuleName) {
  // The loader hands back a pointer to a maker function, checked for null before it is called.
  auto* maker = engine::ModuleLoader::instance().requireAs<InfoPanel::WindowMaker>("zolvi.view.infoPanel.InfoPanel");
  ASSERT_NE(maker, nullptr);
  auto panel = (*maker)();
  ASSERT_NE(std::dynamic_pointer_cast<InfoPanel>(panel), nullptr);
  auto* plates = engine::ModuleLoader::instance().requireAs<QuestionPlate::PlateMaker>("zolvi.view.wrongQuestion.QuestionPlate");
  ASSERT_NE(plates, nullptr);
  auto plate = (*plates)(3);
  EXPECT_EQ(plate->q(), 3);
  EXPECT_EQ(plate->getContentSize(), (engine::Size{450.f, 450.f}));
  // The plate needs a parent first, or the null parent after closing would prove nothing.
  scene->addChild(plate);
  plate->closeSelf();
  EXPECT_EQ(plate->getParent(), nullptr);
}

}  // namespace
