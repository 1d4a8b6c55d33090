// The process-wide message bus `message`: services, scenes and stations tell each other of events
// without holding references to each other. Delivery is synchronous and re-entrant; listeners are
// (target, callback) pairs kept per name in registration order.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace core {

// A message name: a text, or a server function id. 30088 and "30088" are different names.
class MsgName {
 public:
  MsgName() = default;
  MsgName(const char* s) : v_(std::string(s)) {}
  MsgName(std::string s) : v_(std::move(s)) {}
  MsgName(int n) : v_(static_cast<long long>(n)) {}
  MsgName(long long n) : v_(n) {}
  bool isNumber() const { return std::holds_alternative<long long>(v_); }
  std::string toString() const;
  friend bool operator==(const MsgName& a, const MsgName& b) { return a.v_ == b.v_; }
  friend bool operator<(const MsgName& a, const MsgName& b) { return a.v_ < b.v_; }

 private:
  std::variant<std::string, long long> v_;
};

// One payload is handed to every listener of a delivery, so a listener that changes a field changes
// it for the listeners after it.
struct MsgPayload {
  MsgName msg;
  std::map<std::string, std::any> fields;

  MsgPayload() = default;
  explicit MsgPayload(MsgName name) : msg(std::move(name)) {}
  MsgPayload& set(const std::string& key, std::any value) {
    fields[key] = std::move(value);
    return *this;
  }
  bool has(const std::string& key) const { return fields.count(key) != 0; }
  // The field as T, or nullptr when it is missing or of another type.
  template <typename T>
  T* get(const std::string& key) {
    auto it = fields.find(key);
    return it == fields.end() ? nullptr : std::any_cast<T>(&it->second);
  }
  template <typename T>
  const T* get(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? nullptr : std::any_cast<T>(&it->second);
  }
};

// Whatever stands for a listener's owner: a node, a service object, any stable address.
using MsgTarget = const void*;
using MsgCallback = std::function<void(MsgTarget, MsgPayload&)>;

class MessageManager {
 public:
  // Appends the listener unless the same (target, callbackId) pair is already held under the name.
  // The id names the callback for de-duplication; a listener without a target or a callback is
  // refused with an error (it could never be called).
  void addMessage(MsgTarget target, const MsgName& name, MsgCallback callback, const std::string& callbackId);
  // A member function of the target as the callback; its identity is the member pointer.
  template <typename T>
  void addMessage(T* target, const MsgName& name, void (T::*method)(MsgPayload&)) {
    addMessage(static_cast<MsgTarget>(target), name,
               [method](MsgTarget t, MsgPayload& p) { (const_cast<T*>(static_cast<const T*>(t))->*method)(p); },
               memberId(&method, sizeof(method)));
  }

  void sendMessage(MsgPayload& payload);
  void sendMessage(MsgPayload&& payload) { sendMessage(payload); }

  bool hasMessage(MsgTarget target, const MsgName& name, const std::string& callbackId) const;
  template <typename T>
  bool hasMessage(T* target, const MsgName& name, void (T::*method)(MsgPayload&)) const {
    return hasMessage(static_cast<MsgTarget>(target), name, memberId(&method, sizeof(method)));
  }

  void removeMessageByTarget(MsgTarget target);
  void removeMessageFromTargetByName(MsgTarget target, const MsgName& name);
  void removeMessageByName(const MsgName& name);
  void removeAllMessage();

  // How many listeners are held under a name (for tests and diagnostics).
  std::size_t listenerCount(const MsgName& name) const;

 private:
  struct Record {
    MsgTarget body;
    MsgCallback func;
    std::string id;
    bool removed = false;
  };
  using RecordList = std::vector<std::shared_ptr<Record>>;
  static std::string memberId(const void* bytes, std::size_t size);
  void removeWhere(const MsgName* name, const std::function<bool(const Record&)>& match);

  std::map<MsgName, RecordList> registry_;
};

// The bus.
extern MessageManager message;

}  // namespace core
