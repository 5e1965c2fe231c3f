// A loopback stand-in of the online service, on its own thread: it listens
// on 127.0.0.1 (an ephemeral port unless one is given), checks the preamble
// and the hello of each client (with the service record's check value),
// sends the ready frame, answers requests from a table keyed by (service,
// method), sends keep-alives, and on command sends an error word, goes
// silent or closes. Plain sockets only: it is the far side of the link.
// It serves each client on a thread of its own, so one that stalls keeps
// no other waiting; the commands go to the newest client. A client whose
// frame announces more than kMaxFrame bytes, or that leaves its preamble,
// hello or a frame incomplete for the frame time-out, is dropped. It keeps
// the newest kKeptRequests requests and kKeptRefusals refusals, and counts
// them all.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vantor::testing {

// The record's check value: the first four Tiger bytes of the 121 bytes.
using CheckValueFn = std::function<uint32_t(const uint8_t* bytes, uint32_t length)>;
// That check value, computed with the crypto library.
uint32_t tiger_check_value(const uint8_t* bytes, uint32_t length);

struct ServiceReply {
  enum Kind { kAckThenReply, kImmediate, kAckWithResult, kAckStatus } kind = kAckThenReply;
  uint32_t status = 0;            // for kAckStatus
  std::vector<uint8_t> payload;  // tagged bytes after the status
};

// Answers a request from its bytes (from the service byte on, the closing
// tag included) with the reply's payload.
using RequestHandler = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& request)>;

class LoopbackService {
 public:
  // The document service and its description and fetch methods.
  static constexpr uint8_t kDocumentService = 30;
  static constexpr uint8_t kDocumentDescribe = 1;
  static constexpr uint8_t kDocumentFetch = 2;
  // The title service's query, the context's interface (its one call), the
  // progress documents' upload and context query, and the generation sync.
  static constexpr uint8_t kTitleService = 31;
  static constexpr uint8_t kServiceQuery = 1;
  static constexpr uint8_t kContextService = 10;
  static constexpr uint8_t kContextCall = 7;
  static constexpr uint8_t kDocumentsService = 8;
  static constexpr uint8_t kUpload = 3;
  static constexpr uint8_t kContextQuery = 5;
  static constexpr uint8_t kGenerationService = 68;
  static constexpr uint8_t kGenerationSync = 1;
  // What the service query answers unless told otherwise: code 700, the
  // parameter block (its two words 0, then bytes counting up from 1) and a
  // result record.
  static constexpr uint32_t kQueryCode = 700;
  static constexpr uint64_t kSettingsId = 0x5E7700000001ull;
  static constexpr uint32_t kSettingsWord = 3;
  static constexpr uint64_t kContextId = 0xC0A7E47ull;
  static std::vector<uint8_t> service_query_reply(uint32_t code, const std::vector<uint8_t>& params, bool record,
                                                  uint64_t id, uint32_t word);
  static std::vector<uint8_t> default_params();
  // The largest frame body a client may announce (the title's own limit is
  // 0xFFFF).
  static constexpr uint32_t kMaxFrame = 0x10000;
  static constexpr uint32_t kFrameTimeoutMs = 5000;
  // Bytes of a refused run kept for the log.
  static constexpr size_t kRefusedPrefix = 16;
  static constexpr size_t kKeptRequests = 256;
  static constexpr size_t kKeptRefusals = 64;

  explicit LoopbackService(CheckValueFn check, uint16_t port = 0);
  ~LoopbackService();
  LoopbackService(const LoopbackService&) = delete;
  LoopbackService& operator=(const LoopbackService&) = delete;

  // 0 when the port could not be taken (nothing is served then).
  uint16_t port() const { return port_; }
  void set_frame_timeout_ms(uint32_t ms) { frame_timeout_ms_ = ms; }
  void set_reply(uint8_t service, uint8_t method, ServiceReply reply);
  // Acknowledges, then replies with what the handler makes of the request.
  void set_handler(uint8_t service, uint8_t method, RequestHandler handler);
  // Called on the client's thread each time a client has gone.
  void set_disconnect_handler(std::function<void()> handler);
  // The number of the client whose thread calls (a handler's, the disconnect
  // handler's); 0 on any other thread.
  static uint32_t serving_client();
  // A service message of the type (kind 2), its tagged payload after it.
  void send_message(uint32_t type, const std::vector<uint8_t>& payload);
  // Frames every client is sent right after its ready frame.
  void set_greeting(std::vector<std::vector<uint8_t>> frames);
  // The id the ready frame carries.
  void set_session_id(uint64_t id) { session_id_ = id; }
  void set_keep_alive_ms(uint32_t ms) { keep_alive_ms_ = ms; }
  // What the service does once a valid hello arrives.
  enum HelloAction { kSendReady, kStaySilent, kClose, kErrorThenClose };
  void set_hello_action(HelloAction action) { hello_action_ = action; }

  // Commands to the newest client (lost when none is connected).
  void send_error_word(uint32_t code);
  void go_silent();
  void close_client();
  // Raw bytes to the client (a frame the test builds).
  void send_raw(std::vector<uint8_t> bytes);

  // A client dropped for what it sent: the bytes it had sent that were not
  // taken, the first of them, and why.
  struct Refusal {
    uint32_t client = 0;
    enum Reason { kBadHello, kOversizedFrame, kStalled } reason = kBadHello;
    uint64_t bytes = 0;
    std::vector<uint8_t> prefix;
  };
  // What arrived: the newest requests and refusals, and the count of all.
  struct Seen {
    std::vector<uint8_t> preamble;
    std::vector<uint8_t> hello;
    bool hello_valid = false;
    std::vector<std::vector<uint8_t>> requests;
    uint64_t requests_total = 0;
    uint32_t keep_alives = 0;
    uint32_t clients = 0;
    bool ready_sent = false;
    std::vector<Refusal> refusals;
    uint64_t refusals_total = 0;
  };
  Seen seen();
  bool wait_for(const std::function<bool(const Seen&)>& condition, int limit_ms = 5000);

  // Frame byte tables.
  static std::vector<uint8_t> ready_frame(uint64_t id);
  static std::vector<uint8_t> ack_frame(uint64_t id, uint32_t status, const std::vector<uint8_t>& rest);
  static std::vector<uint8_t> reply_frame(uint64_t id, uint32_t status, const std::vector<uint8_t>& payload);
  static std::vector<uint8_t> immediate_frame(uint64_t id, const std::vector<uint8_t>& payload);
  static std::vector<uint8_t> error_frame(uint32_t code);
  static std::vector<uint8_t> keep_alive();
  static std::vector<uint8_t> message_frame(uint32_t type, const std::vector<uint8_t>& payload);

 private:
  // One connected client's commands.
  struct Client {
    uint32_t number = 0;
    bool silent = false;
    bool close = false;
    std::vector<std::vector<uint8_t>> outbox;
  };

  void run();
  void serve(int fd, Client* client);
  void refuse(uint32_t client, Refusal::Reason reason, uint64_t received, const std::vector<uint8_t>& head);
  // Under mutex_: the client the commands go to, null when none is connected.
  Client* newest();

  CheckValueFn check_;
  int listen_fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> session_id_{0x1122334455667788ull};
  std::atomic<uint32_t> keep_alive_ms_{50};
  std::atomic<HelloAction> hello_action_{kSendReady};
  std::atomic<uint32_t> frame_timeout_ms_{kFrameTimeoutMs};
  std::mutex mutex_;
  Seen seen_;
  std::map<std::pair<uint8_t, uint8_t>, ServiceReply> replies_;
  std::map<std::pair<uint8_t, uint8_t>, RequestHandler> handlers_;
  std::function<void()> on_disconnect_;
  std::vector<std::vector<uint8_t>> greeting_;
  // The connected clients, oldest first.
  std::vector<std::shared_ptr<Client>> clients_;
  uint64_t next_id_ = 7;
  std::thread thread_;
};

}  // namespace vantor::testing
