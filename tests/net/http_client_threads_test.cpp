// The HTTP request job against a loopback HTTP service: a request goes out
// with its headers and body, the status and body come back, and a refused
// connection, a reply cut short, a header that never ends and a body larger
// than its room each end the job with an error. Chunked replies are decoded
// and a body ends at its content length; malformed chunks, a reply that
// drips, a silent server, a connect that never completes and a name lookup
// that never ends each fail the request within its time-out, with a line in
// the log.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiln/kernel/xnet.h"
#include "net/core/net_log.h"
#include "net/http/http_client.h"
#include "platform/system/startup.h"
#include "support/http_service.h"

namespace vantor {
namespace {

using testing::HttpService;

// The network log's lines of one level (2 unless told), from whichever
// thread writes them.
class ErrorLines : public NetLogListener {
 public:
  // The members are built before the constructor's body adds the listener to the log, so a line
  // arriving at once from another thread finds the level, the mutex and the list ready.
  explicit ErrorLines(int32_t level = 2) : level_(level) {
    channel_filters[0] = "";
    net_log_listener_add(this);
  }
  ~ErrorLines() override { net_log_listener_remove(this); }
  // Runs on the thread that logs, while the test's thread may be in take, so both hold the mutex
  // around lines_. Lines of other levels are dropped.
  void listener_output(int32_t level, const char*, const char*, const char*, int32_t, const char* message) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (level == level_) lines_.emplace_back(message);
  }
  // Whether a line holds the text; the lines are emptied.
  bool take(const std::string& text) {
    // Emptying the list on each call, found or not, keeps one case's lines from satisfying the
    // check of the next.
    std::lock_guard<std::mutex> lock(mutex_);
    bool found = false;
    for (const std::string& line : lines_) found = found || line.find(text) != std::string::npos;
    lines_.clear();
    return found;
  }

 private:
  const int32_t level_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// The steady clock never jumps when the system time is set, so the time limits below measure real
// waiting.
double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Gives each test a running network layer, a loopback service, one job and a reply buffer. Tests
// start several requests on the same job, so each must wait for the last to end before it changes
// the service or reads the buffer.
class HttpClient : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(net_startup()); }
  void TearDown() override {
    // Fixture members are destroyed only after TearDown, so without this line job_ would still
    // hold its job when the network layer shuts down.
    job_.release();
    net_shutdown();
  }

  // Polls until the status leaves 1, which means running. It ends at 2 for success or 3 for
  // failure. After 10000 sleeps of at least 1 ms it gives up and returns 1, so a stuck job fails
  // the caller's comparison instead of hanging the test.
  uint32_t wait(HttpRequestJob* job) {
    for (int i = 0; i < 10000 && http_job_status(job) == 1; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return http_job_status(job);
  }
  std::string url(uint16_t port, const char* path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

  HttpService service_;
  NetRef<HttpRequestJob> job_ = net_make<HttpRequestJob>();
  // The room handed to the job for a reply body. The oversize cases are built against these 256
  // bytes: one sends a body of 1000 and another a chunk of 512.
  uint8_t response_[256] = {};
};

TEST_F(HttpClient, APostSendsItsHeadersAndBodyAndGetsTheReply) {
  service_.set(HttpService::kReply, 200, "{\"ok\":1}");
  const std::string body = "{\"event\":\"start\"}";
  const uint32_t status = http_job_start_kind2(job_.get(), url(service_.port(), "/report").c_str(),
                                               reinterpret_cast<const uint8_t*>(body.data()), int32_t(body.size()),
                                               nullptr, "Connection: close\r\n", "Content-Type: application/json",
                                               response_, sizeof response_, nullptr, nullptr);
  // The start returns while the request is still running, so the body, the headers and response_
  // must stay alive until wait returns.
  EXPECT_EQ(status, 1u);
  ASSERT_EQ(wait(job_.get()), 2u);
  EXPECT_EQ(http_job_result_code(job_.get()), 200u);
  EXPECT_EQ(http_job_transfer_count(job_.get()), 8u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(response_), 8), "{\"ok\":1}");
  const auto requests = service_.requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& r = requests[0];
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // request line comes first.
  EXPECT_EQ(r.rfind("POST /report HTTP/1.1\r\n", 0), 0u) << r;
  EXPECT_NE(r.find("Host: 127.0.0.1:" + std::to_string(service_.port()) + "\r\n"), std::string::npos);
  EXPECT_NE(r.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
  // The content type was passed without a line end and the job adds it, whereas the Connection
  // line was passed with its own.
  EXPECT_NE(r.find("Content-Type: application/json\r\n"), std::string::npos);
  EXPECT_EQ(r.substr(r.size() - body.size()), body);

  // The job takes a second request on the same thread.
  service_.set(HttpService::kReply, 200, "pong");
  http_job_start_kind0(job_.get(), url(service_.port(), "/ping").c_str(), response_, sizeof response_, nullptr,
                       "Connection: close\r\n", nullptr, nullptr);
  ASSERT_EQ(wait(job_.get()), 2u);
  // Only four bytes are compared, because the rest of the first reply may still stand behind them
  // in the buffer.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(response_), 4), "pong");
}

TEST_F(HttpClient, TheSecondOptionLogsTheTransferProgress) {
  // Progress lines are logged at level 0, so the listener's default level of 2 would miss them.
  ErrorLines progress(0);
  for (const uint8_t option : {uint8_t(0), uint8_t(1)}) {
    http_job_set_option_b(job_.get(), option);
    service_.set(HttpService::kReply, 200, "pong");
    // The result is ignored: the call only empties the list, so that the check below sees this
    // request's lines alone.
    progress.take("");
    http_job_start_kind0(job_.get(), url(service_.port(), "/ping").c_str(), response_, sizeof response_, nullptr,
                         "Connection: close\r\n", nullptr, nullptr);
    ASSERT_EQ(wait(job_.get()), 2u);
    // The 4 is the length of "pong". The line must be missing with the option at 0 and present
    // with it at 1.
    EXPECT_EQ(progress.take("4 bytes at"), option == 1) << int(option);
  }
}

TEST_F(HttpClient, FailuresEndTheJobWithAnError) {
  struct Case {
    const char* name;
    HttpService::Mode mode;
    int status;
    std::string body;
    bool closed_port;
  };
  // A complete reply can still be a failure: the 404 arrives whole and ends the job with 3 all the
  // same. The body of 1000 bytes fails because response_ holds 256.
  const Case cases[] = {
      {"refused", HttpService::kReply, 200, "x", true},
      {"cut short", HttpService::kCutShort, 200, std::string(100, 'b'), false},
      {"endless header", HttpService::kEndlessHeader, 200, "", false},
      {"body over the room", HttpService::kReply, 200, std::string(1000, 'c'), false},
      {"not found", HttpService::kReply, 404, "no", false},
      {"closed at once", HttpService::kCloseAtOnce, 200, "", false},
  };
  for (const Case& c : cases) {
    service_.set(c.mode, c.status, c.body);
    const uint16_t port = c.closed_port ? testing::closed_loopback_port() : service_.port();
    http_job_start_kind0(job_.get(), url(port, "/doc").c_str(), response_, sizeof response_, nullptr,
                         "Connection: close\r\n", nullptr, nullptr);
    // The same job runs all the cases, so this also shows that a failed request leaves it able to
    // start the next.
    EXPECT_EQ(wait(job_.get()), 3u) << c.name;
  }
}

TEST_F(HttpClient, ChunkedRepliesAreDecodedAndBodiesStopAtTheirLength) {
  struct Case {
    const char* name;
    HttpService::Mode mode;
    std::string reply;
    std::string body;
  };
  const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n";
  // Chunk sizes are hexadecimal: A announces the ten bytes 0123456789, and 5 and 6 join to the
  // eleven of "hello world". Chunked is recognised in any letter case and within a list, and it
  // overrides a content length, so the reply claiming 99 bytes ends after abc.
  const Case cases[] = {
      {"chunks", HttpService::kRaw, head + "\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n", "hello world"},
      {"extensions, trailers, upper-case size", HttpService::kRaw,
       "HTTP/1.1 200 OK\r\ntransfer-encoding: gzip, Chunked\r\n\r\nA;name=v\r\n0123456789\r\n"
       "0\r\nX-Check: 1\r\n\r\n",
       "0123456789"},
      {"chunks beside a content length, held open", HttpService::kRawHeldOpen,
       "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
       "abc"},
      {"longer than its length, held open", HttpService::kRawHeldOpen,
       "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\npongEXTRA BYTES", "pong"},
      {"length in the body is not read", HttpService::kRawHeldOpen,
       "HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\nContent-Length: 9", "Content-Length: 9"},
  };
  // Five seconds is well above the limit of 2 checked below, so a job that ended a held-open reply
  // only by timing out would be noticed.
  http_job_set_timeout(job_.get(), 5.0f);
  for (const Case& c : cases) {
    // The buffer is read as a C string below. Clearing it supplies the terminator and removes the
    // previous case's longer body.
    std::fill(std::begin(response_), std::end(response_), 0);
    service_.set(c.mode, 200, c.reply);
    const auto start = std::chrono::steady_clock::now();
    http_job_start_kind0(job_.get(), url(service_.port(), "/doc").c_str(), response_, sizeof response_, nullptr,
                         "", nullptr, nullptr);
    ASSERT_EQ(wait(job_.get()), 2u) << c.name;
    // A reply held open ends at its own end, not at the time-out.
    EXPECT_LT(seconds_since(start), 2.0) << c.name;
    // The count covers the decoded body alone, without chunk sizes, extensions or trailers.
    EXPECT_EQ(http_job_transfer_count(job_.get()), c.body.size()) << c.name;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(response_)), c.body) << c.name;
  }
}

TEST_F(HttpClient, MalformedRepliesFailWithinTheTimeOutAndSayWhy) {
  struct Case {
    const char* name;
    HttpService::Mode mode;
    std::string reply;
    const char* log_text;
    int at_once = 0;  // bytes a dripping reply sends before it drips
  };
  const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string length_90 = "HTTP/1.1 200 OK\r\nContent-Length: 90\r\n\r\n";
  // Some sizes sit on a limit: 100000000 in hexadecimal is 2^32, one more than 32 bits hold, and
  // 200 is 512, twice the room. In the chunk of size 2, the c of abc stands where the line end
  // must be. The dripping body sends its whole header and three bytes at once, so the time runs
  // out in the body and not in the header.
  const Case cases[] = {
      {"size not hexadecimal", HttpService::kRaw, head + "zz\r\nabc\r\n0\r\n\r\n", "a bad chunk size"},
      {"empty size", HttpService::kRaw, head + "\r\nabc\r\n0\r\n\r\n", "a bad chunk size"},
      {"negative size", HttpService::kRaw, head + "-5\r\nabc\r\n0\r\n\r\n", "a bad chunk size"},
      {"size beyond 32 bits", HttpService::kRaw, head + "100000000\r\nabc\r\n", "beyond 32 bits"},
      {"size without its line end", HttpService::kRaw, head + "3\rabc\r\n0\r\n\r\n", "a bad chunk size"},
      {"chunk longer than its size", HttpService::kRaw, head + "2\r\nabc\r\n0\r\n\r\n", "longer than its size"},
      {"endless size line", HttpService::kRawHeldOpen, head + "1;" + std::string(400, 'x'), "too long"},
      {"chunk over the room", HttpService::kRaw, head + "200\r\n" + std::string(512, 'y') + "\r\n0\r\n\r\n",
       "larger than its room"},
      {"no last chunk", HttpService::kRaw, head + "3\r\nabc\r\n", "ended early"},
      {"dripping header", HttpService::kDrip, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
       "the reply header from 127.0.0.1 did not arrive within 1.0 s"},
      {"dripping body", HttpService::kDrip, length_90 + std::string(90, 'd'),
       "the reply body from 127.0.0.1 did not arrive within 1.0 s", int(length_90.size()) + 3},
      {"silent server", HttpService::kSilent, "", "the reply header from 127.0.0.1 did not arrive within 1.0 s"},
      {"shorter than its length, held open", HttpService::kRawHeldOpen,
       "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", "the reply body from 127.0.0.1 did not arrive"},
  };
  // The "1.0 s" in the expected log texts is this value.
  http_job_set_timeout(job_.get(), 1.0f);
  ErrorLines log;
  for (const Case& c : cases) {
    // The second argument, a status in the earlier tests, carries the at_once count here; these
    // replies spell out their own status line.
    service_.set(c.mode, c.at_once, c.reply);
    const auto start = std::chrono::steady_clock::now();
    http_job_start_kind0(job_.get(), url(service_.port(), "/doc").c_str(), response_, sizeof response_, nullptr,
                         "", nullptr, nullptr);
    EXPECT_EQ(wait(job_.get()), 3u) << c.name;
    // The margin over the 1 s time-out allows for a slow machine, yet still catches a time-out
    // that starts again with every byte that drips in.
    EXPECT_LT(seconds_since(start), 4.0) << c.name;
    EXPECT_TRUE(log.take(c.log_text)) << c.name;
  }
}

TEST_F(HttpClient, AConnectThatNeverCompletesAndAStalledLookupFailWithinTheTimeOut) {
  http_job_set_timeout(job_.get(), 1.0f);
  ErrorLines log;
  // A listener that never accepts, its queue full: further connects wait.
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at 0, so the system picks a free one, and getsockname reads it back for the
  // connects and the URL below.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t length = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
  ASSERT_EQ(::listen(listener, 0), 0);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    // Non-blocking sockets let connect return at once. Blocking ones would hang the test itself as
    // soon as the queue is full.
    const int f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ::connect(f, reinterpret_cast<sockaddr*>(&a), sizeof a);
    fillers.push_back(f);
  }
  // Gives the fillers time to take their places in the queue before the job tries to connect.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto start = std::chrono::steady_clock::now();
  http_job_start_kind0(job_.get(), url(ntohs(a.sin_port), "/doc").c_str(), response_, sizeof response_, nullptr, "",
                       nullptr, nullptr);
  EXPECT_EQ(wait(job_.get()), 3u);
  EXPECT_LT(seconds_since(start), 4.0);
  EXPECT_TRUE(log.take("no connection to 127.0.0.1 within 1.0 s"));
  for (int f : fillers) ::close(f);
  ::close(listener);

  // The stall stays on until the job has ended. The host has to be a name here, since the numeric
  // address used elsewhere would not exercise the lookup.
  kiln::kernel::SetDnsLookupStall(true);
  start = std::chrono::steady_clock::now();
  http_job_start_kind0(job_.get(), ("http://slow.test:" + std::to_string(service_.port()) + "/doc").c_str(), response_,
                       sizeof response_, nullptr, "", nullptr, nullptr);
  EXPECT_EQ(wait(job_.get()), 3u);
  // Switched off before the checks, so that later tests can look names up again whatever the
  // checks find.
  kiln::kernel::SetDnsLookupStall(false);
  EXPECT_LT(seconds_since(start), 4.0);
  EXPECT_TRUE(log.take("the name lookup of slow.test did not end within 1.0 s"));
  EXPECT_EQ(job_->connection.result, -14);
}

TEST_F(HttpClient, MalformedAddressesNeverStartTheThread) {
  // In turn: no path, port 0, an empty host, no scheme, and a colon that comes only after the path
  // has begun. The start itself returns 3, so there is nothing to wait for.
  for (const char* bad : {"http://127.0.0.1", "http://127.0.0.1:0/x", "http://:80/x", "service/x", "http://h/x:5"}) {
    EXPECT_EQ(http_job_start_kind0(job_.get(), bad, response_, sizeof response_, nullptr, "", nullptr, nullptr), 3u)
        << bad;
  }
  // One check covers all five addresses, because they share the job and any of them would have
  // left its thread behind.
  EXPECT_EQ(job_->thread, nullptr);
}

TEST_F(HttpClient, AnAddressCannotAddLinesToTheRequest) {
  // A line break would end the request line or a header early, and a space would end the path
  // within the request line. Both are refused, in the host as well as in the path.
  for (const char* bad : {"http://127.0.0.1/x HTTP/1.1\r\n\r\nGET /other", "http://127.0.0.1/a\nb",
                          "http://127.0.0.1\r\n/x", "http://127.0.0.1/a b"}) {
    // A new job for each address ties the check for a missing thread to that address alone.
    NetRef<HttpRequestJob> job = net_make<HttpRequestJob>();
    EXPECT_EQ(http_job_start_kind0(job.get(), bad, response_, sizeof response_, nullptr, "", nullptr, nullptr), 3u)
        << bad;
    EXPECT_EQ(job->thread, nullptr) << bad;
  }
  // This kind of request takes two addresses. The first is well formed, so the refusal shows that
  // the second is checked too.
  EXPECT_EQ(http_job_start_kind4(job_.get(), "http://127.0.0.1/x", "http://127.0.0.1/r\r\n\r\nGET /other", ""), 3u);
  EXPECT_EQ(job_->thread, nullptr);
}

}  // namespace
}  // namespace vantor
