/*
 * Runs HTTP requests through one libcurl multi handle, moved forward only by poll(). send() turns
 * a request into a heap-held Transfer and files it under a new id; libcurl then fills that
 * Transfer through onHeader and onBody during poll(). A finished Transfer leaves the table, has
 * its outcome noted for its server, and only then is its callback run. Whatever leaves the table
 * must first be detached from the multi handle, because destroying a Transfer frees its easy
 * handle.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/base/ErrorHook.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// libcurl wants its global set-up done before other calls. Both the constructor and the static
// isInternetReachable come through here, since the latter may run with no client built yet.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Line ends are stripped only at the back: a header line arrives with its CRLF, which would
// otherwise end up in the value of a cookie that has no attributes.
std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

// The casts to unsigned char are needed because tolower is undefined for negative char values
// other than EOF.
bool iequalsPrefix(std::string_view line, std::string_view prefix) {
  if (line.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// A cookie that would break the header line (or smuggle another header in) is never sent.
bool cookiePartOk(const std::string& s, bool isName) {
  if (isName && s.empty()) return false;
  return std::none_of(s.begin(), s.end(), [isName](char c) {
    // Compared as unsigned, so UTF-8 bytes (0x80 and up) pass instead of looking like negative
    // control characters. A value may be empty or hold '=' and spaces; a name may not.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f || c == ';' || c == ',' || (isName && (c == '=' || c == ' '));
  });
}

}  // namespace

// One request from send() to its callback. libcurl keeps raw pointers to this object, its error
// buffer and its postFields, so it lives behind a unique_ptr and its address stays the same when
// ownership moves.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  std::string server;
  curl_slist* headers = nullptr;
  std::string postFields;
  HttpResponse response;
  Callback callback;
  std::size_t maxBody = HttpRequest::kDefaultMaxBodyBytes;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {0};

  // The easy handle goes first because it still refers to the header list; the strings and error
  // buffer outlive both, as members are destroyed after this body.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }

  // The body never grows past maxBody, so the subtraction cannot wrap. With a limit of 10 and 8
  // bytes held, a chunk of 3 is refused and one of 2 is taken. This also covers replies that
  // announce no length.
  static size_t onBody(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t bytes = size * n;
    if (bytes > t->maxBody - t->response.body.size()) {
      // Taking fewer bytes than given makes libcurl end the transfer and close the connection.
      t->tooLarge = true;
      return 0;
    }
    t->response.body.append(data, bytes);
    return bytes;
  }

  static size_t onHeader(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    std::string_view line(data, size * n);
    // A new status line starts a new reply (an interim 100 Continue): its cookies do not count.
    if (iequalsPrefix(line, "HTTP/")) t->response.cookies.clear();
    else if (iequalsPrefix(line, "set-cookie:")) t->parseSetCookie(line.substr(11));
    return size * n;
  }

  // Attributes after the first ';' are dropped and the name ends at the first '=': "sid=a=b;
  // Path=/" stores "a=b" under "sid". A header without '=' or with an empty name is ignored.
  void parseSetCookie(std::string_view v) {
    std::string_view pair = v.substr(0, v.find(';'));
    auto eq = pair.find('=');
    if (eq == std::string_view::npos) return;
    std::string name = trim(pair.substr(0, eq));
    std::string value = trim(pair.substr(eq + 1));
    if (name.empty()) return;
    response.cookies[name] = value;
  }
};

HttpClient::HttpClient() {
  globalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  cancelAll();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::string HttpClient::urlEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The unsigned loop variable keeps c >> 4 within 0 to 15 for high bytes. A space becomes %20,
  // not '+', and byte 0xC3 becomes %C3.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

HttpRequestId HttpClient::send(const HttpRequest& request, Callback callback) {
  if (!multi_) {
    printError("http: transport not available");
    return 0;
  }
  // Owned from here on, so each early return below also frees the easy handle and the header list.
  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  if (!t->easy) {
    printError("http: cannot create a transfer for {}", request.url);
    return 0;
  }
  t->callback = std::move(callback);
  t->server = serverOf(request.url);
  t->maxBody = request.maxBodyBytes;
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  // Only web addresses: a setting that named file:// or another scheme must not reach other
  // protocols. Redirects are not followed (the server never sends them).
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Kept at 1 ms or more, because libcurl reads 0 as no time-out at all.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, request.timeoutSeconds * 1000.0)));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  // A reply that announces its size is refused before any of it is read.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());

  if (request.method == HttpRequest::Method::Post) {
    for (const auto& [k, v] : request.form) {
      if (!t->postFields.empty()) t->postFields += '&';
      t->postFields += urlEncode(k) + '=' + urlEncode(v);
    }
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postFields.size()));
    // libcurl does not copy these bytes, so postFields must not change once this is set; that is
    // why the whole form is built first.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postFields.c_str());
    // No "Expect: 100-continue" round trip for a small form.
    t->headers = curl_slist_append(t->headers, "Expect:");
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }

  std::string cookieLine;
  for (const auto& [name, value] : request.cookies) {
    if (!cookiePartOk(name, true) || !cookiePartOk(value, false)) {
      printError("http: a cookie with characters a header cannot carry was not sent");
      continue;
    }
    if (!cookieLine.empty()) cookieLine += "; ";
    cookieLine += name + '=' + value;
  }
  if (!cookieLine.empty()) t->headers = curl_slist_append(t->headers, ("Cookie: " + cookieLine).c_str());
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    printError("http: cannot start {}", request.url);
    return 0;
  }
  // Ids start at 1, which leaves 0 free to mean that nothing was started.
  HttpRequestId id = next_++;
  transfers_.emplace(id, std::move(t));
  return id;
}

void HttpClient::cancel(HttpRequestId id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  // Detach before erasing: the erase destroys the Transfer, and with it the easy handle.
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
  transfers_.erase(it);
}

void HttpClient::cancelAll() {
  while (!transfers_.empty()) cancel(transfers_.begin()->first);
}

std::size_t HttpClient::inFlight() const { return transfers_.size(); }

void HttpClient::poll() {
  if (!multi_ || polling_ || transfers_.empty()) return;
  polling_ = true;
  auto* m = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(m, &running);

  // Take every finished transfer out first, then call back: a callback may send or cancel.
  std::vector<std::unique_ptr<Transfer>> done;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    // Read before the handle is removed, since the message does not stay valid after that.
    CURLcode code = msg->data.result;
    curl_multi_remove_handle(m, easy);
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [easy](const auto& kv) { return kv.second->easy == easy; });
    if (it == transfers_.end()) continue;
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    HttpResponse& r = t->response;
    if (code == CURLE_OK) {
      r.completed = true;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    } else {
      r.completed = false;
      r.errorCode = static_cast<int>(code);
      // libcurl may leave the buffer empty, hence the general text for the code. A size refusal
      // replaces either one, as libcurl would only report a failed write.
      r.errorMessage = t->error[0] ? std::string(t->error) : std::string(curl_easy_strerror(code));
      if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        r.errorMessage = "the reply is larger than " + std::to_string(t->maxBody) + " bytes; the connection was dropped";
      r.body.clear();
      r.body.shrink_to_fit();
      r.cookies.clear();
    }
    // A reply refused for its size still came from a server that answers.
    noteOutcome(t->server, r, r.completed || t->tooLarge || code == CURLE_FILESIZE_EXCEEDED);
    done.push_back(std::move(t));
  }
  // Cleared before the callbacks, so one that calls poll() itself is not turned away. All outcomes
  // are noted by now, so isUnreachable() is already up to date inside a callback.
  polling_ = false;
  for (auto& t : done) {
    Callback cb = std::move(t->callback);
    if (cb) guarded("HTTP reply", [&] { cb(t->response); });
  }
}

std::string HttpClient::serverOf(const std::string& url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return {};
  std::string authority = url.substr(colon + 3, url.find_first_of("/?#", colon + 3) - (colon + 3));
  if (std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  for (char& c : authority) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (authority.empty()) return {};
  const std::size_t close = authority.rfind(']');  // [::1]:8080
  const std::size_t portColon = authority.rfind(':');
  // A colon inside brackets is part of an IPv6 address, not a port: "[::1]" gains ":80" for http,
  // while "[::1]:8080" stays as it is.
  if (portColon == std::string::npos || (close != std::string::npos && portColon < close))
    authority += scheme == "https" ? ":443" : ":80";
  return authority;
}

bool HttpClient::isUnreachable(const std::string& url) const {
  auto it = unreachable_.find(serverOf(url));
  return it != unreachable_.end() && it->second;
}

// Logs only on a change: three failures followed by a reply give two lines. A server not seen
// before counts as reachable, so its first failure is logged and its first answer is not.
void HttpClient::noteOutcome(const std::string& server, const HttpResponse& r, bool answered) {
  if (server.empty()) return;
  auto it = unreachable_.find(server);
  const bool was = it != unreachable_.end() && it->second;
  if (answered) {
    if (was) printLog("http", "{} answers again", server);
    unreachable_[server] = false;
  } else {
    if (!was) printLog("http", "{} cannot be reached ({}); requests to it go on without a log line each until it answers",
                       server, r.errorMessage);
    unreachable_[server] = true;
  }
}

bool HttpClient::isInternetReachable(const std::string& host, int port, int timeoutMs) {
  globalInit();
  if (host.empty() || port <= 0 || port > 65535) return false;
  CURL* e = curl_easy_init();
  if (!e) return false;
  // The host goes in as given, so an IPv6 address must come with its brackets.
  std::string url = "http://" + host + ":" + std::to_string(port) + "/";
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(e, CURLOPT_CONNECT_ONLY, 1L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, timeoutMs)));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, timeoutMs)));
  CURLcode code = curl_easy_perform(e);
  curl_easy_cleanup(e);
  return code == CURLE_OK;
}

HttpClient& http() {
  static HttpClient client;
  return client;
}

}  // namespace engine
