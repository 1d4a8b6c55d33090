/*
 * Runs core::coreInit() under injected platforms, channel agents and settings, and checks what it
 * leaves behind: log lines, loaded modules, queued requests, globals and the error hook. That
 * state is process-wide, so the fixture's takeDown() runs around each StartupTest, and a test that
 * starts the core twice calls it in between. What the start-up acts on, such as the platform name,
 * agent, ports and hub switch, is set after takeDown() and before coreInit(). Requests and timers
 * then move only when the harness steps a frame. Log order is judged by firstMissing(), which
 * tolerates other lines in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <cstdlib>
#include <stdexcept>

#include "StartupFixture.h"
#include "app/MyApp.h"
#include "core/global/CoreGlobals.h"
#include "core/global/CoreMesgType.h"
#include "core/global/UserData.h"
#include "core/manager/TimerManager.h"
#include "core/net/VQHttp.h"
#include "core/util/Banner.h"
#include "engine/app/Director.h"
#include "engine/audio/MixerAudio.h"
#include "engine/base/ErrorHook.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ResourcePath.h"
#include "engine/scene/Node.h"

namespace {

using coretest::StartupTest;

// Where `wanted` appears, in order, among `lines` (each wanted line matched whole); -1 for a miss.
int firstMissing(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  // Shared by all the searches and not reset, so each wanted line is looked for after the previous
  // match. With lines {a, x, b}, wanting {a, b} gives -1, while wanting {b, a} gives 1, the index
  // of the a that no longer follows.
  std::size_t at = 0;
  for (std::size_t w = 0; w < wanted.size(); ++w) {
    while (at < lines.size() && lines[at] != wanted[w]) ++at;
    if (at == lines.size()) return static_cast<int>(w);
    // Steps past the match; otherwise two equal wanted lines in a row would both be satisfied by a
    // single logged line.
    ++at;
  }
  return -1;
}

TEST(Banner, TitleLinesHaveTheirIndentAndTheRulesWidth) {
  // The title has 11 characters, so 24 + 11 + 24 makes 59, the width of the rule.
  EXPECT_EQ(core::bannerTitleLine("INIT CONFIG"), std::string(24, ' ') + "INIT CONFIG" + std::string(24, ' '));
  // 14 + 28 + 17 is 59 again. The indent is a fixed part of the format and not an exact centring,
  // which would leave 15 or 16 on the left.
  EXPECT_EQ(core::bannerTitleLine("LOAD ORVELANE_CORE FRAMEWORK"),
            std::string(14, ' ') + "LOAD ORVELANE_CORE FRAMEWORK" + std::string(17, ' '));
  EXPECT_EQ(core::bannerTitleLine("LOAD ORVELANE_ZOLVI FRAMEWORK").size(), 59u);
}

TEST_F(StartupTest, ServicesComeInTheirOrderBetweenTheBanners) {
  core::coreInit();
  const std::string rule(59, '=');
  // Built after coreInit() because one line contains the coreUUID that the start-up settled. Lines
  // are compared whole, so the titles keep their trailing spaces.
  const std::vector<std::string> order = {
      rule,
      "                        INIT CONFIG                        ",
      rule,
      "[core.init] channel SDK constants",
      "[core.init] device_cachepath = " + dataDir.path(),
      rule,
      "              LOAD ORVELANE_CORE FRAMEWORK                 ",
      rule,
      "[core.init] scheduler",
      "[core.init] coreprotocol",
      "[core.init] error_code",
      "[core.init] GlobalClient",
      "[core.init] CoreMesgType",
      "[core.init] ButtonEffect",
      "[core.init] table utilities",
      "[core.init] bit",
      "[core.init] GFuncs",
      "[core.init] createAnimate",
      "[core.init] directory utilities",
      "[core.init] RichLabel",
      "[core.init] gameAgent",
      "[core.init] message",
      "[core.init] sgdownManager",
      "[core.init] musicManager",
      "[core.init] core station",
      "[core.init] sockets",
      "[core.init] https",
      "[core.init] httpCookie",
      " # coreUUID                    = " + core::coreUUID,
      "[core.init] platform linux IS_PC=true IS_CHANNEL_SDK=false",
      "[TimerManager] 发送获取服务器时间的指令",
      "[core.init] TimerManager",
      "[adsManager] 开始检查当前游戏是否是开启了广告开关",
      "[core.init] adsManager",
      "[core.init] shareManager",
      "[core.init] userData",
      "[core.init] exit prompt",
      "[core.init] error hook",
  };
  const auto got = lines();
  int missing = firstMissing(got, order);
  EXPECT_EQ(missing, -1) << "out of order or missing: " << (missing >= 0 ? order[missing] : "") << "\n" << log->all();
  // The ordered search accepts extra lines after its last match, so the end of the log needs its
  // own check.
  EXPECT_EQ(got.back(), "[core.init] error hook");  // the hook is the start-up's last act

  // The identifier is the one kept in the writable directory, and stays across starts.
  ASSERT_TRUE(engine::isUuidText(core::coreUUID));
  // The file has to begin with the identifier. The assertion above matters here: an empty
  // identifier would be found at position 0 of any text, even that of a missing file.
  EXPECT_EQ(engine::fileUtils().readFile(dataDir.file("device_id")).value_or("").find(core::coreUUID), 0u);
  // A copy, because the second start may write core::coreUUID again and the global would then be
  // compared with itself.
  const std::string first = core::coreUUID;
  takeDown();
  core::coreInit();
  EXPECT_EQ(core::coreUUID, first);
  // The save data was loaded with its defaults.
  EXPECT_TRUE(core::userData["sysData"].is_object());
}

TEST_F(StartupTest, RepliesArriveThroughTheFramesHttpPoll) {
  core::coreInit();
  // Listening only after coreInit() is early enough: the request is queued by then, but its
  // failure is reported from a later frame.
  int failed = 0;
  core::message.addMessage(this, core::CoreMesgType::httpFailed, [&](core::MsgTarget, core::MsgPayload&) { ++failed; },
                           "count");
  // The server-time request went to a port nothing listens on; only frames move the transport.
  for (int i = 0; i < 300 && failed == 0; ++i) {
    harness->step();
    // 300 rounds of at least 2 ms allow 600 ms or more, which outlasts the 0.5 s HTTP timeout set
    // by the fixture.
    if (failed == 0) SDL_Delay(2);
  }
  EXPECT_EQ(failed, 1);
}

// One platform name with the values expected of IS_PC and IS_CHANNEL_SDK; `sdk` also decides
// whether the agent must have been initialised and push started.
struct PlatformCase {
  const char* platform;
  bool pc;
  bool sdk;
};

TEST_F(StartupTest, DesktopsSkipTheChannelSdkAndPhonesStartItWithTheirSettingsUnlogged) {
  const PlatformCase cases[] = {
      {"linux", true, false}, {"windows", true, false}, {"mac", true, false}, {"android", false, true}, {"ios", false, true},
  };
  const std::array<std::string, 4> secrets = {"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", "0123456789abcdef0123456789abcdef",
                                              "FEDCBA9876543210FEDCBA9876543210", "https://login.channel.example/sdk"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    // Has to come first in each round, since it clears the platform name and the channel SDK state
    // that the lines below set up.
    takeDown();
    log->lines.clear();
    config::settings().CHANNEL_SDK_APPKEY = secrets[0];
    config::settings().CHANNEL_SDK_SECRET = secrets[1];
    config::settings().CHANNEL_SDK_PRIVATE_KEY = secrets[2];
    config::settings().CHANNEL_SDK_LOGIN_SERVER = secrets[3];
    engine::setPlatformName(c.platform);
    // A new agent for each platform, so that initCount() starts from zero and tells of this
    // start-up alone.
    auto agent = installAgent();
    agent->hasPush = true;
    core::coreInit();
    EXPECT_EQ(core::IS_PC, c.pc);
    EXPECT_EQ(core::IS_CHANNEL_SDK, c.sdk);
    EXPECT_EQ(agent->initCount(), c.sdk ? 1 : 0);
    const auto& calls = engine::channelSdkCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "push.start"), c.sdk ? 1 : 0);
    if (c.sdk) {
      // Compared as a whole array, so two settings handed to init() in the wrong order fail as
      // well as a wrong value.
      EXPECT_EQ(agent->initSettings(), secrets);
      // Plugins are loaded after init, push started after that.
      auto init = std::find(calls.begin(), calls.end(), "init");
      auto load = std::find(calls.begin(), calls.end(), "loadAllPlugins");
      auto push = std::find(calls.begin(), calls.end(), "push.start");
      // A missing "init" or "loadAllPlugins" gives end() and fails the comparison. A missing
      // "push.start" would pass it, which is why its count is checked above.
      EXPECT_TRUE(init < load && load < push);
    }
    // Checked on desktops too, where the settings are filled in although the SDK is not started.
    for (const auto& s : secrets) EXPECT_FALSE(log->has(s)) << "logged a channel SDK secret";
  }
}

TEST_F(StartupTest, AnAbsentAgentOnAPhoneSkipsTheSdkSilently) {
  engine::setPlatformName("android");
  core::coreInit();
  // The flag follows the platform, not the presence of an agent.
  EXPECT_TRUE(core::IS_CHANNEL_SDK);
  EXPECT_FALSE(log->has("channel SDK started"));
  // The last line of the start-up, which shows that the missing agent did not cut it short.
  EXPECT_TRUE(log->has("[core.init] error hook"));
}

TEST_F(StartupTest, IosCachePathIsTheCachesFolderAndAHostsPathIsKept) {
  const std::string documents = dataDir.path() + "app/Documents/";
  setenv("ZOLVI_DATA_DIR", documents.c_str(), 1);
  // Makes fileUtils() work out the writable directory anew, so that the changed environment
  // variable takes effect.
  engine::fileUtils().resetWritablePath();
  engine::setPlatformName("ios");
  core::coreInit();
  // The sibling of Documents is expected: ".../app/Documents/" becomes ".../app/Library/Caches/".
  EXPECT_EQ(core::device_cachepath, dataDir.path() + "app/Library/Caches/");

  takeDown();
  engine::setPlatformName("ios");
  // Set after takeDown() and before coreInit(), as a host would. The linux case below shows that
  // takeDown() forgets it again, or this path would be kept there too.
  core::device_cachepath = "/host/cache/";
  core::coreInit();
  EXPECT_EQ(core::device_cachepath, "/host/cache/");

  takeDown();
  core::coreInit();  // linux: the writable directory itself
  EXPECT_EQ(core::device_cachepath, documents);
  // Puts the fixture's directory back for what runs later. The checks above are EXPECT, not
  // ASSERT, so a failed one still reaches this.
  setenv("ZOLVI_DATA_DIR", dataDir.path().c_str(), 1);
  engine::fileUtils().resetWritablePath();
}

TEST_F(StartupTest, DesignSpaceKeepsTheHeightAndFollowsTheAspectRatio) {
  struct Screen {
    int w, h;
    float designW;
  };
  // The expected width is 768 * w / h: 768 * 1920 / 1080 is 1365.33, and both 4:3 screens give
  // 1024 whatever their pixel count.
  for (const Screen s : {Screen{2048, 1536, 1024.f}, Screen{1920, 1080, 1365.33f}, Screen{1024, 768, 1024.f}}) {
    engine::DirectorOptions o;
    o.headless = true;
    o.width = s.w;
    o.height = s.h;
    ASSERT_TRUE(engine::director().init(o));
    // The tolerance covers the table's rounding of 1365.333... to two decimals.
    EXPECT_NEAR(engine::director().getWinSize().width, s.designW, 0.01f) << s.w << "x" << s.h;
    EXPECT_FLOAT_EQ(engine::director().getWinSize().height, 768.f);
  }
  // The application opens its display at the configured 1024 by 768.
  ASSERT_TRUE(app::loadMyApp(true));
  EXPECT_FLOAT_EQ(engine::director().getWinSize().width, 1024.f);
  // The display and the design space have the same size here, hence a scale of exactly 1.
  EXPECT_FLOAT_EQ(engine::director().getContentScale(), 1.f);
}

TEST_F(StartupTest, AfterTheStartUpAThrowingTimerOrFrameCallbackIsLoggedUnderTheCoreAndTheLoopGoesOn) {
  core::coreInit();
  auto scene = harness->run();
  auto node = engine::Node::create();
  scene->addChild(node);
  int frames = 0, ticks = 0;
  node->scheduleUpdate([&](float) {
    // Throws on the third of five frames, so a count of 5 at the end proves that the callback
    // stays scheduled after its own failure.
    if (++frames == 3) throw std::runtime_error("frame failed");
  });
  engine::timers().once(0.0, [] { throw std::runtime_error("timer failed"); });
  // With an interval of 0 it fires once a frame. Five ticks in five frames mean that the throwing
  // timer, due in the first frame, did not cost this one its turn.
  engine::timers().schedule(0.0, true, [&](double) { ++ticks; });
  log->lines.clear();
  harness->step(5);
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(ticks, 5);
  const auto got = lines();
  const std::vector<std::string> timer = {core::kCoreErrorHeader, "ERROR: timer failed", "", "caught in: timer",
                                          std::string(40, '-')};
  const std::vector<std::string> frame = {core::kCoreErrorHeader, "ERROR: frame failed", "", "caught in: frame callback",
                                          std::string(40, '-')};
  // The two blocks are searched for separately, so the test does not fix which failure is logged
  // first.
  EXPECT_EQ(firstMissing(got, timer), -1) << log->all();
  EXPECT_EQ(firstMissing(got, frame), -1) << log->all();
}

TEST_F(StartupTest, BeforeTheCoreStandsTheFirstHookLogsBetweenPlainRules) {
  engine::ErrorHook previous = engine::setErrorHook(core::firstErrorHook);
  // guarded() catches the exception and hands its text and this label to the hook, which prints
  // the label after "caught in:".
  engine::guarded("start-up", [] { throw std::runtime_error("too early"); });
  // Restored before the checks, so a failed one cannot leave the first hook installed.
  engine::setErrorHook(previous);
  const std::vector<std::string> want = {std::string(40, '-'), "ERROR: too early", "", "caught in: start-up",
                                         std::string(40, '-')};
  EXPECT_EQ(firstMissing(lines(), want), -1) << log->all();
  // The ordered search would overlook a core header among the wanted lines, so its absence is
  // checked by itself.
  EXPECT_FALSE(log->has("core--"));
}

TEST_F(StartupTest, BackgroundAndForegroundSendOneMessageEach) {
  core::coreInit();
  // The test connects no app events itself; coreInit() and this object are all that can bring them
  // to the bus.
  app::MyApp myApp;
  int back = 0, front = 0;
  core::message.addMessage(this, core::CoreMesgType::onEnterBackground, [&](core::MsgTarget, core::MsgPayload& p) {
    EXPECT_TRUE(p.fields.empty());
    ++back;
  }, "count");
  core::message.addMessage(this, core::CoreMesgType::onEnterForeground, [&](core::MsgTarget, core::MsgPayload&) { ++front; },
                           "count");
  harness->background();
  // No frame is stepped in between, so the message must have been sent by the time background()
  // returns.
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 0);
  harness->foreground();
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 1);
  // Further frames would bring out a second, delayed message for the same event.
  harness->step(3);
  EXPECT_EQ(back + front, 2);
}

TEST_F(StartupTest, RunLoadsTheGameLayerWhichShowsTheFirstScene) {
  ASSERT_TRUE(engine::ModuleLoader::instance().isDefined("zolvi.init"));
  core::coreInit();
  // Emptied so that the "res/" found below can only have been set by run().
  engine::setSearchPaths({});
  app::MyApp myApp;
  myApp.run();
  EXPECT_TRUE(engine::ModuleLoader::instance().isLoaded("zolvi.init"));
  EXPECT_TRUE(log->has("LOAD ORVELANE_ZOLVI FRAMEWORK"));
  EXPECT_FALSE(log->has("not available"));
  ASSERT_NE(engine::director().getRunningScene(), nullptr);
  EXPECT_FALSE(engine::director().getRunningScene()->getChildren().empty());
  EXPECT_EQ(engine::searchPaths(), std::vector<std::string>{"res/"});
  harness->step(3);
  // Unloads the module so that a later test in this process sees it load afresh.
  engine::ModuleLoader::instance().drop("zolvi.init");
}

}  // namespace

namespace {

// An agent whose start-up call fails, as a broken vendor SDK would.
class FailingAgent : public engine::RecordingChannelAgent {
 public:
  void init(const std::string&, const std::string&, const std::string&, const std::string&) override {
    throw std::runtime_error("sdk init failed");
  }
};

TEST_F(StartupTest, AnErrorDuringTheStartUpGoesToTheFirstHookAndStopsWhatFollows) {
  // A phone platform is needed: on a desktop the agent is not initialised and nothing would throw.
  engine::setPlatformName("android");
  engine::setChannelAgent(std::make_shared<FailingAgent>());
  // Installed by hand because coreInit() sets the core's own hook only as its last act, which this
  // failure prevents.
  engine::setErrorHook(core::firstErrorHook);
  engine::guarded("start-up", [] { core::coreInit(); });
  const std::vector<std::string> want = {std::string(40, '-'), "ERROR: sdk init failed", "", "caught in: start-up",
                                         std::string(40, '-')};
  EXPECT_EQ(firstMissing(lines(), want), -1) << log->all();
  EXPECT_FALSE(log->has(core::kCoreErrorHeader));
  // What came after the failing step stayed undone, the core's own hook included.
  EXPECT_FALSE(log->has("[core.init] adsManager"));
  EXPECT_FALSE(log->has("[core.init] error hook"));
}

TEST_F(StartupTest, TheServerTimeTravelsFromTheQueueThroughTheStationToTheClock) {
  testsupport::LoopbackHttp srv;
  srv.server().Post("/orvelane/User", [](const httplib::Request& req, httplib::Response& res) {
    if (req.get_param_value("function_id") == "30088")
      res.set_content(R"({"function_id":30088,"result":0,"epoch":1000000})", "application/json");
  });
  ASSERT_GT(srv.start(), 0);
  // Replaces the fixture's closed port, and does so before coreInit(), which queues the
  // server-time request.
  config::settings().HTTP_SERVER_PORT = srv.port();
  core::coreInit();
  for (int i = 0; i < 300 && !core::timerManager.hasServerTime(); ++i) {
    harness->step();
    SDL_Delay(2);
  }
  ASSERT_TRUE(core::timerManager.hasServerTime());
  // The clock runs on from the epoch in the reply, so up to 10 seconds of difference are allowed
  // for.
  EXPECT_NEAR(core::timerManager.getServerTime(), 1000000.0, 10.0);
}

}  // namespace

namespace {

// The order of the start-up told by what each service leaves behind, not by its log line: at the
// line that says a service is made, its effect and those of every service before it are there,
// and none of those after it. (Seven steps of the start-up make nothing that can be seen; they are
// left out.)
TEST_F(StartupTest, ServicesComeInTheirOrderByTheirEffects) {
  using Effect = std::pair<std::string, std::function<bool()>>;
  // Captures the pointer by value; the names are string literals, so it stays valid when the
  // predicate runs later.
  auto loaded = [](const char* m) { return [m] { return engine::ModuleLoader::instance().isLoaded(m); }; };
  // The position in this table is the expected order: entry k must become true no later than its
  // own log line and no earlier than that of entry k - 1.
  const std::vector<Effect> effects = {
      {"coreprotocol", loaded("core.protocol.coreprotocol")},
      {"error_code", loaded("core.errorCode.error_code_cn")},
      {"GlobalClient", loaded("core.global.GlobalClient")},
      {"ButtonEffect", loaded("core.effect.ButtonEffect")},
      {"RichLabel", loaded("core.view.RichLabel")},
      {"gameAgent", loaded("core.manager.gameAgent")},
      {"sgdownManager", loaded("core.manager.SGDownManager")},
      {"musicManager", [] { return dynamic_cast<engine::MixerAudio*>(&engine::audio()) != nullptr; }},
      {"core station", loaded("core.station.init")},
      {"sockets", loaded("core.net.VQSocket")},
      {"httpCookie", [] { return !core::httpCookie.has_value(); }},
      {"TimerManager", [] { return core::https.sending() || !core::https.msglist().empty(); }},
      {"adsManager", loaded("core.manager.adsManager")},
      {"shareManager", loaded("core.manager.ShareManager")},
      {"userData", [] { return core::userData.contains("sysData"); }},
      {"error hook",
       [] {
         // Setting a hook returns the previous one, so the current hook is read by taking it out
         // and is put back below.
         engine::ErrorHook hook = engine::setErrorHook(nullptr);
         // target() gives null unless the hook holds a plain function pointer of exactly this
         // type, so an empty hook or a lambda counts as not the core's.
         auto* fn = hook.target<void (*)(const std::string&, const std::string&)>();
         const bool core = fn && *fn == &core::coreErrorHook;
         engine::setErrorHook(std::move(hook));
         return core;
       }},
  };
  // Modules an earlier start left loaded are forgotten, so that loading them is seen again.
  for (const char* m : {"core.protocol.coreprotocol", "core.errorCode.error_code_cn", "core.global.GlobalClient",
                        "core.effect.ButtonEffect", "core.view.RichLabel"})
    engine::ModuleLoader::instance().drop(m);
  // A jar from an earlier session, which the start-up must empty.
  core::httpCookie = core::CookieJar{{"JSESSIONID", "old"}};
  std::map<std::string, std::vector<bool>> seen;
  // Takes out the fixture's recording sink, so that the sink below can pass each line on to it.
  auto forward = engine::setLogSink(nullptr);
  engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
    if (forward) forward(level, line);
    const std::string prefix = "[core.init] ";
    if (line.substr(0, prefix.size()) != prefix) return;
    std::vector<bool> now;
    // Evaluated while the line is being logged, which freezes the state at that moment of the
    // start-up.
    for (const auto& [name, present] : effects) now.push_back(present());
    seen[std::string(line.substr(prefix.size()))] = now;
  });
  std::vector<bool> before;
  for (const auto& [name, present] : effects) before.push_back(present());
  core::coreInit();
  // The sink above refers to locals of this test, so it is removed before they go.
  engine::setLogSink(forward);

  // An effect already present before the start would make its column meaningless, so all must be
  // absent, the emptied cookie jar included.
  EXPECT_EQ(before, std::vector<bool>(effects.size(), false));
  for (std::size_t k = 0; k < effects.size(); ++k) {
    const std::string& name = effects[k].first;
    ASSERT_TRUE(seen.count(name)) << name;
    std::vector<bool> expected(effects.size(), false);
    // For k = 2 the first three entries are true and the rest false, so a service made too early
    // fails as surely as one made too late.
    std::fill(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(k) + 1, true);
    EXPECT_EQ(seen[name], expected) << "at the line of " << name;
  }
}

}  // namespace

namespace {

// Returns a pointer to the queued entry itself, to be used before a frame changes the queue, or
// null when there is none. An entry without a "function_id" counts as 0.
const core::VQHttp::Entry* queuedWith(int functionId) {
  for (const auto& e : core::https.msglist())
    if (e.fields.value("function_id", 0) == functionId) return &e;
  return nullptr;
}

// The core's hub-mode paths follow the one hub switch, which a run can turn on: the start-up's
// "sys_init" point, and the client error report of an uncaught error, which carries the hub's
// login record without its password. Outside hub mode neither leaves the device.
TEST_F(StartupTest, TheCoresHubPathsFollowTheOneHubSwitch) {
  for (const bool hub : {false, true}) {
    SCOPED_TRACE(hub ? "hub mode" : "outside hub mode");
    takeDown();
    // Follows takeDown(), which resets the switch, and precedes coreInit(), which queues the
    // "sys_init" point.
    core::setHubMode(hub);
    core::coreInit();
    const core::VQHttp::Entry* point = queuedWith(500000);
    EXPECT_EQ(point != nullptr, hub);
    if (point) {
      EXPECT_EQ(point->fields.value("point_name", ""), "sys_init");
    }

    // Written after coreInit(), which loads the user data and would replace an earlier record.
    core::userData["coreUserData"] = {{"userid", 7}, {"loginname", "kid"}, {"password", "s3cret-pw"}};
    harness->run();
    engine::timers().once(0.0, [] { throw std::runtime_error("tick failed"); });
    harness->step(1);  // the frame's poll comes before its timers: the report is still queued
    const core::VQHttp::Entry* report = queuedWith(30005);
    ASSERT_EQ(report != nullptr, hub);
    if (report) {
      // "os_type" and "err_msg" hold JSON as text inside the request fields, so each is parsed a
      // second time.
      const auto os = nlohmann::json::parse(report->fields.value("os_type", "{}"));
      EXPECT_EQ(os["userData"], (nlohmann::json{{"userid", 7}, {"loginname", "kid"}}));
      const auto err = nlohmann::json::parse(report->fields.value("err_msg", "{}"));
      EXPECT_NE(err.value("errorMessage", "").find("tick failed"), std::string::npos) << err.dump();
      // Searches all the fields as one text, so the password is found wherever it might have been
      // copied, not only in the login record.
      EXPECT_EQ(report->fields.dump().find("s3cret-pw"), std::string::npos);
    }
    EXPECT_FALSE(log->has("s3cret-pw"));
    core::resetHubMode();
  }
}

}  // namespace
