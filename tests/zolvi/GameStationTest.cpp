// The game station against a loopback server: play periods through background and foreground,
// the play-time report and its confirmation, refusal and failure, a second report while the first
// is on its way, no internet, and hub mode's record fetch.
#include <atomic>
#include <mutex>

#include "core/global/CoreGlobals.h"
#include "core/global/CoreMesgType.h"
#include "zolvi/ScreenFixture.h"

namespace zolvitest {
namespace {

using nlohmann::json;

// Play periods are followed from the wall clock through the player record to the form that reaches
// a local server. Booting or coming to the foreground opens a period in LoginTime; going to the
// background closes it in SignOutTime and may send a report. The two lists pair by index, so an
// open period is a login without a sign-out. The tests set the clock before each event, pump the
// HTTP queue until it settles, then compare the lists with what the server received. Hub mode
// keeps no periods and takes its record from a server reply instead.
const core::VQHttp::Entry* queued(int functionId) {
  for (const auto& e : core::https.msglist())
    if (e.fields.value("function_id", 0) == functionId) return &e;
  return nullptr;
}
using zolvi::ZVPlayer;

class GameStationTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    srv.server().Post("/orvelane/Danji_game", [this](const httplib::Request& req, httplib::Response& res) {
      std::map<std::string, std::string> form;
      for (const auto& [k, v] : req.params) form[k] = v;
      {
        std::lock_guard<std::mutex> lock(mu);
        reports.push_back(form);
      }
      while (hold.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (status != 200) {
        res.status = status;
        return;
      }
      std::string answer;
      {
        std::lock_guard<std::mutex> lock(mu);
        answer = body;
      }
      if (!answer.empty()) return res.set_content(answer, "application/json");
      res.set_content(json{{"function_id", 10001}, {"result", result.load()}}.dump(), "application/json");
    });
    ASSERT_GT(srv.start(), 0);
    config::settings().HTTP_SERVER_PORT = srv.port();
    config::settings().HTTP_TIMEOUT_SECONDS = 3.0;
  }
  void TearDown() override {
    hold = false;
    ScreenTest::TearDown();
    srv.stop();
  }
  std::size_t sent() {
    std::lock_guard<std::mutex> lock(mu);
    return reports.size();
  }
  json periodsOf(std::size_t i) {
    std::lock_guard<std::mutex> lock(mu);
    return json::parse(reports.at(i).at("up_down_time"));
  }
  std::map<std::string, std::string> report(std::size_t i) {
    std::lock_guard<std::mutex> lock(mu);
    return reports.at(i);
  }
  void at(double seconds) { harness->clock().setWallSeconds(seconds); }
  bool settled() { return testsupport::pumpHttpUntil([] { return !core::https.sending() && core::https.msglist().empty(); }); }
  static json period(long long up, long long down) { return json{{"up_time", up}, {"down_time", down}}; }
  using Times = std::vector<std::int64_t>;

  testsupport::LoopbackHttp srv;
  std::mutex mu;
  std::vector<std::map<std::string, std::string>> reports;
  std::atomic<bool> hold{false};
  std::atomic<int> result{0};
  int status = 200;
  std::string body;  // when set, the server's whole answer (under mu)
};

TEST_F(GameStationTest, AConfirmedReportClearsItsPeriodsAndTheNextOpensInTheForeground) {
  // The clock is set before boot() because the start-up stamps the first period with it.
  at(100);
  boot();
  EXPECT_EQ(ZVPlayer.LoginTime, Times{100});
  at(700);
  harness->background();
  EXPECT_EQ(ZVPlayer.SignOutTime, Times{700});
  // Checked before the answer is pumped: the end of the period is stored at once and does not wait
  // for the server.
  EXPECT_EQ(core::userData["zolviData"]["SignOutTime"], json::array({700}));
  ASSERT_TRUE(settled());
  ASSERT_EQ(sent(), 1u);
  const auto r = report(0);
  EXPECT_EQ(r.at("function_id"), "10001");
  EXPECT_EQ(r.at("game_name"), "荆屿");
  EXPECT_EQ(r.at("game_id"), "1");
  EXPECT_EQ(r.at("user_id"), core::coreUUID);
  EXPECT_EQ(r.at("platform_key"), "orvelane");
  EXPECT_EQ(r.at("os_type"), "linux");
  EXPECT_EQ(periodsOf(0), json::array({period(100, 700)}));
  // Confirmed while in the background: nothing is open until the player comes back.
  EXPECT_TRUE(ZVPlayer.LoginTime.empty());
  EXPECT_TRUE(ZVPlayer.SignOutTime.empty());
  EXPECT_EQ(core::userData["zolviData"]["LoginTime"], json::array());
  at(710);
  harness->foreground();
  EXPECT_EQ(ZVPlayer.LoginTime, Times{710});
}

// The Part's own example: the app had stopped in the foreground, the next start opened another
// period; the earlier one ends at 0.
TEST_F(GameStationTest, APeriodLeftOpenByAStoppedAppEndsAtZero) {
  at(300);
  // The stored record has one login and no sign-out, and boot() adds 300. Going to the background
  // at 400 then finds two logins without ends: the older one is filled with 0 and only the last
  // gets 400.
  boot([] { core::userData["zolviData"]["LoginTime"] = json::array({100}); });
  EXPECT_EQ(ZVPlayer.LoginTime, (Times{100, 300}));
  at(400);
  harness->background();
  EXPECT_EQ(ZVPlayer.SignOutTime, (Times{0, 400}));
  ASSERT_TRUE(settled());
  EXPECT_EQ(periodsOf(0), json::array({period(100, 0), period(300, 400)}));
}

TEST_F(GameStationTest, ASecondReportWhileTheFirstIsOnItsWayKeepsWhatCameAfter) {
  at(100);
  boot();
  // Set before the report goes out, so that its answer cannot come too early.
  hold = true;
  at(700);
  harness->background();
  // Pumped only until the server has the report, which carries the period from 100 to 700 and
  // nothing later.
  ASSERT_TRUE(testsupport::pumpHttpUntil([this] { return sent() == 1; }));
  at(702);
  harness->foreground();
  at(705);
  harness->background();  // the first report still waits for its answer
  at(706);
  harness->foreground();
  EXPECT_EQ(ZVPlayer.LoginTime, (Times{100, 702, 706}));
  EXPECT_EQ(ZVPlayer.SignOutTime, (Times{700, 705}));
  hold = false;
  ASSERT_TRUE(settled());
  // Going to the background at 705 closed its period but sent no second report, because the first
  // was still unanswered.
  EXPECT_EQ(sent(), 1u);
  // Only the period the report carried is gone; the one opened at 706 is still the open one.
  EXPECT_EQ(ZVPlayer.LoginTime, (Times{702, 706}));
  EXPECT_EQ(ZVPlayer.SignOutTime, (Times{705}));
  at(800);
  harness->background();
  ASSERT_TRUE(settled());
  ASSERT_EQ(sent(), 2u);
  EXPECT_EQ(periodsOf(1), json::array({period(702, 705), period(706, 800)}));
  EXPECT_TRUE(ZVPlayer.LoginTime.empty());
}

// A refused report and one that fails on the way both leave the periods for the next report.
TEST_F(GameStationTest, ARefusedOrFailedReportKeepsThePeriods) {
  struct Case {
    const char* what;
    int result;
    int status;
  };
  // The second case answers with result 0 in mind but status 500, so there the failure comes from
  // the HTTP status alone.
  for (const Case& c : {Case{"refused", 7, 200}, Case{"server error", 0, 500}}) {
    SCOPED_TRACE(c.what);
    takeDown();
    harness->foreground();  // the window pairs its events: each case starts in the foreground
    {
      std::lock_guard<std::mutex> lock(mu);
      reports.clear();
    }
    // Set again after takeDown(), so that this round's reports reach the local server.
    config::settings().HTTP_SERVER_PORT = srv.port();
    result = c.result;
    status = c.status;
    at(100);
    boot();
    at(700);
    harness->background();
    ASSERT_TRUE(settled());
    EXPECT_EQ(ZVPlayer.LoginTime, Times{100});
    EXPECT_EQ(ZVPlayer.SignOutTime, Times{700});
    result = 0;
    status = 200;
    at(710);
    harness->foreground();
    at(720);
    harness->background();
    ASSERT_TRUE(settled());
    // One report from each trip to the background: the failed one is not repeated by itself, and
    // its period goes out with the next.
    ASSERT_EQ(sent(), 2u);
    EXPECT_EQ(periodsOf(1), json::array({period(100, 700), period(710, 720)}));
    EXPECT_TRUE(ZVPlayer.LoginTime.empty());
  }
}

TEST_F(GameStationTest, WithoutInternetThePeriodsWaitAndThenGoTogether) {
  at(100);
  const int port = srv.port();
  // The game starts with a port nobody listens on, which stands for having no internet.
  boot([] { config::settings().HTTP_SERVER_PORT = testsupport::closedLoopbackPort(); });
  at(200);
  harness->background();
  // Without a connection the report is not even queued, yet the period is closed and stored as
  // usual.
  EXPECT_EQ(queued(10001), nullptr);
  EXPECT_EQ(ZVPlayer.SignOutTime, Times{200});
  EXPECT_EQ(core::userData["zolviData"]["SignOutTime"], json::array({200}));
  config::settings().HTTP_SERVER_PORT = port;
  at(300);
  harness->foreground();
  at(400);
  harness->background();
  ASSERT_TRUE(settled());
  ASSERT_EQ(sent(), 1u);
  EXPECT_EQ(periodsOf(0), json::array({period(100, 200), period(300, 400)}));
}

TEST_F(GameStationTest, WithNoPeriodTheReportCarriesAnEmptyList) {
  boot();
  // With no login there is nothing to close, but the report still goes out. The field is compared
  // as text to show that it is an empty list and not null or missing.
  ZVPlayer.LoginTime.clear();
  harness->background();
  ASSERT_TRUE(settled());
  ASSERT_EQ(sent(), 1u);
  EXPECT_EQ(report(0).at("up_down_time"), "[]");
}

class HubStationTest : public ScreenTest {};

// No server is needed here: the fetch is read while it waits in the queue, and the replies are
// sent as messages.
TEST_F(HubStationTest, InHubModeNoPeriodIsKeptAndTheServersRecordIsTaken) {
  zolvi::setHubMode(true);
  boot([] { core::userData["coreUserData"] = {{"userid", 42}, {"loginname", "kid"}}; });
  EXPECT_TRUE(ZVPlayer.LoginTime.empty());
  // The start-up asked for the record.
  const core::VQHttp::Entry* fetch = queued(30001);
  ASSERT_NE(fetch, nullptr);
  EXPECT_EQ(fetch->url, core::VQHttp::serverUrl("/orvelane/s/Orvelane"));
  EXPECT_EQ(fetch->fields.value("userid", 0), 42);
  EXPECT_EQ(fetch->fields.value("gameid", 0), 1);
  harness->background();
  harness->foreground();
  EXPECT_TRUE(ZVPlayer.LoginTime.empty());
  EXPECT_TRUE(ZVPlayer.SignOutTime.empty());

  // Delivers a reply as an HTTP data message. The data passed in is a string holding JSON text,
  // even for "{}" and "[1, 2]", so the receiver has to parse it a second time.
  auto reply = [](json data) {
    core::MsgPayload p(core::CoreMesgType::httpData);
    p.set("data", json{{"function_id", 30001}, {"result", 0}, {"data", data}});
    core::message.sendMessage(p);
  };
  reply("{}");
  EXPECT_TRUE(log->has("获取小游戏数据为空"));
  // Valid JSON but not an object: the record stays as it was.
  reply("[1, 2]");
  EXPECT_EQ(ZVPlayer.RedPorpNum, 0);
  reply(json{{"sha_che_yao", 9}, {"diamond_key", 5}}.dump());
  EXPECT_EQ(ZVPlayer.RedPorpNum, 9);
  EXPECT_EQ(ZVPlayer.DiamondNum, 5);
  // The values taken from the server also reach the save tree, not just the record in memory.
  EXPECT_EQ(core::userData["zolviData"]["sha_che_yao"], 9);
}

}  // namespace
}  // namespace zolvitest

namespace zolvitest {
namespace {

// The report's request can end in many ways; whichever it is, the report is no longer on its way,
// so the next background reports again (one odd answer used to stop reporting for the rest of the
// process). Only a confirmation clears the periods.
TEST_F(GameStationTest, EveryWayTheReportsRequestEndsLetsTheNextBackgroundReport) {
  struct Case {
    const char* what;
    int result;
    int status;
    std::string body;
    bool hold;  // the server answers only after the queue's time-out
    bool confirmed;
  };
  const std::vector<Case> cases = {
      {"confirmed", 0, 200, "", false, true},
      {"refused", 1003, 200, "", false, false},
      {"server error", 0, 500, "", false, false},
      {"timed out", 0, 200, "", true, false},
      {"not JSON", 0, 200, "<html>busy</html>", false, false},
      {"a table without a function id", 0, 200, R"({"ok":true})", false, false},
      {"a list", 0, 200, "[1,2]", false, false},
      {"a result without a function id", 0, 200, R"({"result":0})", false, false},
      {"an answer naming another function", 0, 200, R"({"function_id":30088,"result":0})", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    takeDown();
    harness->foreground();
    {
      std::lock_guard<std::mutex> lock(mu);
      reports.clear();
      body = c.body;
    }
    config::settings().HTTP_SERVER_PORT = srv.port();
    config::settings().HTTP_TIMEOUT_SECONDS = c.hold ? 0.3 : 3.0;
    result = c.result;
    status = c.status;
    hold = c.hold;
    at(100);
    boot();
    at(700);
    harness->background();
    ASSERT_TRUE(settled());
    hold = false;
    EXPECT_FALSE(zolvi::gameStation().reportInFlight());
    if (c.confirmed) {
      EXPECT_TRUE(ZVPlayer.LoginTime.empty());
    } else {
      EXPECT_EQ(ZVPlayer.LoginTime, Times{100});
      EXPECT_EQ(ZVPlayer.SignOutTime, Times{700});
      EXPECT_EQ(core::userData["zolviData"]["SignOutTime"], json::array({700}));
    }

    {
      std::lock_guard<std::mutex> lock(mu);
      body.clear();
    }
    config::settings().HTTP_TIMEOUT_SECONDS = 3.0;
    result = 0;
    status = 200;
    at(710);
    harness->foreground();
    at(720);
    harness->background();
    ASSERT_TRUE(settled());
    ASSERT_EQ(sent(), 2u);
    const json expected = c.confirmed ? json::array({period(710, 720)}) : json::array({period(100, 700), period(710, 720)});
    EXPECT_EQ(periodsOf(1), expected);
    EXPECT_TRUE(ZVPlayer.LoginTime.empty());
    EXPECT_FALSE(zolvi::gameStation().reportInFlight());
  }
}

// A save whose checksum holds can still carry play periods of the wrong type (the starts once
// were a text, and the old ends then closed the next period before it began). A field of the
// wrong type is read as missing, for the starts and the ends alike, and no period reported or
// saved ends before it starts.
TEST_F(GameStationTest, PlayPeriodsOfTheWrongTypeAreReadAsMissingAndNoneEndsBeforeItStarts) {
  struct Case {
    const char* what;
    json login, signOut, reported;
  };
  const std::vector<Case> cases = {
      {"starts as a text", "100", json::array({700}), json::array({period(1000, 1100)})},
      {"starts as a table", json{{"up", 100}}, json::array({700, 800}), json::array({period(1000, 1100)})},
      {"starts as nothing", nullptr, json::array({700}), json::array({period(1000, 1100)})},
      {"ends as a text", json::array({100, 200}), "700",
       json::array({period(100, 0), period(200, 0), period(1000, 1100)})},
      {"more ends than starts", json::array({100}), json::array({150, 160, 170}),
       json::array({period(100, 150), period(1000, 1100)})},
      {"an end before its start", json::array({500}), json::array({400}),
       json::array({period(500, 0), period(1000, 1100)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    takeDown();
    harness->foreground();
    {
      std::lock_guard<std::mutex> lock(mu);
      reports.clear();
    }
    config::settings().HTTP_SERVER_PORT = srv.port();
    at(1000);
    boot([&] { core::userData["zolviData"] = {{"LoginTime", c.login}, {"SignOutTime", c.signOut}}; });
    at(1100);
    harness->background();
    ASSERT_TRUE(settled());
    ASSERT_EQ(sent(), 1u);
    const json periods = periodsOf(0);
    EXPECT_EQ(periods, c.reported);
    for (const json& p : periods) {
      const auto up = p["up_time"].get<long long>();
      const auto down = p["down_time"].get<long long>();
      EXPECT_TRUE(down == 0 || down >= up) << p.dump();
    }
  }
}

// The clock set back while the game was in the foreground: the period still does not end before
// it began.
TEST_F(GameStationTest, AClockSetBackDoesNotEndAPeriodBeforeItsStart) {
  at(1000);
  boot();
  hold = true;  // the report stays on its way, so the record keeps the period
  at(900);
  harness->background();
  EXPECT_EQ(ZVPlayer.LoginTime, Times{1000});
  EXPECT_EQ(ZVPlayer.SignOutTime, Times{1000});
  hold = false;
  ASSERT_TRUE(settled());
}

}  // namespace
}  // namespace zolvitest
