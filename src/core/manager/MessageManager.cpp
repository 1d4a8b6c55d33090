#include "core/manager/MessageManager.h"

#include <algorithm>

#include "engine/base/ErrorHook.h"
#include "engine/base/Log.h"

namespace core {

MessageManager message;

std::string MsgName::toString() const {
  if (auto* n = std::get_if<long long>(&v_)) return std::to_string(*n);
  return std::get<std::string>(v_);
}

std::string MessageManager::memberId(const void* bytes, std::size_t size) {
  static const char* hex = "0123456789abcdef";
  std::string id = "member:";
  auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) {
    id += hex[p[i] >> 4];
    id += hex[p[i] & 15];
  }
  return id;
}

void MessageManager::addMessage(MsgTarget target, const MsgName& name, MsgCallback callback,
                                const std::string& callbackId) {
  // A record without target or callback used to end every later delivery of its name, silencing
  // the listeners behind it; it is refused instead.
  if (target == nullptr || !callback) {
    engine::printError("addMessage {}: listener without target or callback refused", name.toString());
    return;
  }
  RecordList& list = registry_[name];
  for (const auto& r : list)
    if (!r->removed && r->body == target && r->id == callbackId) return;
  list.push_back(std::make_shared<Record>(Record{target, std::move(callback), callbackId}));
}

void MessageManager::sendMessage(MsgPayload& payload) {
  engine::printLog("message", "sendMessage:{}", payload.msg.toString());
  auto it = registry_.find(payload.msg);
  if (it == registry_.end()) return;
  // Walk a copy of the list: removals mark records, so a listener removed before its turn is
  // skipped, and one still registered is never skipped. Listeners added meanwhile wait for the next
  // delivery.
  const RecordList snapshot = it->second;
  for (const auto& record : snapshot) {
    if (record->removed) continue;
    MsgCallback fn = record->func;  // the record may be removed (and its callback freed) while it runs
    engine::guarded("message listener", [&] { fn(record->body, payload); });
  }
}

bool MessageManager::hasMessage(MsgTarget target, const MsgName& name, const std::string& callbackId) const {
  auto it = registry_.find(name);
  if (it == registry_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](const auto& r) {
    return !r->removed && r->body == target && r->id == callbackId;
  });
}

void MessageManager::removeWhere(const MsgName* name, const std::function<bool(const Record&)>& match) {
  auto sweep = [&](RecordList& list) {
    for (auto& r : list)
      if (match(*r)) r->removed = true;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return r->removed; }), list.end());
  };
  if (name) {
    auto it = registry_.find(*name);
    if (it != registry_.end()) sweep(it->second);
    return;
  }
  for (auto& [n, list] : registry_) sweep(list);
}

void MessageManager::removeMessageByTarget(MsgTarget target) {
  removeWhere(nullptr, [target](const Record& r) { return r.body == target; });
}

void MessageManager::removeMessageFromTargetByName(MsgTarget target, const MsgName& name) {
  removeWhere(&name, [target](const Record& r) { return r.body == target; });
}

void MessageManager::removeMessageByName(const MsgName& name) {
  auto it = registry_.find(name);
  if (it == registry_.end()) return;
  for (auto& r : it->second) r->removed = true;
  registry_.erase(it);
}

void MessageManager::removeAllMessage() {
  for (auto& [n, list] : registry_)
    for (auto& r : list) r->removed = true;
  registry_.clear();
}

std::size_t MessageManager::listenerCount(const MsgName& name) const {
  auto it = registry_.find(name);
  return it == registry_.end() ? 0 : it->second.size();
}

}  // namespace core
