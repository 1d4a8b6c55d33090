#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "support/CapturedLog.h"
#include "support/LoopbackHttp.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::pumpHttpUntil;

class Http : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = srv.server();
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      std::string out = "a=" + req.get_param_value("a") + "|b=" + req.get_param_value("b") +
                        "|cookie=" + req.get_header_value("Cookie");
      res.set_header("Set-Cookie", "JSESSIONID=abc123; Path=/; HttpOnly");
      res.set_content(out, "text/plain");
    });
    s.Get("/get", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("Set-Cookie", "one=1");
      res.headers.emplace("Set-Cookie", "two=2; Max-Age=60");
      res.set_content("got q=" + req.get_param_value("q") + " cookie=" + req.get_header_value("Cookie"),
                      "text/plain");
    });
    s.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("boom", "text/plain");
    });
    s.Post("/sized", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t n = std::stoul(req.get_param_value("n"));
      if (req.get_param_value("chunked") != "1") return res.set_content(std::string(n, 'z'), "text/plain");
      res.set_chunked_content_provider("text/plain", [n](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= n) {
          sink.done();
          return true;
        }
        const std::string piece(std::min<std::size_t>(4096, n - offset), 'z');
        return sink.write(piece.data(), piece.size());
      });
    });
    // Holds its answer until the test lets it go, so a reply can never beat a time-out however
    // slowly the machine runs; the cap only frees the server thread of a test that failed.
    s.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 6000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.set_content("late", "text/plain");
    });
    ASSERT_GT(srv.start(), 0);
  }
  void TearDown() override {
    release = true;
    engine::http().cancelAll();
    srv.stop();
  }

  std::optional<HttpResponse> run(HttpRequest req) {
    std::optional<HttpResponse> got;
    engine::http().send(req, [&](const HttpResponse& r) { got = r; });
    pumpHttpUntil([&] { return got.has_value(); }, 30000);
    return got;
  }

  testsupport::LoopbackHttp srv;
  std::atomic<bool> release{false};
};

TEST_F(Http, PostSendsEncodedFormAndCookiesAndReadsReplyCookies) {
  HttpRequest req;
  req.url = srv.url("/echo");
  req.form = {{"a", "x y&z=1"}, {"b", "中文"}};
  req.cookies = {{"JSESSIONID", "s1"}, {"other", "v.2"}};
  auto r = run(req);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->completed);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "a=x y&z=1|b=中文|cookie=JSESSIONID=s1; other=v.2");
  EXPECT_EQ(r->cookies, (std::map<std::string, std::string>{{"JSESSIONID", "abc123"}}));
}

// A body over the request's cap ends the transfer as a transport failure, whether the reply says
// its length or streams it; a body at the cap is read whole.
TEST_F(Http, ABodyOverTheCapIsATransportFailure) {
  struct Case {
    std::size_t size;
    bool chunked;
    bool whole;
  };
  for (const Case& c : {Case{4096, false, true}, Case{4097, false, false}, Case{4096, true, true},
                        Case{4097, true, false}, Case{10 * 1024 * 1024, false, false},
                        Case{10 * 1024 * 1024, true, false}}) {
    SCOPED_TRACE(std::to_string(c.size) + (c.chunked ? " streamed" : " with its length"));
    HttpRequest req;
    req.url = srv.url("/sized");
    req.form = {{"n", std::to_string(c.size)}, {"chunked", c.chunked ? "1" : "0"}};
    req.maxBodyBytes = 4096;
    auto r = run(req);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->completed, c.whole);
    if (c.whole) {
      EXPECT_EQ(r->body.size(), c.size);
    } else {
      EXPECT_TRUE(r->body.empty());
      EXPECT_NE(r->errorMessage.find("larger than 4096 bytes"), std::string::npos) << r->errorMessage;
    }
  }
  EXPECT_LE(HttpRequest::kDefaultMaxBodyBytes, 4u * 1024 * 1024);
}

TEST_F(Http, GetWithQueryAndSeveralSetCookies) {
  HttpRequest req;
  req.method = HttpRequest::Method::Get;
  req.url = srv.url("/get?q=7");
  auto r = run(req);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "got q=7 cookie=");
  EXPECT_EQ(r->cookies, (std::map<std::string, std::string>{{"one", "1"}, {"two", "2"}}));
}

TEST_F(Http, CookieThatWouldBreakTheHeaderIsNotSent) {
  HttpRequest req;
  req.url = srv.url("/echo");
  req.cookies = {{"good", "1"}, {"bad", "x\r\nX-Injected: 1"}, {"a;b", "2"}};
  auto r = run(req);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, "a=|b=|cookie=good=1");
}

TEST_F(Http, ServerErrorIsACompletedReplyWithItsStatus) {
  HttpRequest req;
  req.url = srv.url("/fail");
  auto r = run(req);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->completed);
  EXPECT_EQ(r->status, 500);
  EXPECT_EQ(r->body, "boom");
}

TEST_F(Http, TransportFailures) {
  struct Case {
    const char* what;
    std::string url;
    double timeout;
    int code;
  };
  // The server holds the slow reply, so only the time-out can end that request; the others end
  // long before their time-out, which is there only so that a fault shows as a wrong code.
  const std::vector<Case> cases = {
      {"time-out", srv.url("/slow"), 0.15, 28},
      {"refused", "http://127.0.0.1:" + std::to_string(testsupport::closedLoopbackPort()) + "/x", 20.0, 7},
      {"other scheme", "file:///etc/passwd", 20.0, 1},
  };
  for (const auto& c : cases) {
    HttpRequest req;
    req.url = c.url;
    req.timeoutSeconds = c.timeout;
    auto r = run(req);
    ASSERT_TRUE(r) << c.what;
    EXPECT_FALSE(r->completed) << c.what;
    EXPECT_EQ(r->errorCode, c.code) << c.what;
    EXPECT_FALSE(r->errorMessage.empty()) << c.what;
  }
}

TEST_F(Http, CancelledRequestNeverCallsBack) {
  HttpRequest req;
  req.url = srv.url("/slow");
  int calls = 0;
  auto id = engine::http().send(req, [&](const HttpResponse&) { ++calls; });
  ASSERT_NE(id, 0u);
  pumpHttpUntil([] { return false; }, 50);
  engine::http().cancel(id);
  EXPECT_EQ(engine::http().inFlight(), 0u);
  release = true;
  pumpHttpUntil([] { return false; }, 100);
  EXPECT_EQ(calls, 0);
}

TEST_F(Http, CallbackMaySendTheNextRequest) {
  HttpRequest req;
  req.url = srv.url("/echo");
  req.form = {{"a", "1"}};
  std::vector<std::string> bodies;
  engine::http().send(req, [&](const HttpResponse& r) {
    bodies.push_back(r.body);
    HttpRequest next = req;
    next.form = {{"a", "2"}};
    engine::http().send(next, [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
  });
  ASSERT_TRUE(pumpHttpUntil([&] { return bodies.size() == 2; }));
  EXPECT_EQ(bodies[0].substr(0, 3), "a=1");
  EXPECT_EQ(bodies[1].substr(0, 3), "a=2");
}

TEST_F(Http, Reachability) {
  EXPECT_TRUE(HttpClient::isInternetReachable("127.0.0.1", srv.port(), 500));
  EXPECT_FALSE(HttpClient::isInternetReachable("127.0.0.1", testsupport::closedLoopbackPort(), 500));
  EXPECT_FALSE(HttpClient::isInternetReachable("", 80, 500));
  EXPECT_FALSE(HttpClient::isInternetReachable("127.0.0.1", 0, 500));
}

TEST(HttpEncode, UnreservedStayOthersArePercentEncoded) {
  EXPECT_EQ(HttpClient::urlEncode("aZ09-_.~"), "aZ09-_.~");
  EXPECT_EQ(HttpClient::urlEncode("a b&=;"), "a%20b%26%3D%3B");
  EXPECT_EQ(HttpClient::urlEncode("中"), "%E4%B8%AD");
}

TEST(HttpServers, AServerIsKnownByItsHostAndPort) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://api.example:8080/orvelane/User", "api.example:8080"},
      {"HTTPS://Api.Example/x?y=1", "api.example:443"},
      {"http://user:secret@host/p", "host:80"},
      {"http://host?x", "host:80"},
      {"http://[::1]:81/", "[::1]:81"},
      {"http://[::1]/", "[::1]:80"},
      {"file:///etc/passwd", ""},
      {"http:///nohost", ""},
      {"no address at all", ""},
  };
  for (const auto& [url, server] : cases) EXPECT_EQ(HttpClient::serverOf(url), server) << url;
}

TEST(HttpServers, NotAnsweringIsLoggedOnceAndAnsweringAgainOnce) {
  testsupport::CapturedLog log;
  const int port = testsupport::closedLoopbackPort();
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/ping";
  auto ask = [&] {
    std::optional<HttpResponse> got;
    HttpRequest req;
    req.url = url;
    req.timeoutSeconds = 2.0;
    engine::http().send(req, [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(pumpHttpUntil([&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
  };
  EXPECT_FALSE(engine::http().isUnreachable(url)) << "not asked yet";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ask().completed);
  EXPECT_TRUE(engine::http().isUnreachable(url));
  EXPECT_FALSE(engine::http().isUnreachable("http://127.0.0.1:1/")) << "another server";
  EXPECT_EQ(log.count("cannot be reached"), 1) << log.all();

  httplib::Server server;  // the server comes up on the same port
  server.set_keep_alive_max_count(1);  // so that stopping it does not wait on an idle connection
  server.Post("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
  std::thread serving([&] { server.listen("127.0.0.1", port); });
  for (int i = 0; i < 400 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(ask().completed);
  server.stop();
  serving.join();
  EXPECT_FALSE(engine::http().isUnreachable(url));
  EXPECT_EQ(log.count("answers again"), 1) << log.all();
  EXPECT_EQ(log.count("cannot be reached"), 1);
}

}  // namespace
