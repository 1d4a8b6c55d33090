/*
 * Sends payloads through the global message bus and checks how the core station reacts: which
 * messages it sends on, and which tips, gates and overlays reach the scene. The fixture loads the
 * station first and then adds probes that write what they hear into one shared list, so the list
 * shows order as well as content. Sending is synchronous, so the expectations can follow a send
 * directly. Teardown disposes the station before its module is dropped, which keeps its listeners
 * out of the next test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <any>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "core/global/CoreMesgType.h"
#include "core/station/StationMsg.h"
#include "core/view/ChildLockView.h"
#include "core/view/WaitingDialog.h"
#include "core/view/tip/VQFloatTip.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/io/FileUtils.h"
#include "engine/module/ModuleLoader.h"

namespace {

using core::CoreMesgType::httpData;
using nlohmann::json;

class StationMsgTest : public coretest::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // Dropping first makes the require below load the module anew, so the station registers its
    // listeners for this test.
    engine::ModuleLoader::instance().drop("core.station.init");
    ASSERT_TRUE(engine::ModuleLoader::instance().requireAs<core::StationMsg*>("core.station.init"));
    // What the game's services would hear, registered after the station as at start-up.
    listen(core::CoreMesgType::httpOperatingFailed);
    listen(core::CoreMesgType::showFloatMsg);
    listen(core::MsgName(30088));
    listen(core::CoreMesgType::hideWaiting);
    // Counts the tips at the moment this listener runs. The station's listener was added earlier,
    // so a count of 1 shows that its tip was already on the scene when the game's own listener got
    // the same reply.
    core::message.addMessage(
        &heard, httpData,
        [this](core::MsgTarget, core::MsgPayload&) {
          heard.push_back("httpData, tips on scene: " + std::to_string(onScene<core::VQFloatTip>().size()));
        },
        "game station");
  }
  void TearDown() override {
    core::coreStation().dispose();
    engine::ModuleLoader::instance().drop("core.station.init");
    PopupTest::TearDown();
  }
  // Records one line per message: the name, then ": " and the info text if present, then a space
  // and the JSON data if present. The name is captured by copy because the listener outlives this
  // call.
  void listen(const core::MsgName& name) {
    core::message.addMessage(
        &heard, name,
        [this, name](core::MsgTarget, core::MsgPayload& p) {
          std::string line = name.toString();
          if (auto* info = p.get<std::string>("info")) {
            line += ": ";
            line += *info;
          }
          if (auto* data = p.get<json>("data")) {
            line += ' ';
            line += data->dump();
          }
          heard.push_back(line);
        },
        "probe");
  }
  void reply(const json& data) {
    core::MsgPayload p(httpData);
    p.set("data", data);
    core::message.sendMessage(p);
  }
  std::vector<std::string> tipTexts() const {
    std::vector<std::string> out;
    for (auto& t : onScene<core::VQFloatTip>()) out.push_back(t->info());
    return out;
  }
  std::vector<std::string> heard;
};

// One reply and its full outcome: heard must match the whole list in order, so an extra message
// fails the case too, and tips holds the texts on the scene afterwards.
struct ReplyCase {
  const char* what;
  json reply;
  std::vector<std::string> heard;
  std::vector<std::string> tips;
};

// Result 0 sends nothing on except for function 30088, whose reply is passed on under that number;
// a failed 30088 stays silent. Other failures send the reply as httpOperatingFailed and then a
// float message. For example, function 10001 with result 999 gives the failure, the tip "错误代码：999
// | FID:10001", then a count of 1. The text "0" is not the number 0, while 1003.0 finds the same
// text as 1003. The dumped keys are sorted because nlohmann's default object is an ordered map.
TEST_F(StationMsgTest, RepliesBecomeMessagesAndTips) {
  const std::string failed = core::CoreMesgType::httpOperatingFailed;
  const std::string tip = core::CoreMesgType::showFloatMsg + ": ";
  const std::string atGame = "httpData, tips on scene: ";
  const std::vector<ReplyCase> cases = {
      {"server time",
       {{"function_id", 30088}, {"result", 0}, {"epoch", 1766707200}},
       {"30088 {\"epoch\":1766707200,\"function_id\":30088,\"result\":0}", atGame + "0"},
       {}},
      {"failed server time", {{"function_id", 30088}, {"result", 1000}}, {atGame + "0"}, {}},
      {"other success", {{"function_id", 10001}, {"result", 0}}, {atGame + "0"}, {}},
      {"known code",
       {{"function_id", 10001}, {"result", 1003}},
       {failed + " {\"function_id\":10001,\"result\":1003}", tip + "请求参数不正确", atGame + "1"},
       {"请求参数不正确"}},
      {"code sharing a text",
       {{"function_id", 10001}, {"result", 1007}},
       {failed + " {\"function_id\":10001,\"result\":1007}", tip + "重复请求", atGame + "1"},
       {"重复请求"}},
      {"unknown code",
       {{"function_id", 10001}, {"result", 999}},
       {failed + " {\"function_id\":10001,\"result\":999}", tip + "错误代码：999 | FID:10001", atGame + "1"},
       {"错误代码：999 | FID:10001"}},
      {"no result",
       {{"function_id", 10001}},
       {failed + " {\"function_id\":10001}", tip + "异常：[result is nil] | FBI CODE:10001", atGame + "1"},
       {"异常：[result is nil] | FBI CODE:10001"}},
      {"known code, no function id",
       {{"result", 1003}},
       {failed + " {\"result\":1003}", tip + "请求参数不正确", atGame + "1"},
       {"请求参数不正确"}},
      {"unknown code, no function id",
       {{"result", 5}},
       {failed + " {\"result\":5}", tip + "错误代码：5 | FID:", atGame + "1"},
       {"错误代码：5 | FID:"}},
      {"result 0 as text is a failure",
       {{"function_id", 10001}, {"result", "0"}},
       {failed + " {\"function_id\":10001,\"result\":\"0\"}", tip + "错误代码：0 | FID:10001", atGame + "1"},
       {"错误代码：0 | FID:10001"}},
      {"result as a whole float",
       {{"function_id", 10001}, {"result", 1003.0}},
       {failed + " {\"function_id\":10001,\"result\":1003.0}", tip + "请求参数不正确", atGame + "1"},
       {"请求参数不正确"}},
      {"no reply table", json("oops"), {tip + "data is error", atGame + "1"}, {"data is error"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    heard.clear();
    reply(c.reply);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(tipTexts(), c.tips);
    // Tips stay on the scene until removed; left there, the next case would count 2 where it
    // expects 1.
    for (auto& t : onScene<core::VQFloatTip>()) t->removeFromParent();
  }
}

TEST_F(StationMsgTest, APayloadWithoutReplyShowsDataIsError) {
  // The payload carries no "data" entry at all, which must end in the same tip as a reply that is
  // not a table.
  core::message.sendMessage(core::MsgPayload(httpData));
  EXPECT_EQ(tipTexts(), (std::vector<std::string>{"data is error"}));
}

TEST_F(StationMsgTest, EveryFloatMessageMakesItsOwnTip) {
  for (const char* text : {"一", "二"}) {
    core::MsgPayload p(core::CoreMesgType::showFloatMsg);
    // Stored as std::string, the type under which listen reads "info" back.
    p.set("info", std::string(text));
    core::message.sendMessage(p);
  }
  EXPECT_EQ(tipTexts(), (std::vector<std::string>{"一", "二"}));
  for (auto& t : onScene<core::VQFloatTip>()) EXPECT_EQ(t->getLocalZOrder(), 9999);
}

// On the default platform the request puts up a gate and calls nothing until the player acts;
// closing it calls cancelFun and removes it. On Android okFun runs at once without a gate.
TEST_F(StationMsgTest, TheGateStandsOnDesktopsAndIsSkippedOnAndroid) {
  int ok = 0, cancel = 0;
  auto ask = [&](bool withOk) {
    core::MsgPayload p(core::CoreMesgType::showChildLockView);
    if (withOk) p.set("okFun", std::function<void()>([&] { ++ok; }));
    p.set("cancelFun", std::function<void()>([&] { ++cancel; }));
    core::message.sendMessage(p);
  };
  ask(true);
  auto gates = onScene<core::ChildLockView>();
  ASSERT_EQ(gates.size(), 1u);
  EXPECT_EQ(gates[0]->getLocalZOrder(), 9999);
  EXPECT_EQ(ok + cancel, 0);
  ASSERT_TRUE(h.tapNode("childLockClose"));
  EXPECT_EQ(cancel, 1);
  EXPECT_TRUE(onScene<core::ChildLockView>().empty());

  engine::setPlatformName("android");
  ask(true);
  EXPECT_EQ(ok, 1);
  // Without okFun the Android path has nothing to call: it must neither crash nor fall back to
  // cancelFun, so both counters stay at 1.
  ask(false);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 1);
  EXPECT_TRUE(onScene<core::ChildLockView>().empty());
}

// Each pass shows a new overlay and ends it with a different message, so finding exactly one also
// proves the previous one is gone. The "coreres" search path must come and go with the overlay.
// The final listener count uses httpFailed because the fixture's probes do not listen to it;
// hideWaiting or httpOperatingFailed would still count a probe.
TEST_F(StationMsgTest, TheWaitingOverlayEndsOnHideOrOnAnyFailure) {
  const std::vector<std::string> enders = {core::CoreMesgType::hideWaiting, core::CoreMesgType::httpOperatingFailed,
                                           core::CoreMesgType::httpDataError, core::CoreMesgType::httpFailed,
                                           core::CoreMesgType::checkFileOk, core::CoreMesgType::checkFileError};
  for (const auto& name : enders) {
    SCOPED_TRACE(name);
    core::message.sendMessage(core::MsgPayload(core::CoreMesgType::showWaiting));
    h.step();
    ASSERT_EQ(onScene<core::WaitingDialog>().size(), 1u);
    EXPECT_TRUE(onSearchList("coreres"));
    core::message.sendMessage(core::MsgPayload(name));
    EXPECT_TRUE(onScene<core::WaitingDialog>().empty());
    EXPECT_FALSE(onSearchList("coreres"));
  }
  // A closed overlay hears nothing more.
  EXPECT_EQ(core::message.listenerCount(core::CoreMesgType::httpFailed), 0u);
}

TEST_F(StationMsgTest, TheWaitingOverlayTurnsItsAnimationInTheMiddle) {
  const std::string dir = h.tempDir() + "/anidata";
  ASSERT_TRUE(engine::fileUtils().createDirectory(dir + "/ani"));
  // A minimal armature with no bones and one looping movement is enough here. The spelling
  // "changewaitting" has to be the same in the file name, the armature key and the lookup at the
  // end.
  ASSERT_TRUE(engine::fileUtils().writeFile(
      dir + "/ani/changewaitting.json",
      R"({"version":1,"armatures":{"changewaitting":{"size":[80,80],"anchor":[0.5,0.5],"bones":[],
          "movements":{"Animation1":{"duration":1,"loop":true,"tracks":{}}}}}})"));
  // Must come before showWaiting, so that the overlay can find the animation file when it is
  // created.
  engine::addSearchPath(dir);
  core::message.sendMessage(core::MsgPayload(core::CoreMesgType::showWaiting));
  h.step();
  auto overlay = onScene<core::WaitingDialog>();
  ASSERT_EQ(overlay.size(), 1u);
  auto* armature = overlay[0]->armature();
  ASSERT_TRUE(armature);
  EXPECT_EQ(armature->getLocalZOrder(), 100);
  EXPECT_EQ(armature->getPosition(), (engine::Vec2{512.f, 384.f}));
  EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "Animation1");
  // Closing must also unload the armature data, not just remove the node. The armature pointer is
  // not used after this point.
  overlay[0]->closeSelf();
  EXPECT_FALSE(engine::armatureDataManager().isLoaded(engine::ArmatureDataManager::pathForName("changewaitting")));
}

TEST_F(StationMsgTest, DisposeEndsEveryListener) {
  core::coreStation().dispose();
  // Cleared after the dispose, so the list holds only what the reply causes. With the station
  // listening, result 1003 would also give a failure message and a tip; now only the fixture's own
  // httpData listener answers.
  heard.clear();
  reply({{"function_id", 10001}, {"result", 1003}});
  EXPECT_EQ(heard, (std::vector<std::string>{"httpData, tips on scene: 0"}));
  EXPECT_TRUE(tipTexts().empty());
}

}  // namespace
