/*
 * Drives a text field as a player would, with taps, typed text and keys sent through a test
 * harness. Typed text is posted to the director, which passes it to the field being edited when
 * the harness steps. The tests follow editing from attach to detach and check the text, the
 * placeholder, the events raised and who receives the keys.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/TextField.h"
#include "support/Harness.h"

namespace {
using engine::InputEvent;
using engine::Vec2;
using engine::ui::TextField;

// The harness is declared first, so it is destroyed last, after this struct has let go of the
// field. The listener captures `this`, so a FieldScene must stay where it was built.
struct FieldScene {
  support::Harness h;
  std::shared_ptr<TextField> field;
  std::vector<TextField::EventType> events;
  FieldScene() {
    field = TextField::create("答案", "", 40);
    field->setContentSize({212, 90});
    field->setPosition(300, 300);  // covers 194..406 x 255..345
    field->addEventListener([this](TextField*, TextField::EventType e) { events.push_back(e); });
    h.run()->addChild(field);
    h.step();
  }
  // Posting only queues the event; the step delivers it.
  void type(const std::string& s) {
    engine::director().postEvent(InputEvent::textInput(s));
    h.step();
  }
};

TEST(TextField, SetAndReadWithPlaceholder) {
  FieldScene s;
  EXPECT_EQ(s.field->getString(), "");
  EXPECT_TRUE(s.field->isShowingPlaceHolder());
  EXPECT_EQ(s.field->getLabel()->getString(), "答案");
  s.field->setString("12");
  EXPECT_EQ(s.field->getString(), "12");
  EXPECT_EQ(s.field->getLabel()->getString(), "12");
  // Lowering the limit also cuts text that is already there: "12" becomes "1".
  s.field->setMaxLength(1);
  EXPECT_EQ(s.field->getString(), "1");
  s.field->setString("");
  EXPECT_EQ(s.field->getLabel()->getString(), "答案");
}

TEST(TextField, TapThenTypeThenEdit) {
  FieldScene s;
  s.type("9");  // not editing yet: nothing happens
  EXPECT_EQ(s.field->getString(), "");
  s.h.tap(Vec2{300, 300});
  ASSERT_TRUE(s.field->isAttached());
  EXPECT_TRUE(engine::director().hasTextInputTarget());
  s.type("4");
  s.type("2");
  EXPECT_EQ(s.field->getString(), "42");
  s.h.pressKey(SDLK_BACKSPACE);
  EXPECT_EQ(s.field->getString(), "4");
  s.h.pressKey(SDLK_RETURN);
  EXPECT_FALSE(s.field->isAttached());
  EXPECT_FALSE(engine::director().hasTextInputTarget());
  s.type("7");
  EXPECT_EQ(s.field->getString(), "4");
  using E = TextField::EventType;
  // "9" before the tap and "7" after Return leave no entry, so text typed outside editing raises
  // no event either.
  EXPECT_EQ(s.events, (std::vector<E>{E::AttachWithIME, E::InsertText, E::InsertText, E::DeleteBackward, E::DetachWithIME}));
}

TEST(TextField, MaxLengthCountsCharactersNotBytes) {
  FieldScene s;
  s.field->setMaxLength(3);
  // Each of these characters takes three bytes in UTF-8. Two of three places are now used, so the
  // next insert keeps just its first character. deleteBackward() then removes a whole character,
  // not one byte.
  s.field->insertText("一二");
  s.field->insertText("三四五");
  EXPECT_EQ(s.field->getString(), "一二三");
  EXPECT_EQ(s.field->getCharCount(), 3u);
  s.field->deleteBackward();
  EXPECT_EQ(s.field->getString(), "一二");
  s.field->insertText("\n\t");  // control characters are not text
  EXPECT_EQ(s.field->getString(), "一二");
}

TEST(TextField, TapOutsideOrLeavingEndsEditingAndKeysGoBackToTheGame) {
  FieldScene s;
  std::vector<SDL_Keycode> gameKeys;
  engine::director().setOnKey([&](SDL_Keycode k) { gameKeys.push_back(k); });
  s.field->attachWithIME();
  s.h.pressKey(SDLK_BACKSPACE);  // the field's
  s.h.tap(Vec2{800, 600});
  EXPECT_FALSE(s.field->isAttached());
  s.h.pressKey(SDLK_BACKSPACE);  // the game's again
  // Backspace was pressed twice, but the game saw it once: the field kept the press made while it
  // was editing.
  EXPECT_EQ(gameKeys, (std::vector<SDL_Keycode>{SDLK_BACKSPACE}));
  s.field->attachWithIME();
  // Leaving the scene ends editing too, or the director would keep a target that is off the
  // screen. s.field still owns the field, so it can be added again below.
  s.field->removeFromParent();
  EXPECT_FALSE(engine::director().hasTextInputTarget());
  s.type("1");  // the removed field hears nothing
  EXPECT_EQ(s.field->getString(), "");
  // Put back on the screen, it edits and lets go as before.
  s.h.scene()->addChild(s.field);
  s.h.tap(Vec2{300, 300});
  s.type("8");
  s.h.tap(Vec2{800, 600});
  EXPECT_EQ(s.field->getString(), "8");
  EXPECT_FALSE(s.field->isAttached());
}

TEST(TextField, OnlyOneFieldEditsAtATime) {
  FieldScene s;
  auto other = TextField::create();
  other->setPosition(600, 300);
  s.h.scene()->addChild(other);
  s.field->attachWithIME();
  other->attachWithIME();
  // Attaching the second field detaches the first, so the typed text has one receiver.
  EXPECT_FALSE(s.field->isAttached());
  s.type("5");
  EXPECT_EQ(other->getString(), "5");
  EXPECT_EQ(s.field->getString(), "");
}

}  // namespace
