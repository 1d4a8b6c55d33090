/*
 * Runs the shared socket client against a real peer on the loopback interface and checks packet
 * framing, send order and the state messages it posts. The fixture points the settings at the
 * peer's port and turns state and data messages into short strings that the tests compare. Network
 * progress comes from pumpUntil, which updates the global timers in a loop. Messages, timers,
 * settings and the socket are process-wide, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "config/config.h"
#include "core/global/CoreMesgType.h"
#include "core/manager/MessageManager.h"
#include "core/net/VQPacketBuffer.h"
#include "core/net/VQSocket.h"
#include "engine/base/Clock.h"
#include "engine/base/Timers.h"
#include "support/LoopbackPeer.h"

namespace {

using core::sockets;
using nlohmann::json;
using testsupport::LoopbackPeer;

TEST(PacketBuffer, FunctionIdThenBody) {
  const std::string f = core::VQPacketBuffer::encode(30088, R"({"a":1})");
  EXPECT_EQ(f, LoopbackPeer::be32(30088) + R"({"a":1})");
  auto p = core::VQPacketBuffer::decode(f);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->functionId, 30088);
  EXPECT_EQ(p->body, R"({"a":1})");
  // A frame of just the four id bytes still decodes, and the id is read as signed.
  EXPECT_EQ(core::VQPacketBuffer::decode(LoopbackPeer::be32(-1))->functionId, -1);
  // Three bytes cannot hold the id, so there is no packet.
  EXPECT_FALSE(core::VQPacketBuffer::decode("abc"));
}

class Socket : public ::testing::Test {
 protected:
  void SetUp() override {
    core::message.removeAllMessage();
    engine::timers().clear();
    sockets.init();
    config::settings().SOCKET_SERVER_PATH = "127.0.0.1";
    config::settings().SOCKET_SERVER_PORT = peer.port();
    core::message.addMessage(this, core::CoreMesgType::socketStateChange, [this](core::MsgTarget, core::MsgPayload& p) {
      states.push_back(*p.get<std::string>("nameType") + (*p.get<bool>("isSelfClose") ? "/self" : ""));
    }, "state");
    core::message.addMessage(this, core::CoreMesgType::socketData, [this](core::MsgTarget, core::MsgPayload& p) {
      const json* d = p.get<json>("data");
      // A packet without parsed data is logged as "none" and not dropped.
      packets.push_back(std::to_string(*p.get<int>("function_id")) + ":" + (d ? d->dump() : "none"));
    }, "data");
  }
  void TearDown() override {
    sockets.dispose();
    sockets.init();
    // The handlers capture this, so they must be gone before the fixture is destroyed.
    core::message.removeAllMessage();
    engine::timers().clear();
    config::resetSettings();
  }
  // Runs the global timers (the socket's tick) until the condition holds.
  bool pumpUntil(const std::function<bool()>& done, int ms = 2000) {
    // The deadline uses the real steady clock, so it still expires when a test has replaced the
    // engine clock.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine::timers().update(core::VQSocket::kTickSeconds);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  static std::string packet(int id, const std::string& body) {
    // The length counts the id and the body but not itself: a 7-byte body gives length 11 and 15
    // bytes on the wire.
    return LoopbackPeer::be32(static_cast<std::uint32_t>(body.size() + 4)) + LoopbackPeer::be32(id) + body;
  }

  LoopbackPeer peer;
  std::vector<std::string> states;
  std::vector<std::string> packets;
};

TEST_F(Socket, NewestEntryFirstOnePerConnectAndPerReceivedPacket) {
  sockets.pushData({{"function_id", 1}, {"data", {{"n", 1}}}});
  sockets.pushData({{"function_id", 2}, {"data", {{"n", 2}}}});
  sockets.pushData({{"function_id", 3}});  // no data: refused
  EXPECT_EQ(sockets.msglist().size(), 2u);
  sockets.startSocket();
  ASSERT_TRUE(pumpUntil([this] { return !states.empty(); }));
  EXPECT_EQ(states, (std::vector<std::string>{"connected"}));
  ASSERT_TRUE(peer.accept());
  EXPECT_EQ(peer.read(15), packet(2, R"({"n":2})"));
  // Connecting let out one entry, the newest; the older one waits for a received packet.
  EXPECT_EQ(sockets.msglist().size(), 1u);

  // Two packets in one read are both handed on, and each lets one more entry out.
  peer.write(packet(7, R"({"ok":true})") + packet(8, "not json"));
  ASSERT_TRUE(pumpUntil([this] { return packets.size() == 2; }));
  EXPECT_EQ(packets, (std::vector<std::string>{"7:{\"ok\":true}", "8:none"}));
  EXPECT_EQ(peer.read(15), packet(1, R"({"n":1})"));
  EXPECT_TRUE(sockets.msglist().empty());

  sockets.close();
  EXPECT_EQ(states, (std::vector<std::string>{"connected", "close/self", "closed/self"}));
}

TEST_F(Socket, ConnectFailureDisposesTheClient) {
  int port = 0;
  {
    // The peer is opened and destroyed to get a port on which nothing listens any more.
    LoopbackPeer gone;
    port = gone.port();
  }
  config::settings().SOCKET_SERVER_PORT = port;
  // The client retries for 20 s of the process clock; the test moves that clock by hand.
  auto clock = std::make_shared<engine::ManualClock>();
  engine::setClock(clock);
  sockets.startSocket();
  ASSERT_NE(sockets.hasSocket(), nullptr);
  EXPECT_EQ(sockets.hasSocket()->options().name, "SocketTcp");
  for (int i = 0; i < 30 && sockets.hasSocket(); ++i) {
    // The condition never holds, so this just runs ticks for about 5 ms before the clock jumps a
    // second; 30 rounds reach past the 20 s limit.
    pumpUntil([] { return false; }, 5);
    clock->advanceMs(1000);
  }
  engine::setClock(nullptr);
  EXPECT_EQ(sockets.hasSocket(), nullptr);
  EXPECT_EQ(states, (std::vector<std::string>{"connectFailure/self"}));
  // The failed client must also take its tick off the global timers.
  EXPECT_EQ(engine::timers().size(), 0u);
}

}  // namespace
