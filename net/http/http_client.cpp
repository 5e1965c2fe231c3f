/*
 * Runs HTTP/1.1 requests over a TCP transport. A setup function checks the address, resets the
 * connection and formats the request text into the connection's buffer; http_run then resolves the
 * host, connects, sends the text and body, and reads the reply. A job adds a worker thread: its
 * start functions split a URL, run the setup and wake the thread, which calls http_run. The one
 * buffer holds the request text, then upload blocks, then the reply, so these steps cannot
 * overlap. The state field marks a prepared request and its outcome, and the waiting loops poll
 * cancel.
 */
#include "net/http/http_client.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "kiln/kernel/kernel_objects.h"
#include "kiln/kernel/xnet.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "net/p2p/net_singleton.h"

namespace vantor {

namespace nc = net_constants;
namespace kk = kiln::kernel;

namespace {

// Request templates: method line, host line, then the optional header lines
// and the caller's extra lines, closed by the empty line.
constexpr char kGetAB[] = "GET %s HTTP/1.1\r\nHost: %s\r\n%s\r\n%s\r\n%s\r\n";
// The optional line goes in without a line end, since the template supplies it.
constexpr char kGetA[] = "GET %s HTTP/1.1\r\nHost: %s\r\n%s\r\n%s\r\n";
// The extra lines must bring their own CR LF, as the template adds only the closing empty line.
// With no extra text the host line is followed directly by that empty line.
constexpr char kGet[] = "GET %s HTTP/1.1\r\nHost: %s\r\n%s\r\n";
constexpr char kPostChunked[] = "POST %s HTTP/1.1\r\nHost: %s:%u\r\nTransfer-Encoding: chunked\r\n%s\r\n";
constexpr char kPostChunkedB[] = "POST %s HTTP/1.1\r\nHost: %s:%u\r\n%s\r\nTransfer-Encoding: chunked\r\n%s\r\n";
constexpr char kPostLength[] = "POST %s HTTP/1.1\r\nHost: %s:%u\r\nContent-Length: %d\r\n%s\r\n";
constexpr char kPostLengthA[] = "POST %s HTTP/1.1\r\nHost: %s:%u\r\nContent-Length: %d\r\n%s\r\n%s\r\n";
constexpr char kPostLengthB[] = "POST %s HTTP/1.1\r\nHost: %s:%u\r\n%s\r\nContent-Length: %d\r\n%s\r\n";
constexpr char kPostLengthAB[] = "POST %s HTTP/1.1\r\nHost: %s:%u\r\n%s\r\nContent-Length: %d\r\n%s\r\n%s\r\n";
constexpr char kKind3[] = "GET %s HTTP/1.1\r\nHost: %s:%u\r\n%s\r\n";
constexpr char kKind4[] = "GET %s HTTP/1.1\r\nHost: %s\r\nReferer: %s\r\n%s\r\n";

// The transfer's rate once time has passed, and a progress line when the
// owner asked for one.
void note_progress(HttpConnection* c, float elapsed) {
  // Guards the division: when no time has passed yet, the previous rate stands.
  if (elapsed <= 0.0f) return;
  const uint64_t bytes = c->transferred;
  c->rate = float(bytes) / elapsed;
  if (c->option_b)
    NET_LOG(0, nc::kChannelHttp, "http: %llu bytes at %.0f bytes/s", (unsigned long long)bytes, double(c->rate.load()));
}

// Where the exchange reads its bytes: the socket, or memory (fuzzing).
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Returns the number of bytes received, 0 at the end of the stream, kSockWouldBlock when nothing
  // has come yet, or a negative error. Callers test for kSockWouldBlock before they look at the
  // sign.
  virtual int32_t recv(uint8_t* buffer, uint32_t capacity) = 0;
};

class SocketSource : public ByteSource {
 public:
  explicit SocketSource(NetTcpTransport* t) : t_(t) {}
  int32_t recv(uint8_t* buffer, uint32_t capacity) override { return tcp_recv_forward(t_, buffer, capacity); }

 private:
  // Borrowed: http_run owns the transport and closes it after the exchange.
  NetTcpTransport* t_;
};

// Bounds one step of the exchange (lookup, connect, upload, each read of
// the reply) by the request's time-out.
class PhaseClock {
 public:
  explicit PhaseClock(const HttpConnection* c) : limit_(c->timeout) { net_time_now(&start_); }
  // A limit of 0 or less means no time-out. With a limit of 5 the clock is still running at 4.9
  // seconds and has expired at 5.0.
  bool expired() const { return limit_ > 0.0f && !(net_time_elapsed(&start_) < limit_); }

 private:
  NetTimeStamp start_ = 0;
  float limit_;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* bytes, uint32_t length) : bytes_(bytes), left_(length) {}
  int32_t recv(uint8_t* buffer, uint32_t capacity) override {
    // Odd-sized pieces, so the reader meets every boundary.
    uint32_t n = left_ < capacity ? left_ : capacity;
    // A piece is at most 7 to 19 bytes long. With 100 bytes left, 100 % 13 is 9, so up to 16 are
    // given; with the remaining 84 the limit is 13. At 0 left the result is 0, which the readers
    // take as the end of the stream.
    if (n > 7 + (left_ % 13)) n = 7 + (left_ % 13);
    std::memcpy(buffer, bytes_, n);
    bytes_ += n;
    left_ -= n;
    return int32_t(n);
  }

 private:
  const uint8_t* bytes_;
  uint32_t left_;
};

// Clears what belongs to one request. The event, the time-out, the secure setting with its
// service_id and the two options are left alone, so an owner can set them before starting a
// request. A cancel made before this point is forgotten.
void reset_request(HttpConnection* c, uint32_t kind) {
  c->host[0] = '\0';
  c->port = 0;
  c->body_source = nullptr;
  c->listener = nullptr;
  c->state = kHttpIdle;
  c->request_length = 0;
  c->body = nullptr;
  c->body_length = 0;
  c->dest = nullptr;
  c->dest_capacity = 0;
  c->early_length = 0;
  c->rate = 0.0f;
  c->chunked = 0;
  c->status_code = 0;
  c->content_length = 0;
  c->result = 0;
  c->transferred = 0;
  c->cancel = 0;
  c->reply_framing = kReplyWithHeader;
  c->kind = kind;
}

uint8_t finish_setup(HttpConnection* c, int32_t length, const char* host, uint16_t port) {
  c->request_length = length > 0 ? uint32_t(length) : 0;
  // Checked before the target is set, because http_set_target marks the connection as running and
  // the worker would then send whatever text the buffer holds.
  if (length < 1 || length > 1262) {
    NET_LOG(2, nc::kChannelHttp, "http: the request text does not fit (%d)", length);
    c->state = kHttpFailed;
    return 0;
  }
  return http_set_target(c, host, port);
}

const char* orempty(const char* t) { return t ? t : ""; }

// A host or path goes into the request's first lines as it is: a space or a
// control character in one would end its line and start a header of its own.
bool request_text_clean(const char* text) {
  for (const char* p = text; *p; ++p)
    if (uint8_t(*p) <= 0x20 || uint8_t(*p) == 0x7F) return false;
  return true;
}

}  // namespace

HttpConnection::HttpConnection() : timeout(nc::kHttpTimeout) {
  event = kk::NetDll_WSACreateEvent();
  if (event == 0) {
    NET_LOG(2, nc::kChannelHttp, "http: no event");
    state = kHttpFailed;
  }
}

HttpConnection::~HttpConnection() {
  kk::NetDll_WSACloseEvent(event);
  if (state == kHttpRunning) cancel = 1;
}

uint8_t http_validate_request(HttpConnection* c, const char* host, const char* path, const void* a, uint32_t b,
                              const void* cc) {
  if (c->state == kHttpRunning) {
    NET_LOG(2, nc::kChannelHttp, "http: a request is running");
    return 0;
  }
  // A size without memory is accepted when something else can take its place. For kind 0 the three
  // arguments are the destination, its capacity and the listener; for kinds 1 and 2 they are the
  // body, its length and the body source.
  if (!host || !path || (b > 0 && !a && !cc)) {
    NET_LOG(2, nc::kChannelHttp, "http: a request without its parts");
    return 0;
  }
  const size_t n = std::strlen(host);
  // Accepts 1 to 127 characters.
  if (n == 0 || n >= 128) {
    NET_LOG(2, nc::kChannelHttp, "http: a host name of %zu characters", n);
    return 0;
  }
  if (!request_text_clean(host) || !request_text_clean(path)) {
    NET_LOG(2, nc::kChannelHttp, "http: a space or control character in the address");
    return 0;
  }
  return 1;
}

uint8_t http_set_target(HttpConnection* c, const char* host, uint16_t port) {
  // Running means prepared at this point: the worker calls http_run only for a connection in this
  // state.
  c->state = kHttpRunning;
  if (net_snprintf(c->host, sizeof c->host, "%s", host) <= 0) {
    NET_LOG(2, nc::kChannelHttp, "http: no host");
    c->state = kHttpFailed;
    return 0;
  }
  c->port = port;
  return 1;
}

namespace {

// A request that fails the checks leaves the connection failed; one that
// passes starts from a reset of its kind.
bool begin_request(HttpConnection* c, uint32_t kind, const char* host, const char* path, const void* a, uint32_t b,
                   const void* cc) {
  if (!http_validate_request(c, host, path, a, b, cc)) {
    c->state = kHttpFailed;
    return false;
  }
  reset_request(c, kind);
  return true;
}

// A post's body; a length of 0 sends it in chunks from the body source.
void set_body(HttpConnection* c, const uint8_t* body, int32_t length) {
  c->body = body;
  c->body_length = uint32_t(length);
  c->chunked = length == 0 ? 1 : 0;
}

}  // namespace

// A GET whose reply body goes to the listener, or into dest when there is none. The destination
// and the listener are stored after begin_request, because its reset clears them.
uint8_t http_setup_kind0(HttpConnection* c, const char* host, const char* path, uint8_t* dest, uint32_t capacity,
                         HttpListener* listener, uint16_t port, const char* extra, const char* a, const char* b) {
  if (!begin_request(c, 0, host, path, dest, capacity, listener)) return 0;
  c->dest = dest;
  c->dest_capacity = capacity;
  int32_t n;
  if (b) n = net_snprintf(c->buffer, sizeof c->buffer, kGetAB, path, host, orempty(a), b, orempty(extra));
  else if (a) n = net_snprintf(c->buffer, sizeof c->buffer, kGetA, path, host, a, orempty(extra));
  else n = net_snprintf(c->buffer, sizeof c->buffer, kGet, path, host, orempty(extra));
  c->listener = listener;
  return finish_setup(c, n, host, port);
}

// A POST whose reply counts by its status alone: http_parse_header stops after the status line for
// this kind, and no body is read.
uint8_t http_setup_kind1(HttpConnection* c, const char* host, const char* path, const uint8_t* body, int32_t length,
                         HttpBodySource* source, uint16_t port, const char* extra, const char* a) {
  if (!begin_request(c, 1, host, path, body, uint32_t(length), source)) return 0;
  set_body(c, body, length);
  int32_t n;
  if (c->chunked) n = net_snprintf(c->buffer, sizeof c->buffer, kPostChunked, path, host, port, orempty(extra));
  else if (!a) n = net_snprintf(c->buffer, sizeof c->buffer, kPostLength, path, host, port, length, orempty(extra));
  else n = net_snprintf(c->buffer, sizeof c->buffer, kPostLengthA, path, host, port, length, a, orempty(extra));
  c->body_source = source;
  return finish_setup(c, n, host, port);
}

// A POST that also reads the reply's body, so it carries both a body to send and a destination or
// listener for the answer.
uint8_t http_setup_kind2(HttpConnection* c, const char* host, const char* path, const uint8_t* body, int32_t length,
                         HttpBodySource* source, uint16_t port, const char* extra, const char* a, uint8_t* dest,
                         uint32_t capacity, HttpListener* listener, const char* b) {
  if (!begin_request(c, 2, host, path, body, uint32_t(length), source)) return 0;
  set_body(c, body, length);
  c->dest = dest;
  c->dest_capacity = capacity;
  const char* e = orempty(extra);
  int32_t n;
  // The template depends on whether the body is chunked and on which optional lines are present.
  // The arguments must follow the chosen template's order: b stands before the length and a after
  // it.
  if (c->chunked && !b) n = net_snprintf(c->buffer, sizeof c->buffer, kPostChunked, path, host, port, e);
  else if (c->chunked) n = net_snprintf(c->buffer, sizeof c->buffer, kPostChunkedB, path, host, port, b, e);
  else if (!a && !b) n = net_snprintf(c->buffer, sizeof c->buffer, kPostLength, path, host, port, length, e);
  else if (!a) n = net_snprintf(c->buffer, sizeof c->buffer, kPostLengthB, path, host, port, b, length, e);
  else if (!b) n = net_snprintf(c->buffer, sizeof c->buffer, kPostLengthA, path, host, port, length, a, e);
  else n = net_snprintf(c->buffer, sizeof c->buffer, kPostLengthAB, path, host, port, b, length, a, e);
  c->listener = listener;
  c->body_source = source;
  return finish_setup(c, n, host, port);
}

// A GET without a body to send; the status line alone decides its success.
uint8_t http_setup_kind3(HttpConnection* c, const char* host, const char* path, uint16_t port, const char* extra) {
  if (!begin_request(c, 3, host, path, nullptr, 0, nullptr)) return 0;
  return finish_setup(c, net_snprintf(c->buffer, sizeof c->buffer, kKind3, path, host, port, orempty(extra)), host,
                      port);
}

// A GET with a Referer line. The connection goes to host and port, while host_port is the text
// shown in the Host line, so the two may differ.
uint8_t http_setup_kind4(HttpConnection* c, const char* host, const char* path, const char* url,
                         const char* host_port, uint16_t port, const char* extra) {
  if (!begin_request(c, 4, host, path, nullptr, 0, nullptr)) return 0;
  // The URL goes into a header line of its own, so it gets the same check as host and path. The
  // reset has already happened by now, which is why the failed state is set by hand.
  if (url && !request_text_clean(url)) {
    NET_LOG(2, nc::kChannelHttp, "http: a space or control character in the address");
    c->state = kHttpFailed;
    return 0;
  }
  return finish_setup(
      c, net_snprintf(c->buffer, sizeof c->buffer, kKind4, path, orempty(host_port), orempty(url), orempty(extra)),
      host, port);
}

// Finds the endpoint for c->host. A numeric address needs no lookup; a name goes through the
// platform's DNS call, which signals the connection's event when it is done. A secure connection
// then has the address exchanged for a secure one before the port is added. Once the lookup has
// returned a record, each way out releases it.
uint8_t http_resolve(HttpConnection* c, NetSockAddr* endpoint) {
  uint32_t address = kk::NetDll_inet_addr(c->host);
  // inet_addr gives this value for text that is not a numeric address.
  if (address == 0xFFFFFFFFu) {
    kk::XNDNS* record = nullptr;
    kk::NetDll_XNetDnsLookup(1, c->host, c->event, &record);
    if (!record) return 0;
    // Waited for in slices, so that a cancel or the time-out ends the wait.
    const PhaseClock clock(c);
    // Negative times are relative and count units of 100 ns, so 1 ms is 10,000 units; a sleep of
    // 10 ms would be -100,000.
    const int64_t slice = -int64_t(nc::kHttpSleepMs) * 10000;
    while (kk::NtWaitForSingleObjectEx(c->event, 0, false, &slice) != kk::X_STATUS_SUCCESS) {
      if (!c->cancel && !clock.expired()) continue;
      // A cancel leaves the result as it is; running out of time gets a code of its own.
      if (!c->cancel) {
        NET_LOG(2, nc::kChannelHttp, "http: the name lookup of %s did not end within %.1f s", c->host,
                double(c->timeout));
        c->result = nc::kHttpTimedOut;
      }
      kk::NetDll_XNetDnsRelease(1, record);
      return 0;
    }
    // The event is used again by the next lookup, which would otherwise find it signalled and read
    // its record too early.
    kk::NetDll_WSAResetEvent(c->event);
    if (record->status != 0) {
      c->result = int64_t(record->status);
      kk::NetDll_XNetDnsRelease(1, record);
      return 0;
    }
    if (record->count == 1) {
      address = record->addresses[0];
    } else if (record->count > 1) {
      NetRandom random;
      park_miller_seed_from_clock(&random);
      // The choice is made among the first 8 addresses at most: a record with 3 gives an index
      // from 0 to 2.
      const uint32_t count = record->count < 8 ? record->count : 8;
      const uint32_t index = uint32_t(park_miller_next(&random)) % count;
      NET_LOG(0, nc::kChannelHttp, "http: address %u of %u", index, count);
      address = record->addresses[index];
    }
    kk::NetDll_XNetDnsRelease(1, record);
  }
  if (c->secure) {
    uint32_t secure_address = 0;
    if (kk::NetDll_XNetServerToInAddr(1, address, c->service_id, &secure_address) != 0) {
      NET_LOG(2, nc::kChannelHttp, "http: no secure address");
      return 0;
    }
    NET_LOG(0, nc::kChannelHttp, "http: the secure address is known");
    address = secure_address;
  }
  NetSockAddr local;
  sockaddr_set_ipv4(&local, address);
  sockaddr_assign_with_port(endpoint, &local, c->port);
  return 1;
}

// Takes "HTTP/1.1 200 OK" apart like this: the first blank is at index 8, the characters " 200 "
// are collected up to the O, and atol skips the leading blank and yields 200. Codes from 200 to
// 299 succeed. The upload calls this as well, on the first bytes of an early reply.
uint8_t http_check_status_line(HttpConnection* c, const char* text, uint32_t length) {
  // 12 characters are the least that hold a version, a blank and three digits: 8 + 1 + 3.
  if (length < 12) {
    NET_LOG(2, nc::kChannelHttp, "http: a status line too short");
    return 0;
  }
  if (std::memcmp(text, nc::kHttpStatusPrefix, 4) != 0) {
    NET_LOG(2, nc::kChannelHttp, "http: no status line");
    return 0;
  }
  uint32_t i = 0;
  while (i < length && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i == length) {
    NET_LOG(2, nc::kChannelHttp, "http: a status line without a code");
    return 0;
  }
  // The code is read inside the line only.
  char code[8] = {};
  // At most 7 characters are collected, so the zeroed array keeps its terminator for atol.
  uint32_t k = 0;
  while (i < length && k < sizeof code - 1 && (std::isspace(static_cast<unsigned char>(text[i])) ||
                                               std::isdigit(static_cast<unsigned char>(text[i]))))
    code[k++] = text[i++];
  // Stored before the range test, so that a refusal such as 404 can still be reported by
  // http_job_result_code.
  c->status_code = uint32_t(std::atol(code));
  if (c->status_code >= 200 && c->status_code <= 299) return 1;
  NET_LOG(2, nc::kChannelHttp, "http: status %u", c->status_code.load());
  return 0;
}

namespace {

// The value of the header field with this name (ending in ':'), matched
// without regard to case at the start of a line of the header's `length`
// bytes; null when no line carries it. `*value_length` runs to the line end.
const char* header_field(const char* text, uint32_t length, const char* name, uint32_t* value_length) {
  const uint32_t n = uint32_t(std::strlen(name));
  // Walks the header line by line. The pointer returned leads into the header text and has no
  // terminator at the value's end, so callers go by the length.
  for (uint32_t at = 0; at < length;) {
    const char* line = text + at;
    const void* end = std::memchr(line, '\n', length - at);
    const uint32_t line_length = end ? uint32_t(static_cast<const char*>(end) - line) : length - at;
    // The line at offset 0 is the status line, not a field.
    if (at != 0 && line_length >= n && strncasecmp(line, name, n) == 0) {
      uint32_t v = n;
      while (v < line_length && (line[v] == ' ' || line[v] == '\t')) ++v;
      // Trims blanks at the end, among them the CR that stands before the line feed.
      uint32_t e = line_length;
      while (e > v && std::isspace(static_cast<unsigned char>(line[e - 1]))) --e;
      *value_length = e - v;
      return line + v;
    }
    at += line_length + 1;
  }
  return nullptr;
}

// Whether the transfer coding list names the chunked coding.
bool names_chunked(const char* value, uint32_t length) {
  const uint32_t n = uint32_t(sizeof nc::kHttpChunkedCoding - 1);
  for (uint32_t i = 0; i + n <= length; ++i) {
    if (strncasecmp(value + i, nc::kHttpChunkedCoding, n) != 0) continue;
    // The name must stand as a whole item: in "gzip, chunked" it follows a blank and ends the
    // text, while in "chunkedx" the character after it rules it out.
    const bool starts = i == 0 || value[i - 1] == ',' || value[i - 1] == ' ' || value[i - 1] == '\t';
    const bool ends = i + n == length || value[i + n] == ',' || value[i + n] == ' ' || value[i + n] == ';';
    if (starts && ends) return true;
  }
  return false;
}

}  // namespace

// Checks the status, chooses how the body's end will be found, and tells the listener the size. It
// must run before any body bytes reach the body reader, which works by the framing chosen here.
uint8_t http_parse_header(HttpConnection* c, const char* text, uint32_t length) {
  if (!http_check_status_line(c, text, length)) return 0;
  c->reply_framing = kReplyWithHeader;
  // These kinds read no body, so its framing does not matter.
  if (c->kind == 1 || c->kind == 3 || c->kind == 4) return 1;
  uint32_t coding_length = 0;
  const char* coding = header_field(text, length, nc::kHttpSecondField, &coding_length);
  const uint8_t second = coding != nullptr;
  uint32_t value_length = 0;
  const char* field = header_field(text, length, nc::kHttpContentLength, &value_length);
  if (second && names_chunked(coding, coding_length)) {
    // The chunks carry the body's length; a content length beside them is
    // not read.
    c->reply_framing = kReplyChunked;
    c->content_length = 0;
  } else if (!field) {
    // With neither field the framing stays kReplyWithHeader: the bytes that came along with the
    // header are the whole body, and on_header is not called.
    NET_LOG(2, nc::kChannelHttp, "http: no content length");
    return 1;
  } else {
    c->reply_framing = kReplyLength;
    c->content_length = uint64_t(int64_t(std::atol(field)));
  }
  if (c->listener) {
    // A chunked body's length is not known before its last chunk.
    uint32_t announced = 0xFFFFFFFFu;
    if (c->reply_framing == kReplyLength) {
      // The listener takes a 32-bit size. A larger length is cut to 4,294,967,295 here, and the
      // body reader then ends at that count too.
      if (c->content_length >> 32) {
        NET_LOG(1, nc::kChannelHttp, "http: a content length beyond 32 bits");
        c->content_length = 0xFFFFFFFFu;
      }
      announced = uint32_t(c->content_length);
    }
    if (!c->listener->on_header(announced, second)) {
      NET_LOG(2, nc::kChannelHttp, second ? "http: the listener refused the header (second field)"
                                          : "http: the listener refused the header");
      // A refusal travels as a cancel: receive_body tests it before its next receive, and the
      // worker reports a cancelled request as failed.
      c->cancel = 1;
    }
  }
  return 1;
}

namespace {

// The reply's body as it arrives: the content length or the chunk framing
// finds its end, and its bytes go to the listener or into the room.
class BodyReader {
 public:
  explicit BodyReader(HttpConnection* c) : c_(c) {}

  // Takes bytes from the wire; false (logged) when the body is refused.
  bool take(const uint8_t* bytes, uint32_t count) {
    switch (c_->reply_framing) {
      case kReplyChunked: return take_chunked(bytes, count);
      case kReplyLength: {
        // Bytes beyond the announced length are dropped. With a length of 100 and 90 received, a
        // piece of 30 delivers 10.
        const uint64_t left = c_->content_length - received_;
        return deliver(bytes, count < left ? count : uint32_t(left));
      }
      default: return deliver(bytes, count);
    }
  }
  bool complete() const {
    switch (c_->reply_framing) {
      case kReplyChunked: return state_ == kDone;
      case kReplyLength: return received_ >= c_->content_length;
      default: return true;
    }
  }
  // How much one receive may take: never past the content length.
  uint32_t want(uint32_t capacity) const {
    if (c_->reply_framing != kReplyLength) return capacity;
    // Asking for no more than what is missing leaves the receive at the body's end. Chunked bodies
    // take the full capacity, because their framing bytes come on top of the data.
    const uint64_t left = c_->content_length - received_;
    return left < capacity ? uint32_t(left) : capacity;
  }
  uint64_t received() const { return received_; }
  bool listener_stopped() const { return listener_stopped_; }

 private:
  // One chunk runs from kSize through kSizeEnd, kData, kDataCr and kDataLf back to kSize, with
  // kExtension in between when text follows the size. A chunk of size 0 leads to kTrailer instead,
  // and an empty line there to kDone.
  enum State { kSize, kExtension, kSizeEnd, kData, kDataCr, kDataLf, kTrailer, kTrailerEnd, kDone };

  bool deliver(const uint8_t* bytes, uint32_t count) {
    // After the listener has stopped, further bytes are swallowed without counting, and this is
    // not an error.
    if (count == 0 || listener_stopped_) return true;
    if (c_->listener) {
      listener_stopped_ = !c_->listener->on_data(bytes, count);
    } else {
      // The sum is formed in 64 bits, so it cannot wrap. Without a listener or a destination, the
      // first body byte is refused.
      if (!c_->dest || received_ + count > c_->dest_capacity) {
        NET_LOG(2, nc::kChannelHttp, "http: the body is larger than its room");
        return false;
      }
      std::memcpy(c_->dest + received_, bytes, count);
    }
    received_ += count;
    return true;
  }

  bool refuse(const char* what) {
    NET_LOG(2, nc::kChannelHttp, "http: the reply from %s has %s", c_->host, what);
    return false;
  }

  // The state is kept in members, so a chunk may be split at any byte between two calls. For "5;x"
  // CR LF "hello" CR LF "0" CR LF CR LF: the 5 is read as the size, ";x" is passed over, five
  // bytes are delivered, the CR LF after them is checked, and the size 0 followed by an empty line
  // ends the body.
  bool take_chunked(const uint8_t* bytes, uint32_t count) {
    uint32_t i = 0;
    while (i < count && state_ != kDone) {
      if (state_ == kData) {
        // Takes what this piece still holds of the chunk: with 100 missing and 40 here, 40 are
        // delivered and 60 wait for the next call.
        const uint32_t n = count - i < left_ ? count - i : left_;
        if (!deliver(bytes + i, n)) return false;
        i += n;
        left_ -= n;
        if (left_ == 0) state_ = kDataCr;
        continue;
      }
      const uint8_t b = bytes[i++];
      switch (state_) {
        case kSize:
        case kExtension: {
          // Counts the size and its extension together, so a sender cannot keep the line going
          // without end.
          if (++line_ > nc::kHttpChunkLineMax) return refuse("a chunk size line too long");
          // Setting bit 0x20 turns capitals into small letters, so A and a both give 10. The size
          // "1A" is read as 1 * 16 + 10 = 26.
          const int digit = std::isxdigit(b) ? (std::isdigit(b) ? b - '0' : (b | 0x20) - 'a' + 10) : -1;
          if (state_ == kSize && digit >= 0) {
            // The largest size that may take one more digit: 0x0FFFFFFF * 16 + 15 is 0xFFFFFFFF
            // and still fits 32 bits.
            if (size_ > 0x0FFFFFFFu) return refuse("a chunk size beyond 32 bits");
            size_ = size_ * 16 + uint32_t(digit);
            ++digits_;
          } else if (b == '\r') {
            if (digits_ == 0) return refuse("a bad chunk size");
            state_ = kSizeEnd;
          } else if (state_ == kSize && (b == ';' || b == ' ' || b == '\t') && digits_ != 0) {
            // What follows the size is passed over up to the CR. Digits in it no longer count,
            // because they are taken in kSize only.
            state_ = kExtension;
          } else if (state_ == kSize || b == '\n') {
            return refuse("a bad chunk size");
          }
          break;
        }
        case kSizeEnd:
          if (b != '\n') return refuse("a bad chunk size");
          left_ = size_;
          state_ = size_ == 0 ? kTrailer : kData;
          line_ = 0;
          break;
        case kDataCr:
          if (b != '\r') return refuse("a chunk longer than its size");
          state_ = kDataLf;
          break;
        case kDataLf:
          if (b != '\n') return refuse("a chunk longer than its size");
          state_ = kSize;
          size_ = 0;
          digits_ = 0;
          line_ = 0;
          break;
        case kTrailer:
          // This count runs over all trailer lines together, while line_ counts the current line
          // and shows whether it was empty.
          if (++trailer_ > nc::kHttpTrailerMax) return refuse("trailer lines too long");
          if (b == '\r') state_ = kTrailerEnd;
          else ++line_;
          break;
        case kTrailerEnd:
          if (b != '\n') return refuse("a bad trailer line");
          // An empty line closes the body; after any other line the next trailer line begins.
          state_ = line_ == 0 ? kDone : kTrailer;
          line_ = 0;
          break;
        default: break;
      }
    }
    return true;
  }

  HttpConnection* c_;
  // Body bytes taken so far, without the chunk framing; also the write position in the
  // destination.
  uint64_t received_ = 0;
  bool listener_stopped_ = false;
  State state_ = kSize;
  uint32_t size_ = 0;
  uint32_t digits_ = 0;
  uint32_t left_ = 0;
  // Shared by two phases: the length of the chunk size line, then that of the current trailer
  // line. It must be back at 0 when either begins.
  uint32_t line_ = 0;
  uint32_t trailer_ = 0;
};

bool out_of_time(HttpConnection* c, const PhaseClock& clock, const char* what) {
  if (!clock.expired()) return false;
  NET_LOG(2, nc::kChannelHttp, "http: %s %s did not arrive within %.1f s", what, c->host, double(c->timeout));
  // Stays as the request's result, because http_run overwrites it only after a successful
  // exchange.
  c->result = nc::kHttpTimedOut;
  return true;
}

// Receives until the marker is in the text. A return of 1 with a position means found, 1 with
// position -1 means the room is full, and -1 means failure, time-out or cancel. The count in used
// carries over between calls, so the search can go on in a larger block.
int32_t receive_until(HttpConnection* c, ByteSource* source, const PhaseClock& clock, const char* marker, char* text,
                      uint32_t capacity, uint32_t* used, int32_t* position) {
  *position = -1;
  // One byte is kept for the terminator that strstr needs: a capacity of 1,024 with nothing used
  // leaves room for 1,023.
  uint32_t room = *used < capacity ? capacity - *used - 1 : 0;
  // Bytes already at hand may hold the whole header, and then waiting for more would be wrong.
  if (*used) {
    if (room == 0) return 1;
    text[*used] = '\0';
    if (const char* found = std::strstr(text, marker)) {
      *position = int32_t(found - text);
      return 1;
    }
  }
  for (;;) {
    if (room == 0) return 1;
    if (out_of_time(c, clock, "the reply header from")) return -1;
    const int32_t r = source->recv(reinterpret_cast<uint8_t*>(text + *used), room);
    if (c->cancel) {
      NET_LOG(2, nc::kChannelHttp, "http: cancelled while receiving the header");
      return -1;
    }
    if (r == kSockWouldBlock) {
      net_sleep(nc::kHttpSleepMs);
      continue;
    }
    if (r <= 0) {
      NET_LOG(2, nc::kChannelHttp, "http: the header did not arrive (%d)", r);
      return -1;
    }
    *used += uint32_t(r);
    room -= uint32_t(r);
    // The search starts again from the beginning of the text, so a marker split between two
    // receives is found.
    text[*used] = '\0';
    // Bytes of value 0 end the text early: the search looks at what came.
    if (const char* found = std::strstr(text, marker)) {
      *position = int32_t(found - text);
      return 1;
    }
  }
}

// The header, and the body bytes that came with it into the body reader
// (for the kinds that read a body).
uint8_t receive_header(HttpConnection* c, ByteSource* source, BodyReader* body) {
  const PhaseClock clock(c);
  uint32_t used = 0;
  int32_t position = -1;
  // The start of the reply may have come in during the upload. It was kept apart because the
  // upload was using the buffer; now it goes in front of what is still to come.
  if (c->early_length) {
    std::memcpy(c->buffer, c->early, c->early_length);
    used = c->early_length;
    c->early_length = 0;
  }
  char* text = c->buffer;
  char* block = nullptr;
  int32_t r = receive_until(c, source, clock, nc::kHttpHeaderEnd, c->buffer, nc::kHttpBufferSize, &used, &position);
  // The buffer filled up without the end of the header: what came is copied to a larger block and
  // the search goes on there, under the same clock.
  if (position < 0 && r == 1) {
    block = static_cast<char*>(net_alloc(nc::kHttpLongHeader));
    if (!block) return 0;
    std::memcpy(block, c->buffer, used);
    text = block;
    r = receive_until(c, source, clock, nc::kHttpHeaderEnd, block, nc::kHttpLongHeader, &used, &position);
  }
  uint8_t result = 0;
  if (used != 0 && r == 1 && position >= 0) {
    // The marker belongs to the header, so the body starts right after it.
    const uint32_t header_length = uint32_t(position) + uint32_t(sizeof nc::kHttpHeaderEnd - 1);
    if (http_parse_header(c, text, header_length)) {
      const bool reads_body = c->kind == 0 || c->kind == 2;
      result = !reads_body || body->take(reinterpret_cast<uint8_t*>(text + header_length), used - header_length);
    }
  } else {
    NET_LOG(2, nc::kChannelHttp, "http: no complete header");
  }
  // Freed after the body reader has taken its bytes, since text may point into this block.
  net_free(block);
  return result;
}

uint8_t receive_body(HttpConnection* c, ByteSource* source, BodyReader* body) {
  // One clock covers the whole body, not each receive, so a long transfer needs a time-out that
  // fits its full length.
  const PhaseClock clock(c);
  NetTimeStamp timer = 0;
  net_time_now(&timer);
  // A listener that stops before the end leaves the body incomplete, and the exchange then counts
  // as failed.
  while (!body->complete() && !body->listener_stopped()) {
    if (c->cancel) {
      NET_LOG(1, nc::kChannelHttp, "http: cancelled while receiving the body");
      break;
    }
    if (out_of_time(c, clock, "the reply body from")) return 0;
    const int32_t r = source->recv(reinterpret_cast<uint8_t*>(c->buffer), body->want(nc::kHttpBufferSize));
    if (r == kSockWouldBlock) {
      net_sleep(nc::kHttpSleepMs);
      continue;
    }
    if (r < 0) {
      NET_LOG(2, nc::kChannelHttp, "http: the body receive failed (%d)", r);
      return 0;
    }
    // The peer has closed the link. Whether that is an error depends on complete() below.
    if (r == 0) break;
    if (!body->take(reinterpret_cast<uint8_t*>(c->buffer), uint32_t(r))) return 0;
    c->transferred = body->received();
    note_progress(c, net_time_elapsed(&timer));
  }
  // Repeated after the loop, because a body that came whole with the header never enters it.
  c->transferred = body->received();
  note_progress(c, net_time_elapsed(&timer));
  if (!body->complete()) {
    if (!c->cancel) NET_LOG(2, nc::kChannelHttp, "http: the body ended early");
    return 0;
  }
  return 1;
}

// Sends one block of the body and returns the number of body bytes in it, 0 at the end, or an
// error code. The bytes come from the body source, or from the body's memory when there is no
// source; sent is the position in the body and moves on only after the whole block has gone out.
int32_t send_block(HttpConnection* c, NetTcpTransport* t, const PhaseClock& clock, uint32_t* sent) {
  uint8_t* block;
  uint32_t bytes;
  if (c->body_source) {
    const uint32_t maximum = c->chunked ? nc::kHttpChunkMax : nc::kHttpBufferSize;
    // Leaves 10 bytes in front of the data for the chunk's size line: 8 characters, CR and LF.
    uint8_t* destination = reinterpret_cast<uint8_t*>(c->buffer) + (c->chunked ? 10 : 0);
    const uint32_t m = c->body_source->fill(destination, maximum, *sent);
    // A count above the maximum cannot be a valid fill and ends the upload as an error.
    if (m > maximum) return -1;
    if (c->chunked) {
      const int32_t n = net_snprintf(c->buffer, 10, nc::kHttpChunkFormat, m);
      // The size line has a fixed width, so blanks fill it up to 8 characters and replace the
      // terminator from the format call. A size of 3 characters gets blanks at positions 3 to 7.
      for (int32_t i = n < 0 ? 0 : n; i < 8; ++i) c->buffer[i] = ' ';
      c->buffer[8] = '\r';
      c->buffer[9] = '\n';
      // A chunk of 500 bytes takes 10 + 500 + 2 = 512 in the buffer. With 0 bytes from the source
      // the same layout forms the closing chunk and its empty line, 12 bytes in all.
      c->buffer[10 + m] = '\r';
      c->buffer[11 + m] = '\n';
      bytes = m + 12;
    } else {
      bytes = m;
    }
    block = reinterpret_cast<uint8_t*>(c->buffer);
    if (bytes == 0) return 0;
  } else {
    const uint32_t left = c->body_length - *sent;
    bytes = left < nc::kHttpBufferSize ? left : nc::kHttpBufferSize;
    block = const_cast<uint8_t*>(c->body) + *sent;
    if (bytes == 0) return 0;
  }
  uint32_t total = 0;
  int32_t outcome = 0;
  // The transport may take a part of the block at a time, so the rest is offered again from where
  // it stopped.
  while (total < bytes) {
    const int32_t r = tcp_send_forward(t, block + total, bytes - total);
    if (r == kSockWouldBlock) {
      if (c->cancel) {
        outcome = kSockWouldBlock;
        break;
      }
      if (clock.expired()) {
        outcome = nc::kHttpTimedOut;
        break;
      }
      net_sleep(nc::kHttpSleepMs);
      continue;
    }
    if (r <= 0) {
      outcome = r;
      break;
    }
    total += uint32_t(r);
  }
  if (total < bytes) return outcome;
  // Takes the 12 framing bytes off again, so sent counts body bytes and the source is asked for
  // the right position next time.
  uint32_t body_bytes = c->chunked && c->body_source ? (total > 12 ? total - 12 : 0) : total;
  *sent += body_bytes;
  // The closing chunk carries no bytes but the exchange goes on after it.
  if (c->chunked && c->body_source && body_bytes == 0) return 0;
  return int32_t(body_bytes);
}

// Alternates between sending a block and looking for an early reply, so that a server's refusal
// ends a long upload at once. Returns 1 when the reply should be read next.
uint8_t send_body(HttpConnection* c, NetTcpTransport* t, NetTimeStamp* timer) {
  const PhaseClock clock(c);
  uint32_t sent = 0;
  while (!c->cancel) {
    const int32_t n = send_block(c, t, clock, &sent);
    if (n >= 1) {
      c->transferred = sent;
      note_progress(c, net_time_elapsed(timer));
    }
    // Looks for early bytes until a status is known. They are kept in early, because the next
    // block overwrites the buffer, and receive_header picks them up later.
    if (c->status_code == 0 && c->early_length < nc::kHttpEarlySize) {
      const int32_t r = tcp_recv_forward(t, c->early + c->early_length, nc::kHttpEarlySize - c->early_length);
      if (r >= 1) {
        c->early_length += uint32_t(r);
        if (c->early_length >= 12 &&
            !http_check_status_line(c, reinterpret_cast<const char*>(c->early), c->early_length))
          return 0;
      } else if (r != kSockWouldBlock) {
        NET_LOG(1, nc::kChannelHttp, "http: the link failed during the upload (%d)", r);
        // An error ends the exchange. A link closed by the peer ends only the upload, as the reply
        // may already be among the early bytes.
        if (r < 0) {
          c->result = r;
          return 0;
        }
        return 1;
      }
    }
    if (n == nc::kHttpTimedOut)
      NET_LOG(2, nc::kChannelHttp, "http: the request body to %s did not go out within %.1f s", c->host,
              double(c->timeout));
    if (n < 0) {
      c->result = n;
      return 0;
    }
    if (n == 0) return 1;
  }
  NET_LOG(1, nc::kChannelHttp, "http: cancelled during the upload");
  return 0;
}

uint8_t receive_reply(HttpConnection* c, ByteSource* source) {
  // One reader serves both steps, so body bytes that came with the header count towards the body's
  // end.
  BodyReader body(c);
  if (!receive_header(c, source, &body)) return 0;
  if (c->kind == 0 || c->kind == 2) return receive_body(c, source, &body);
  return 1;
}

uint8_t exchange(HttpConnection* c, NetTcpTransport* t) {
  NetTimeStamp timer = 0;
  net_time_now(&timer);
  c->transferred = 0;
  c->rate = 0.0f;
  // Must go out before the body, because send_block builds its blocks in the same buffer.
  if (tcp_send_forward(t, c->buffer, c->request_length) < 0) {
    NET_LOG(2, nc::kChannelHttp, "http: the request could not be sent");
    return 0;
  }
  if ((c->body_length != 0 || c->body_source) && !send_body(c, t, &timer)) return 0;
  SocketSource source(t);
  return receive_reply(c, &source);
}

}  // namespace

// Runs the reply path over bytes in memory, with no socket. The connection's kind, listener and
// destination must be set beforehand, as they decide what happens to the body.
uint8_t http_read_response(HttpConnection* c, const uint8_t* bytes, uint32_t length) {
  MemorySource source(bytes, length);
  return receive_reply(c, &source);
}

// Carries out a prepared request from the name lookup to the reply. The transport and the endpoint
// live for this call only, and the outcome is left in state and result.
void http_run(HttpConnection* c) {
  NET_LOG(0, nc::kChannelHttp, "http: a request to %s starts", c->host);
  if (c->cancel) {
    NET_LOG(2, nc::kChannelHttp, "http: cancelled before the start");
    c->state = kHttpFailed;
    return;
  }
  // Stands for not finished. A step that fails may put its own code here, and success sets 0.
  c->result = 1;
  c->state = kHttpRunning;
  NetSockAddr endpoint;
  sockaddr_init_port0(&endpoint);
  NetTcpTransport transport;
  tcp_transport_init(&transport);
  const bool resolved = http_resolve(c, &endpoint) != 0;
  uint32_t secure_address = 0;
  if (resolved && c->secure) {
    secure_address = sockaddr_ipv4(&endpoint);
    // The secure address is held for the time of the connection and given back below on each path
    // that got this far.
    if (NetSingleton* s = net_singleton_instance()) secure_address_acquire(s, &secure_address, 0);
  }
  if (resolved && !c->cancel && tcp_transport_open(&transport, 0)) {
    int32_t status = tcp_transport_connect(&transport, endpoint);
    bool done = status == kSockOk;
    bool timed_out = false;
    if (status == kSockOk || status == kSockWouldBlock) {
      // A connection made at once skips the loop with done already true, so status needs the value
      // 1 that the test after the loop expects.
      status = 1;
      const PhaseClock clock(c);
      while (!done) {
        done = tcp_transport_poll_connect(&transport, &status);
        if (c->cancel || done) break;
        if (status != 1) break;
        if ((timed_out = clock.expired())) break;
        net_sleep(nc::kHttpSleepMs);
      }
    }
    if (done && status == 1 && !c->cancel) {
      if (exchange(c, &transport)) {
        c->state = kHttpDone;
        c->result = 0;
      }
    } else if (timed_out) {
      NET_LOG(2, nc::kChannelHttp, "http: no connection to %s within %.1f s", c->host, double(c->timeout));
      c->result = nc::kHttpTimedOut;
    } else {
      NET_LOG(2, nc::kChannelHttp, "http: no connection to %s (%d)", c->host, status);
      c->result = status;
    }
    tcp_transport_close(&transport);
  } else {
    NET_LOG(1, nc::kChannelHttp, "http: no request to %s", c->host);
  }
  if (resolved && c->secure) {
    if (NetSingleton* s = net_singleton_instance()) secure_address_release(s, &secure_address);
  }
  // The state is still running after a failure in any step above; left so, the connection would
  // refuse its next request.
  if (c->state != kHttpDone) c->state = kHttpFailed;
}

bool url_split(NetThreadedTask* task, const char* url, char host[384], const char** path, uint32_t* port) {
  const char* start = url;
  const bool scheme = std::strncmp(url, nc::kHttpScheme, 4) == 0;
  if (scheme) {
    const char* colon = std::strchr(url, ':');
    if (!colon || std::strlen(colon) < 3) {
      NET_LOG(2, nc::kChannelHttp, "url: no scheme separator in %s", url);
      return false;
    }
    // Steps over the colon and the two characters after it; the length test above makes sure they
    // are there.
    start = colon + 3;
  }
  const char* slash = std::strchr(start, '/');
  if (!slash) {
    NET_LOG(2, nc::kChannelHttp, "url: no path in %s", url);
    return false;
  }
  *path = slash;
  const char* colon = std::strchr(start, ':');
  const char* end = slash;
  if (!colon) {
    *port = std::strncmp(url, nc::kHttpsScheme, 8) == 0 ? nc::kHttpsPort : nc::kHttpPort;
  } else {
    if (colon == start || colon > slash) {
      NET_LOG(2, nc::kChannelHttp, "url: a port in the wrong place in %s", url);
      return false;
    }
    // atol stops at the slash, so "8080/a" gives 8080. Text without a number gives 0 and is
    // refused.
    const long number = std::atol(colon + 1);
    if (number <= 0 || number > 65535) {
      NET_LOG(2, nc::kChannelHttp, "url: port 0 in %s", url);
      return false;
    }
    *port = uint32_t(number);
    end = colon;
  }
  // Counts the terminator as well, so a host that fits exactly is still closed within the buffer.
  const uint32_t n = uint32_t(end - start) + 1;
  if (n > nc::kHttpHostBuffer) {
    NET_LOG(2, nc::kChannelHttp, "url: a host too long in %s", url);
    return false;
  }
  std::memcpy(host, start, n - 1);
  host[n - 1] = '\0';
  if (scheme) return true;
  return alias_resolve(task, host);
}

NetThreadedTask::NetThreadedTask() {
  net_mutex_init(&lock);
  if (void* memory = net_alloc(sizeof(NetSemaphore))) {
    wake = new (memory) NetSemaphore;
    net_semaphore_create(wake, 0, 1);
  }
}

NetThreadedTask::~NetThreadedTask() {
  net_semaphore_destroy(wake);
  wake = nullptr;
  net_close_handle_forward(&lock);
}

// Starts the worker thread on first use and keeps it for later operations; after that a start is
// only a wake-up. A task that is stopping, or that has no semaphore, refuses.
bool threaded_task_start(NetThreadedTask* task, uint32_t operation) {
  net_lock(&task->lock);
  bool ok = !task->stop_requested && task->wake != nullptr;
  if (ok && !task->thread) {
    void* memory = net_alloc(sizeof(NetWorkerJob));
    ok = memory != nullptr;
    if (ok) {
      auto* job = new (memory) NetWorkerJob;
      net_job_init(job, task, 0, nc::kHttpStackSize);
      ok = net_job_start(job, nullptr, 0);
      // A job whose thread did not start is dropped: the next start tries
      // again.
      if (ok) task->thread = job;
      else net_job_destroy(job);
    }
  }
  net_unlock(&task->lock);
  if (!ok) {
    NET_LOG(2, nc::kChannelHttp, "task: the thread could not start");
    task->status = kHttpFailed;
    task->operation = 0;
    return false;
  }
  // Set before the wake-up: the worker could otherwise finish first, and these lines would
  // overwrite its outcome.
  task->operation = operation;
  task->status = 1;
  net_semaphore_release(task->wake);
  return true;
}

void threaded_task_stop(NetThreadedTask* task) {
  net_lock(&task->lock);
  if (task->thread && !task->stop_requested) {
    task->stop_requested = 1;
    // The worker takes this lock after each wake-up to read stop_requested, so joining it with the
    // lock held would never end.
    net_unlock(&task->lock);
    net_semaphore_release(task->wake);
    net_job_join(task->thread);
    net_lock(&task->lock);
    net_job_destroy(task->thread);
    task->thread = nullptr;
    // With the flag cleared and no thread, the task can be started again.
    task->stop_requested = 0;
  }
  net_unlock(&task->lock);
}

HttpRequestJob::HttpRequestJob() = default;

HttpRequestJob::~HttpRequestJob() {
  // The cancel comes first, so that a running request ends at its next check and the join does not
  // wait for the whole transfer. The join happens here because the worker uses the connection,
  // which is destroyed after this body.
  connection.cancel = 1;
  threaded_task_stop(this);
}

uint32_t HttpRequestJob::run(void*) {
  for (;;) {
    (void)net_semaphore_wait(wake);
    net_lock(&lock);
    const bool stopping = stop_requested != 0;
    net_unlock(&lock);
    // A stop also wakes the thread, so a wake-up alone does not mean there is a request; the state
    // tells.
    if (connection.state == kHttpRunning && !stopping) {
      http_run(&connection);
      // A cancel outranks success, so a request cancelled near its end is still reported as
      // failed.
      status = connection.cancel ? kHttpFailed : connection.state == kHttpDone ? kHttpDone : kHttpFailed;
      operation = 0;
    }
    if (stopping) return 0;
  }
}

namespace {
bool job_target(HttpRequestJob* job, const char* url, char* host, const char** path, uint32_t* port) {
  // Set first, so each early return in the start functions reports a failure. Only
  // threaded_task_start changes it to 1.
  job->status = kHttpFailed;
  // The job keeps its own reference, so the store outlives a withdraw while the URL is being
  // resolved.
  job->aliases = alias_store_current();
  return url && url_split(job, url, host, path, port);
}
}  // namespace

// The start functions share one pattern: split the URL, prepare the connection, wake the worker.
// The returned status is 1 for a started request, or already its outcome if the worker was quick,
// and kHttpFailed when a step was refused.
uint32_t http_job_start_kind0(HttpRequestJob* job, const char* url, uint8_t* dest, uint32_t capacity,
                              HttpListener* listener, const char* extra, const char* a, const char* b) {
  char host[nc::kHttpHostBuffer];
  const char* path = nullptr;
  uint32_t port = 0;
  if (!job_target(job, url, host, &path, &port)) return job->status;
  // The port fits 16 bits, as url_split accepts 1 to 65,535.
  if (http_setup_kind0(&job->connection, host, path, dest, capacity, listener, uint16_t(port), extra, a, b))
    threaded_task_start(job, 2);
  return job->status;
}

uint32_t http_job_start_kind2(HttpRequestJob* job, const char* url, const uint8_t* body, int32_t length,
                              HttpBodySource* source, const char* extra, const char* a, uint8_t* dest,
                              uint32_t capacity, HttpListener* listener, const char* b) {
  char host[nc::kHttpHostBuffer];
  const char* path = nullptr;
  uint32_t port = 0;
  if (!job_target(job, url, host, &path, &port)) return job->status;
  if (http_setup_kind2(&job->connection, host, path, body, length, source, uint16_t(port), extra, a, dest, capacity,
                       listener, b))
    threaded_task_start(job, 6);
  return job->status;
}

uint32_t http_job_start_kind1(HttpRequestJob* job, const char* url, const uint8_t* body, int32_t length,
                              HttpBodySource* source, const char* extra, const char* a) {
  char host[nc::kHttpHostBuffer];
  const char* path = nullptr;
  uint32_t port = 0;
  if (!job_target(job, url, host, &path, &port)) return job->status;
  if (http_setup_kind1(&job->connection, host, path, body, length, source, uint16_t(port), extra, a))
    threaded_task_start(job, 1);
  return job->status;
}

uint32_t http_job_start_kind3(HttpRequestJob* job, const char* url, const char* extra) {
  char host[nc::kHttpHostBuffer];
  const char* path = nullptr;
  uint32_t port = 0;
  if (!job_target(job, url, host, &path, &port)) return job->status;
  if (http_setup_kind3(&job->connection, host, path, uint16_t(port), extra)) threaded_task_start(job, 3);
  return job->status;
}

uint32_t http_job_start_kind4(HttpRequestJob* job, const char* url, const char* second_url, const char* extra) {
  char host[nc::kHttpHostBuffer];
  const char* path = nullptr;
  uint32_t port = 0;
  if (!job_target(job, url, host, &path, &port) || !second_url) return job->status;
  // The second URL's host and port: after its scheme, up to its first '/'.
  const char* start = second_url;
  // Text without one of the two schemes is read from its beginning.
  if (std::strncmp(start, nc::kHttpSchemeFull, 7) == 0) start += 7;
  else if (std::strncmp(start, nc::kHttpsScheme, 8) == 0) start += 8;
  const char* slash = std::strchr(start, '/');
  if (!slash) {
    NET_LOG_AT(2, nc::kChannelHttp, 179, "http: no path in %s", second_url);
    return job->status;
  }
  char host_port[nc::kHttpHostBuffer];
  const uint32_t n = uint32_t(slash - start) + 1;
  str_copy_bounded(host_port, start, n < sizeof host_port ? n : uint32_t(sizeof host_port));
  if (http_setup_kind4(&job->connection, host, path, second_url, host_port, uint16_t(port), extra))
    threaded_task_start(job, 4);
  return job->status;
}

uint32_t http_job_status(const HttpRequestJob* job) { return job->status; }
void http_job_set_option_a(HttpRequestJob* job, uint8_t value) { job->connection.option_a = value; }
void http_job_set_option_b(HttpRequestJob* job, uint8_t value) { job->connection.option_b = value; }
// The count is kept in 64 bits and cut to 32 here.
uint32_t http_job_transfer_count(const HttpRequestJob* job) { return uint32_t(job->connection.transferred); }
float http_job_rate(const HttpRequestJob* job) { return job->connection.rate; }
uint32_t http_job_result_code(const HttpRequestJob* job) {
  // Gives 0 while the request runs, so a status read during an upload is not reported early.
  return job->status == 1 ? 0 : job->connection.status_code.load();
}
// Sets a flag and returns at once; the request ends when its thread next tests it, so the job may
// stay busy for a moment.
void http_job_cancel(HttpRequestJob* job) { job->connection.cancel = 1; }
uint8_t http_job_cancelled(const HttpRequestJob* job) { return job->connection.cancel; }
void http_job_set_secure(HttpRequestJob* job, uint8_t secure) { job->connection.secure = secure; }
// Each step reads the limit when it begins, so a change applies from the next step on. A value of
// 0 or less turns the limit off.
void http_job_set_timeout(HttpRequestJob* job, float seconds) { job->connection.timeout = seconds; }
void http_job_reset_progress(HttpRequestJob* job) {
  job->connection.transferred = 0;
  job->connection.rate = 0.0f;
}

}  // namespace vantor
