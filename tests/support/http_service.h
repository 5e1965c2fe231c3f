// A small loopback HTTP service for the HTTP client's tests: each
// connection is served on a thread of its own (one that stalls keeps no
// other waiting). It reads one request (header and, by its length, the
// body) per connection, keeps the newest kKeptRequests of them (at most
// kKeptBytes together, the newest always), counts them all, and answers as
// set: a status and a body, a reply
// cut short, a header that never ends, or nothing (it closes at once). In
// the raw modes the body is the whole reply as it goes out: sent and closed,
// sent and held open, dripped a byte every half second after the first
// `status` bytes, or never sent (the service stays silent); the held modes
// last until the client closes.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vantor::testing {

class HttpService {
 public:
  enum Mode { kReply, kCutShort, kEndlessHeader, kCloseAtOnce, kRaw, kRawHeldOpen, kDrip, kSilent };

  // On 127.0.0.1 at the port (0: an ephemeral one).
  explicit HttpService(uint16_t port = 0);
  ~HttpService();
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;

  static constexpr size_t kKeptRequests = 64;
  static constexpr size_t kKeptBytes = size_t(8) << 20;

  uint16_t port() const { return port_; }
  void set(Mode mode, int status, std::string body);
  // The requests kept, oldest first.
  std::vector<std::string> requests();
  // The kept requests from the one numbered `from` on (counted from 0 over
  // every request received), and in *first the number of the first of them
  // (above `from` when those between were no longer kept).
  std::vector<std::string> requests_from(uint64_t from, uint64_t* first);

 private:
  void run();
  void serve(int fd);
  void keep(std::string request);
  // Until the client closes (or the service stops); false once it has.
  bool hold(int fd, int milliseconds);

  int listen_fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  Mode mode_ = kReply;
  int status_ = 200;
  std::string body_;
  std::deque<std::string> requests_;
  size_t kept_bytes_ = 0;
  // Requests received before the oldest kept one.
  uint64_t dropped_ = 0;
  std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on.
uint16_t closed_loopback_port();

}  // namespace vantor::testing
