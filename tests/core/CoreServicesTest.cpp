/*
 * Runs the ads, share and analytics managers against a recording channel agent and a loopback HTTP
 * server, and reads the outcomes back from the recorded SDK calls, the native bridge's call list,
 * the message bus and the posted form. The managers and flags are global, so the fixture puts them
 * into a known state before a test and clears them after it. Ads and analytics tests pump the HTTP
 * client until the request has ended, while share tests see their results directly on the bus.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "config/config.h"
#include "core/global/CoreGlobals.h"
#include "core/global/CoreMesgType.h"
#include "core/global/GlobalClient.h"
#include "core/manager/AdsManager.h"
#include "core/manager/GameAgent.h"
#include "core/manager/MessageManager.h"
#include "core/manager/ShareManager.h"
#include "core/net/VQHttp.h"
#include "engine/device/ChannelSdk.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/Platform.h"
#include "engine/device/RecordingChannelAgent.h"
#include "engine/net/HttpClient.h"
#include "support/CapturedLog.h"
#include "support/LoopbackHttp.h"

namespace {

using nlohmann::json;

// A phone with the channel SDK: the platform, the running flag and a recording agent.
class PhoneServices : public ::testing::Test {
 protected:
  // Sets up a state in which ads can turn on: Android, the SDK flag set, an agent with an ads
  // plugin, channel 000016 and game 1. Tests change parts of it before calling init() or share().
  void SetUp() override {
    core::message.removeAllMessage();
    core::adsManager.reset();
    core::shareManager.reset();
    core::https.init();
    engine::resetChannelSdk();
    engine::nativeBridge().reset();
    agent = std::make_shared<engine::RecordingChannelAgent>();
    agent->channel = "000016";
    agent->hasAds = true;
    // Banner is the one type offered, which makes the full-screen calls in the ads test the
    // unsupported case.
    agent->adTypes = {static_cast<int>(engine::AdType::Banner)};
    agent->hasShare = true;
    engine::setChannelAgent(agent);
    engine::setPlatformName("android");
    core::IS_CHANNEL_SDK = true;
    core::IS_PC = false;
    core::GAME_SERVER_ID = 1;
  }
  // Also takes back what a test changed midway, such as the platform name, the settings and
  // coreUUID's neighbours among the core globals, so that the next test does not inherit it.
  void TearDown() override {
    core::adsManager.reset();
    core::shareManager.reset();
    core::https.init();
    engine::http().cancelAll();
    core::message.removeAllMessage();
    core::resetCoreGlobals();
    core::GAME_SERVER_ID = 0;
    engine::resetChannelSdk();
    engine::nativeBridge().reset();
    engine::setPlatformName("");
    config::resetSettings();
  }
  // Counts exact matches. An entry holds the call and the ad type, so "ads.show 0" is a banner
  // being shown.
  int calls(const std::string& what) const {
    const auto& c = engine::channelSdkCalls();
    return static_cast<int>(std::count(c.begin(), c.end(), what));
  }
  // Serves the switch list and runs the fetch to its end.
  int fetchSwitch(int status, const std::string& body) {
    // The handler captures hits and body by reference, so the fetch has to be over before this
    // function returns. The counter is atomic because the server answers on its own thread.
    testsupport::LoopbackHttp srv;
    std::atomic<int> hits{0};
    srv.server().Get("/ads/switch", [&](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = status;
      res.set_content(body, "text/plain");
    });
    EXPECT_GT(srv.start(), 0);
    config::settings().ADS_SWITCH_URL = srv.url("/ads/switch");
    core::adsManager.init();
    // The flag drops when the request ends, with success or failure alike. If init() decides not
    // to fetch, the flag is not set, the wait is met and hits stays 0.
    EXPECT_TRUE(testsupport::pumpHttpUntil([] { return !core::adsManager.switchRequested(); }));
    return hits.load();
  }

  std::shared_ptr<engine::RecordingChannelAgent> agent;
};

// Ads need a 200 answer holding a JSON object whose entry for the game id lists the agent's
// channel. With game 1 and channel 000016, {"1":["000005","000016"]} turns them on, while
// {"2":["000016"]} belongs to another game and leaves them off.
TEST_F(PhoneServices, AdsSwitchTurnsOnOnlyForAListedChannelOfThisGame) {
  struct Case {
    const char* what;
    int status;
    const char* body;
    bool on;
  };
  const Case cases[] = {
      {"listed", 200, R"({"1":["000005","000016"]})", true},
      {"empty entry", 200, R"({"1":[]})", false},
      {"other game only", 200, R"({"2":["000016"]})", false},
      {"other channel", 200, R"({"1":["000005"]})", false},
      {"a list, not a mapping", 200, R"([["000016"]])", false},
      {"code, not data", 200, R"(return {[1]={"000016"}})", false},
      {"server error", 500, R"({"1":["000016"]})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The switch state and the recorded calls outlive a loop pass. Without clearing both, an
    // earlier case's banner would be counted in the next one.
    core::adsManager.reset();
    engine::channelSdkCalls().clear();
    EXPECT_EQ(fetchSwitch(c.status, c.body), 1);
    EXPECT_EQ(core::adsManager.adsOn(), c.on);
    core::adsManager.showBanner();
    core::adsManager.showFullScreen();  // the plugin does not offer this type
    EXPECT_EQ(calls("ads.show 0"), c.on ? 1 : 0);
    EXPECT_EQ(calls("ads.show 1"), 0);
    // A hide reaches the plugin whether ads are on or not.
    EXPECT_TRUE(core::adsManager.hideBanner());
    EXPECT_EQ(calls("ads.hide 0"), 1);
    EXPECT_FALSE(core::adsManager.hideFullScreen());
  }
}

// The server would answer with a listing that matches this channel, so zero hits shows that the
// conditions are checked before any request goes out.
TEST_F(PhoneServices, AdsSwitchIsNotFetchedOffAndroidWithoutTheSdkOrWithoutAnAdsPlugin) {
  struct Case {
    const char* what;
    const char* platform;
    bool sdk;
    bool ads;
  };
  for (const Case c : {Case{"ios", "ios", true, true}, Case{"desktop", "linux", false, true},
                       Case{"no SDK", "android", false, true}, Case{"no ads plugin", "android", true, false}}) {
    SCOPED_TRACE(c.what);
    core::adsManager.reset();
    engine::setPlatformName(c.platform);
    core::IS_CHANNEL_SDK = c.sdk;
    // Platform, SDK flag and plugin must be in place before fetchSwitch, because the init() inside
    // it decides whether to ask the server.
    agent->hasAds = c.ads;
    EXPECT_EQ(fetchSwitch(200, R"({"1":["000016"]})"), 0);
    EXPECT_FALSE(core::adsManager.adsOn());
  }
}

TEST_F(PhoneServices, AdsSwitchFailsClosedWhenTheServerIsUnreachable) {
  // Nothing listens on this port, so the connection fails and there is no status or body to judge.
  // The request must still be marked as ended, or the wait below would run out.
  config::settings().ADS_SWITCH_URL = "http://127.0.0.1:" + std::to_string(testsupport::closedLoopbackPort()) + "/ads";
  testsupport::CapturedLog log;
  core::adsManager.init();
  ASSERT_TRUE(testsupport::pumpHttpUntil([] { return !core::adsManager.switchRequested(); }));
  EXPECT_FALSE(core::adsManager.adsOn());
  core::adsManager.showBanner();
  EXPECT_EQ(calls("ads.show 0"), 0);
}

// The caller gives title, text and url; share() derives the rest. The url is copied to titleUrl
// and siteUrl, the title to site, comment becomes empty and the image comes from the settings. The
// plugin's result returns as a bus message carrying the enum's number, 2 for Cancel.
TEST_F(PhoneServices, ShareGoesToThePluginAndItsResultsToTheBus) {
  config::settings().SHARE_IMAGE_URL = "http://files.example/share.png";
  core::shareManager.init();
  std::vector<int> codes;
  core::message.addMessage(this, core::CoreMesgType::shareCallBackResult, [&](core::MsgTarget, core::MsgPayload& p) {
    codes.push_back(*p.get<int>("code"));
  }, "codes");
  core::shareManager.share({{"title", "荆屿"}, {"text", "t"}, {"url", "http://x.example/a"}, {"orderIdx", 1}, {"orderIdy", 2}});
  const json& sent = agent->lastShare();
  EXPECT_EQ(sent["titleUrl"], "http://x.example/a");
  EXPECT_EQ(sent["siteUrl"], "http://x.example/a");
  EXPECT_EQ(sent["site"], "荆屿");
  EXPECT_EQ(sent["comment"], "");
  EXPECT_EQ(sent["imageUrl"], "http://files.example/share.png");
  EXPECT_TRUE(agent->reportShare(engine::ShareResult::Cancel));
  EXPECT_EQ(codes, std::vector<int>{2});
}

// Without a plugin the platform decides. Android gets a float message and no share result; iOS
// opens the native menu through the bridge, and the answer's code goes to the bus.
TEST_F(PhoneServices, ShareWithoutAPluginUsesTheIosMenuOrTellsThePlayer) {
  agent->hasShare = false;
  std::vector<std::string> tips;
  std::vector<int> codes;
  core::message.addMessage(this, core::CoreMesgType::showFloatMsg, [&](core::MsgTarget, core::MsgPayload& p) {
    tips.push_back(*p.get<std::string>("info"));
  }, "tips");
  core::message.addMessage(this, core::CoreMesgType::shareCallBackResult, [&](core::MsgTarget, core::MsgPayload& p) {
    codes.push_back(*p.get<int>("code"));
  }, "codes");

  core::shareManager.init();
  core::shareManager.share({{"title", "a"}, {"url", "u"}});
  EXPECT_EQ(tips, std::vector<std::string>{"缺少分享插件."});

  engine::setPlatformName("ios");
  core::shareManager.share({{"title", "a"}, {"text", "order-7"}, {"url", "u"}});
  ASSERT_EQ(engine::nativeBridge().calls().size(), 1u);
  const auto& call = engine::nativeBridge().calls()[0];
  EXPECT_EQ(call.className, "AppController");
  EXPECT_EQ(call.method, "showShareMenuClickHandler");
  // The share's text field is what reaches the native side as orderId.
  EXPECT_EQ(std::get<std::string>(call.named.at("orderId")), "order-7");
  // The bridge only records the call, so the test plays the native side and answers the callback
  // passed under "listener".
  EXPECT_TRUE(engine::answerBridgeCallback(call, json{{"code", 0}}, "listener"));
  EXPECT_EQ(codes, std::vector<int>{0});
  EXPECT_EQ(tips.size(), 1u);
}

// An empty point name and an error report outside hub mode must both leave the queue empty.
// singOut() then posts a single form with function_id 500000, its own name as the point and
// coreUUID as mac.
TEST_F(PhoneServices, AnalyticsPointNeedsANameAndCarriesTheDeviceId) {
  testsupport::LoopbackHttp srv;
  std::mutex mu;
  std::vector<std::map<std::string, std::string>> forms;
  srv.server().Post("/orvelane/User", [&](const httplib::Request& req, httplib::Response& res) {
    // The handler runs on a server thread while the test reads forms on its own, so both sides
    // take the lock.
    std::lock_guard<std::mutex> lock(mu);
    forms.emplace_back();
    for (const auto& [k, v] : req.params) forms.back()[k] = v;
    res.set_content(R"({"function_id":500000,"result":0})", "application/json");
  });
  ASSERT_GT(srv.start(), 0);
  config::settings().HTTP_SERVER_PATH = "127.0.0.1";
  config::settings().HTTP_SERVER_PORT = srv.port();
  core::coreUUID = "uuid-for-test";

  core::gameAgent.add_clien_point_tj("");
  EXPECT_TRUE(core::https.msglist().empty());
  // Outside hub mode the client error report stays home.
  core::gameAgent.clienBugTongji("boom", "trace");
  EXPECT_TRUE(core::https.msglist().empty());

  core::gameAgent.singOut();
  // Waits for both conditions, so that neither a queued entry nor a request in flight is left when
  // the form is checked.
  ASSERT_TRUE(testsupport::pumpHttpUntil([] { return core::https.msglist().empty() && !core::https.sending(); }));
  std::lock_guard<std::mutex> lock(mu);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0]["function_id"], "500000");
  EXPECT_EQ(forms[0]["mac"], "uuid-for-test");
  EXPECT_EQ(forms[0]["point_name"], "singOut");
}

}  // namespace

namespace {

// Share info may come from a server: a url or title of another kind is a failed share on the bus,
// with the plugin and the iOS menu alike, never an exception.
TEST_F(PhoneServices, ShareInfoOfTheWrongKindIsAFailedShare) {
  // The kinds that must fail are a number as url, an array as title, a null title, and a nested
  // object as url with no title at all.
  const std::vector<json> infos = {
      {{"title", "a"}, {"url", 7}},
      {{"title", {1, 2}}, {"url", "u"}},
      {{"title", nullptr}, {"url", "u"}},
      {{"url", {{"deep", {{"er", 1}}}}}},
  };
  std::vector<int> codes;
  core::message.addMessage(this, core::CoreMesgType::shareCallBackResult, [&](core::MsgTarget, core::MsgPayload& p) {
    codes.push_back(*p.get<int>("code"));
  }, "codes");
  for (const char* platform : {"linux", "ios"}) {
    engine::setPlatformName(platform);
    core::shareManager.init();
    for (const json& info : infos) {
      // Emptied for each info because the check wants exactly one Fail: no report and a double
      // report are both errors.
      codes.clear();
      EXPECT_NO_THROW(core::shareManager.share(info)) << platform << " " << info.dump();
      EXPECT_EQ(codes, std::vector<int>{static_cast<int>(engine::ShareResult::Fail)}) << platform << " " << info.dump();
    }
  }
  EXPECT_TRUE(engine::nativeBridge().calls().empty());
}

}  // namespace
