// The HTTP/1.1 client: a request job runs one request at a time on its own
// worker thread; the game starts it with a URL, polls its status and may
// cancel it. Host names are resolved by the platform (dotted addresses are
// taken directly); the body goes from a buffer or chunked from a source.
// A reply's body ends at its content length or its last chunk; the name
// lookup, the connect, the upload and each read of the reply are bounded by
// the request's own time-out.
#pragma once

#include <cstdint>

#include "net/core/net_address.h"
#include "net/core/net_basics.h"
#include "net/core/net_object.h"
#include "net/http/host_aliases.h"
#include "net/transport.h"
#include "net/net_worker.h"

namespace vantor {

class HttpListener {
 public:
  virtual ~HttpListener() = default;
  virtual uint8_t on_header(uint32_t content_length, uint8_t has_second_field) { return 1; }
  virtual uint8_t on_data(const uint8_t* bytes, uint32_t count) { return 1; }
};

class HttpBodySource {
 public:
  virtual ~HttpBodySource() = default;
  // At most `maximum` body bytes from `offset` on; 0 ends the body.
  virtual uint32_t fill(uint8_t* destination, uint32_t maximum, uint32_t offset) = 0;
};

enum HttpState : uint32_t { kHttpIdle = 0, kHttpRunning = 1, kHttpDone = 2, kHttpFailed = 3 };

// How the reply's header says its body ends: not at all (only the bytes
// that came with the header are taken), at the content length, or at the
// last chunk of the chunked coding.
enum HttpReplyFraming : uint8_t { kReplyWithHeader = 0, kReplyLength = 1, kReplyChunked = 2 };

struct HttpConnection {
  HttpConnection();
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  uint32_t event = 0;
  uint8_t secure = 1;
  char host[128] = {};
  uint16_t port = 80;
  HttpListener* listener = nullptr;
  HttpBodySource* body_source = nullptr;
  uint32_t kind = 0;
  std::atomic<uint32_t> state{kHttpIdle};
  uint8_t* dest = nullptr;
  uint32_t dest_capacity = 0;
  const uint8_t* body = nullptr;
  uint32_t body_length = 0;
  char buffer[1264] = {};
  uint32_t request_length = 0;
  uint8_t early[128] = {};
  uint32_t early_length = 0;
  uint8_t chunked = 0;
  uint8_t option_a = 0;
  uint8_t option_b = 0;
  std::atomic<uint32_t> status_code{0};
  uint64_t content_length = 0;
  int64_t result = 0;
  std::atomic<float> rate{0.0f};
  std::atomic<uint64_t> transferred{0};
  std::atomic<uint8_t> cancel{0};
  uint32_t service_id = 0;
  uint8_t reply_framing = kReplyWithHeader;
  // Seconds; set by the owner and kept from request to request.
  float timeout;
};

uint8_t http_validate_request(HttpConnection* c, const char* host, const char* path, const void* a, uint32_t b,
                              const void* cc);
uint8_t http_set_target(HttpConnection* c, const char* host, uint16_t port);
uint8_t http_setup_kind0(HttpConnection* c, const char* host, const char* path, uint8_t* dest, uint32_t dest_capacity,
                         HttpListener* listener, uint16_t port, const char* extra, const char* opt_a,
                         const char* opt_b);
uint8_t http_setup_kind1(HttpConnection* c, const char* host, const char* path, const uint8_t* body,
                         int32_t body_length, HttpBodySource* source, uint16_t port, const char* extra,
                         const char* opt_a);
uint8_t http_setup_kind2(HttpConnection* c, const char* host, const char* path, const uint8_t* body,
                         int32_t body_length, HttpBodySource* source, uint16_t port, const char* extra,
                         const char* opt_a, uint8_t* dest, uint32_t dest_capacity, HttpListener* listener,
                         const char* opt_b);
uint8_t http_setup_kind3(HttpConnection* c, const char* host, const char* path, uint16_t port, const char* extra);
uint8_t http_setup_kind4(HttpConnection* c, const char* host, const char* path, const char* url,
                         const char* host_port, uint16_t port, const char* extra);

uint8_t http_resolve(HttpConnection* c, NetSockAddr* endpoint);
void http_run(HttpConnection* c);
uint8_t http_check_status_line(HttpConnection* c, const char* text, uint32_t length);
uint8_t http_parse_header(HttpConnection* c, const char* text, uint32_t length);
// The response reader over bytes already received (the fuzz target's way
// in): header, then the body up to the content length.
uint8_t http_read_response(HttpConnection* c, const uint8_t* bytes, uint32_t length);

// Splits a URL with the HTTP scheme into host, path and port (80, 443 for
// the secure scheme, else the given number). A URL without the scheme names
// a service: its name becomes one of the hosts of the task's alias store.
bool url_split(NetThreadedTask* task, const char* url, char host[384], const char** path, uint32_t* port);

// The threaded task base and the request job. The task is the runnable of
// its worker job, made on the first start and woken through the semaphore
// for every further one.
class NetThreadedTask : public NetObject, public NetRunnable {
 public:
  NetThreadedTask();
  ~NetThreadedTask() override;
  using NetObject::operator new;
  using NetObject::operator delete;

  // The task's own stop flag (the runnable's is the job's).
  uint8_t stop_requested = 0;
  NetMutex lock;
  // Null when its record could not be had.
  NetSemaphore* wake = nullptr;
  NetWorkerJob* thread = nullptr;
  std::atomic<uint32_t> status{0};
  std::atomic<uint32_t> operation{0};
  // Taken from the network context when a request starts.
  NetRef<NetAliasStore> aliases;
};
bool threaded_task_start(NetThreadedTask* task, uint32_t operation);
void threaded_task_stop(NetThreadedTask* task);

class HttpRequestJob : public NetThreadedTask {
 public:
  HttpRequestJob();
  ~HttpRequestJob() override;
  uint32_t run(void* data) override;

  HttpConnection connection;
};

uint32_t http_job_start_kind0(HttpRequestJob* job, const char* url, uint8_t* dest, uint32_t dest_capacity,
                              HttpListener* listener, const char* extra, const char* opt_a, const char* opt_b);
uint32_t http_job_start_kind2(HttpRequestJob* job, const char* url, const uint8_t* body, int32_t body_length,
                              HttpBodySource* source, const char* extra, const char* opt_a, uint8_t* dest,
                              uint32_t dest_capacity, HttpListener* listener, const char* opt_b);
uint32_t http_job_start_kind1(HttpRequestJob* job, const char* url, const uint8_t* body, int32_t body_length,
                              HttpBodySource* source, const char* extra, const char* opt_a);
uint32_t http_job_start_kind3(HttpRequestJob* job, const char* url, const char* extra);
uint32_t http_job_start_kind4(HttpRequestJob* job, const char* url, const char* second_url, const char* extra);
uint32_t http_job_status(const HttpRequestJob* job);
uint32_t http_job_transfer_count(const HttpRequestJob* job);
float http_job_rate(const HttpRequestJob* job);
uint32_t http_job_result_code(const HttpRequestJob* job);
void http_job_cancel(HttpRequestJob* job);
uint8_t http_job_cancelled(const HttpRequestJob* job);
void http_job_set_secure(HttpRequestJob* job, uint8_t secure);
// The first option is kept for the owner; the second logs the transfer's
// progress.
void http_job_set_option_a(HttpRequestJob* job, uint8_t value);
void http_job_set_option_b(HttpRequestJob* job, uint8_t value);
// The time-out of this job's requests from the next start on (0.0: none).
void http_job_set_timeout(HttpRequestJob* job, float seconds);
void http_job_reset_progress(HttpRequestJob* job);

}  // namespace vantor
