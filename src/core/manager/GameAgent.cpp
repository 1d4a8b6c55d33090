/*
 * Builds analytics and error reports as JSON fields and hands them to the HTTP queue, each with
 * its own function_id and address. Sign-in and sign-out also call the Android host's native agent
 * when the build has one; sign-in itself queues nothing over HTTP. smallGameLoginIn has to precede
 * smallGameLoginOut, which reads the start time it stored.
 */
#include "core/manager/GameAgent.h"

#include <any>

#include "config/config.h"
#include "core/global/CoreGlobals.h"
#include "core/global/UserData.h"
#include "core/net/VQHttp.h"
#include "core/protocol/coreprotocol.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/device/ChannelSdk.h"
#include "engine/device/NativeBridge.h"
#include "engine/device/Platform.h"
#include "engine/module/ModuleLoader.h"

namespace core {

GameAgent gameAgent;

namespace {

using nlohmann::json;

long long nowSeconds() { return static_cast<long long>(engine::clock().wallSeconds()); }

bool nativeAgent() { return config::HAS_TONGJI_SDK && engine::platformName() == "android"; }

}  // namespace

void GameAgent::singIn(const std::string& userid, const std::string& channel) {
  engine::printLog("gameAgent", "singIn userid:[{}] channel:[{}]", userid, channel);
  // The JNI signature must agree with the argument list: two strings in, nothing returned.
  if (nativeAgent())
    engine::nativeBridge().callAndroid(kNativeAgentClass, "userSingIn", {userid, channel},
                                       "(Ljava/lang/String;Ljava/lang/String;)V");
}

void GameAgent::singOut() {
  engine::printLog("gameAgent", "singOut");
  add_clien_point_tj("singOut");
  if (nativeAgent()) engine::nativeBridge().callAndroid(kNativeAgentClass, "userSingOut", {}, "()V");
}

void GameAgent::smallGameLoginIn() {
  startTime_ = nowSeconds();
  engine::print("小游戏统计:[登录][time:{}]", startTime_);
}

// Sends both times in whole seconds, not their difference: in at 1000.9 and out at 1060.2 gives
// up_time 1000 and down_time 1060. Without a smallGameLoginIn before it, up_time is 0.
void GameAgent::smallGameLoginOut(int gameId) {
  long long now = nowSeconds();
  engine::print("小游戏统计:[登出][start:{}][now:{}]", startTime_, now);
  // The contains test comes first because operator[] on the mutable userData would insert a null
  // coreUserData, which the next save would write out.
  const json login = userData.is_object() && userData.contains("coreUserData") ? userData["coreUserData"] : json::object();
  // A missing or malformed login still produces a report, with null for userid and loginname;
  // value() on anything but an object would throw.
  json fields = {{"function_id", coreprotocol::smallGameOnLine},
                 {"up_time", startTime_},
                 {"down_time", now},
                 {"userid", login.is_object() ? login.value("userid", json()) : json()},
                 {"loginname", login.is_object() ? login.value("loginname", json()) : json()},
                 {"game_id", gameId},
                 {"os_type", engine::platformName()}};
  https.pushData(fields, coreprotocol::smallGameUrl);
}

void GameAgent::add_clien_point_tj(const std::string& pointName) {
  if (pointName.empty()) return;
  engine::printLog("gameAgent", "添加打点数据 [{}]", pointName);
  https.pushData({{"function_id", coreprotocol::client_add_point}, {"mac", coreUUID}, {"point_name", pointName}},
                 coreprotocol::client_add_point_url);
}

void GameAgent::clienBugTongji(const std::string& errorMessage, const json& trackbackmsg) {
  if (engine::platformName() == "windows" || !isHubMode()) return;
  const std::string trace = trackbackmsg.is_string() ? trackbackmsg.get<std::string>() : trackbackmsg.dump();
  engine::print("客户端bug统计-----------------------------------------");
  engine::print("{}", errorMessage);
  engine::print("{}", trace);
  engine::print("客户端bug统计-----------------------------------------");

  json os = {{"platform", engine::platformName()}, {"mac", coreUUID}};
  if (userData.is_object() && userData.contains("coreUserData") && userData["coreUserData"].is_object()) {
    // A copy, so the erase below leaves the save tree's own entry in place.
    json login = userData["coreUserData"];
    login.erase("password");  // the report must never carry the player's password
    os["userData"] = login;
  }
  if (engine::platformName() == "android" && IS_CHANNEL_SDK)
    if (engine::ChannelAgent* agent = engine::channelAgent()) os["channelId"] = agent->channelId();
  // Here os_type is a whole record dumped to text, not the bare platform name that
  // smallGameLoginOut sends; err_msg is likewise JSON inside one string field.
  json fields = {{"function_id", coreprotocol::clentBugTongjiCode},
                 {"err_time", nowSeconds()},
                 {"os_type", os.dump()},
                 {"err_msg", json{{"errorMessage", errorMessage}, {"trackbackmsg", trace}}.dump()}};
  https.pushData(fields, coreprotocol::clientBugUrl);
}

ENGINE_MODULE("core.manager.gameAgent", [] { return std::any(&gameAgent); });

}  // namespace core
