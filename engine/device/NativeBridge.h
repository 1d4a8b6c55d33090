// Calls into the app that hosts the game on a phone: static methods of the Android host (class
// path, method, arguments, type signature) and of the iOS host (class, method, named arguments that
// may hold callbacks). A desktop has no host app, so every call is written down and answered "not
// available"; a test can stand in a host to walk the phone paths, and can fire the callbacks that
// were handed over to play the host's later answer.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// What a host hands back later through a callback argument.
using BridgeCallback = std::function<void(const nlohmann::json& answer)>;
using BridgeValue = std::variant<std::monostate, bool, long long, double, std::string, BridgeCallback>;
using BridgeArgs = std::vector<BridgeValue>;
using BridgeDict = std::map<std::string, BridgeValue>;

// The error texts a call can answer with.
inline constexpr const char* kBridgeNotAvailable = "not available";
inline constexpr const char* kBridgeBadSignature = "invalid signature";
inline constexpr const char* kBridgeBadArguments = "arguments do not match the signature";

struct BridgeResult {
  bool ok = false;
  std::string error;    // when not ok
  nlohmann::json value; // the method's return value, when ok
};

struct BridgeCall {
  enum class Host { Android, Ios };
  Host host = Host::Android;
  std::string className;  // the class path on Android ("com/maker/Agent")
  std::string method;
  std::string signature;  // Android only: "(Ljava/lang/String;)V"
  BridgeArgs args;        // Android
  BridgeDict named;       // iOS
};

class NativeBridge {
 public:
  using Host = std::function<BridgeResult(const BridgeCall&)>;

  // Android: the arguments must match the signature's parameters (Z a bool; B C S I J a whole
  // number, I also a callback; F D a number; L...; a text or nothing); a mismatch is refused before
  // the host is asked, as the real bridge does.
  BridgeResult callAndroid(const std::string& classPath, const std::string& method, BridgeArgs args,
                           const std::string& signature);
  BridgeResult callIos(const std::string& className, const std::string& method, BridgeDict args);

  // Puts a host app behind the bridge (tests); an empty function takes it away again.
  void setHost(Host host) { host_ = std::move(host); }
  bool hasHost() const { return static_cast<bool>(host_); }

  // Every call so far, refused ones included, oldest first.
  const std::vector<BridgeCall>& calls() const { return calls_; }
  // Forgets the calls and the host (a clean process state for tests).
  void reset();

 private:
  BridgeResult answer(const BridgeCall& call);
  std::vector<BridgeCall> calls_;
  Host host_;
};

// The process-wide bridge.
NativeBridge& nativeBridge();

// Fires the callback argument named `key` of a recorded iOS call, or the first callback argument of
// an Android call when `key` is empty; false when there is none.
bool answerBridgeCallback(const BridgeCall& call, const nlohmann::json& answer, const std::string& key = {});

}  // namespace engine
