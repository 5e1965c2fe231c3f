// The framed TCP link to the online service: an 8-byte preamble and a hello
// frame open it; after that every message is a frame (u32 length of what
// follows, a mode byte, the body) and four zero bytes are a keep-alive.
#pragma once

#include <cstdint>

#include "net/core/net_address.h"
#include "net/security.h"
#include "net/service/service_request.h"
#include "net/transport.h"

namespace vantor {

class NetStreamConnection;

// Told on link up (a), on a failed connect (b) and on the close of a link
// that was up (c); each call gets a new reference to the connection. The
// network context gives each its base handling.
class NetLinkObserver {
 public:
  virtual ~NetLinkObserver() = default;
  virtual void context_event_a(NetRef<NetStreamConnection> connection) = 0;
  virtual void context_event_b(NetRef<NetStreamConnection> connection) = 0;
  virtual void context_event_c(NetRef<NetStreamConnection> connection) = 0;
};

enum NetStreamState : uint32_t {
  kStreamNew = 0,
  kStreamConnecting = 1,
  kStreamConnected = 2,
  kStreamClosing = 3,
  kStreamClosed = 4,
};

// The connect parameters: two hello words, the packed service record and a
// further 24-byte block.
struct NetConnectParams {
  uint32_t word_a = 0;
  uint32_t word_b = 0;
  uint8_t record[128] = {};
  uint8_t extra[24] = {};
};

class NetStreamConnection : public NetSendInterface {
 public:
  NetStreamConnection(NetSockAddr peer, NetLinkObserver* observer, uint8_t secure, uint8_t option_b,
                      uint32_t max_payload, uint32_t max_frame);
  ~NetStreamConnection() override;

  // connection_send_virtual: the flag has no effect (tx_flag is used).
  bool send(NetRef<OwningByteBuffer> message, uint32_t length, uint8_t flag) override;

  NetSockAddr peer;
  uint8_t secure = 0;
  uint8_t option_b = 0;
  uint32_t max_payload = 0;
  uint32_t max_frame = 0;
  uint32_t rx_state = 0;
  uint8_t rx_prefix[4] = {};
  uint32_t rx_prefix_count = 0;
  uint8_t rx_mode = 0;
  uint32_t rx_length = 0;
  NetRef<OwningByteBuffer> rx_buffer;
  NetRef<NetFrameChunk> rx_chunk;
  NetChunkList tx_queue;
  NetTcpTransport socket;
  uint32_t state = kStreamNew;
  NetLinkObserver* observer = nullptr;
  NetTimeStamp last_send = 0;
  NetTimeStamp last_receive = 0;
  NetTimeStamp connect_started = 0;
  NetRateLimiter link_timer;
  uint8_t tx_flag = 0;
  NetConnectParams connect_params;
  uint8_t nonce[8] = {};
  // The peer's address is registered with the singleton while connecting.
  uint8_t address_held = 0;
};

// Time limits of the link, in seconds (the title sets them).
struct NetLinkTimes {
  float connect = 10.0f;
  float keep_alive = 5.0f;
  float receive = 30.0f;
};
NetLinkTimes& net_link_times();

bool stream_connection_connect(NetStreamConnection* c, const NetConnectParams& params);
void stream_connection_notify_link(NetStreamConnection* c, uint8_t up);
bool stream_connection_send(NetStreamConnection* c, NetRef<OwningByteBuffer> message, uint32_t body_length);
// Copies the bytes and queues them unframed.
void stream_connection_send_bytes(NetStreamConnection* c, const void* bytes, uint32_t count);
bool stream_connection_send_hello(NetStreamConnection* c);
bool stream_connection_update(NetStreamConnection* c);
bool stream_connection_receive_step(NetStreamConnection* c);
int32_t stream_connection_receive_prefix(NetStreamConnection* c);
int32_t stream_connection_receive_header(NetStreamConnection* c);
bool stream_connection_poll_message(NetStreamConnection* c, uint8_t* type, NetRef<NetByteBuffer>* message);
void stream_connection_close(NetStreamConnection* c);
uint32_t stream_connection_state(const NetStreamConnection* c);

// The bytes of the preamble and of the hello frame (tests and the service
// compare them byte for byte).
void stream_preamble_bytes(uint32_t max_frame, uint8_t out[8]);
uint32_t stream_hello_frame(const NetConnectParams& params, uint8_t* out, uint32_t room);

}  // namespace vantor
