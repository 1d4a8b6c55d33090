#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/ChannelSdk.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/RecordingChannelAgent.h"
#include "support/CapturedLog.h"

namespace {

using engine::BridgeArgs;
using engine::BridgeCall;
using engine::BridgeDict;
using engine::nativeBridge;
using testsupport::CapturedLog;
using Strings = std::vector<std::string>;

// nativeBridge() hands back one shared object, so a host or a recorded call left by one test would
// show up in the next. Resetting in TearDown as well keeps the state from reaching tests that do
// not use this fixture.
class Bridge : public ::testing::Test {
 protected:
  void SetUp() override { nativeBridge().reset(); }
  void TearDown() override { nativeBridge().reset(); }
};

TEST_F(Bridge, DesktopHasNoHostAndSaysSo) {
  CapturedLog log;
  // The arguments are made std::string so that the stored variant holds text, which
  // std::get<std::string> below relies on. With no host set, the call fails but is still recorded.
  auto a = nativeBridge().callAndroid("com/orvelane/OrvelaneAgent", "userSingIn",
                                      BridgeArgs{std::string("u-secret-1"), std::string("000016")},
                                      "(Ljava/lang/String;Ljava/lang/String;)V");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.error, engine::kBridgeNotAvailable);

  std::vector<nlohmann::json> answers;
  engine::BridgeCallback listener = [&](const nlohmann::json& j) { answers.push_back(j); };
  auto b = nativeBridge().callIos("AppController", "getKeychain", BridgeDict{{"listener", listener}});
  EXPECT_FALSE(b.ok);
  EXPECT_EQ(b.error, engine::kBridgeNotAvailable);

  const auto& calls = nativeBridge().calls();
  // ASSERT rather than EXPECT, because the indexing below would run past the end if a call were
  // missing. Both refused calls must be here, in the order they were made.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].host, BridgeCall::Host::Android);
  EXPECT_EQ(calls[0].className, "com/orvelane/OrvelaneAgent");
  EXPECT_EQ(calls[0].method, "userSingIn");
  ASSERT_EQ(calls[0].args.size(), 2u);
  EXPECT_EQ(std::get<std::string>(calls[0].args[1]), "000016");
  EXPECT_EQ(calls[1].host, BridgeCall::Host::Ios);
  EXPECT_EQ(calls[1].method, "getKeychain");

  // A test plays the host's later answer through the callback it was given.
  EXPECT_TRUE(engine::answerBridgeCallback(calls[1], "stored-id", "listener"));
  EXPECT_EQ(answers, std::vector<nlohmann::json>{"stored-id"});
  // Two ways to find no callback: a key that the iOS call's dictionary does not hold, and an
  // Android call whose arguments are two texts. Both return false and leave answers untouched.
  EXPECT_FALSE(engine::answerBridgeCallback(calls[1], "x", "nothing-here"));
  EXPECT_FALSE(engine::answerBridgeCallback(calls[0], "x"));

  EXPECT_TRUE(log.has("userSingIn")) << log.all();
  EXPECT_FALSE(log.has("u-secret-1")) << "argument values stay out of the log";
}

// The host made here accepts whatever it gets, so a failed result can come only from the bridge's
// own check. The counter shows whether that check ran before the host was asked.
TEST_F(Bridge, ArgumentsMustMatchTheSignature) {
  int hostAsked = 0;
  nativeBridge().setHost([&](const BridgeCall&) {
    ++hostAsked;
    return engine::BridgeResult{true, {}, nullptr};
  });
  struct Case {
    const char* what;
    BridgeArgs args;
    std::string signature;
    const char* error;  // nullptr: reaches the host
  };
  // Signatures use the JNI form: parameter types in brackets, then the return type. In "all
  // kinds", true matches Z, 3LL matches J, 2.5 matches D, the text matches String and the callback
  // matches I, so a callback travels as an int. Nothing is converted: the text "1" does not fit I.
  // "(I" with no arguments is wrong in count as well, yet the signature error is expected, so the
  // signature is judged first.
  const std::vector<Case> cases = {
      {"no arguments", {}, "()V", nullptr},
      {"two texts", {std::string("a"), std::string("b")}, "(Ljava/lang/String;Ljava/lang/String;)V", nullptr},
      {"all kinds", {true, 3LL, 2.5, std::string("t"), engine::BridgeCallback([](const nlohmann::json&) {})},
       "(ZJDLjava/lang/String;I)Ljava/lang/String;", nullptr},
      {"a null text", {std::monostate{}}, "(Ljava/lang/String;)Z", nullptr},
      {"one too few", {std::string("a")}, "(Ljava/lang/String;Ljava/lang/String;)V", engine::kBridgeBadArguments},
      {"one too many", {std::string("a")}, "()V", engine::kBridgeBadArguments},
      {"text for a whole number", {std::string("1")}, "(I)V", engine::kBridgeBadArguments},
      {"callback for a text", {engine::BridgeCallback([](const nlohmann::json&) {})}, "(Ljava/lang/String;)V",
       engine::kBridgeBadArguments},
      {"no parameter list", {}, "V", engine::kBridgeBadSignature},
      {"unclosed", {}, "(I", engine::kBridgeBadSignature},
      {"no return type", {}, "()", engine::kBridgeBadSignature},
      {"unfinished class name", {std::string("a")}, "(Ljava/lang/String)V", engine::kBridgeBadSignature},
      {"arrays are not carried", {}, "([I)V", engine::kBridgeBadSignature},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter runs on through the whole table, so each row compares with its value just before
    // the call.
    int before = hostAsked;
    auto r = nativeBridge().callAndroid("com/x/Y", "m", c.args, c.signature);
    if (c.error) {
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.error, c.error);
      EXPECT_EQ(hostAsked, before) << "a refused call never reaches the host";
    } else {
      EXPECT_TRUE(r.ok) << r.error;
      EXPECT_EQ(hostAsked, before + 1);
    }
  }
  EXPECT_EQ(nativeBridge().calls().size(), cases.size()) << "refused calls are recorded too";
}

TEST_F(Bridge, TestMadeHostAnswers) {
  nativeBridge().setHost([](const BridgeCall& call) {
    engine::BridgeResult r;
    if (call.host == BridgeCall::Host::Ios && call.method == "showShareMenuClickHandler") {
      r.ok = true;
      // The count of named arguments is the answer, which proves that the dictionary arrived:
      // title and url give 2. iOS arguments travel by name in `named`, Android ones by position in
      // `args`.
      r.value = static_cast<int>(call.named.size());
    } else {
      r.error = "no such method";
    }
    return r;
  });
  auto r = nativeBridge().callIos("AppController", "showShareMenuClickHandler",
                                  BridgeDict{{"title", std::string("t")}, {"url", std::string("http://x.example")}});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.value, 2);
  // A host's own refusal comes back unchanged, error text included. The host sets only the error
  // here, so the test also relies on a new BridgeResult starting as not ok.
  auto other = nativeBridge().callIos("AppController", "setKeychain", BridgeDict{});
  EXPECT_FALSE(other.ok);
  EXPECT_EQ(other.error, "no such method");

  // reset() drops both the host and the recorded calls. The empty check has to come before the
  // last call, because that call is recorded again.
  nativeBridge().reset();
  EXPECT_FALSE(nativeBridge().hasHost());
  EXPECT_TRUE(nativeBridge().calls().empty());
  EXPECT_EQ(nativeBridge().callIos("AppController", "setKeychain", {}).error, engine::kBridgeNotAvailable);
}

// The installed agent and the list of SDK calls are shared by the whole process, and tests compare
// that list in full, so one leftover entry would break them.
class Channel : public ::testing::Test {
 protected:
  void SetUp() override { engine::resetChannelSdk(); }
  void TearDown() override { engine::resetChannelSdk(); }
};

TEST_F(Channel, DesktopHasNoAgent) {
  EXPECT_EQ(engine::channelAgent(), nullptr);
  EXPECT_EQ(engine::channelAgent(), nullptr);
  // Asking for the agent is itself recorded, even when there is none: two requests give two
  // entries.
  EXPECT_EQ(engine::channelSdkCalls(), (Strings{"agent: absent", "agent: absent"}));
}

// The calls the start-up, the ads switch, sharing, the exit prompt and the play-time report make,
// against an agent a test put in place.
TEST_F(Channel, TestMadeAgentAnswersAndKeepsTheSettingsOutOfTheLog) {
  auto agent = std::make_shared<engine::RecordingChannelAgent>();
  agent->channel = "000016";
  // These flags decide which plugin getters return a plugin. They start off, which the test
  // without plugins depends on.
  agent->hasUser = agent->hasAds = agent->hasShare = agent->hasPush = true;
  agent->userFunctions = {"exit"};
  agent->adTypes = {static_cast<int>(engine::AdType::Banner)};
  engine::setChannelAgent(agent);
  // Has to exist before init() is called, so that anything logged about the settings is caught.
  CapturedLog log;

  // From here the code under test goes through the plain interface pointer, while `agent` keeps
  // the object alive and gives the test its reporting and inspection methods.
  engine::ChannelAgent* a = engine::channelAgent();
  ASSERT_EQ(a, agent.get());
  a->init("0A1B2C3D-0000-1111-2222-333344445555", "0123456789abcdef0123456789abcdef",
          "FEDCBA9876543210FEDCBA9876543210", "https://login.example/sdk");
  a->loadAllPlugins();
  a->pushPlugin()->startPush();
  EXPECT_EQ(a->channelId(), "000016");

  auto* user = a->userPlugin();
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(user->isFunctionSupported("exit"));
  EXPECT_FALSE(user->isFunctionSupported("logout"));
  user->callFunction("exit");

  auto* ads = a->adsPlugin();
  std::vector<int> adReports;
  ads->setAdsListener([&](int code, const std::string&) { adReports.push_back(code); });
  // adTypes holds just Banner, whose number is 0, so 0 is supported and 3 is not.
  EXPECT_TRUE(ads->isAdTypeSupported(0));
  EXPECT_FALSE(ads->isAdTypeSupported(3));
  ads->showAds(0);
  ads->hideAds(0);
  // Plays a later report from the SDK. It returns true because a listener was set first; without
  // one the report methods return false, as the next test shows for sharing.
  EXPECT_TRUE(agent->reportAds(5, "shown"));

  auto* share = a->sharePlugin();
  std::vector<int> shareResults;
  share->setResultListener([&](int code, const std::string&) { shareResults.push_back(code); });
  share->share({{"title", "t"}, {"url", "http://x.example"}});
  EXPECT_TRUE(agent->reportShare(engine::ShareResult::Cancel));
  EXPECT_EQ(agent->lastShare()["url"], "http://x.example");

  // Lookups of the agent and plugins are recorded along with the calls made on them. Function
  // names and ad types appear, but the values given to init and share do not. The test's own
  // reportAds and reportShare leave no entry.
  EXPECT_EQ(engine::channelSdkCalls(),
            (Strings{"agent: present", "init", "loadAllPlugins", "push plugin: present", "push.start", "channelId",
                     "user plugin: present", "user.supports exit", "user.supports logout", "user.call exit",
                     "ads plugin: present", "ads.listener", "ads.supports 0", "ads.supports 3", "ads.show 0",
                     "ads.hide 0", "share plugin: present", "share.listener", "share"}));
  EXPECT_EQ(adReports, std::vector<int>{5});
  EXPECT_EQ(shareResults, std::vector<int>{2});
  EXPECT_EQ(agent->initCount(), 1);
  EXPECT_EQ(agent->initSettings()[3], "https://login.example/sdk");

  for (const auto& secret : agent->initSettings()) {
    EXPECT_FALSE(log.has(secret)) << "a start-up setting reached the log";
    for (const auto& call : engine::channelSdkCalls()) EXPECT_EQ(call.find(secret), std::string::npos);
  }
}

// An agent may be present and still lack plugins, so callers have to test each getter's result for
// null before using it. Installing nullptr takes the agent away again.
TEST_F(Channel, AgentWithoutPluginsLetsCallersSkip) {
  auto agent = std::make_shared<engine::RecordingChannelAgent>();
  engine::setChannelAgent(agent);
  auto* a = engine::channelAgent();
  EXPECT_EQ(a->userPlugin(), nullptr);
  EXPECT_EQ(a->adsPlugin(), nullptr);
  EXPECT_EQ(a->sharePlugin(), nullptr);
  EXPECT_EQ(a->pushPlugin(), nullptr);
  EXPECT_FALSE(agent->reportShare(engine::ShareResult::Success)) << "no listener was given";
  engine::setChannelAgent(nullptr);
  EXPECT_EQ(engine::channelAgent(), nullptr);
}

}  // namespace
