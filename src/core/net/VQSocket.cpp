/*
 * Runs one TCP connection from a repeating timer and passes packets between a send list and the
 * message bus. startSocket builds the connection, its handlers and the timer; from then on status
 * events and frames come back through onStatus and onFrame, which announce them. An entry leaves
 * the list only through sendNext, which a push, a new connection and each decoded frame call.
 * dispose undoes what startSocket built.
 */
#include "core/net/VQSocket.h"

#include <limits>

#include "config/config.h"
#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "core/net/VQPacketBuffer.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/module/ModuleLoader.h"

namespace core {

VQSocket sockets;

namespace {
constexpr const char* kTag = "VQSocket";

std::string jsonText(const nlohmann::json& j) { return engine::Json::encode(j); }
}  // namespace

VQSocket& VQSocket::init() {
  msglist_.clear();
  return *this;
}

void VQSocket::startSocket() {
  isSelfClose_ = false;
  checkTcp();
}

void VQSocket::checkTcp() {
  const auto& s = config::settings();
  engine::printLog(kTag, "检查socketTcp path:[{}] port:[{}]", s.SOCKET_SERVER_PATH, s.SOCKET_SERVER_PORT);
  if (tcp_) {
    // A changed address drops the old connection first, so that the next check can connect to the
    // new one.
    if (tcp_->host() != s.SOCKET_SERVER_PATH || tcp_->port() != s.SOCKET_SERVER_PORT) tcp_->disconnect();
    if (!tcp_->isConnected() && !tcp_->isConnecting()) tcp_->connect(s.SOCKET_SERVER_PATH, s.SOCKET_SERVER_PORT);
    return;
  }
  engine::TcpClient::Options o;
  o.name = "SocketTcp";
  o.reconnectSeconds = 1.0;
  o.connectFailSeconds = 20.0;
  tcp_ = std::make_shared<engine::TcpClient>(o);
  tcp_->setEventHandler([this](engine::TcpClient::Event e) { onStatus(e); });
  tcp_->setFrameHandler([this](const std::string& f) { onFrame(f); });
  tick_ = engine::timers().schedule(kTickSeconds, true, [this](double) {
    if (tcp_) {
      // The local copy keeps the client alive until poll returns, because a ConnectFailure raised
      // inside it leads through onStatus to dispose, which resets tcp_.
      auto keep = tcp_;
      keep->poll();
    }
  });
  tcp_->connect(s.SOCKET_SERVER_PATH, s.SOCKET_SERVER_PORT);
}

void VQSocket::onStatus(engine::TcpClient::Event e) {
  const std::string name = engine::TcpClient::eventName(e);
  engine::printLog(kTag, "socket status: {}", name);
  if (e == engine::TcpClient::Event::Connected) sendNext();
  // Disposing comes before the announcement, so listeners find hasSocket() empty and, since close
  // sets the flag, isSelfClose true.
  if (e == engine::TcpClient::Event::ConnectFailure) dispose();
  MsgPayload p(CoreMesgType::socketStateChange);
  p.set("nameType", name);
  p.set("isSelfClose", isSelfClose_);
  message.sendMessage(p);
}

void VQSocket::pushData(const nlohmann::json& entry, bool /*isrepeat*/) {
  // The contains test must come before the lookup: operator[] on a const json object has no
  // defined result for a missing key.
  if (!entry.is_object() || !entry.contains("data") || entry["data"].is_null()) {
    engine::printError("socket pushData: data 不能为空");
    return;
  }
  const auto& id = entry.contains("function_id") ? entry["function_id"] : nlohmann::json();
  // The range is checked before the narrowing cast; 2147483648, for instance, is refused instead
  // of wrapping to a negative id.
  if (!id.is_number_integer() || id.get<long long>() < std::numeric_limits<std::int32_t>::min() ||
      id.get<long long>() > std::numeric_limits<std::int32_t>::max()) {
    engine::printError("socket pushData: function_id 必须是整数");
    return;
  }
  // Entries A, B and C pushed while offline leave as C, B, A.
  msglist_.push_front(Entry{static_cast<std::int32_t>(id.get<long long>()), entry["data"]});
  sendNext();
}

void VQSocket::sendNext() {
  // At most one entry goes out per call; the others wait for the next trigger.
  if (msglist_.empty() || !tcp_ || !tcp_->isConnected()) return;
  Entry e = msglist_.front();
  // The entry is off the list before it is sent, so one that is too large is logged and dropped,
  // not tried again.
  msglist_.pop_front();
  const std::string body = jsonText(e.data);
  engine::printLog(kTag, "发送>>>>key:[{}] | var:[{}]", "function_id", e.functionId);
  engine::printLog(kTag, "发送>>>>key:[{}] | var:[{}]", "data", body);
  if (!tcp_->sendFrame(VQPacketBuffer::encode(e.functionId, body)))
    engine::printError("socket: 数据过大, 未发送 function_id:[{}]", e.functionId);
}

void VQSocket::onFrame(const std::string& frame) {
  auto packet = VQPacketBuffer::decode(frame);
  if (!packet) return;  // the socket never hands on a frame shorter than the function id
  engine::printLog(kTag, "接收<<<<key:[{}] | var:[{}]", "function_id", packet->functionId);
  engine::printLog(kTag, "接收<<<<key:[{}] | var:[{}]", "data", packet->body);
  MsgPayload p(CoreMesgType::socketData);
  p.set("function_id", static_cast<int>(packet->functionId));
  auto data = engine::Json::decode(packet->body, false);
  // A body that does not decode is still announced, with function_id but without "data", so
  // listeners must check for it.
  if (!data) engine::printLog(kTag, "socket服务器返回json为空");
  else p.set("data", std::move(*data));
  message.sendMessage(p);
  sendNext();
}

void VQSocket::dispose() {
  engine::printLog(kTag, "销毁socket");
  close();
  if (tick_) engine::timers().cancel(tick_);
  tick_ = 0;
  if (tcp_) {
    // The handlers hold a plain `this` and are cleared because the timer's copy can outlive tcp_.
    // The send list is left alone, so waiting entries remain for a later startSocket.
    tcp_->setEventHandler({});
    tcp_->setFrameHandler({});
  }
  tcp_.reset();
}

void VQSocket::close() {
  // Set before disconnecting, so that a status event raised by the disconnect already carries it.
  isSelfClose_ = true;
  if (tcp_) tcp_->disconnect();
}

ENGINE_MODULE("core.net.VQSocket", [] { return std::any(&sockets); });

}  // namespace core
