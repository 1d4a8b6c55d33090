/*
 * Two repeating timers drive this code: retryTimer_ asks for the server's time until a reply
 * comes, and checkTimer_ runs checkWindows() every second while a window is not yet over. Requests
 * go out through https and the reply reaches onServerTime() over the bus, which needs init() to
 * have subscribed. Windows are compared with getServerTime(), so before the first answer they are
 * judged by the local clock. A timer id of 0 means that no such timer runs.
 */
#include "core/manager/TimerManager.h"

#include <cmath>

#include "core/net/VQHttp.h"
#include "core/protocol/coreprotocol.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"

namespace core {

TimerManager timerManager;

namespace {
constexpr const char* kTag = "TimerManager";

std::string timeText(const std::optional<double>& t) {
  if (!t) return "--";
  return fmt::format("{}", *t);
}
}  // namespace

TimerManager& TimerManager::init() {
  // A repeated init() would otherwise overwrite the id of a running retry timer, which could then
  // no longer be cancelled.
  stopRetry();
  interval_ = kRetrySeconds;
  message.addMessage(this, coreprotocol::get_http_server_time, &TimerManager::onServerTime);
  if (askServer_) {
    toRefectServerTime();
    retryTimer_ = engine::timers().schedule(interval_, true, [this](double) {
      if (serverTime_) {
        engine::printLog(kTag, "服务器时间获取器 检查到服务器时间有返回,那么取消获取器执行..");
        stopRetry();
        return;
      }
      toRefectServerTime();
    });
  }
  return *this;
}

void TimerManager::dispose() {
  stopRetry();
  if (checkTimer_) engine::timers().cancel(checkTimer_);
  checkTimer_ = 0;
  message.removeMessageByTarget(this);
  serverTime_.reset();
  windows_.clear();
}

void TimerManager::stopRetry() {
  if (retryTimer_) engine::timers().cancel(retryTimer_);
  retryTimer_ = 0;
}

void TimerManager::toRefectServerTime() {
  // Every few seconds while the server does not answer: the transport logs when it does again.
  if (!engine::http().isUnreachable(VQHttp::serverUrl(coreprotocol::clientBugUrl)))
    engine::printLog(kTag, "发送获取服务器时间的指令");
  // Pushed in either case; the check above only mutes the log line.
  https.pushData({{"function_id", coreprotocol::get_http_server_time}}, coreprotocol::clientBugUrl);
}

void TimerManager::onServerTime(MsgPayload& payload) {
  const auto* reply = payload.get<nlohmann::json>("data");
  const nlohmann::json* epoch = nullptr;
  if (reply && reply->is_object()) {
    auto it = reply->find("epoch");
    if (it != reply->end()) epoch = &*it;
  }
  // A reply without a usable epoch still ends the retries; a time already known is kept.
  if (epoch && epoch->is_number() && std::isfinite(epoch->get<double>())) {
    serverTime_ = epoch->get<double>();
    // Belongs to serverTime_ and must change together with it, since getServerTime() adds the time
    // elapsed from this moment.
    receivedAtMs_ = engine::clock().processMs();
    engine::printLog(kTag, "获取到了服务器时间：[{}] 当前客户端时间：[{}]", *serverTime_, engine::clock().wallSeconds());
  } else {
    engine::printError("服务器时间回复中没有可用的epoch");
  }
  if (retryTimer_) {
    engine::printLog(kTag, "发现有获取服务器时间定时器,取消它.");
    stopRetry();
  }
}

double TimerManager::getServerTime() {
  // With an epoch of 1000 received at 5000 ms, a call at 7500 ms gives 1000 + 2500 / 1000 =
  // 1002.5.
  if (serverTime_) return *serverTime_ + (engine::clock().processMs() - receivedAtMs_) / 1000.0;
  if (askServer_) toRefectServerTime();
  return engine::clock().wallSeconds();
}

void TimerManager::addConfig(const TimeWindow& cfg) {
  if (cfg.msg.empty()) {
    engine::printError("时间配置-无消息体");
    return;
  }
  if (!cfg.startT && !cfg.overT) {
    engine::printError("时间配置-开始时间 | 结束时间 请至少配置一个");
    return;
  }
  engine::printLog(kTag, "添加时间段计时：msg:[{}] startT:[{}] overT:[{}]", cfg.msg, timeText(cfg.startT), timeText(cfg.overT));
  TimeWindow w = cfg;
  // The caller's state is ignored, so adding a window under a known msg replaces it and announces
  // it afresh.
  w.state = 0;
  windows_[cfg.msg] = w;
  if (!checkTimer_) checkWindows();
}

int TimerManager::getConfigState(const std::string& msg) const {
  // An unknown msg gives 0, the same as a window that has not opened yet.
  auto it = windows_.find(msg);
  return it == windows_.end() ? 0 : it->second.state;
}

void TimerManager::removeConfig(const std::string& msg) { windows_.erase(msg); }

void TimerManager::checkWindows() {
  const double now = getServerTime();
  // Announcements may add or remove windows, so they go out after the pass.
  std::vector<std::pair<std::string, int>> changes;
  bool pending = false;
  for (auto& [name, w] : windows_) {
    if (w.state == 0) {
      // The end is tested first: a window from 100 to 200 added at 250 goes straight from 0 to 2
      // and never announces 1. With only a start, it goes from 0 to 2 when the start is reached;
      // with only an end, it is open at once.
      if (w.overT && now >= *w.overT) {
        w.state = 2;
      } else if (w.startT) {
        if (now >= *w.startT) w.state = w.overT ? 1 : 2;
      } else {
        w.state = 1;
      }
      if (w.state) changes.emplace_back(name, w.state);
    } else if (w.state == 1 && w.overT && now >= *w.overT) {
      w.state = 2;
      changes.emplace_back(name, 2);
    }
    // A window that has not opened yet (start still ahead) keeps the check going as well.
    if (w.state != 2) pending = true;
  }
  // changes holds copies of the names, so a listener may call removeConfig() here.
  for (const auto& [name, state] : changes) {
    MsgPayload p(name);
    p.set("state", state);
    message.sendMessage(p);
  }
  // The timer exists only while something is pending; finished windows stay in windows_, so
  // getConfigState() keeps answering 2 for them.
  if (pending && !checkTimer_) {
    checkTimer_ = engine::timers().schedule(1.0, true, [this](double) { checkWindows(); });
  } else if (!pending && checkTimer_) {
    engine::timers().cancel(checkTimer_);
    checkTimer_ = 0;
    engine::printLog(kTag, "timerManager: 执行完毕.");
  } else if (!pending) {
    engine::printLog(kTag, "timerManager: 执行完毕.");
  }
}

ENGINE_MODULE("core.manager.TimerManager", [] { return std::any(&timerManager); });

}  // namespace core
