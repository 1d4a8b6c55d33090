#include "core/net/VQHttp.h"

#include <algorithm>
#include <ctime>

#include "config/config.h"
#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/module/ModuleLoader.h"

namespace core {

VQHttp https;
std::optional<CookieJar> httpCookie;

namespace {

constexpr const char* kTag = "VQHttp";

// What a form carries for a value: texts as they are, tables as their JSON text, the rest as JSON
// would write them (numbers, true/false).
std::string formValue(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  return engine::Json::encode(v);
}

constexpr std::size_t kMaxLoggedFields = 32;

// A reply value for the log: lists as their elements joined by "_", cut to a bounded length (the
// list is not walked further than the log would show).
void appendLogValue(const nlohmann::json& v, std::string& out) {
  if (out.size() > engine::kMaxLoggedValue) return;
  if (v.is_string()) {
    out += engine::clipForLog(v.get_ref<const std::string&>(), engine::kMaxLoggedValue + 1);
  } else if (v.is_array()) {
    for (std::size_t i = 0; i < v.size() && out.size() <= engine::kMaxLoggedValue; ++i) {
      if (i) out += '_';
      appendLogValue(v[i], out);
    }
  } else {
    out += engine::clipForLog(engine::Json::encode(v), engine::kMaxLoggedValue + 1);
  }
}

std::string logValue(const nlohmann::json& v) {
  std::string out;
  appendLogValue(v, out);
  return engine::clipForLog(out);
}

std::string idText(const nlohmann::json& fields) {
  if (!fields.is_object() || !fields.contains("function_id")) return "";
  return formValue(fields["function_id"]);
}

bool hasFunctionId(const nlohmann::json& fields) {
  return fields.is_object() && fields.contains("function_id") && !fields["function_id"].is_null();
}

std::string localDateTime() {
  std::time_t t = static_cast<std::time_t>(engine::clock().wallSeconds());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

void announce(const std::string& name, const nlohmann::json& data, std::uint64_t ticket) {
  MsgPayload p(name);
  p.set("data", data);
  if (ticket) p.set(VQHttp::kTicketKey, ticket);
  message.sendMessage(p);
}

}  // namespace

std::string VQHttp::serverUrl(const std::string& path) {
  const auto& s = config::settings();
  return "http://" + s.HTTP_SERVER_PATH + ":" + std::to_string(s.HTTP_SERVER_PORT) + path;
}

VQHttp& VQHttp::init() {
  abandonInFlight();
  msglist_.clear();
  sending_ = false;
  reConTimes_ = 0;
  return *this;
}

void VQHttp::abandonInFlight() {
  if (inFlight_) engine::http().cancel(inFlight_);
  inFlight_ = 0;
}

std::uint64_t VQHttp::pushData(const nlohmann::json& fields, const std::string& path, bool isrepeat, bool canDitto) {
  if (!canDitto && hasFunctionId(fields)) {
    for (const auto& e : msglist_) {
      if (hasFunctionId(e.fields) && e.fields["function_id"] == fields["function_id"]) {
        engine::printLog(kTag, "当前http msglist 存在请求ID:[{}] 忽略当前请求", engine::clipForLog(idText(fields)));
        return 0;
      }
    }
  }
  const std::uint64_t ticket = nextTicket_++;
  msglist_.push_back(Entry{fields, serverUrl(path), isrepeat, ticket});
  sendNext();
  return ticket;
}

bool VQHttp::isPending(std::uint64_t ticket) const {
  return ticket != 0 &&
         std::any_of(msglist_.begin(), msglist_.end(), [ticket](const Entry& e) { return e.ticket == ticket; });
}

void VQHttp::sendNext() {
  while (!sending_ && !msglist_.empty()) {
    sending_ = true;
    const Entry& entry = msglist_.front();
    if (!hasFunctionId(entry.fields)) {
      engine::printError("请求的function_id为空...");
      Entry dropped = entry;
      msglist_.pop_front();
      sending_ = false;
      if (bugReporter_) bugReporter_("请求的function_id为空", nlohmann::json{{"fields", dropped.fields}, {"url", dropped.url}});
      continue;
    }

    // While the server does not answer, its retries go unlogged: the transport logged that it
    // stopped answering and logs when it answers again.
    quietAttempt_ = engine::http().isUnreachable(entry.url);
    if (!quietAttempt_) engine::printLog(kTag, "请求URL:[{}]time:[{}]", engine::clipForLog(entry.url), localDateTime());
    engine::HttpRequest req;
    req.method = engine::HttpRequest::Method::Post;
    req.url = entry.url;
    // The session cookie is a credential: the log says whether one is held, never what it is.
    const bool haveSession = httpCookie && httpCookie->count(kSessionCookie);
    if (!quietAttempt_)
      engine::printLog(kTag, "发送>>>>key:[{}] | var:[{}]", kSessionCookie, haveSession ? "已持有(不显示)" : "色即是空");
    for (const auto& [key, value] : entry.fields.items()) {
      std::string sent = formValue(value);
      if (!quietAttempt_)
        engine::printLog(kTag, "发送>>>>key:[{}] | var:[{}]", engine::clipForLog(key), engine::clipForLog(sent));
      req.form.emplace_back(key, std::move(sent));
    }
    if (httpCookie)
      for (const auto& [name, value] : *httpCookie) req.cookies[name] = engine::HttpClient::urlEncode(value);
    req.timeoutSeconds = config::settings().HTTP_TIMEOUT_SECONDS;

    // The id is known only after send returns, so the callback finds its request through a shared
    // slot; a reply for a request that is no longer the one in flight is ignored.
    auto slot = std::make_shared<engine::HttpRequestId>(0);
    engine::HttpRequestId id = engine::http().send(req, [this, slot](const engine::HttpResponse& r) { onReply(*slot, r); });
    *slot = id;
    inFlight_ = id;
    if (id == 0) {
      fail(-1, "the request could not be started");
      return;  // fail() went on with the next request
    }
    return;
  }
}

void VQHttp::onReply(engine::HttpRequestId id, const engine::HttpResponse& reply) {
  if (id == 0 || id != inFlight_) return;
  inFlight_ = 0;
  if (!reply.completed) {
    fail(reply.errorCode, reply.errorMessage, quietAttempt_);
    return;
  }
  if (reply.status != 200) {
    engine::printLog(kTag, "StatusCode:[{}]", reply.status);
    fail(static_cast<int>(reply.status), "HTTP status " + std::to_string(reply.status));
    return;
  }
  if (cookieStepEndsIt(reply)) return;
  complete(reply.body);
}

bool VQHttp::cookieStepEndsIt(const engine::HttpResponse& reply) {
  if (!httpCookie) {
    httpCookie = reply.cookies;
    return false;
  }
  auto kept = httpCookie->find(kSessionCookie);
  auto got = reply.cookies.find(kSessionCookie);
  if (kept == httpCookie->end() || got == reply.cookies.end() || kept->second == got->second) return false;

  engine::printLog(kTag, "服务器会话已更换, 清空请求队列与cookie");
  httpCookie.reset();
  abandonInFlight();
  msglist_.clear();
  sending_ = false;
  reConTimes_ = 0;
  message.sendMessage(MsgPayload(CoreMesgType::justReLogin));
  return true;
}

void VQHttp::complete(const std::string& body) {
  sending_ = false;
  reConTimes_ = 0;
  // Bounded: a reply nested too deeply is refused like text that is not JSON.
  nlohmann::json reply = engine::Json::decode(body).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
  Entry done = msglist_.empty() ? Entry{} : msglist_.front();
  if (!msglist_.empty()) msglist_.pop_front();

  if (reply.is_discarded() || !(reply.is_object() || reply.is_array())) {
    engine::printError("http 返回数据不是json, function_id:[{}]", engine::clipForLog(idText(done.fields)));
    announce(CoreMesgType::httpDataError, done.fields, done.ticket);
  } else {
    // However many fields a reply has, the log hears a bounded amount of it.
    std::size_t shown = 0;
    for (const auto& [key, value] : reply.items()) {
      if (++shown > kMaxLoggedFields) {
        engine::printLog(kTag, "接收<<<<... {} more fields not shown", reply.size() - kMaxLoggedFields);
        break;
      }
      engine::printLog(kTag, "接收<<<<key:[{}] | var:[{}]", engine::clipForLog(key), logValue(value));
    }
    announce(CoreMesgType::httpData, reply, done.ticket);
  }
  sendNext();
}

void VQHttp::fail(int code, const std::string& text, bool quiet) {
  if (!quiet)
    engine::printLog(kTag, "http error code:[{}] ,mes:[{}],重试次数:[{}]", code, engine::clipForLog(text), reConTimes_);
  sending_ = false;
  inFlight_ = 0;
  if (msglist_.empty()) return;
  if (msglist_.front().isrepeat) {
    ++reConTimes_;
    if (reConTimes_ >= kMaxAttempts) {
      Entry done = msglist_.front();
      msglist_.pop_front();
      reConTimes_ = 0;
      announce(CoreMesgType::httpFailed, done.fields, done.ticket);
    }
  } else {
    Entry done = msglist_.front();
    msglist_.pop_front();
    reConTimes_ = 0;
    if (!quiet) engine::printLog(kTag, "[http单次提交类型,返回失败,并且结束当前此次提交]");
    announce(CoreMesgType::httpFailed, done.fields, done.ticket);
  }
  sendNext();
}

ENGINE_MODULE("core.net.VQHttp", [] { return std::any(&https); });

}  // namespace core
