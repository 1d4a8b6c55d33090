/*
 * Drives the shared request queue `https` against a test HTTP server and checks what goes out,
 * which messages come back and what is logged. A test installs a server handler, pushes requests,
 * lets drain() pump the queue until it is done, then compares requests(), the server's view, with
 * events and logs, the client's view. Because the queue sends one request at a time, both lists
 * have a fixed order and can be compared by index. Settings such as the port and the time-out are
 * changed before the push they should affect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "MakerServerFixture.h"
#include "core/protocol/coreprotocol.h"
#include "engine/module/ModuleLoader.h"
#include "support/LoopbackPeer.h"

namespace {

using coretest::MakerServer;
using core::https;
using core::httpCookie;
using nlohmann::json;
namespace cp = core::coreprotocol;

using Queue = MakerServer;

// Labels the body as JSON whatever it holds, so a case can pass off broken text as a JSON reply.
// The status is left alone, so one set beforehand, such as 500, still goes out with the body.
void reply(httplib::Response& res, const std::string& body) { res.set_content(body, "application/json"); }

TEST_F(Queue, SameFunctionIdWhileWaitingIsDropped) {
  https.pushData({{"function_id", 30088}}, cp::clientBugUrl);
  https.pushData({{"function_id", 30088}}, cp::clientBugUrl);  // in flight: dropped
  https.pushData({{"function_id", 500000}}, cp::client_add_point_url);
  https.pushData({{"function_id", 500000}}, cp::client_add_point_url);  // queued: dropped
  // The fourth argument lets a second request with the same id in. The third, false here, is the
  // one that makes a request retry.
  https.pushData({{"function_id", 500000}}, cp::client_add_point_url, false, true);  // may repeat
  https.pushData({{"function_id", "30088"}}, cp::clientBugUrl);  // a text id is another id
  // Six pushes less two dropped ones. The request in flight still counts as part of the list,
  // which is why its id blocks a duplicate.
  EXPECT_EQ(https.msglist().size(), 4u);
  EXPECT_TRUE(logged("当前http msglist 存在请求ID:[30088] 忽略当前请求"));
  EXPECT_TRUE(logged("当前http msglist 存在请求ID:[500000] 忽略当前请求"));
  ASSERT_TRUE(drain());
  auto r = requests();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].form["function_id"], "30088");
  EXPECT_EQ(r[1].form["function_id"], "500000");
  EXPECT_EQ(r[2].form["function_id"], "500000");
  // Form values travel as text, so the number 30088 and the text "30088" look alike to the server.
  // They differ only where the queue compares ids.
  EXPECT_EQ(r[3].form["function_id"], "30088");
  // Once answered, the same id may be queued again.
  https.pushData({{"function_id", 30088}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  EXPECT_EQ(requests().size(), 5u);
}

TEST_F(Queue, OneAtATimeInOrderWithFormValuesAndPaths) {
  // The handler runs on the server's threads, hence the atomics. Each call is held for 20 ms, so
  // if the queue sent a second request early, both would be inside together and `most` would reach
  // 2.
  std::atomic<int> busy{0}, most{0};
  setHandler([&](const coretest::Seen& s, int, httplib::Response& res) {
    int now = ++busy;
    most = std::max(most.load(), now);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    --busy;
    // The id arrives as form text and is turned back into a number, because the checks below
    // compare the events' ids with numbers.
    reply(res, json{{"function_id", std::stoi(s.form.at("function_id"))}, {"result", 0}}.dump());
  });
  https.pushData({{"function_id", 10001}, {"up_down_time", json::array({{{"up_time", 1}, {"down_time", 2}}})},
                  {"game_name", "荆屿"}, {"game_id", 1}},
                 "/orvelane/Danji_game");
  https.pushData({{"function_id", 30001}}, cp::smallGameUrl);
  https.pushData({{"function_id", 500000}, {"point_name", "singOut"}}, cp::client_add_point_url);
  // True before anything is pumped: a push to an idle queue starts the first request at once.
  EXPECT_TRUE(https.sending());
  ASSERT_TRUE(drain());
  EXPECT_EQ(most.load(), 1);
  auto r = requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].path, "/orvelane/Danji_game");
  // A nested value is sent as compact JSON text. The json type keeps object keys sorted, so
  // down_time comes first although up_time was pushed first.
  EXPECT_EQ(r[0].form["up_down_time"], R"([{"down_time":2,"up_time":1}])");
  EXPECT_EQ(r[0].form["game_name"], "荆屿");
  EXPECT_EQ(r[0].form["game_id"], "1");
  EXPECT_EQ(r[1].path, "/orvelane/s/Orvelane");
  EXPECT_EQ(r[2].path, "/orvelane/User");
  ASSERT_EQ(events.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(events[i].name, "httpData");
  EXPECT_EQ(events[0].data["function_id"], 10001);
  EXPECT_EQ(events[1].data["function_id"], 30001);
  EXPECT_EQ(events[2].data["function_id"], 500000);
  EXPECT_EQ(https.reConTimes(), 0);
}

// Each way a single request can end other than with a JSON reply, with another request waiting:
// the right message carries the first request's fields, and the waiting one still goes out.
TEST_F(Queue, FailuresAnnounceTheFieldsAndTheQueueGoesOn) {
  struct Case {
    const char* what;
    std::function<void(httplib::Response&)> first;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"not json", [](httplib::Response& r) { reply(r, "<html>oops</html>"); }, "httpDataError"},
      {"json scalar", [](httplib::Response& r) { reply(r, "5"); }, "httpDataError"},
      {"empty body", [](httplib::Response& r) { reply(r, ""); }, "httpDataError"},
      // Decoded, logged and handed on, such a reply would overflow the stack: refused like text.
      {"a list nested 100000 deep",
       [](httplib::Response& r) { reply(r, std::string(100000, '[') + std::string(100000, ']')); }, "httpDataError"},
      {"a reply nested 65 tables deep", [](httplib::Response& r) {
         // Builds {"result":{"result":...0...}} with 65 opening and 65 closing braces. The text is
         // valid JSON, so its depth is the only ground for refusing it.
         std::string s;
         for (int i = 0; i < 65; ++i) s += "{\"result\":";
         reply(r, s + "0" + std::string(65, '}'));
       }, "httpDataError"},
      {"status 500", [](httplib::Response& r) { r.status = 500; reply(r, R"({"result":0})"); }, "httpFailed"},
      {"status 404", [](httplib::Response& r) { r.status = 404; }, "httpFailed"},
      {"time-out", [](httplib::Response& r) {
         // Outlasts the 0.3 s time-out this case gets. The reply itself would be good, so the
         // failure can come only from its lateness.
         std::this_thread::sleep_for(std::chrono::milliseconds(700));
         reply(r, R"({"result":0})");
       }, "httpFailed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    // Only the time-out case gets the short limit. The others keep 2 s, so that a slow machine
    // does not turn an expected httpDataError into httpFailed.
    config::settings().HTTP_TIMEOUT_SECONDS = std::string(c.what) == "time-out" ? 0.3 : 2.0;
    setHandler([&](const coretest::Seen&, int n, httplib::Response& res) {
      if (n == 1) c.first(res);
      else reply(res, R"({"function_id":2,"result":0})");
    });
    {
      // The server's threads share `seen` with the test, so it is cleared under the lock. Each
      // case starts afresh here, as the handler relies on n being 1 for the case's first request.
      std::lock_guard<std::mutex> lock(mu);
      seen.clear();
    }
    https.pushData({{"function_id", 1}, {"x", "y"}}, cp::clientBugUrl);
    https.pushData({{"function_id", 2}}, cp::clientBugUrl);
    ASSERT_TRUE(drain());
    ASSERT_EQ(eventNames(), (std::vector<std::string>{c.message, "httpData"}));
    // A failure hands back the pushed fields with their JSON types, so function_id is the number 1
    // and not the form text "1". A success carries the server's reply instead.
    EXPECT_EQ(events[0].data, (json{{"function_id", 1}, {"x", "y"}}));
    EXPECT_EQ(events[1].data["function_id"], 2);
    EXPECT_EQ(https.reConTimes(), 0);
  }
}

TEST_F(Queue, RefusedConnectionFailsTheRequest) {
  // Nothing listens on this port, so the connection itself fails, unlike the time-out case above
  // where the server accepts and then stalls.
  config::settings().HTTP_SERVER_PORT = testsupport::closedLoopbackPort();
  https.pushData({{"function_id", 7}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  ASSERT_EQ(eventNames(), (std::vector<std::string>{"httpFailed"}));
  EXPECT_EQ(events[0].data, (json{{"function_id", 7}}));
  EXPECT_TRUE(logged("[http单次提交类型,返回失败,并且结束当前此次提交]"));
}

TEST_F(Queue, RetriesToAServerThatDoesNotAnswerAreNotLoggedEachTime) {
  config::settings().HTTP_SERVER_PORT = testsupport::closedLoopbackPort();
  // Counts the log lines that contain the text, not its occurrences within a line.
  auto count = [this](const std::string& part) {
    return std::count_if(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  https.pushData({{"function_id", 1}}, cp::clientBugUrl, true);  // ten attempts
  https.pushData({{"function_id", 2}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"httpFailed", "httpFailed"}));  // the retries still ran
  // Eleven attempts fail here, ten for id 1 and one for id 2, yet each of these texts may appear
  // in one line only. The second request therefore adds none of them either, although it is a new
  // request.
  EXPECT_EQ(count("cannot be reached"), 1) << "the transport says it once";
  EXPECT_EQ(count("http error code"), 1) << "the first failure is the queue's to report";
  EXPECT_EQ(count("请求URL"), 1);
  EXPECT_EQ(count("发送>>>>key:[function_id]"), 1);
}

TEST_F(Queue, RepeatingRequestTriesTenTimesThenFailsOnce) {
  setHandler([](const coretest::Seen& s, int, httplib::Response& res) {
    // Chooses by id and not by the running number, since id 1 arrives many times before id 2 does.
    if (s.form.at("function_id") == "1") res.status = 500;
    else reply(res, R"({"function_id":2,"result":0})");
  });
  https.pushData({{"function_id", 1}}, cp::clientBugUrl, true);
  https.pushData({{"function_id", 2}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  auto r = requests();
  // Ten attempts for id 1 and one for id 2. A retrying request keeps its place at the front, so id
  // 2 goes out only after the tenth failure, and the ten failures yield a single httpFailed.
  ASSERT_EQ(r.size(), 11u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r[i].form["function_id"], "1");
  EXPECT_EQ(r[10].form["function_id"], "2");
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"httpFailed", "httpData"}));
  EXPECT_EQ(https.reConTimes(), 0);
}

TEST_F(Queue, RepeatingRequestThatSucceedsAtItsThirdAttempt) {
  setHandler([](const coretest::Seen&, int n, httplib::Response& res) {
    if (n < 3) res.status = 503;
    else reply(res, R"({"function_id":1,"result":0})");
  });
  https.pushData({{"function_id", 1}}, cp::clientBugUrl, true);
  // Stops the pump between the second failure and the handling of the third reply, the one moment
  // when the counter can be seen at 2. Success then sets it back to 0.
  testsupport::pumpHttpUntil([] { return https.reConTimes() == 2; });
  EXPECT_EQ(https.reConTimes(), 2);
  ASSERT_TRUE(drain());
  EXPECT_EQ(requests().size(), 3u);
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"httpData"}));
  EXPECT_EQ(https.reConTimes(), 0);
}

TEST_F(Queue, SessionCookieIsKeptSentAndAChangedSessionEmptiesTheQueue) {
  const std::string secret = "S3CRET-SESSION-1";
  setHandler([&](const coretest::Seen& s, int n, httplib::Response& res) {
    if (n == 1) res.set_header("Set-Cookie", "JSESSIONID=" + secret + "; Path=/orvelane");
    if (n == 3) res.set_header("Set-Cookie", "JSESSIONID=other-session");
    // n counts requests that reach the server. Ids 4 and 5 are thrown away unsent, so the fourth
    // arrival is id 6.
    if (n == 4) res.set_header("Set-Cookie", "JSESSIONID=third");
    reply(res, json{{"function_id", std::stoi(s.form.at("function_id"))}, {"result", 0}}.dump());
  });
  https.pushData({{"function_id", 1}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  ASSERT_TRUE(httpCookie.has_value());
  EXPECT_EQ(httpCookie->at("JSESSIONID"), secret);

  https.pushData({{"function_id", 2}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  // The third reply brings another session while 4 and 5 wait: they are lost without messages.
  https.pushData({{"function_id", 3}}, cp::clientBugUrl);
  https.pushData({{"function_id", 4}}, cp::clientBugUrl);
  https.pushData({{"function_id", 5}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  auto r = requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].cookie, "");
  EXPECT_EQ(r[1].cookie, "JSESSIONID=" + secret);
  EXPECT_EQ(r[2].cookie, "JSESSIONID=" + secret);
  // The reply that changes the session is announced as justReLogin in place of httpData, and ids 4
  // and 5 get no message at all.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"httpData", "httpData", "justReLogin"}));
  // The jar is absent now, not merely empty. That difference matters: an absent jar is filled by
  // the next good reply, while an empty one stays empty.
  EXPECT_FALSE(httpCookie.has_value());
  EXPECT_EQ(https.reConTimes(), 0);

  // The next good reply sets the jar again, and the request after it carries the new session.
  https.pushData({{"function_id", 6}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  https.pushData({{"function_id", 7}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  r = requests();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[3].cookie, "");
  EXPECT_EQ(r[4].cookie, "JSESSIONID=third");

  // The log shows a fixed text where the cookie's value would stand. The loop below checks that
  // neither the kept session nor the one that replaced it slips into any line.
  EXPECT_TRUE(logged("发送>>>>key:[JSESSIONID] | var:[色即是空]"));
  for (const auto& line : logs) {
    EXPECT_EQ(line.find(secret), std::string::npos) << line;
    EXPECT_EQ(line.find("other-session"), std::string::npos) << line;
  }
}

// The jar keeps the values as the server sent them; every request sends them URL-encoded. The
// header is read raw, from a plain socket: an HTTP server library may decode it on the way in.
TEST_F(Queue, CookieValuesAreSentUrlEncoded) {
  struct Case {
    core::CookieJar jar;
    const char* header;
  };
  const std::vector<Case> cases = {
      {{{"JSESSIONID", "abc123"}}, "Cookie: JSESSIONID=abc123"},
      {{{"JSESSIONID", "x~y_z.-9"}}, "Cookie: JSESSIONID=x~y_z.-9"},
      {{{"JSESSIONID", "a/b+c=d"}}, "Cookie: JSESSIONID=a%2Fb%2Bc%3Dd"},
      {{{"JSESSIONID", "%41%20already"}}, "Cookie: JSESSIONID=%2541%2520already"},
      {{{"JSESSIONID", "s p;a=c\"e"}}, "Cookie: JSESSIONID=s%20p%3Ba%3Dc%22e"},
      {{{"JSESSIONID", "a:b@c!d$e&f'g(h)*i,"}}, "Cookie: JSESSIONID=a%3Ab%40c%21d%24e%26f%27g%28h%29%2Ai%2C"},
      {{{"JSESSIONID", "s1"}, {"lang", "中文"}}, "Cookie: JSESSIONID=s1; lang=%E4%B8%AD%E6%96%87"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    testsupport::LoopbackPeer peer;
    config::settings().HTTP_SERVER_PORT = peer.port();
    // Filling the jar directly makes the very first request carry the cookies, with no earlier
    // reply needed to set them.
    httpCookie = c.jar;
    https.pushData({{"function_id", 1}}, cp::clientBugUrl);
    std::string raw;
    bool accepted = false, answered = false;
    // The peer is served in small steps from inside the pump, with short waits, so the queue keeps
    // moving between them. The wait ends once the peer has answered and the queue is idle, or
    // after the limit.
    ASSERT_TRUE(testsupport::pumpHttpUntil([&] { return answered && idle(); }, 3000, [&] {
      if (!accepted) accepted = peer.accept(10);
      if (!accepted || answered) return;
      raw += peer.read(65536, 10);
      // The request may arrive in pieces. The blank line marks the end of the headers, and the
      // Cookie line is complete only by then.
      if (raw.find("\r\n\r\n") == std::string::npos) return;
      // Content-Length must match the body: {"result":0} is 12 bytes.
      peer.write("HTTP/1.1 200 OK\r\nContent-Length: 12\r\nConnection: close\r\n\r\n{\"result\":0}");
      answered = true;
    }));
    std::vector<std::string> cookieLines;
    // Collects each Cookie line without its line breaks: `at` points to the break before the line,
    // so the text starts at at + 2 and runs to the next break. A cookie split over two headers
    // would give two entries and fail the comparison.
    for (std::size_t at = 0; (at = raw.find("\r\nCookie: ", at)) != std::string::npos; at += 2)
      cookieLines.push_back(raw.substr(at + 2, raw.find("\r\n", at + 2) - at - 2));
    EXPECT_EQ(cookieLines, std::vector<std::string>{c.header});
  }
}

TEST_F(Queue, FirstReplyWithoutCookiesLeavesTheJarEmptyForGood) {
  setHandler([](const coretest::Seen&, int n, httplib::Response& res) {
    // Later replies offer a new value each time. An empty jar neither takes them nor treats them
    // as a changed session, so no justReLogin appears below.
    if (n >= 2) res.set_header("Set-Cookie", "JSESSIONID=late" + std::to_string(n));
    reply(res, R"({"result":0})");
  });
  for (int id = 1; id <= 3; ++id) {
    https.pushData({{"function_id", id}}, cp::clientBugUrl);
    ASSERT_TRUE(drain());
  }
  ASSERT_TRUE(httpCookie.has_value());
  EXPECT_TRUE(httpCookie->empty());
  for (const auto& r : requests()) EXPECT_EQ(r.cookie, "");
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"httpData", "httpData", "httpData"}));
}

TEST_F(Queue, RequestWithoutFunctionIdIsNeverSent) {
  std::vector<std::string> reported;
  https.setBugReporter([&](const std::string& text, const json&) { reported.push_back(text); });
  https.pushData({{"point_name", "x"}}, cp::clientBugUrl);
  https.pushData(json::object(), cp::clientBugUrl);
  https.pushData({{"function_id", 9}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  // The reporter refers to the local `reported`, so it is taken off before that vector goes out of
  // scope.
  https.setBugReporter({});
  auto r = requests();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].form["function_id"], "9");
  EXPECT_EQ(reported, (std::vector<std::string>{"请求的function_id为空", "请求的function_id为空"}));
  // A request refused for its missing id reaches only the bug reporter. It gives no httpFailed,
  // and it does not hold up id 9 behind it.
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"httpData"}));
}

TEST_F(Queue, ListenerThatQueuesFromItsReplyStartsTheNextItself) {
  int replies = 0;
  core::message.addMessage(&replies, core::CoreMesgType::httpData, [&](core::MsgTarget, core::MsgPayload&) {
    // Pushes only on the first reply; otherwise the reply to id 2 would push again and the queue
    // would never become idle. The push happens while the reply to id 1 is still being delivered.
    if (++replies == 1) https.pushData({{"function_id", 2}}, cp::clientBugUrl);
  }, "chain");
  https.pushData({{"function_id", 1}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  EXPECT_EQ(replies, 2);
  EXPECT_EQ(requests().size(), 2u);
}

TEST_F(Queue, JsonListReplyIsData) {
  setHandler([](const coretest::Seen&, int, httplib::Response& res) { reply(res, R"([1,"a",[2,3]])"); });
  https.pushData({{"function_id", 1}}, cp::clientBugUrl);
  ASSERT_TRUE(drain());
  ASSERT_EQ(eventNames(), (std::vector<std::string>{"httpData"}));
  EXPECT_TRUE(events[0].data.is_array());
  // List entries are logged under their index from 0, so key 2 is the inner list [2,3], its values
  // joined with an underscore.
  EXPECT_TRUE(logged("接收<<<<key:[2] | var:[2_3]"));
}

TEST(Protocol, TableHoldsEveryIdAndPath) {
  auto* t = engine::ModuleLoader::instance().requireAs<json>("core.protocol.coreprotocol");
  ASSERT_NE(t, nullptr);
  // Looking up a missing name in a non-const json adds a null instead of throwing, so a lost entry
  // shows up as a failed comparison.
  EXPECT_EQ((*t)["get_http_server_time"], 30088);
  EXPECT_EQ((*t)["client_add_point"], 500000);
  EXPECT_EQ((*t)["clentBugTongjiCode"], 30005);
  EXPECT_EQ((*t)["saveSmallGameData"], 30000);
  EXPECT_EQ((*t)["getSmallGameData"], 30001);
  EXPECT_EQ((*t)["smallGameOnLine"], 30004);
  EXPECT_EQ((*t)["smallGameUrl"], "/orvelane/s/Orvelane");
  EXPECT_EQ((*t)["clientBugUrl"], "/orvelane/User");
  // Two names share one path, so the path alone does not tell which of them a request was pushed
  // with.
  EXPECT_EQ((*t)["client_add_point_url"], "/orvelane/User");
  EXPECT_NE(engine::ModuleLoader::instance().requireAs<core::VQHttp*>("core.net.VQHttp"), nullptr);
}

}  // namespace

namespace {

// A reply far larger than any answer of the maker's server (50 MB froze the frames for a second
// and put all of it in the log) is refused: the connection is dropped and the request fails. A
// reply within the cap is data as before, and the log carries a bounded part of every value.
constexpr std::size_t kBig = 50u * 1024 * 1024;

TEST_F(Queue, ALargeReplyIsRefusedAndTheLogStaysBounded) {
  struct Case {
    const char* what;
    std::function<void(httplib::Response&)> first;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"50 MB with its length", [](httplib::Response& r) {
         reply(r, R"({"function_id":1,"result":0,"big":")" + std::string(kBig, 'x') + "\"}");
       }, "httpFailed"},
      {"50 MB streamed without a length", [](httplib::Response& r) {
         r.set_chunked_content_provider("application/json", [](std::size_t offset, httplib::DataSink& sink) {
           // The provider is called again with a growing offset until it says it is done. The JSON
           // is never closed, so a client that read it all would report httpDataError; httpFailed
           // shows that it was cut off before that.
           if (offset >= kBig) {
             sink.done();
             return true;
           }
           // The opening {"big":" takes 8 bytes, so the first piece is 65536 bytes long like the
           // rest, and 800 pieces make up the 50 MB. A false result from write, as when the client
           // has gone, ends the stream.
           const std::string piece = offset == 0 ? std::string(R"({"big":")") + std::string(65536 - 8, 'x')
                                                 : std::string(65536, 'x');
           return sink.write(piece.data(), piece.size());
         });
       }, "httpFailed"},
      {"a long value within the cap", [](httplib::Response& r) {
         reply(r, R"({"function_id":1,"result":0,"long":")" + std::string(900 * 1024, 'y') + "\"}");
       }, "httpData"},
      {"a long list within the cap", [](httplib::Response& r) {
         json list = json::array();
         for (int i = 0; i < 100000; ++i) list.push_back(i);
         reply(r, json{{"function_id", 1}, {"result", 0}, {"list", list}}.dump());
       }, "httpData"},
      {"many fields within the cap", [](httplib::Response& r) {
         json many = {{"function_id", 1}, {"result", 0}};
         // Each field is tiny, so a limit on single values would not help here. Even 4 logged
         // bytes for each of the 20000 fields would come to 80000, above the 65536 allowed below.
         for (int i = 0; i < 20000; ++i) many[std::string("f").append(std::to_string(i))] = i;
         reply(r, many.dump());
       }, "httpData"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    logs.clear();
    setHandler([&](const coretest::Seen&, int n, httplib::Response& res) {
      if (n == 1) c.first(res);
      else reply(res, R"({"function_id":2,"result":0})");
    });
    {
      std::lock_guard<std::mutex> lock(mu);
      seen.clear();
    }
    // A long form value as well (the test server takes forms up to 8 KiB).
    https.pushData({{"function_id", 1}, {"note", std::string(4000, 'n')}}, cp::clientBugUrl);
    https.pushData({{"function_id", 2}}, cp::clientBugUrl);
    ASSERT_TRUE(drain());
    // The lambda after the comparison runs only when it fails. It cuts each log line to 300
    // characters, so that an unbounded log does not flood the test output.
    ASSERT_EQ(eventNames(), (std::vector<std::string>{c.message, "httpData"})) << [&] {
      std::string all;
      for (const auto& l : logs) all += l.substr(0, 300) + "\n";
      return all;
    }();
    if (std::string(c.message) == "httpFailed") {
      EXPECT_EQ(events[0].data["function_id"], 1);
    }
    // The logs were cleared for this case, so the sums cover its two requests, sending and
    // receiving together. One line must stay under 1024 bytes and all of them under 64 KiB,
    // whatever the reply's size.
    std::size_t longest = 0, total = 0;
    for (const auto& l : logs) {
      longest = std::max(longest, l.size());
      total += l.size();
    }
    EXPECT_LT(longest, 1024u);
    EXPECT_LT(total, 64u * 1024);
  }
}

}  // namespace
