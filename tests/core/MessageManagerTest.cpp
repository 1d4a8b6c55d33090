/*
 * Pins down the rules of the message bus: who is called, in what order, and what happens when a
 * callback removes listeners or sends another message. Listeners append to a shared text log, so a
 * single comparison covers both order and count. The bus is global and the listeners are locals of
 * a test, so the fixture empties it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "engine/base/Log.h"

namespace {

using core::message;
using core::MsgPayload;

// The logged text joins the object's name and the callback, so "x.b" means that x was called
// through onB.
struct Listener {
  std::string name;
  std::vector<std::string>* log;
  void onA(MsgPayload&) { log->push_back(name + ".a"); }
  void onB(MsgPayload&) { log->push_back(name + ".b"); }
};

class Bus : public ::testing::Test {
 protected:
  void SetUp() override { message.removeAllMessage(); }
  void TearDown() override { message.removeAllMessage(); }
  std::vector<std::string> log;
};

// The same target, name and callback registered twice is called once, while a second callback of
// that target is a registration of its own.
TEST_F(Bus, RepeatIgnoredTwoCallbacksKeptInOrder) {
  Listener x{"x", &log};
  message.addMessage(&x, "m", &Listener::onA);
  message.addMessage(&x, "m", &Listener::onA);
  message.addMessage(&x, "m", &Listener::onB);
  message.sendMessage(MsgPayload("m"));
  EXPECT_EQ(log, (std::vector<std::string>{"x.a", "x.b"}));
  EXPECT_TRUE(message.hasMessage(&x, "m", &Listener::onB));
  EXPECT_FALSE(message.hasMessage(&x, "never", &Listener::onB));
}

// The number 30088 and the text "30088" are separate keys, so the first send reaches nobody.
TEST_F(Bus, NumbersAndTextsAreDifferentNames) {
  Listener x{"x", &log};
  message.addMessage(&x, 30088, &Listener::onA);
  message.sendMessage(MsgPayload("30088"));
  EXPECT_TRUE(log.empty());
  message.sendMessage(MsgPayload(30088));
  EXPECT_EQ(log, (std::vector<std::string>{"x.a"}));
}

// Removal during a delivery, in each of its forms: the listeners still registered are called, the
// removed ones are not, in this delivery or later.
struct RemovalCase {
  const char* what;
  // Runs inside the first listener's callback and receives all three listeners, so a case can pick
  // which to remove.
  std::function<void(Listener*, Listener*, Listener*)> removeInFirst;
  // The log of the delivery in which the removal happens; secondSend is the log of the one after
  // it.
  std::vector<std::string> firstSend;
  std::vector<std::string> secondSend;
};

TEST_F(Bus, RemovalDuringDelivery) {
  const std::vector<RemovalCase> cases = {
      {"self by target", [](Listener* a, Listener*, Listener*) { message.removeMessageByTarget(a); },
       {"a.a", "b.a", "c.a"}, {"b.a", "c.a"}},
      {"a later one by target", [](Listener*, Listener* b, Listener*) { message.removeMessageByTarget(b); },
       {"a.a", "c.a"}, {"a.a", "c.a"}},
      {"a later one by target and name",
       [](Listener*, Listener*, Listener* c) { message.removeMessageFromTargetByName(c, "m"); },
       {"a.a", "b.a"}, {"a.a", "b.a"}},
      {"the whole name", [](Listener*, Listener*, Listener*) { message.removeMessageByName("m"); }, {"a.a"}, {}},
      {"everything", [](Listener*, Listener*, Listener*) { message.removeAllMessage(); }, {"a.a"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The listeners are locals of the loop body, so the previous case's registrations must go
    // before new objects register, possibly at the same addresses.
    message.removeAllMessage();
    log.clear();
    Listener a{"a", &log}, b{"b", &log}, cc{"c", &log};
    bool once = false;
    message.addMessage(
        &a, "m",
        [&](core::MsgTarget, MsgPayload&) {
          // Logged ahead of the removal, so "a.a" is in firstSend even when the callback removes
          // its own listener.
          log.push_back("a.a");
          // The removal happens in the first send alone; the second send then shows what it left
          // registered.
          if (!once) {
            once = true;
            c.removeInFirst(&a, &b, &cc);
          }
        },
        "a");
    message.addMessage(&b, "m", &Listener::onA);
    message.addMessage(&cc, "m", &Listener::onA);
    message.sendMessage(MsgPayload("m"));
    EXPECT_EQ(log, c.firstSend);
    log.clear();
    message.sendMessage(MsgPayload("m"));
    EXPECT_EQ(log, c.secondSend);
  }
}

TEST_F(Bus, RemoveByTargetTakesEveryListenerOfIt) {
  Listener x{"x", &log}, y{"y", &log};
  message.addMessage(&x, "m", &Listener::onA);
  message.addMessage(&x, "m", &Listener::onB);
  message.addMessage(&y, "m", &Listener::onA);
  message.addMessage(&x, "n", &Listener::onA);
  // Takes x's two callbacks under "m" and the one under "n" together, and leaves y under "m".
  message.removeMessageByTarget(&x);
  message.sendMessage(MsgPayload("m"));
  message.sendMessage(MsgPayload("n"));
  EXPECT_EQ(log, (std::vector<std::string>{"y.a"}));
  message.removeMessageFromTargetByName(&x, "never-used");  // nothing happens
}

// The inner send finishes inside the first "outer" callback, so "inner.a" is logged before the
// next "outer" listener runs. That listener gets the same payload and finds the "seen" value set
// in it.
TEST_F(Bus, NestedSendRunsWholeFirstAndPayloadIsShared) {
  Listener later{"later", &log}, inner{"inner", &log};
  message.addMessage(
      &inner, "outer",
      [&](core::MsgTarget, MsgPayload& p) {
        p.set("seen", 1);
        message.sendMessage(MsgPayload("inner"));
      },
      "sender");
  message.addMessage(&later, "outer", [&](core::MsgTarget, MsgPayload& p) {
    log.push_back(p.get<int>("seen") ? "outer.later(seen)" : "outer.later");
  }, "later");
  message.addMessage(&inner, "inner", &Listener::onA);
  message.sendMessage(MsgPayload("outer"));
  EXPECT_EQ(log, (std::vector<std::string>{"inner.a", "outer.later(seen)"}));
}

// A null target and an empty callback are turned away at registration, which leaves a listener
// count of 1. A send that nobody hears still writes a log line.
TEST_F(Bus, IncompleteListenerRefusedAndOthersStillHear) {
  std::vector<std::string> lines;
  auto old = engine::setLogSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  Listener x{"x", &log};
  message.addMessage(nullptr, "m", [](core::MsgTarget, MsgPayload&) {}, "f");
  message.addMessage(&x, "m", core::MsgCallback{}, "empty");
  message.addMessage(&x, "m", &Listener::onA);
  message.sendMessage(MsgPayload("m"));
  message.sendMessage(MsgPayload("nobody"));
  // The sink writes into the local lines, so the old one has to be back before the test ends.
  engine::setLogSink(old);
  EXPECT_EQ(log, (std::vector<std::string>{"x.a"}));
  EXPECT_EQ(message.listenerCount("m"), 1u);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[message] sendMessage:nobody"), lines.end());
}

// Listeners must use the constants: a message sent under the text "showFloatMsg" would not match
// "coreshowFloatMsg".
TEST(CoreMesgType, ValuesThatDifferFromKeys) {
  EXPECT_EQ(core::CoreMesgType::showFloatMsg, "coreshowFloatMsg");
  EXPECT_EQ(core::CoreMesgType::showWaiting, "core_showWaitingDialog_msg");
  EXPECT_EQ(core::CoreMesgType::shareCallBackResult, "core_shareCallBackResult");
}

}  // namespace
