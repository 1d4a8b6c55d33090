/*
 * Keeps one framed TCP connection going as a state machine that poll advances through Waiting,
 * Resolving, Connecting and Connected, with Idle when nothing is wanted. A failed attempt goes
 * through attemptFailed and a broken connection through lost, and both may lead back to Waiting.
 * Handlers run in the middle of these steps and may call connect or disconnect, so poll, readAll
 * and lost compare generation_ with a saved value and stop if it changed. Lookups that cannot be
 * cancelled pass to a list shared by all clients.
 */
#include "engine/net/TcpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine {

// An asynchronous name lookup (glibc runs it off the main thread). A lookup that cannot be
// cancelled is still running inside the resolver and is kept aside until it ends.
struct TcpLookup {
  // The request points into hints, host and service, so a TcpLookup must stay where it is until
  // the lookup ends.
  gaicb request{};
  gaicb* list[1] = {&request};
  addrinfo hints{};
  std::string host;
  std::string service;

  ~TcpLookup() {
    if (request.ar_result) freeaddrinfo(request.ar_result);
  }
};

namespace {

std::vector<std::unique_ptr<TcpLookup>>& orphans() {
  static std::vector<std::unique_ptr<TcpLookup>> v;
  return v;
}

void reapOrphans() {
  auto& v = orphans();
  for (auto it = v.begin(); it != v.end();) {
    // Any other result means the resolver is finished with the memory.
    if (gai_error(&(*it)->request) != EAI_INPROGRESS) it = v.erase(it);
    else ++it;
  }
}

void dropLookup(std::unique_ptr<TcpLookup>& l) {
  if (!l) return;
  // A lookup that is already being worked on cannot be cancelled; freeing it would pull memory
  // from under the resolver.
  if (gai_error(&l->request) == EAI_INPROGRESS && gai_cancel(&l->request) != EAI_CANCELED)
    orphans().push_back(std::move(l));
  l.reset();
}

}  // namespace

const char* TcpClient::eventName(Event e) {
  switch (e) {
    case Event::Connected: return "connected";
    case Event::Close: return "close";
    case Event::Closed: return "closed";
    case Event::ConnectFailure: return "connectFailure";
  }
  return "";
}

TcpClient::TcpClient(Options options) : options_(std::move(options)) {}

TcpClient::~TcpClient() {
  closeSocket();
  dropLookup(lookup_);
}

void TcpClient::emit(Event e) {
  if (onEvent_) {
    EventHandler h = onEvent_;  // the handler may replace itself
    h(e);
  }
}

void TcpClient::connect(const std::string& host, int port) {
  ++generation_;
  closeSocket();
  dropLookup(lookup_);
  in_.clear();
  out_.clear();
  host_ = host;
  port_ = port;
  cycleStartMs_ = clock().processMs();
  startAttempt();
}

void TcpClient::startAttempt() {
  state_ = State::Resolving;
  lookup_ = std::make_unique<TcpLookup>();
  lookup_->host = host_;
  lookup_->service = std::to_string(port_);
  lookup_->hints.ai_family = AF_UNSPEC;
  lookup_->hints.ai_socktype = SOCK_STREAM;
  lookup_->request.ar_name = lookup_->host.c_str();
  lookup_->request.ar_service = lookup_->service.c_str();
  lookup_->request.ar_request = &lookup_->hints;
  // A bad host or port is treated as a failed attempt, so it is retried until the connect time
  // runs out.
  if (host_.empty() || port_ <= 0 || port_ > 65535 ||
      getaddrinfo_a(GAI_NOWAIT, lookup_->list, 1, nullptr) != 0) {
    lookup_.reset();
    attemptFailed();
  }
}

void TcpClient::attemptFailed() {
  closeSocket();
  dropLookup(lookup_);
  const double now = clock().processMs();
  // Time counts from the start of the cycle, not of this attempt. With the defaults, a failure at
  // 19.5 s waits until 20.5 s, and if that attempt fails too, ConnectFailure follows.
  if (now - cycleStartMs_ >= options_.connectFailSeconds * 1000.0) {
    state_ = State::Idle;
    printLog(options_.name, "connect to {}:{} failed", host_, port_);
    emit(Event::ConnectFailure);
    return;
  }
  state_ = State::Waiting;
  nextAttemptMs_ = now + options_.reconnectSeconds * 1000.0;
}

void TcpClient::disconnect() {
  ++generation_;
  dropLookup(lookup_);
  const bool wasConnected = state_ == State::Connected;
  // Set before the events, so a handler already sees isConnected as false.
  state_ = State::Idle;
  if (wasConnected) {
    emit(Event::Close);
    closeSocket();
    emit(Event::Closed);
  } else {
    closeSocket();
  }
}

void TcpClient::lost(bool reconnect) {
  // The bump also makes a poll or readAll further up the stack stop.
  const std::uint64_t gen = ++generation_;
  state_ = State::Idle;
  emit(Event::Close);
  closeSocket();
  emit(Event::Closed);
  if (gen != generation_) return;  // a handler connected or disconnected meanwhile
  if (reconnect && options_.reconnect) {
    cycleStartMs_ = clock().processMs();
    state_ = State::Waiting;
    nextAttemptMs_ = cycleStartMs_ + options_.reconnectSeconds * 1000.0;
  }
}

void TcpClient::closeSocket() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  in_.clear();
  out_.clear();
}

bool TcpClient::sendFrame(const std::string& body) {
  if (state_ != State::Connected || body.size() > options_.maxFrameBytes) return false;
  ByteBuffer b;
  b.writeUInt32(static_cast<std::uint32_t>(body.size()));
  out_.append(reinterpret_cast<const char*>(b.readPtr()), b.readable());
  out_ += body;
  writeSome();
  // True means accepted, not sent: bytes the socket did not take wait in out_ for the next poll,
  // and a lost connection discards them.
  return true;
}

void TcpClient::poll() {
  reapOrphans();
  // Held for the whole step when the client is shared, so a handler may let go of it.
  std::shared_ptr<TcpClient> keep = weak_from_this().lock();
  const std::uint64_t gen = generation_;

  if (state_ == State::Waiting && clock().processMs() >= nextAttemptMs_) startAttempt();

  if (state_ == State::Resolving && lookup_) {
    int err = gai_error(&lookup_->request);
    if (err == EAI_INPROGRESS) return;
    addrinfo* ai = err == 0 ? lookup_->request.ar_result : nullptr;
    if (ai) {
      fd_ = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
      // EINPROGRESS is the normal answer from a non-blocking connect.
      if (fd_ >= 0 && ::connect(fd_, ai->ai_addr, ai->ai_addrlen) != 0 && errno != EINPROGRESS) closeSocket();
    }
    // This frees the address list that ai points into, so it has to follow connect.
    dropLookup(lookup_);
    if (fd_ < 0) {
      attemptFailed();
      return;
    }
    state_ = State::Connecting;
  }

  if (state_ == State::Connecting) {
    pollfd p{fd_, POLLOUT, 0};
    int n = ::poll(&p, 1, 0);
    if (n == 0) {
      if (clock().processMs() - cycleStartMs_ >= options_.connectFailSeconds * 1000.0) attemptFailed();
      return;
    }
    int soerr = 0;
    socklen_t len = sizeof(soerr);
    // The socket turns writable when the connect ends, well or badly; SO_ERROR tells which.
    if (n < 0 || ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soerr, &len) != 0 || soerr != 0) {
      attemptFailed();
      return;
    }
    state_ = State::Connected;
    printLog(options_.name, "connected to {}:{}", host_, port_);
    emit(Event::Connected);
    if (gen != generation_) return;
  }

  if (state_ == State::Connected) {
    writeSome();
    // writeSome may have found the connection lost.
    if (state_ == State::Connected) readAll();
  }
}

void TcpClient::writeSome() {
  while (!out_.empty() && fd_ >= 0) {
    // MSG_NOSIGNAL makes a closed peer an error here instead of a SIGPIPE, which by default ends
    // the process.
    ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
    if (n > 0) {
      out_.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    lost(true);
    return;
  }
}

void TcpClient::readAll() {
  const std::uint64_t gen = generation_;
  char buf[16384];
  bool peerGone = false;
  for (;;) {
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n > 0) {
      in_.writeBytes(buf, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n < 0 && errno == EINTR) continue;
    // Only noted for now, so that whole frames received before the end are still delivered.
    peerGone = true;
    break;
  }
  // Every whole frame is handed on; a partial one waits, its length field included.
  while (auto len = in_.peekInt32()) {
    if (*len < 4 || static_cast<std::uint32_t>(*len) > options_.maxFrameBytes) {
      printError("{}: the peer sent a frame length of {}; closing", options_.name, *len);
      lost(false);
      return;
    }
    // A length of 10 needs 14 bytes in the buffer before anything is taken.
    if (in_.readable() < 4 + static_cast<std::size_t>(*len)) break;
    in_.skip(4);
    std::string frame = *in_.readString(static_cast<std::size_t>(*len));
    if (onFrame_) {
      FrameHandler h = onFrame_;
      h(frame);
    }
    if (gen != generation_ || state_ != State::Connected) return;
  }
  if (peerGone) lost(true);
}

}  // namespace engine
