/*
 * Plays the server side of a TCP connection from the test's own thread. The constructor listens at
 * once, so a client can connect before accept() is called; accept() then picks the one connection
 * that read(), write() and sawClose() work on. The time-outs bound each wait for data, not a whole
 * call.
 */
#include "support/LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace testsupport {

LoopbackPeer::LoopbackPeer() {
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(listen_, 8) == 0 &&
      ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port_ = ntohs(a.sin_port);
}

LoopbackPeer::~LoopbackPeer() {
  closeConnection();
  if (listen_ >= 0) ::close(listen_);
}

bool LoopbackPeer::accept(int timeoutMs) {
  pollfd p{listen_, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  // The old connection is dropped only when a new one is waiting, so a time-out leaves it in use.
  closeConnection();
  conn_ = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
  return conn_ >= 0;
}

void LoopbackPeer::write(const std::string& bytes) {
  std::size_t done = 0;
  while (conn_ >= 0 && done < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE.
    ssize_t n = ::send(conn_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string LoopbackPeer::read(std::size_t n, int timeoutMs) {
  std::string out;
  char buf[4096];
  while (conn_ >= 0 && out.size() < n) {
    pollfd p{conn_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) break;
    // Asks for no more than is still wanted, so later bytes stay queued for the next read().
    ssize_t got = ::recv(conn_, buf, std::min(sizeof buf, n - out.size()), 0);
    if (got <= 0) break;
    out.append(buf, static_cast<std::size_t>(got));
  }
  return out;
}

bool LoopbackPeer::sawClose(int timeoutMs) {
  if (conn_ < 0) return false;
  char c;
  for (;;) {
    pollfd p{conn_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    // Unread bytes are thrown away on the way to the end of the stream; a receive error counts as
    // closed too.
    ssize_t got = ::recv(conn_, &c, 1, 0);
    if (got == 0) return true;
    if (got < 0) return true;
  }
}

void LoopbackPeer::closeConnection() {
  if (conn_ >= 0) ::close(conn_);
  conn_ = -1;
}

std::string LoopbackPeer::be32(std::uint32_t v) {
  // Sized up front so that zero bytes are kept: 258 gives 00 00 01 02.
  std::string s(4, '\0');
  s[0] = static_cast<char>(v >> 24);
  s[1] = static_cast<char>(v >> 16);
  s[2] = static_cast<char>(v >> 8);
  s[3] = static_cast<char>(v);
  return s;
}

}  // namespace testsupport
