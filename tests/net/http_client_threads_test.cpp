// The HTTP request job against a loopback HTTP service: a request goes out
// with its headers and body, the status and body come back, and a refused
// connection, a reply cut short, a header that never ends and a body larger
// than its room each end the job with an error.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "net/http/http_client.h"
#include "platform/system/startup.h"
#include "support/http_service.h"

namespace vantor {
namespace {

using testing::HttpService;

class HttpClient : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(net_startup()); }
  void TearDown() override {
    job_.release();
    net_shutdown();
  }

  uint32_t wait(HttpRequestJob* job) {
    for (int i = 0; i < 10000 && http_job_status(job) == 1; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return http_job_status(job);
  }
  std::string url(uint16_t port, const char* path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

  HttpService service_;
  NetRef<HttpRequestJob> job_ = net_make<HttpRequestJob>();
  uint8_t response_[256] = {};
};

TEST_F(HttpClient, APostSendsItsHeadersAndBodyAndGetsTheReply) {
  service_.set(HttpService::kReply, 200, "{\"ok\":1}");
  const std::string body = "{\"event\":\"start\"}";
  const uint32_t status = http_job_start_kind2(job_.get(), url(service_.port(), "/report").c_str(),
                                               reinterpret_cast<const uint8_t*>(body.data()), int32_t(body.size()),
                                               nullptr, "Connection: close\r\n", "Content-Type: application/json",
                                               response_, sizeof response_, nullptr, nullptr);
  EXPECT_EQ(status, 1u);
  ASSERT_EQ(wait(job_.get()), 2u);
  EXPECT_EQ(http_job_result_code(job_.get()), 200u);
  EXPECT_EQ(http_job_transfer_count(job_.get()), 8u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(response_), 8), "{\"ok\":1}");
  const auto requests = service_.requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& r = requests[0];
  EXPECT_EQ(r.rfind("POST /report HTTP/1.1\r\n", 0), 0u) << r;
  EXPECT_NE(r.find("Host: 127.0.0.1:" + std::to_string(service_.port()) + "\r\n"), std::string::npos);
  EXPECT_NE(r.find("Content-Length: " + std::to_string(body.size()) + "\r\n"), std::string::npos);
  EXPECT_NE(r.find("Content-Type: application/json\r\n"), std::string::npos);
  EXPECT_EQ(r.substr(r.size() - body.size()), body);

  // The job takes a second request on the same thread.
  service_.set(HttpService::kReply, 200, "pong");
  http_job_start_kind0(job_.get(), url(service_.port(), "/ping").c_str(), response_, sizeof response_, nullptr,
                       "Connection: close\r\n", nullptr, nullptr);
  ASSERT_EQ(wait(job_.get()), 2u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(response_), 4), "pong");
}

TEST_F(HttpClient, FailuresEndTheJobWithAnError) {
  struct Case {
    const char* name;
    HttpService::Mode mode;
    int status;
    std::string body;
    bool closed_port;
  };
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
    EXPECT_EQ(wait(job_.get()), 3u) << c.name;
  }
}

TEST_F(HttpClient, MalformedAddressesNeverStartTheThread) {
  for (const char* bad : {"http://127.0.0.1", "http://127.0.0.1:0/x", "http://:80/x", "service/x", "http://h/x:5"}) {
    EXPECT_EQ(http_job_start_kind0(job_.get(), bad, response_, sizeof response_, nullptr, "", nullptr, nullptr), 3u)
        << bad;
  }
  EXPECT_EQ(job_->thread, nullptr);
}

TEST(UrlSplit, HostPortAndPath) {
  char host[384];
  const char* path = nullptr;
  uint32_t port = 0;
  ASSERT_TRUE(url_split("http://example.test/a/b", host, &path, &port));
  EXPECT_STREQ(host, "example.test");
  EXPECT_STREQ(path, "/a/b");
  EXPECT_EQ(port, 80u);
  ASSERT_TRUE(url_split("https://example.test/a", host, &path, &port));
  EXPECT_EQ(port, 443u);
  ASSERT_TRUE(url_split("http://example.test:8080/a", host, &path, &port));
  EXPECT_EQ(port, 8080u);
  EXPECT_STREQ(host, "example.test");
  const std::string long_host = "http://" + std::string(383, 'h') + "/p";
  EXPECT_TRUE(url_split(long_host.c_str(), host, &path, &port));
  const std::string too_long = "http://" + std::string(384, 'h') + "/p";
  EXPECT_FALSE(url_split(too_long.c_str(), host, &path, &port));
}

}  // namespace
}  // namespace vantor
