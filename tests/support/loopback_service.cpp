/*
 * Runs a TCP service on the loopback address: one thread accepts, and each client gets a thread of
 * its own. A client sends an 8-byte preamble, then a hello that has to pass the check function,
 * then length-prefixed requests, each answered from a registered handler or a stored reply. Calls
 * from other threads don't touch the sockets; they set flags or queue bytes for the newest client
 * under mutex_, and that client's thread acts on them in its next pass. What clients send is
 * recorded in seen_, which wait_for polls as copies.
 */
#include "support/loopback_service.h"

#define LTM_DESC
#include <tomcrypt.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "support/tagged_bytes.h"

namespace vantor::testing {

// The value is the first four bytes of the digest in the machine's own byte order. Registering the
// hash on every call does no harm, since libtomcrypt keeps one entry per descriptor.
uint32_t tiger_check_value(const uint8_t* bytes, uint32_t length) {
  register_hash(&tiger_desc);
  uint8_t digest[24];
  unsigned long n = sizeof digest;
  hash_memory(find_hash("tiger"), bytes, length, digest, &n);
  uint32_t v;
  std::memcpy(&v, digest, 4);
  return v;
}

namespace {

// Little-endian whatever the machine: 0x01020304 is appended as 04 03 02 01.
void put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
void put64(std::vector<uint8_t>& v, uint64_t x) {
  for (int i = 0; i < 8; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
// Each byte is widened before its shift; as a plain int, a high byte of 0x80 or more would
// overflow at 24 bits.
uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// A frame around a body: length of mode and body, mode 0, body.
std::vector<uint8_t> frame(const std::vector<uint8_t>& body) {
  std::vector<uint8_t> f;
  // The mode byte counts: a 9-byte body gives length 10 and 14 bytes in all. Even an empty body
  // has length 1, so no frame built here looks like a keep-alive, whose length is 0.
  put32(f, uint32_t(body.size() + 1));
  f.push_back(0);
  f.insert(f.end(), body.begin(), body.end());
  return f;
}

// Bits of a stream, least significant first.
void extract_bits(const uint8_t* bytes, uint32_t first_bit, uint32_t count, uint8_t* out) {
  // Cleared first, because the loop only ever sets bits. With first_bit 83, bit 3 of byte 10
  // becomes bit 0 of out[0]. The caller has to make sure the source is long enough.
  std::memset(out, 0, (count + 7) / 8);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t b = first_bit + i;
    if (bytes[b / 8] & (1u << (b % 8))) out[i / 8] |= uint8_t(1u << (i % 8));
  }
}

// Set at the start of each client's thread, so a handler can ask whom it serves. Other threads
// read 0, which is no client's number, as those start at 1.
thread_local uint32_t t_serving_client = 0;

template <class T>
void keep_newest(std::vector<T>* list, size_t most) {
  // Drops from the front: 12 entries with a limit of 10 lose the first 2. The test also keeps the
  // subtraction from wrapping.
  if (list->size() > most) list->erase(list->begin(), list->begin() + long(list->size() - most));
}

// One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a peer that has
// gone into a failed call, where SIGPIPE would end the whole process.
bool send_all(int fd, const std::vector<uint8_t>& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += size_t(n);
  }
  return true;
}

}  // namespace

// The first body byte tells the frames apart: 1 an ack, 2 a message or reply, 3 an error, 4 ready,
// 5 an immediate answer. In this frame 0x0A stands before the 64-bit id.
std::vector<uint8_t> LoopbackService::ready_frame(uint64_t id) {
  std::vector<uint8_t> body{0x04, 0x0A};
  put64(body, id);
  return frame(body);
}

std::vector<uint8_t> LoopbackService::ack_frame(uint64_t id, uint32_t status, const std::vector<uint8_t>& rest) {
  std::vector<uint8_t> body{0x01, 0x0A};
  put64(body, id);
  body.push_back(0x08);
  put32(body, status);
  body.insert(body.end(), rest.begin(), rest.end());
  return frame(body);
}

std::vector<uint8_t> LoopbackService::reply_frame(uint64_t id, uint32_t status, const std::vector<uint8_t>& payload) {
  // The same head message_frame builds for type 20 (14 00 00 00, little-endian), so a reply is a
  // message of that type that carries the request's id and a status.
  std::vector<uint8_t> body{0x02, 0x08, 0x14, 0x00, 0x00, 0x00, 0x0A};
  put64(body, id);
  body.push_back(0x08);
  put32(body, status);
  body.insert(body.end(), payload.begin(), payload.end());
  return frame(body);
}

std::vector<uint8_t> LoopbackService::immediate_frame(uint64_t id, const std::vector<uint8_t>& payload) {
  // The id follows directly here, without the 0x0A the other frames put before it.
  std::vector<uint8_t> body{0x05};
  put64(body, id);
  body.insert(body.end(), payload.begin(), payload.end());
  return frame(body);
}

std::vector<uint8_t> LoopbackService::error_frame(uint32_t code) {
  std::vector<uint8_t> body{0x03, 0x08};
  put32(body, code);
  return frame(body);
}

// A bare length of 0, with neither mode nor body; serve() recognises the client's keep-alives by
// the same four bytes.
std::vector<uint8_t> LoopbackService::keep_alive() { return {0, 0, 0, 0}; }

std::vector<uint8_t> LoopbackService::default_params() {
  std::vector<uint8_t> p(160, 0);
  // The first eight bytes stay 0, then the values run from 1 at index 8 to 152 at index 159.
  for (size_t i = 8; i < p.size(); ++i) p[i] = uint8_t(i - 7);
  return p;
}

std::vector<uint8_t> LoopbackService::service_query_reply(uint32_t code, const std::vector<uint8_t>& params, bool record,
                                                          uint64_t id, uint32_t word) {
  TaggedBytes t;
  t.u32(code).blob(params).flag(record);
  // Without a record the reply ends at the flag, and id and word are ignored.
  if (record) t.u64(id).u32(word);
  return tagged_result(1, t.bytes);
}

// When the socket can't be set up the constructor returns without a thread and with listen_fd_ at
// -1. The stored replies need no lock here, since no other thread runs yet.
LoopbackService::LoopbackService(CheckValueFn check, uint16_t port) : check_(std::move(check)) {
  // Unless told otherwise the service holds no document: a description
  // answers with no record.
  const std::vector<uint8_t> none = tagged_result(0, {});
  replies_[{kDocumentService, kDocumentDescribe}] = ServiceReply{ServiceReply::kAckThenReply, 0, none};
  // The title's service tasks are answered; their uploads are kept by nobody.
  replies_[{kTitleService, kServiceQuery}] = ServiceReply{
      ServiceReply::kAckThenReply, 0, service_query_reply(kQueryCode, default_params(), true, kSettingsId, kSettingsWord)};
  replies_[{kContextService, kContextCall}] =
      ServiceReply{ServiceReply::kAckThenReply, 0, tagged_result(1, TaggedBytes().u64(kContextId).bytes)};
  replies_[{kDocumentsService, kUpload}] = ServiceReply{ServiceReply::kAckThenReply, 0, none};
  replies_[{kDocumentsService, kContextQuery}] = ServiceReply{ServiceReply::kAckThenReply, 0, none};
  replies_[{kGenerationService, kGenerationSync}] = ServiceReply{ServiceReply::kAckThenReply, 0, none};
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  // A port held by another service is not taken: an unbound listen would
  // serve on a port nobody asked for.
  if (listen_fd_ < 0 || ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
      ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_fd_, 4) != 0 ||
      ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
    if (listen_fd_ >= 0) ::close(listen_fd_);
    listen_fd_ = -1;
    return;
  }
  // With port 0 the system picks a free port, so the number is read back from the bound socket.
  port_ = ntohs(a.sin_port);
  // Started last, once the replies and the socket it uses are in place.
  thread_ = std::thread([this] { run(); });
}

LoopbackService::~LoopbackService() {
  // The order matters: run() leaves on the flag and joins the clients' threads first, so after the
  // join nobody uses the members. Closing the listening socket earlier would leave run() polling a
  // closed descriptor.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

// Only records the refusal; the caller ends the connection by returning from serve(). It locks
// mutex_, so it must not be called with that held. The total keeps counting after old entries are
// dropped.
void LoopbackService::refuse(uint32_t client, Refusal::Reason reason, uint64_t received,
                             const std::vector<uint8_t>& head) {
  std::lock_guard<std::mutex> lock(mutex_);
  seen_.refusals.push_back(Refusal{client, reason, received, head});
  keep_newest(&seen_.refusals, kKeptRefusals);
  seen_.refusals_total += 1;
}

uint32_t LoopbackService::serving_client() { return t_serving_client; }

// Call it with mutex_ held and don't keep the pointer past the lock, as a client's thread removes
// its entry when it ends. Null when nobody is connected.
LoopbackService::Client* LoopbackService::newest() { return clients_.empty() ? nullptr : clients_.back().get(); }

void LoopbackService::set_disconnect_handler(std::function<void()> handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  on_disconnect_ = std::move(handler);
}

// A handler goes before a stored reply for the same pair, and an empty one falls back to that
// reply. It runs on the client's thread, possibly on several at once, so it has to guard its own
// state.
void LoopbackService::set_handler(uint8_t service, uint8_t method, RequestHandler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handlers_[{service, method}] = std::move(handler);
}

std::vector<uint8_t> LoopbackService::message_frame(uint32_t type, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> body{0x02, 0x08};
  put32(body, type);
  body.insert(body.end(), payload.begin(), payload.end());
  return frame(body);
}

void LoopbackService::send_message(uint32_t type, const std::vector<uint8_t>& payload) {
  send_raw(message_frame(type, payload));
}

void LoopbackService::set_greeting(std::vector<std::vector<uint8_t>> frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  greeting_ = std::move(frames);
}

void LoopbackService::set_reply(uint8_t service, uint8_t method, ServiceReply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[{service, method}] = std::move(reply);
}

void LoopbackService::send_error_word(uint32_t code) { send_raw(error_frame(code)); }

// The client's thread goes on reading and recording requests, but answers, keep-alives and queued
// bytes are dropped.
void LoopbackService::go_silent() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Client* c = newest()) c->silent = true;
}

void LoopbackService::close_client() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Seen at the top of the thread's next pass, before the outbox is looked at, so bytes queued
  // just before may not go out.
  if (Client* c = newest()) c->close = true;
}

// With no client connected the bytes are dropped, not kept for the next one.
void LoopbackService::send_raw(std::vector<uint8_t> bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Client* c = newest()) c->outbox.push_back(std::move(bytes));
}

LoopbackService::Seen LoopbackService::seen() {
  std::lock_guard<std::mutex> lock(mutex_);
  return seen_;
}

// The condition sees a copy, with no lock held, so it may call the service itself. It is tested at
// least once, even with a limit of 0, and once more after the last sleep.
bool LoopbackService::wait_for(const std::function<bool(const Seen&)>& condition, int limit_ms) {
  for (int i = 0; i < limit_ms; ++i) {
    if (condition(seen())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition(seen());
}

void LoopbackService::run() {
  // The flag is shared with the thread, which sets it as its last act, so joining a done worker
  // doesn't hold up accepting.
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Worker> workers;
  while (!stop_) {
    // The threads of clients that have gone are joined as others come.
    for (auto it = workers.begin(); it != workers.end();) {
      if (!it->done->load()) {
        ++it;
        continue;
      }
      it->thread.join();
      it = workers.erase(it);
    }
    pollfd p{listen_fd_, POLLIN, 0};
    // The 10 ms timeout bounds how long a stop, or a finished worker, goes unnoticed.
    if (::poll(&p, 1, 10) <= 0) continue;
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Shared by clients_ and the client's thread, so it lives until both have let go of it.
    auto client = std::make_shared<Client>();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      seen_.clients += 1;
      client->number = seen_.clients;
      clients_.push_back(client);
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers.push_back(Worker{std::thread([this, fd, client, done] {
                               t_serving_client = client->number;
                               serve(fd, client.get());
                               ::close(fd);
                               std::function<void()> gone;
                               {
                                 std::lock_guard<std::mutex> lock(mutex_);
                                 // Removed before the handler is called, so by then newest() no
                                 // longer finds this client.
                                 clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
                                 // Copied under the lock and called after it, so the handler may
                                 // use methods that lock mutex_.
                                 gone = on_disconnect_;
                               }
                               if (gone) gone();
                               done->store(true);
                             }),
                             done});
  }
  for (Worker& w : workers) w.thread.join();
}

// Every return ends the connection, as the caller closes the descriptor. Each pass sends what is
// queued, reads what has come, handles every complete frame and then checks for a stalled client.
void LoopbackService::serve(int fd, Client* client) {
  std::vector<uint8_t> in;
  bool preamble_done = false, hello_done = false;
  auto last_keep_alive = std::chrono::steady_clock::now();
  // Since when the client has owed the rest of its preamble, hello or frame.
  auto owing_since = last_keep_alive;
  // What the client sent, for a refusal's log: the count and the first bytes.
  uint64_t received = 0;
  std::vector<uint8_t> head;
  while (!stop_) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (client->close) return;
      const bool silent = client->silent;
      std::vector<std::vector<uint8_t>> out;
      // Taken out under the lock and sent without it, so a slow client can't hold up the others or
      // the callers of seen().
      out.swap(client->outbox);
      lock.unlock();
      if (!silent) {
        for (const auto& bytes : out)
          if (!send_all(fd, bytes)) return;
        const auto now = std::chrono::steady_clock::now();
        // None go out before the hello has come. Other traffic doesn't put off the next one; only
        // a sent keep-alive restarts the interval.
        if (hello_done && now - last_keep_alive > std::chrono::milliseconds(keep_alive_ms_.load())) {
          if (!send_all(fd, keep_alive())) return;
          last_keep_alive = now;
        }
      }
    }
    pollfd p{fd, POLLIN, 0};
    // Waits at most 5 ms, so queued bytes, a close or a stop are noticed soon even when the client
    // sends nothing.
    if (::poll(&p, 1, 5) > 0) {
      uint8_t chunk[4096];
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      // 0 means that the client closed its side, a negative value that the read failed.
      if (n <= 0) return;
      in.insert(in.end(), chunk, chunk + n);
      received += uint64_t(n);
      // Copies only what still fits, so head stops growing at kRefusedPrefix and the subtraction
      // can't go below 0.
      head.insert(head.end(), chunk, chunk + std::min<size_t>(size_t(n), kRefusedPrefix - head.size()));
    }
    // One read may bring several frames or part of one. A break leaves the incomplete rest in the
    // buffer for the next read.
    for (;;) {
      if (!preamble_done) {
        if (in.size() < 8) break;
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.preamble.assign(in.begin(), in.begin() + 8);
        in.erase(in.begin(), in.begin() + 8);
        preamble_done = true;
        continue;
      }
      if (in.size() < 4) break;
      const uint32_t length = get32(in.data());
      if (length == 0) {
        in.erase(in.begin(), in.begin() + 4);
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.keep_alives += 1;
        continue;
      }
      // Tested before waiting for the body, so a huge length can't make the buffer grow to match
      // it.
      if (length > kMaxFrame) {
        refuse(client->number, Refusal::kOversizedFrame, received, head);
        return;
      }
      if (in.size() < 4 + size_t(length)) break;
      std::vector<uint8_t> whole(in.begin(), in.begin() + 4 + length);
      in.erase(in.begin(), in.begin() + 4 + length);
      if (!hello_done) {
        hello_done = true;
        // The size is tested first, as the rest reads at fixed places: 144 bytes less the length
        // and mode leave 139, or 1112 bits, and the record ends at bit 83 + 1024 = 1107.
        bool valid = whole.size() == 144 && whole[4] == 0 && whole[5] == 0x07;
        if (valid) {
          uint8_t record[128];
          extract_bits(whole.data() + 5, 83, 1024, record);
          // The check value covers the record's first 121 bytes and is compared with its last
          // four. Without a check function every hello is refused.
          valid = check_ && check_(record, 121) == get32(record + 124);
        }
        std::vector<uint8_t> ready;
        const HelloAction action = hello_action_.load();
        {
          std::lock_guard<std::mutex> lock(mutex_);
          seen_.hello = whole;
          seen_.hello_valid = valid;
          if (valid && action == kSendReady) {
            ready = ready_frame(session_id_);
            // Sent from the outbox, so after the ready frame.
            client->outbox.insert(client->outbox.begin(), greeting_.begin(), greeting_.end());
            seen_.ready_sent = true;
          }
          if (action == kStaySilent) client->silent = true;
        }
        // Comes before the chosen action, so a bad hello is refused whatever that action is.
        if (!valid) {
          refuse(client->number, Refusal::kBadHello, received, head);
          return;
        }
        if (action == kClose) return;
        if (action == kErrorThenClose) {
          send_all(fd, error_frame(77));
          return;
        }
        if (!ready.empty() && !send_all(fd, ready)) return;
        continue;
      }
      // A request: service byte, 03 method, arguments, 00.
      ServiceReply reply;
      bool known = false;
      uint64_t id = 0;
      RequestHandler handler;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.requests.push_back(whole);
        keep_newest(&seen_.requests, kKeptRequests);
        seen_.requests_total += 1;
        // Byte 4 is the mode, 5 the service and 7 the method. A shorter frame is still recorded,
        // but matches nothing and gets the 404.
        if (whole.size() >= 8 && whole[6] == 0x03) {
          auto h = handlers_.find({whole[5], whole[7]});
          if (h != handlers_.end()) handler = h->second;
          auto it = replies_.find({whole[5], whole[7]});
          if (it != replies_.end()) {
            reply = it->second;
            known = true;
          }
        }
        // Counted under the lock for all clients together, so two requests never share an id.
        id = next_id_++;
      }
      if (handler) {
        reply = ServiceReply{};
        // Called without mutex_, so the handler may use the service. It gets the bytes from the
        // service byte on, so its arguments start at offset 3.
        reply.payload = handler(std::vector<uint8_t>(whole.begin() + 5, whole.end()));
        known = true;
      }
      std::vector<uint8_t> answer;
      if (!known) {
        answer = ack_frame(id, 404, {});
      } else if (reply.kind == ServiceReply::kImmediate) {
        answer = immediate_frame(id, reply.payload);
      } else if (reply.kind == ServiceReply::kAckStatus) {
        answer = ack_frame(id, reply.status, {});
      } else if (reply.kind == ServiceReply::kAckWithResult) {
        // The result starts with 0x03 and a zero byte, and the payload follows from the third byte
        // on.
        std::vector<uint8_t> rest(2 + reply.payload.size());
        rest[0] = 0x03;
        std::copy(reply.payload.begin(), reply.payload.end(), rest.begin() + 2);
        answer = ack_frame(id, 0, rest);
      } else {
        // Ack and reply carry the same id and go out in one buffer, the ack first.
        answer = ack_frame(id, 200, {});
        const auto r = reply_frame(id, 0, reply.payload);
        answer.insert(answer.end(), r.begin(), r.end());
      }
      bool silent;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // Read again here, because the handler or another thread may have silenced the client
        // since this pass began.
        silent = client->silent;
      }
      if (!silent && !send_all(fd, answer)) return;
    }
    const auto now = std::chrono::steady_clock::now();
    // The clock restarts only when nothing is left over, so a client that trickles a frame byte by
    // byte gains no time. Before the hello it runs from the connection's start, even if no byte
    // arrives.
    if (hello_done && in.empty()) {
      owing_since = now;
    } else if (now - owing_since > std::chrono::milliseconds(frame_timeout_ms_.load())) {
      refuse(client->number, Refusal::kStalled, received, head);
      return;
    }
  }
}

}  // namespace vantor::testing
