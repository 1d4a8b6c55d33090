/*
 * Checks the byte buffer on its own, then the TCP client against a peer listening on this machine,
 * all from the test's one thread. Nothing moves on the client's side unless a test polls it, so
 * each test alternates peer actions with polling until a condition holds. The client's handlers
 * append to two lists, events by name and frame bodies as strings, and the tests compare those
 * lists in exact order. A frame on the wire is a four-byte big-endian length followed by the body.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/net/ByteBuffer.h"
#include "engine/net/TcpClient.h"
#include "support/LoopbackPeer.h"

namespace {

using engine::ByteBuffer;
using engine::TcpClient;
using testsupport::LoopbackPeer;
using Event = TcpClient::Event;

// The string is written without a length of its own: 4 + 4 + 2 bytes make the 10 readable ones.
// Peeking takes an offset from the read position and consumes nothing, so the first number is
// still there to be read after it.
TEST(ByteBuffer, BigEndianNumbersAndShortReads) {
  ByteBuffer b;
  b.writeInt32(0x01020304);
  b.writeInt32(-2);
  b.writeString("hi");
  ASSERT_EQ(b.readable(), 10u);
  const std::uint8_t* p = b.readPtr();
  EXPECT_EQ(std::vector<int>(p, p + 8), (std::vector<int>{1, 2, 3, 4, 0xff, 0xff, 0xff, 0xfe}));
  EXPECT_EQ(b.peekInt32(4), -2);
  EXPECT_EQ(b.readInt32(), 0x01020304);
  EXPECT_EQ(b.readUInt32(), 0xfffffffeu);
  EXPECT_EQ(b.readString(3), std::nullopt);  // only two bytes left: nothing read
  EXPECT_EQ(b.readString(2), "hi");
  EXPECT_EQ(b.readInt32(), std::nullopt);
  EXPECT_EQ(b.readable(), 0u);
}

class Tcp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(peer.port(), 0);
    TcpClient::Options o;
    o.name = "TestTcp";
    o.reconnectSeconds = 0.05;
    // Long enough that no connect to the peer on this machine gives up however loaded it is; the
    // test of giving up shortens it on a test clock.
    o.connectFailSeconds = 30;
    client = std::make_shared<TcpClient>(o);
    // Both handlers capture the fixture, and names are stored rather than enum values so that a
    // failed comparison prints readable text.
    client->setEventHandler([this](Event e) { events.push_back(TcpClient::eventName(e)); });
    client->setFrameHandler([this](const std::string& f) { frames.push_back(f); });
  }
  // The limit only ends a test that has already failed; a loaded machine never reaches it.
  bool pumpUntil(const std::function<bool()>& done, int ms = 20000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // An event handler may release the client during a poll, so the pointer is tested on each
      // round.
      if (client) client->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // The client can be connected before the peer accepts, because the system completes the
  // handshake for a listening socket. That lets one thread play both sides in this order.
  void connectBoth() {
    client->connect("127.0.0.1", peer.port());
    ASSERT_TRUE(pumpUntil([this] { return client->isConnected(); }));
    ASSERT_TRUE(peer.accept());
  }
  static std::string frame(const std::string& body) { return LoopbackPeer::be32(static_cast<std::uint32_t>(body.size())) + body; }

  LoopbackPeer peer;
  std::shared_ptr<TcpClient> client;
  std::vector<std::string> events;
  std::vector<std::string> frames;
};

TEST_F(Tcp, FramesBothWaysWholeSplitAndTwoInOneRead) {
  connectBoth();
  EXPECT_EQ(events, (std::vector<std::string>{"connected"}));
  // The explicit length of 6 keeps the leading zero bytes, at which a plain C string would end.
  // The peer then reads 10 bytes: 4 of length and 6 of body.
  ASSERT_TRUE(client->sendFrame(std::string("\0\0\0\x07{}", 6)));
  for (int i = 0; i < 20; ++i) client->poll();
  EXPECT_EQ(peer.read(10), LoopbackPeer::be32(6) + std::string("\0\0\0\x07{}", 6));

  peer.write(frame("abcd") + frame("efghij"));
  ASSERT_TRUE(pumpUntil([this] { return frames.size() == 2; }));
  EXPECT_EQ(frames, (std::vector<std::string>{"abcd", "efghij"}));

  const std::string split = frame("0123456789");
  // The first 6 bytes are the whole length and the body's "01". The client must hold these back,
  // so the frame count stays at 2 until the other 8 bytes come.
  peer.write(split.substr(0, 6));
  for (int i = 0; i < 30; ++i) {
    client->poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(frames.size(), 2u);
  peer.write(split.substr(6));
  ASSERT_TRUE(pumpUntil([this] { return frames.size() == 3; }));
  EXPECT_EQ(frames[2], "0123456789");
  EXPECT_TRUE(client->isConnected());
}

TEST_F(Tcp, BadFrameLengthsCloseTheConnectionForGood) {
  // Lengths from 4 to 1048576 are accepted, as the next test shows at both ends. These are zero,
  // one below the smallest, one that is negative as a signed 32-bit number, and one above the
  // largest.
  const std::vector<std::uint32_t> lengths = {0, 3, 0x80000000u, (1u << 20) + 1};
  for (std::uint32_t len : lengths) {
    SCOPED_TRACE(len);
    events.clear();
    frames.clear();
    connectBoth();
    // Eight bytes follow the length, so for 0 and 3 a whole body is already there. An empty frame
    // list therefore shows a refusal and not a wait for more data.
    peer.write(LoopbackPeer::be32(len) + "xxxxxxxx");
    ASSERT_TRUE(pumpUntil([this] { return !client->isConnected(); }));
    EXPECT_TRUE(peer.sawClose());
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "close", "closed"}));
    for (int i = 0; i < 100; ++i) client->poll();  // no reconnect
    EXPECT_FALSE(client->isConnecting());
  }
}

TEST_F(Tcp, LargestFrameAndSmallestFramePass) {
  connectBoth();
  const std::string big(1u << 20, 'z');
  peer.write(frame("fid!") + frame(big));
  ASSERT_TRUE(pumpUntil([this] { return frames.size() == 2; }));
  EXPECT_EQ(frames[0], "fid!");
  EXPECT_EQ(frames[1].size(), big.size());
  // The size limit holds for sending too: one byte over it is refused by the return value.
  EXPECT_FALSE(client->sendFrame(std::string((1u << 20) + 1, 'y')));
}

TEST_F(Tcp, LostConnectionIsConnectedAgain) {
  connectBoth();
  peer.closeConnection();
  ASSERT_TRUE(pumpUntil([this] { return events.size() == 4; }));
  EXPECT_EQ(events, (std::vector<std::string>{"connected", "close", "closed", "connected"}));
  ASSERT_TRUE(peer.accept());
  peer.write(frame("back"));
  ASSERT_TRUE(pumpUntil([this] { return frames.size() == 1; }));
}

TEST_F(Tcp, OwnDisconnectDoesNotReconnect) {
  connectBoth();
  client->disconnect();
  // No poll comes between the call and this check, so both closing events must be delivered from
  // inside disconnect().
  EXPECT_EQ(events, (std::vector<std::string>{"connected", "close", "closed"}));
  EXPECT_TRUE(peer.sawClose());
  for (int i = 0; i < 100; ++i) client->poll();
  EXPECT_FALSE(client->isConnected());
  EXPECT_FALSE(client->sendFrame("x"));
}

// On a test clock: the refused attempts go on while the fail time has not passed, however long
// the machine takes, and the failure comes with the first attempt after it.
TEST_F(Tcp, RefusedConnectRetriesThenFailsAndMayReleaseItself) {
  int port = 0;
  {
    // The peer lives just long enough to learn a port number. Once it is destroyed nothing listens
    // there, and connects are refused.
    LoopbackPeer gone;
    port = gone.port();
  }
  auto clock = std::make_shared<engine::ManualClock>(1000.0);
  engine::setClock(clock);
  // A failed ASSERT returns from the test at once, so the test clock is taken away by a
  // destructor, which runs on that path too.
  struct Restore {
    ~Restore() { engine::setClock(nullptr); }
  } restore;
  TcpClient::Options o = client->options();
  o.connectFailSeconds = 0.3;
  // This client replaces the one from SetUp and has no handlers yet, so the event handler is set
  // again here.
  client = std::make_shared<TcpClient>(o);
  client->setEventHandler([this](Event e) {
    events.push_back(TcpClient::eventName(e));
    // This may drop the last outside reference while the client's own poll() is still on the
    // stack, and the client has to survive until that call returns.
    if (e == Event::ConnectFailure) client.reset();  // the owner lets go from inside the event
  });
  client->connect("127.0.0.1", port);
  const auto pumpAWhile = [this] {
    for (int i = 0; i < 200 && client; ++i) {
      client->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  pumpAWhile();  // refused at once; the next attempt waits for the clock
  // The clock stands still while polling, so real time spent does not count. At 299 ms the limit
  // of 300 is not yet reached.
  for (double ms : {100.0, 200.0, 299.0}) {
    clock->setProcessMs(1000.0 + ms);
    pumpAWhile();
    ASSERT_TRUE(client) << "gave up after " << ms << " ms of 300";
    EXPECT_TRUE(client->isConnecting()) << ms;
    EXPECT_TRUE(events.empty()) << ms;
  }
  clock->setProcessMs(1000.0 + 400.0);  // past the fail time and the wait before the next attempt
  ASSERT_TRUE(pumpUntil([this] { return !client; }));
  // A connection that never came up reports its failure alone, with no "close" or "closed".
  EXPECT_EQ(events, (std::vector<std::string>{"connectFailure"}));
}

}  // namespace
