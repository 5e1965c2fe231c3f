/*
 * Accepts loopback connections on one thread and serves each on a worker, which copies the reply
 * settings, reads a request, files it and answers by mode. The mutex guards the settings and the
 * kept requests, which callers touch from their own threads. Each loop that waits on a socket uses
 * short polls and looks at stop_ between them, so the destructor's join comes to an end.
 */
#include "support/http_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vantor::testing {

namespace {
int listen_loopback(uint16_t* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; the port actually bound is written back through the pointer.
  a.sin_port = htons(*port);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t length = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  *port = ntohs(a.sin_port);
  return fd;
}

void send_all(int fd, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE would
    // end the test process.
    const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += size_t(n);
  }
}
}  // namespace

uint16_t closed_loopback_port() {
  uint16_t port = 0;
  const int fd = listen_loopback(&port);
  ::close(fd);
  return port;
}

HttpService::HttpService(uint16_t port) : port_(port) {
  listen_fd_ = listen_loopback(&port_);
  ::listen(listen_fd_, 4);
  // Started last, since run() uses the listening socket at once.
  thread_ = std::thread([this] { run(); });
}

HttpService::~HttpService() {
  stop_ = true;
  // run() joins its workers before it returns, so after this no thread uses the members or the
  // listening socket.
  if (thread_.joinable()) thread_.join();
  ::close(listen_fd_);
}

void HttpService::set(Mode mode, int status, std::string body) {
  std::lock_guard<std::mutex> lock(mutex_);
  mode_ = mode;
  status_ = status;
  body_ = std::move(body);
}

std::vector<std::string> HttpService::requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::vector<std::string>(requests_.begin(), requests_.end());
}

std::vector<std::string> HttpService::requests_from(uint64_t from, uint64_t* first) {
  std::lock_guard<std::mutex> lock(mutex_);
  // With 70 requests received and 64 kept, dropped_ is 6: from 2 starts at 6 and returns all 64,
  // from 68 skips 62 and returns the last two.
  const uint64_t start = std::max(from, dropped_);
  *first = start;
  const uint64_t end = dropped_ + requests_.size();
  if (start >= end) return {};
  return std::vector<std::string>(requests_.begin() + long(start - dropped_), requests_.end());
}

void HttpService::keep(std::string request) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Counted before the move, which leaves the string's size unspecified.
  kept_bytes_ += request.size();
  requests_.push_back(std::move(request));
  // The newest request stays even when it alone exceeds kKeptBytes.
  while (requests_.size() > 1 && (requests_.size() > kKeptRequests || kept_bytes_ > kKeptBytes)) {
    kept_bytes_ -= requests_.front().size();
    requests_.pop_front();
    ++dropped_;
  }
}

void HttpService::run() {
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Worker> workers;
  while (!stop_) {
    for (auto it = workers.begin(); it != workers.end();) {
      // Finished workers are joined on each pass, so that threads do not pile up; one still
      // running is skipped, as joining it would stall new connections.
      if (!it->done->load()) {
        ++it;
        continue;
      }
      it->thread.join();
      it = workers.erase(it);
    }
    pollfd p{listen_fd_, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0) continue;
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Shared by the worker and its entry, so the flag stays put when the vector moves its entries.
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers.push_back(Worker{std::thread([this, fd, done] {
                               serve(fd);
                               ::close(fd);
                               done->store(true);
                             }),
                             done});
  }
  for (Worker& w : workers) w.thread.join();
}

void HttpService::serve(int fd) {
  Mode mode;
  int status;
  std::string body;
  {
    // Copied once under the lock: a later set() does not change a reply already under way, and no
    // lock is held while sending.
    std::lock_guard<std::mutex> lock(mutex_);
    mode = mode_;
    status = status_;
    body = body_;
  }
  // Leaves before reading, so this request is not kept or counted.
  if (mode == kCloseAtOnce) return;
  std::string in;
  size_t header_end = std::string::npos;
  size_t wanted = 0;
  // At 5 ms a turn, an idle client is given up after about ten seconds.
  for (int turns = 0; turns < 2000 && !stop_; ++turns) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5) > 0) {
      char chunk[2048];
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      in.append(chunk, size_t(n));
    }
    if (header_end == std::string::npos && (header_end = in.find("\r\n\r\n")) != std::string::npos) {
      const size_t at = in.find("Content-Length:");
      // 15 is the length of "Content-Length:". A match beyond the header belongs to the body and
      // is ignored.
      wanted = at != std::string::npos && at < header_end ? size_t(std::atol(in.c_str() + at + 15)) : 0;
      // SIZE_MAX marks a body whose end is found by its last chunk and not by a length.
      if (in.find("Transfer-Encoding: chunked") < header_end) wanted = SIZE_MAX;
    }
    if (header_end == std::string::npos) continue;
    // The 4 is the blank line's "\r\n\r\n": a header end at 60 in 74 bytes leaves 10 of body.
    const size_t have = in.size() - header_end - 4;
    if (wanted == SIZE_MAX ? in.find("\r\n0       \r\n\r\n", header_end) != std::string::npos : have >= wanted) break;
  }
  // Filed before the answer goes out, so a client that has its reply can already find the request
  // in requests(). One that broke off early is filed too.
  keep(in);
  switch (mode) {
    case kRaw: send_all(fd, body); return;
    case kRawHeldOpen:
      send_all(fd, body);
      hold(fd, -1);
      return;
    case kDrip:
      // The status is the count of bytes that go at once.
      send_all(fd, body.substr(0, size_t(status)));
      for (char c : body.substr(size_t(status))) {
        if (::send(fd, &c, 1, MSG_NOSIGNAL) != 1 || !hold(fd, 500)) return;
      }
      hold(fd, -1);
      return;
    case kSilent: hold(fd, -1); return;
    default: break;
  }
  if (mode == kEndlessHeader) {
    std::string header = "HTTP/1.1 200 OK\r\nX-Filler: ";
    header.append(6000, 'x');
    send_all(fd, header);
    return;
  }
  const std::string head = "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  if (mode == kCutShort) {
    // The header promises the full length and half the body follows: 10 announced, 5 sent.
    send_all(fd, head + body.substr(0, body.size() / 2));
    return;
  }
  send_all(fd, head + body);
}

bool HttpService::hold(int fd, int milliseconds) {
  // No test holds a connection longer than a minute.
  const int limit = milliseconds < 0 ? 60000 : milliseconds;
  // Each turn counts as 10 ms, so 500 allows 50 turns. Input that arrives is read and thrown away.
  for (int waited = 0; waited < limit && !stop_; waited += 10) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0) continue;
    char chunk[512];
    if (::recv(fd, chunk, sizeof chunk, 0) <= 0) return false;
  }
  return !stop_;
}

}  // namespace vantor::testing
