/*
 * Listens on the message bus and answers with further messages or with windows on the running
 * scene. A server reply enters at _onHttpData, which sorts it into success, server time or
 * failure; a failure goes out again as a message and as a showFloatMsg, which comes back to
 * _onShowFloatMsg to be drawn. The helpers at the top read JSON fields and payload callbacks so
 * that a missing one becomes a null pointer or an empty function. init must run before any of this
 * happens, and dispose ends it.
 */
#include "core/station/StationMsg.h"

#include <any>
#include <cmath>
#include <functional>

#include "core/errorCode/error_code_cn.h"
#include "core/global/CoreMesgType.h"
#include "core/util/GFuncs.h"
#include "core/util/TableUtils.h"
#include "core/view/ChildLockView.h"
#include "core/view/WaitingDialog.h"
#include "core/view/tip/VQFloatTip.h"
#include "engine/base/Log.h"
#include "engine/device/Platform.h"
#include "engine/json/Json.h"
#include "engine/module/ModuleLoader.h"

namespace core {

namespace {

// A value as it reads in a tip: numbers in plain decimal form, texts as they are, nothing as "".
std::string plain(const nlohmann::json* v) {
  if (!v || v->is_null()) return "";
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number_integer()) return std::to_string(v->get<long long>());
  if (v->is_number_unsigned()) return std::to_string(v->get<unsigned long long>());
  if (v->is_number_float()) {
    const double d = v->get<double>();
    // A whole number stored as a float loses its fraction part: 1001.0 reads "1001", while 2.5
    // goes through the JSON encoder. The limit of 1e15 keeps the cast within the range of long
    // long.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    return engine::Json::encode(*v);
  }
  return engine::Json::encode(*v);
}

// A reply that is no object, a missing key and a null value all give nullptr. The pointer leads
// into `reply`, which must outlive it.
const nlohmann::json* field(const nlohmann::json& reply, const char* key) {
  if (!reply.is_object()) return nullptr;
  auto it = reply.find(key);
  if (it == reply.end() || it->is_null()) return nullptr;
  return &*it;
}

// Compares as double, so 0 and 0.0 both match; a missing field matches nothing.
bool isNumber(const nlohmann::json* v, double n) { return v && v->is_number() && v->get<double>() == n; }

void sendFloatMsg(const std::string& text) {
  MsgPayload tip(CoreMesgType::showFloatMsg);
  tip.set("info", text);
  message.sendMessage(tip);
}

// The result may be empty, so it has to be tested before it is called.
std::function<void()> callbackField(const MsgPayload& p, const char* key) {
  if (auto* f = p.get<std::function<void()>>(key)) return *f;
  return nullptr;
}

}  // namespace

StationMsg& coreStation() {
  static StationMsg station;
  return station;
}

StationMsg& StationMsg::init() {
  message.addMessage(this, CoreMesgType::httpData, &StationMsg::_onHttpData);
  message.addMessage(this, CoreMesgType::showChildLockView, &StationMsg::_onshowChildLockView);
  message.addMessage(this, CoreMesgType::showFloatMsg, &StationMsg::_onShowFloatMsg);
  message.addMessage(this, CoreMesgType::showWaiting, &StationMsg::_showWaiting);
  message.addMessage(this, CoreMesgType::checkFileOk, &StationMsg::_checkFileOk);
  message.addMessage(this, CoreMesgType::checkFileError, &StationMsg::_checkFileError);
  return *this;
}

void StationMsg::dispose() { message.removeMessageByTarget(this); }

std::string StationMsg::failureText(const nlohmann::json& reply) {
  const nlohmann::json* result = field(reply, "result");
  const nlohmann::json* fid = field(reply, "function_id");
  if (!result) return "异常：[result is nil] | FBI CODE:" + plain(fid);
  // The table's own text wins. A code without a usable "desc" falls through to the line below:
  // code 7 for function 30001 reads "错误代码：7 | FID:30001".
  if (auto row = getItemByPropValue(error_code(), *result)) {
    if (auto it = row->element.find("desc"); it != row->element.end() && it->is_string()) return it->get<std::string>();
  }
  return "错误代码：" + plain(result) + " | FID:" + plain(fid);
}

void StationMsg::_onHttpData(MsgPayload& payload) {
  const auto* reply = payload.get<nlohmann::json>("data");
  if (!reply || !(reply->is_object() || reply->is_array())) {
    sendFloatMsg("data is error");
    return;
  }
  // The reply is copied: listeners further on may change the payload it came in.
  const nlohmann::json data = *reply;
  // A reply without a result counts as failed, since a missing field is not 0. An array passes the
  // check above but has no named fields, so it ends up there too.
  const nlohmann::json* result = field(data, "result");
  const bool serverTime = isNumber(field(data, "function_id"), static_cast<double>(kServerTimeId));
  if (isNumber(result, 0)) {
    if (serverTime) {
      // The message is named by the function id itself, so a listener for the server time
      // registers under that number.
      MsgPayload time{MsgName(kServerTimeId)};
      time.set("data", data);
      message.sendMessage(time);
    }
    return;
  }
  // A failed server-time request shows nothing: the server clock asks again by itself.
  if (serverTime) return;

  MsgPayload failed(CoreMesgType::httpOperatingFailed);
  failed.set("data", data);
  message.sendMessage(failed);
  sendFloatMsg(failureText(data));
}

void StationMsg::_onShowFloatMsg(MsgPayload& payload) {
  std::string info;
  // The text may have been set as a std::string or as a plain C string, which are different types
  // to the payload. With neither, the tip is shown with an empty text.
  if (auto* s = payload.get<std::string>("info")) {
    info = *s;
  } else if (auto* c = payload.get<const char*>("info"); c && *c) {
    info = *c;
  }
  GFuncs::showWin(VQFloatTip::create(info));
}

void StationMsg::_onshowChildLockView(MsgPayload& payload) {
  TipCfg cfg{callbackField(payload, "okFun"), callbackField(payload, "cancelFun")};
  // On Android no gate appears: okFun runs at once and cancelFun is not used.
  if (engine::platformName() == "android") {
    if (cfg.okFun) cfg.okFun();
    return;
  }
  auto gate = ChildLockView::create();
  if (gate) GFuncs::showWin(gate->setInfo(cfg));
}

void StationMsg::_showWaiting(MsgPayload&) { GFuncs::showWin(WaitingDialog::create()); }

void StationMsg::_checkFileOk(MsgPayload&) { message.sendMessage(MsgPayload(CoreMesgType::hideWaiting)); }

void StationMsg::_checkFileError(MsgPayload&) { message.sendMessage(MsgPayload(CoreMesgType::hideWaiting)); }

ENGINE_MODULE("core.station.StationMsg", []() -> std::any { return &coreStation(); });
// Registers the listeners when its function runs, whereas the module above only hands out the
// station.
ENGINE_MODULE("core.station.init", []() -> std::any { return &coreStation().init(); });

}  // namespace core
