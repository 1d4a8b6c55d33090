// The game station's play-time report where its answer never comes as a reply to read: a reply that
// is not JSON, and a server that begins a new session (in the report's own reply or in the reply of
// a request ahead of it, which empties the queue). The periods stay and go with the next report.
// Also the channel id as the maker's server sees it: in the report's platform_key, and in the link
// of the title's promotion panel, encoded, and left out on iOS.
#include <atomic>
#include <mutex>

#include "core/global/CoreGlobals.h"
#include "core/global/CoreMesgType.h"
#include "core/protocol/coreprotocol.h"
#include "engine/device/RecordingChannelAgent.h"
#include "engine/video/FilmPlayer.h"
#include "engine/video/RecordingFilmPlayer.h"
#include "zolvi/ScreenFixture.h"
#include "zolvi/scenes/StartScene.h"

namespace zolvitest {
namespace {

using nlohmann::json;
using zolvi::ZVPlayer;
using Times = std::vector<std::int64_t>;

class StationReplyTest : public ScreenTest {
 protected:
  // How the server answers the n-th play-time report (from 1).
  using Answer = std::function<void(int n, httplib::Response&)>;

  void SetUp() override {
    ScreenTest::SetUp();
    srv.server().Post("/orvelane/Danji_game", [this](const httplib::Request& req, httplib::Response& res) {
      std::map<std::string, std::string> form;
      for (const auto& [k, v] : req.params) form[k] = v;
      Answer a;
      int n = 0;
      {
        std::lock_guard<std::mutex> lock(mu);
        reports.push_back(form);
        n = static_cast<int>(reports.size());
        a = answer;
      }
      if (a) a(n, res);
      else confirm(res);
    });
    // A request of another kind, which the test may hold until the report waits behind it.
    srv.server().Post("/orvelane/s/Orvelane", [this](const httplib::Request&, httplib::Response& res) {
      ahead = true;
      while (hold.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      res.set_header("Set-Cookie", "JSESSIONID=second-session");
      res.set_content(R"({"function_id":30001,"result":0})", "application/json");
    });
    ASSERT_GT(srv.start(), 0);
    config::settings().HTTP_SERVER_PORT = srv.port();
    config::settings().HTTP_TIMEOUT_SECONDS = 20.0;
  }
  void TearDown() override {
    hold = false;
    ScreenTest::TearDown();
    srv.stop();
  }
  static void confirm(httplib::Response& res) {
    res.set_content(json{{"function_id", 10001}, {"result", 0}}.dump(), "application/json");
  }
  void answerWith(Answer a) {
    std::lock_guard<std::mutex> lock(mu);
    answer = std::move(a);
  }
  std::size_t sent() {
    std::lock_guard<std::mutex> lock(mu);
    return reports.size();
  }
  std::map<std::string, std::string> report(std::size_t i) {
    std::lock_guard<std::mutex> lock(mu);
    return reports.at(i);
  }
  // Records the bus messages the queue sends about requests that got no reply to read.
  void listenForEnds() {
    for (const std::string& name : {core::CoreMesgType::httpDataError, core::CoreMesgType::justReLogin}) {
      core::message.addMessage(&heard, name, [this, name](core::MsgTarget, core::MsgPayload&) { heard.push_back(name); },
                               "probe");
    }
  }
  void at(double seconds) { harness->clock().setWallSeconds(seconds); }
  bool settled() {
    return testsupport::pumpHttpUntil([] { return !core::https.sending() && core::https.msglist().empty(); }, 30000);
  }
  static json period(long long up, long long down) { return json{{"up_time", up}, {"down_time", down}}; }

  testsupport::LoopbackHttp srv;
  std::mutex mu;
  std::vector<std::map<std::string, std::string>> reports;
  Answer answer;
  std::atomic<bool> hold{false};
  std::atomic<bool> ahead{false};
  std::vector<std::string> heard;
};

// Each way a report can end without a reply the station reads: its periods stay as they were
// closed, and the next going to the background sends a report with them and the new one.
TEST_F(StationReplyTest, AReportThatGetsNoReplyToReadGoesAgainWithTheNext) {
  enum class Way { NotJson, NewSessionInItsReply, NewSessionAheadOfIt };
  struct Case {
    const char* what;
    Way way;
    std::string message;
    std::size_t reportsSent;  // before the next report
  };
  const std::vector<Case> cases = {
      {"a reply that is not JSON", Way::NotJson, core::CoreMesgType::httpDataError, 1},
      {"a new session in the report's reply", Way::NewSessionInItsReply, core::CoreMesgType::justReLogin, 1},
      {"a new session in the reply of a request ahead of it", Way::NewSessionAheadOfIt,
       core::CoreMesgType::justReLogin, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    takeDown();
    harness->foreground();  // the window pairs its events: each case starts in the foreground
    {
      std::lock_guard<std::mutex> lock(mu);
      reports.clear();
    }
    heard.clear();
    answerWith(nullptr);
    config::settings().HTTP_SERVER_PORT = srv.port();
    config::settings().HTTP_TIMEOUT_SECONDS = 20.0;
    at(100);
    boot();
    ASSERT_TRUE(settled());  // what the start-up asked of the server is over
    ASSERT_EQ(ZVPlayer.LoginTime, Times{100});
    listenForEnds();
    core::httpCookie = core::CookieJar{{core::kSessionCookie, "first-session"}};
    answerWith([&](int n, httplib::Response& res) {
      if (n > 1) {
        confirm(res);
        return;
      }
      if (c.way == Way::NotJson) {
        res.set_content("<html>busy</html>", "text/html");
        return;
      }
      if (c.way == Way::NewSessionInItsReply) res.set_header("Set-Cookie", "JSESSIONID=second-session");
      confirm(res);
    });
    if (c.way == Way::NewSessionAheadOfIt) {
      hold = true;
      ahead = false;
      core::https.pushData({{"function_id", core::coreprotocol::getSmallGameData}}, core::coreprotocol::smallGameUrl);
      ASSERT_TRUE(testsupport::pumpHttpUntil([&] { return ahead.load(); }, 30000));
    }
    at(700);
    harness->background();
    hold = false;
    ASSERT_TRUE(settled());
    EXPECT_EQ(heard, std::vector<std::string>{c.message});
    EXPECT_EQ(sent(), c.reportsSent);
    EXPECT_EQ(ZVPlayer.LoginTime, Times{100}) << "nothing was confirmed";
    EXPECT_EQ(ZVPlayer.SignOutTime, Times{700});

    at(710);
    harness->foreground();
    at(720);
    harness->background();
    ASSERT_TRUE(settled());
    ASSERT_EQ(sent(), c.reportsSent + 1) << "the next report did not go";
    EXPECT_EQ(json::parse(report(sent() - 1).at("up_down_time")), json::array({period(100, 700), period(710, 720)}));
    EXPECT_TRUE(ZVPlayer.LoginTime.empty()) << "confirmed in the background";
    EXPECT_TRUE(ZVPlayer.SignOutTime.empty());
  }
}

// The channel id reaches the maker's server from two places with rules of their own: the play-time
// report names it on every phone (a desktop says "orvelane"), the promotion link on every platform
// but iOS (else 0), percent-encoded, as the channel id is outside input.
TEST_F(StationReplyTest, TheChannelIdInTheReportAndInThePromotionLink) {
  struct Case {
    const char* platform;
    bool agent;  // whether the platform has a channel SDK agent
    bool sdk;    // the channel SDK switch, as the start-up left it or turned off
    const char* reportKey;
    const char* linkKey;
  };
  const std::vector<Case> cases = {
      {"android", true, true, "hw 7&x=1/中", "hw%207%26x%3D1%2F%E4%B8%AD"},
      {"ios", true, true, "hw 7&x=1/中", "0"},
      {"android", false, true, "orvelane", "0"},
      {"android", true, false, "orvelane", "0"},
      {"linux", true, true, "orvelane", "0"},  // a desktop: the start-up turns the switch off
      {"windows", true, true, "orvelane", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + (c.agent ? " with an agent" : " without an agent") +
                 (c.sdk ? "" : ", the switch off"));
    takeDown();
    harness->foreground();
    {
      std::lock_guard<std::mutex> lock(mu);
      reports.clear();
    }
    config::settings().HTTP_SERVER_PORT = srv.port();
    config::settings().HTTP_TIMEOUT_SECONDS = 20.0;
    if (c.agent) {
      auto agent = std::make_shared<engine::RecordingChannelAgent>();
      agent->channel = "hw 7&x=1/中";
      engine::setChannelAgent(agent);
    }
    engine::FilmPlayer::setFactory([] { return engine::RecordingFilmPlayer::create(); });
    engine::setPlatformName(c.platform);
    boot();
    if (!c.sdk) core::IS_CHANNEL_SDK = false;
    ASSERT_TRUE(settled());

    harness->background();
    ASSERT_TRUE(settled());
    ASSERT_EQ(sent(), 1u);
    EXPECT_EQ(report(0).at("platform_key"), c.reportKey);
    EXPECT_EQ(report(0).at("os_type"), c.platform);

    const std::string link = zolvi::StartScene::promotionLink(3);
    EXPECT_EQ(link, "http://127.0.0.1:" + std::to_string(srv.port()) + "/orvelane/Jump?gameid=3&platform_key=" +
                        c.linkKey + "&os_type=" + c.platform);
  }
}

}  // namespace
}  // namespace zolvitest
