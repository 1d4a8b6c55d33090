/*
 * Keeps one record per game name and turns the jobs' callbacks into bus messages that carry the
 * config. pushConfig() stores a running record and enters the job; downOK_() marks it checked, so
 * later requests need no job, and downError_() erases it, so the game can be asked for again. A
 * job may call back while enter() is still running.
 */
#include "core/manager/SGDownManager.h"

#include <any>

#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/module/ModuleLoader.h"

namespace core {

SGDownManager sgdownManager;

namespace {

long long nowSeconds() { return static_cast<long long>(engine::clock().wallSeconds()); }

void announce(const std::string& name, const SGDownConfigPtr& config) {
  MsgPayload p(name);
  p.set("config", config);
  message.sendMessage(p);
}

}  // namespace

bool SGDownManager::pushConfig(const SGDownConfigPtr& config) {
  if (!config || config->gameName.empty()) {
    engine::printError("sgdownManager:pushConfig: no game name");
    return false;
  }
  const std::string name = config->gameName;
  auto it = records_.find(name);
  if (it != records_.end() && it->second.hascheck) {
    engine::print("当前已经检测过，那么就直接进去:[{}]", name);
    announce(CoreMesgType::checkFileOk, config);
    return false;
  }
  if (it != records_.end() && it->second.ising) {
    engine::print("正在检测中:[{}]", name);
    return false;
  }
  Record& r = records_[name];
  // The record must be complete before enter(), as the callbacks look it up by name. enter() may
  // also erase it, so r must not be used afterwards.
  r = Record{true, false, nowSeconds(), std::make_shared<SGDown>()};
  std::shared_ptr<SGDown> job = r.sgdown;  // held: the job may end (and be forgotten) inside enter
  job->enter(config);
  return true;
}

bool SGDownManager::checkising(const std::string& gameName) const {
  auto it = records_.find(gameName);
  return it != records_.end() && it->second.ising && !it->second.hascheck;
}

std::pair<int, int> SGDownManager::getPercent(const std::string& gameName) const {
  auto it = records_.find(gameName);
  if (it != records_.end() && it->second.ising && !it->second.hascheck && it->second.sgdown)
    return it->second.sgdown->getPercentCount();
  // An unknown game also reads as complete. A running job can give a total of 0, so callers must
  // not divide by it unchecked.
  return {100, 100};
}

void SGDownManager::removeConfig(const std::string& gameName) { records_.erase(gameName); }

void SGDownManager::cleanDownList() {
  // Stopped before being dropped, because a job further up the call stack is still held there and
  // would otherwise go on.
  for (auto& [name, r] : records_)
    if (r.sgdown) r.sgdown->stopDown();
  records_.clear();
}

void SGDownManager::downOK_(const SGDownConfigPtr& config) {
  auto it = records_.find(config->gameName);
  long long start = it != records_.end() ? it->second.startTime : nowSeconds();
  engine::print("**********************下载游戏 [{}] 花时间：[{}]***************************", config->gameName,
                nowSeconds() - start);
  if (it != records_.end()) {
    it->second.ising = false;
    it->second.hascheck = true;
  }
  announce(CoreMesgType::checkFileOk, config);
}

void SGDownManager::downIng_(const SGDownConfigPtr& config) { announce(CoreMesgType::checkFileIng, config); }

void SGDownManager::downError_(const SGDownConfigPtr& config) {
  // Erased before the announcement, so a listener can call pushConfig() for the same game and
  // start afresh.
  removeConfig(config->gameName);
  announce(CoreMesgType::checkFileError, config);
}

ENGINE_MODULE("core.manager.SGDownManager", [] { return std::any(&sgdownManager); });

}  // namespace core
