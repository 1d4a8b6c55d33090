#include <gtest/gtest.h>

#include "MakerServerFixture.h"
#include "core/manager/TimerManager.h"
#include "engine/base/Clock.h"

namespace {

using core::timerManager;
using nlohmann::json;

// The server clock hears its answers from the core station, which passes a successful server-time
// reply on under the number 30088; the tests stand in for that one step.
class ServerClock : public coretest::MakerServer {
 protected:
  void SetUp() override {
    MakerServer::SetUp();
    clock = std::make_shared<engine::ManualClock>(0.0, 500.0);
    engine::setClock(clock);
    core::message.addMessage(&station, core::CoreMesgType::httpData, [](core::MsgTarget, core::MsgPayload& p) {
      const auto* d = p.get<json>("data");
      if (d && d->is_object() && d->value("result", -1) == 0 && d->value("function_id", 0) == 30088) {
        core::MsgPayload out(30088);
        out.set("data", *d);
        core::message.sendMessage(out);
      }
    }, "station");
  }
  void TearDown() override {
    timerManager.dispose();
    timerManager.setAskServer(true);
    engine::setClock(nullptr);
    MakerServer::TearDown();
  }
  void answer(const std::string& body, int status = 200) {
    setHandler([body, status](const coretest::Seen&, int, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    });
  }
  // Moves the local clock and the global timers on together, then lets the queue finish.
  void tick(double seconds) {
    clock->advanceMs(seconds * 1000.0);
    engine::timers().update(seconds);
    ASSERT_TRUE(drain());
  }
  int asked() { return static_cast<int>(requests().size()); }

  std::shared_ptr<engine::ManualClock> clock;
  int station = 0;
};

TEST_F(ServerClock, AsksEveryFiveSecondsUntilAnsweredThenAddsTheElapsedTime) {
  answer(R"({"function_id":30088,"result":1000})");  // failed replies: nothing is shown, it asks again
  timerManager.init();
  ASSERT_TRUE(drain());
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(requests()[0].form["function_id"], "30088");
  EXPECT_EQ(requests()[0].path, "/orvelane/User");
  tick(4.9);
  EXPECT_EQ(asked(), 1);
  tick(0.1);
  EXPECT_EQ(asked(), 2);
  EXPECT_FALSE(timerManager.hasServerTime());
  EXPECT_DOUBLE_EQ(timerManager.getServerTime(), clock->wallSeconds());  // the local clock meanwhile

  answer(R"({"function_id":30088,"result":0,"epoch":1000000})");
  tick(5.0);
  ASSERT_TRUE(timerManager.hasServerTime());
  EXPECT_FALSE(timerManager.isRetrying());
  EXPECT_TRUE(logged("获取到了服务器时间：[1000000]"));
  EXPECT_TRUE(logged("发现有获取服务器时间定时器,取消它."));
  const int after = asked();
  tick(30.0);
  EXPECT_EQ(asked(), after);
  EXPECT_DOUBLE_EQ(timerManager.getServerTime(), 1000030.0);
}

TEST_F(ServerClock, TransportFailureRetriesAtTheNextTick) {
  config::settings().HTTP_SERVER_PORT = testsupport::closedLoopbackPort();
  timerManager.init();
  ASSERT_TRUE(drain());
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"httpFailed"}));
  tick(5.0);
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"httpFailed", "httpFailed"}));
  EXPECT_TRUE(timerManager.isRetrying());
}

TEST_F(ServerClock, ServerTimeArithmetic) {
  answer(R"({"function_id":30088,"result":0,"epoch":1000000})");
  timerManager.init();
  ASSERT_TRUE(drain());
  ASSERT_TRUE(timerManager.hasServerTime());
  EXPECT_DOUBLE_EQ(timerManager.getServerTime(), 1000000.0);
  clock->advanceMs(30000);
  EXPECT_DOUBLE_EQ(timerManager.getServerTime(), 1000030.0);
  // The wall clock being set back by the user does not move the server time.
  clock->setWallSeconds(100);
  EXPECT_DOUBLE_EQ(timerManager.getServerTime(), 1000030.0);
}

TEST_F(ServerClock, BeforeTheAnswerItGivesLocalTimeAndAsksOnce) {
  timerManager.setAskServer(false);
  timerManager.init();
  EXPECT_EQ(asked(), 0);
  timerManager.setAskServer(true);
  EXPECT_DOUBLE_EQ(timerManager.getServerTime(), 500.0);
  EXPECT_DOUBLE_EQ(timerManager.getServerTime(), 500.0);  // the second ask waits behind the first
  EXPECT_EQ(core::https.msglist().size(), 1u);
  ASSERT_TRUE(drain());
  EXPECT_EQ(asked(), 1);
}

// Replies whose epoch is missing or of the wrong kind end the retries without a crash and without
// a made-up server time; a time already known stays.
TEST_F(ServerClock, UnusableEpochs) {
  const std::vector<std::string> bodies = {
      R"({"function_id":30088,"result":0})",
      R"({"function_id":30088,"result":0,"epoch":"1000000"})",
      R"({"function_id":30088,"result":0,"epoch":null})",
      R"({"function_id":30088,"result":0,"epoch":[1]})",
      R"({"function_id":30088,"result":0,"epoch":{"s":1}})",
  };
  for (const auto& body : bodies) {
    SCOPED_TRACE(body);
    timerManager.dispose();
    answer(body);
    timerManager.init();
    ASSERT_TRUE(drain());
    EXPECT_FALSE(timerManager.isRetrying());
    EXPECT_FALSE(timerManager.hasServerTime());
  }
  // The station's message without a reply, or with a list, is ignored the same way.
  core::message.sendMessage(core::MsgPayload(30088));
  core::MsgPayload list(30088);
  list.set("data", json::array({1, 2}));
  core::message.sendMessage(list);
  EXPECT_FALSE(timerManager.hasServerTime());

  answer(R"({"function_id":30088,"result":0,"epoch":2000})");
  timerManager.getServerTime();
  ASSERT_TRUE(drain());
  ASSERT_TRUE(timerManager.hasServerTime());
  core::MsgPayload bad(30088);
  bad.set("data", json{{"epoch", "later"}});
  core::message.sendMessage(bad);
  EXPECT_DOUBLE_EQ(timerManager.getServerTime(), 2000.0);
}

class TimeWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    core::message.removeAllMessage();
    engine::timers().clear();
    clock = std::make_shared<engine::ManualClock>(0.0, 1000.0);
    engine::setClock(clock);
    timerManager.setAskServer(false);
  }
  void TearDown() override {
    timerManager.dispose();
    timerManager.setAskServer(true);
    core::message.removeAllMessage();
    engine::timers().clear();
    engine::setClock(nullptr);
  }
  void listen(const std::string& name) {
    core::message.addMessage(this, name, [this](core::MsgTarget, core::MsgPayload& p) {
      heard.push_back(p.msg.toString() + ":" + std::to_string(*p.get<int>("state")));
    }, "w");
  }
  void second() {
    clock->advanceMs(1000);
    engine::timers().update(1.0);
  }
  std::shared_ptr<engine::ManualClock> clock;
  std::vector<std::string> heard;
};

TEST_F(TimeWindows, OpenAndCloseOnTimeThenTheCheckStops) {
  listen("a");
  listen("b");
  listen("c");
  timerManager.addConfig({"b", std::nullopt, 1001.0});  // no start: open at once
  // With the check running, later windows wait for its next pass.
  timerManager.addConfig({"a", 1002.0, 1004.0});
  timerManager.addConfig({"c", 1003.0, std::nullopt});  // no end: over as soon as it starts
  EXPECT_EQ(heard, (std::vector<std::string>{"b:1"}));
  EXPECT_EQ(timerManager.getConfigState("a"), 0);
  second();
  second();
  EXPECT_EQ(heard, (std::vector<std::string>{"b:1", "b:2", "a:1"}));
  second();
  second();
  EXPECT_EQ(heard, (std::vector<std::string>{"b:1", "b:2", "a:1", "c:2", "a:2"}));
  EXPECT_EQ(timerManager.getConfigState("a"), 2);
  EXPECT_EQ(engine::timers().size(), 0u);  // every window over: the check has stopped
  EXPECT_EQ(timerManager.getConfigState("nothing"), 0);
  timerManager.removeConfig("a");
  EXPECT_EQ(timerManager.getConfigState("a"), 0);
}

// A window with only a start ahead keeps the check alive until it starts (nothing else would).
TEST_F(TimeWindows, StartOnlyWindowAheadStillOpens) {
  listen("d");
  timerManager.addConfig({"d", 1002.0, std::nullopt});
  second();
  EXPECT_TRUE(heard.empty());
  second();
  EXPECT_EQ(heard, (std::vector<std::string>{"d:2"}));
  EXPECT_EQ(engine::timers().size(), 0u);
}

TEST_F(TimeWindows, BadConfigurationsAreRefused) {
  timerManager.addConfig({"", 1.0, 2.0});
  timerManager.addConfig({"x", std::nullopt, std::nullopt});
  EXPECT_EQ(timerManager.getConfigState("x"), 0);
  EXPECT_EQ(engine::timers().size(), 0u);
}

}  // namespace
