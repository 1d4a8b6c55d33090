/*
 * Records calls meant for the host app and passes them to whatever host is installed. callAndroid
 * first reads the signature into parameter kinds and checks the arguments against them; callIos
 * has no signature and goes straight on. Both end in answer(), which asks the host or replies that
 * none is available. Calls stay in the record with their callbacks until reset(), so
 * answerBridgeCallback can fire one long after the call returned.
 */
#include "engine/device/NativeBridge.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

enum class Kind { Bool, Whole, WholeOrCallback, Number, Object };

// The parameter kinds of a JNI-style signature, or false when it cannot be read. Arrays are not
// carried by this bridge.
bool parameterKinds(const std::string& sig, std::vector<Kind>& out) {
  // For example, "(ILjava/lang/String;)V" gives WholeOrCallback, then Object, and V is accepted as
  // the return type. On false, out may hold the kinds read so far.
  if (sig.empty() || sig[0] != '(') return false;
  std::size_t i = 1;
  while (i < sig.size() && sig[i] != ')') {
    switch (sig[i]) {
      case 'Z': out.push_back(Kind::Bool); break;
      case 'B': case 'C': case 'S': case 'J': out.push_back(Kind::Whole); break;
      case 'I': out.push_back(Kind::WholeOrCallback); break;
      case 'F': case 'D': out.push_back(Kind::Number); break;
      case 'L': {
        std::size_t end = sig.find(';', i);
        if (end == std::string::npos || end == i + 1) return false;
        out.push_back(Kind::Object);
        // Jumps to the ';' so that the shared step below moves past the whole class name.
        i = end;
        break;
      }
      default: return false;
    }
    ++i;
  }
  if (i >= sig.size()) return false;  // no ')'
  std::string ret = sig.substr(i + 1);
  return ret == "V" || ret == "Z" || ret == "I" || ret == "J" || ret == "F" || ret == "D" ||
         (ret.size() > 2 && ret.front() == 'L' && ret.back() == ';');
}

bool fits(Kind k, const BridgeValue& v) {
  switch (k) {
    case Kind::Bool: return std::holds_alternative<bool>(v);
    case Kind::Whole: return std::holds_alternative<long long>(v);
    case Kind::WholeOrCallback:
      return std::holds_alternative<long long>(v) || std::holds_alternative<BridgeCallback>(v);
    // A whole number also fits F and D, but a double does not fit a whole-number kind.
    case Kind::Number: return std::holds_alternative<double>(v) || std::holds_alternative<long long>(v);
    case Kind::Object: return std::holds_alternative<std::string>(v) || std::holds_alternative<std::monostate>(v);
  }
  return false;
}

const char* hostName(BridgeCall::Host h) { return h == BridgeCall::Host::Android ? "android" : "ios"; }

}  // namespace

BridgeResult NativeBridge::answer(const BridgeCall& call) {
  // Argument values are not logged: they may carry identifiers or keys.
  BridgeResult r;
  // With no host the default result already has ok false, so filling in the error text is enough.
  if (host_) {
    r = host_(call);
  } else {
    r.error = kBridgeNotAvailable;
  }
  if (!r.ok) printLog("native", "{} {}.{}: {}", hostName(call.host), call.className, call.method, r.error);
  return r;
}

BridgeResult NativeBridge::callAndroid(const std::string& classPath, const std::string& method, BridgeArgs args,
                                       const std::string& signature) {
  BridgeCall call;
  call.host = BridgeCall::Host::Android;
  call.className = classPath;
  call.method = method;
  call.signature = signature;
  call.args = std::move(args);
  // The record gets a copy; the local call is what the host sees, so it stays valid even if the
  // host calls the bridge again and the record grows.
  calls_.push_back(call);

  std::vector<Kind> kinds;
  BridgeResult refused;
  if (!parameterKinds(signature, kinds)) {
    refused.error = kBridgeBadSignature;
  } else if (kinds.size() != call.args.size()) {
    refused.error = kBridgeBadArguments;
  } else {
    for (std::size_t i = 0; i < kinds.size(); ++i)
      if (!fits(kinds[i], call.args[i])) refused.error = kBridgeBadArguments;
  }
  if (!refused.error.empty()) {
    printError("native: android {}.{} {}: {}", classPath, method, signature, refused.error);
    return refused;
  }
  return answer(call);
}

BridgeResult NativeBridge::callIos(const std::string& className, const std::string& method, BridgeDict args) {
  BridgeCall call;
  call.host = BridgeCall::Host::Ios;
  call.className = className;
  call.method = method;
  call.named = std::move(args);
  calls_.push_back(call);
  return answer(call);
}

void NativeBridge::reset() {
  calls_.clear();
  host_ = nullptr;
}

NativeBridge& nativeBridge() {
  static NativeBridge b;
  return b;
}

// The key matters only for iOS calls; for Android the first argument of callback type is taken. A
// named argument of another type, or an empty callback, gives false.
bool answerBridgeCallback(const BridgeCall& call, const nlohmann::json& answer, const std::string& key) {
  const BridgeValue* found = nullptr;
  if (call.host == BridgeCall::Host::Ios) {
    auto it = call.named.find(key);
    if (it != call.named.end()) found = &it->second;
  } else {
    for (const auto& v : call.args)
      if (std::holds_alternative<BridgeCallback>(v)) {
        found = &v;
        break;
      }
  }
  if (!found) return false;
  const auto* cb = std::get_if<BridgeCallback>(found);
  if (!cb || !*cb) return false;
  BridgeCallback keep = *cb;  // the callback may reset the bridge, and with it the record
  keep(answer);
  return true;
}

}  // namespace engine
