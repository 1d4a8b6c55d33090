/*
 * Checks the gate that asks for the sum of two digits, shown as Chinese numerals, before it lets
 * an action through. The tests open it as a window, type into its field and tap its buttons, then
 * look at the callback counters and at whether the gate still has a parent. A recording audio
 * object stands in for sound so that the spoken prompt can be checked. Several tests also follow
 * the "coreres" search path, which the gate shares with other core windows: it is there while the
 * gate is open and goes when one of them closes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "core/util/GFuncs.h"
#include "core/view/ChildLockView.h"
#include "core/view/tip/VQFloatTip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace {

using core::ChildLockView;

class ChildLockViewTest : public coretest::PopupTest {
 protected:
  // The base fixture is set up first and torn down last. The recorder must be in place before a
  // gate opens, since opening plays a sound.
  void SetUp() override {
    PopupTest::SetUp();
    audio = std::make_shared<engine::RecordingAudio>();
    engine::setAudio(audio);
  }
  void TearDown() override {
    engine::setAudio(nullptr);
    PopupTest::TearDown();
  }
  // Shows the gate with counting callbacks and steps once. setInfo must hand back the same object,
  // so what was shown is also what the test holds.
  std::shared_ptr<ChildLockView> open() {
    auto gate = ChildLockView::create();
    auto shown = gate->setInfo(core::TipCfg{[this] { ++ok; }, [this] { ++cancel; }});
    EXPECT_EQ(shown.get(), gate.get());
    EXPECT_TRUE(core::GFuncs::showWin(shown));
    h.step();
    return gate;
  }
  // Types as the player does: a tap on the box, then the keys.
  void type(ChildLockView& gate, const std::string& text) {
    // A refused entry stays in the box, so it is emptied before the next one.
    gate.field()->setString("");
    h.tapNode("childLockField");
    // A failed ASSERT leaves just this helper; the test that called it goes on.
    ASSERT_TRUE(gate.field()->isAttached());
    gate.field()->insertText(text);
  }
  std::shared_ptr<engine::RecordingAudio> audio;
  int ok = 0, cancel = 0;
};

TEST_F(ChildLockViewTest, AsksForTheSumInChineseNumerals) {
  auto gate = open();
  auto frame = std::dynamic_pointer_cast<engine::Scale9Sprite>(gate->findChildByName("childLockFrame"));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->getContentSize(), (engine::Size{560.f, 402.f}));
  EXPECT_EQ(frame->getPosition(), (engine::Vec2{512.f, 384.f}));
  EXPECT_EQ(frame->getCapInsets(), (engine::Rect{60.f, 100.f, 10.f, 10.f}));
  EXPECT_EQ(gate->findChildByName("childLockClose")->getPosition(), (engine::Vec2{500.f, 358.f}));

  auto text = [&](const char* name) {
    auto l = std::dynamic_pointer_cast<engine::Label>(gate->findChildByName(name));
    return l ? l->getString() : std::string("<none>");
  };
  EXPECT_EQ(text("childLockPrompt"), "请输入计算的数字结果 :");
  EXPECT_EQ(text("childLockA"), ChildLockView::numeral(gate->first()));
  EXPECT_EQ(text("childLockPlus"), "加");
  EXPECT_EQ(text("childLockB"), ChildLockView::numeral(gate->second()));
  auto a = std::dynamic_pointer_cast<engine::Label>(gate->findChildByName("childLockA"));
  EXPECT_EQ(a->getTextColor(), (engine::Color4B{221, 48, 48, 255}));
  EXPECT_FLOAT_EQ(a->getFontSize(), 80.f);

  auto* field = gate->field();
  EXPECT_EQ(field->getContentSize(), (engine::Size{212.f, 90.f}));
  EXPECT_FLOAT_EQ(field->getFontSize(), 100.f);
  EXPECT_EQ(field->getTextColor(), (engine::Color4B{221, 48, 48, 255}));
  auto okButton = std::dynamic_pointer_cast<engine::ui::Button>(gate->findChildByName("childLockOk"));
  ASSERT_TRUE(okButton);
  EXPECT_EQ(okButton->getContentSize(), (engine::Size{270.f, 76.f}));
  EXPECT_EQ(okButton->getNormalFile(), "ui00_all_buttonA2.png");

  const auto plays = audio->callsOf(engine::AudioCall::Op::PlayEffect);
  ASSERT_EQ(plays.size(), 1u);
  // Searches within the path, so a folder in front of the file name does not matter.
  EXPECT_NE(plays[0].path.find("dialogue_kidlock.mp3"), std::string::npos);
  EXPECT_TRUE(onSearchList("coreres"));
}

TEST_F(ChildLockViewTest, TheRightSumLetsTheActionThrough) {
  auto gate = open();
  type(*gate, std::to_string(gate->first() + gate->second()));
  ASSERT_TRUE(h.tapNode("childLockOk"));
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 0);
  // The local pointer keeps the closed gate alive, so its missing parent can be read.
  EXPECT_EQ(gate->getParent(), nullptr);
  EXPECT_FALSE(onSearchList("coreres"));
}

// With 3 and 4 drawn the entries begin "8", "", "abc", "7.0", "7e0", "-7". Some have the value 7
// when read as a number, yet are refused because of how they are written. After each refusal the
// same digits must still stand, so the player can try again.
TEST_F(ChildLockViewTest, AWrongOrUnreadableEntryChangesNothing) {
  auto gate = open();
  const int a = gate->first(), b = gate->second();
  const std::string sum = std::to_string(a + b);
  // Compared after the loop to show that refusals add no message node to the gate.
  const std::size_t nodes = gate->getChildrenCount();
  for (const std::string& entry : {std::to_string(a + b + 1), std::string(), std::string("abc"), sum + ".0",
                                   sum + "e0", "-" + sum, sum + "x", std::string("0x") + sum, sum + sum + sum}) {
    SCOPED_TRACE(entry);
    type(*gate, entry);
    ASSERT_TRUE(h.tapNode("childLockOk"));
    EXPECT_EQ(gate->getParent(), scene.get());
    EXPECT_EQ(gate->field()->getString(), entry);
    EXPECT_EQ(gate->first(), a);
    EXPECT_EQ(gate->second(), b);
  }
  EXPECT_EQ(gate->getChildrenCount(), nodes);
  EXPECT_TRUE(onScene<core::VQFloatTip>().empty());
  EXPECT_EQ(ok + cancel, 0);

  ASSERT_TRUE(h.tapNode("childLockClose"));
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(gate->getParent(), nullptr);
}

// No setInfo is called here, so neither button has a callback to run, and each must still close
// the gate.
TEST_F(ChildLockViewTest, ClosingWithoutCallbacksStillCloses) {
  auto gate = ChildLockView::create();
  core::GFuncs::showWin(gate);
  h.step();
  type(*gate, std::to_string(gate->first() + gate->second()));
  ASSERT_TRUE(h.tapNode("childLockOk"));
  EXPECT_EQ(gate->getParent(), nullptr);
  auto other = ChildLockView::create();
  core::GFuncs::showWin(other);
  h.step();
  ASSERT_TRUE(h.tapNode("childLockClose"));
  EXPECT_EQ(other->getParent(), nullptr);
}

TEST_F(ChildLockViewTest, EntriesReadAsPlainWholeNumbers) {
  struct Case {
    const char* text;
    std::optional<long long> value;
  };
  // Leading zeros and spaces around the digits are accepted: "07" reads as 7 and " 12 " as 12.
  // Signs, points, exponents and the full-width zero are not. The 22-digit entry exceeds long
  // long, which has room for 19 digits, and gives no value instead of a wrapped one.
  const Case cases[] = {{"7", 7},        {"07", 7},          {" 12 ", 12},   {"", std::nullopt},
                        {" ", std::nullopt}, {"1.0", std::nullopt}, {"+3", std::nullopt}, {"-3", std::nullopt},
                        {"3a", std::nullopt}, {"1e1", std::nullopt}, {"０", std::nullopt},
                        {"9999999999999999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ChildLockView::parseEntry(c.text), c.value) << c.text;
}

// 200 gates give 400 digits. If they are drawn evenly, a given digit is missing with a chance of
// 0.9 to the power 400, far below one in a billion, so asking for all ten does not make the test
// unsteady.
TEST_F(ChildLockViewTest, DigitsAreDrawnFromZeroToNine) {
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    auto gate = ChildLockView::create();
    for (int d : {gate->first(), gate->second()}) {
      ASSERT_GE(d, 0);
      ASSERT_LE(d, 9);
      seen.insert(d);
    }
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_STREQ(ChildLockView::numeral(0), "零");
  EXPECT_STREQ(ChildLockView::numeral(9), "九");
}

TEST_F(ChildLockViewTest, TwoGatesKeepOneCoreEntryAndTheFirstToCloseTakesItOff) {
  auto first = open();
  auto second = open();
  int entries = 0;
  // Adds 1 for each path equal to "coreres"; a second gate must not add a second entry.
  for (const auto& p : engine::searchPaths()) entries += p == "coreres";
  EXPECT_EQ(entries, 1);
  first->removeFromParent();
  // The folder is not counted per gate: the first close removes it although the second gate is
  // still open.
  EXPECT_FALSE(onSearchList("coreres"));
  // What the second gate has drawn stays on screen.
  EXPECT_TRUE(std::dynamic_pointer_cast<engine::Scale9Sprite>(second->findChildByName("childLockFrame"))->getTexture());
}

}  // namespace

namespace {

TEST_F(ChildLockViewTest, AFloatingTipEndingOverTheGateTakesTheCoreFolderOffButTheGateStaysDrawn) {
  auto gate = open();
  core::GFuncs::showWin(core::VQFloatTip::create("提示"));
  // Enough frames for the tip to run out and remove itself, which the next check confirms.
  h.step(180);
  EXPECT_TRUE(onScene<core::VQFloatTip>().empty());
  EXPECT_FALSE(onSearchList("coreres"));
  EXPECT_EQ(gate->getParent(), scene.get());
  EXPECT_TRUE(std::dynamic_pointer_cast<engine::Scale9Sprite>(gate->findChildByName("childLockFrame"))->getTexture());
  // Without the folder on the search list the gate must still take an answer and run its callback.
  type(*gate, std::to_string(gate->first() + gate->second()));
  ASSERT_TRUE(h.tapNode("childLockOk"));
  EXPECT_EQ(ok, 1);
}

}  // namespace
