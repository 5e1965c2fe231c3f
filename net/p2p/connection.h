// One end of a datagram connection: the handshake (connect request, connect
// reply with a signed token, confirmation, confirmation reply), reliable and
// sequenced user messages with acknowledgements and a round-trip estimate,
// keep-alive and the three-message close; and the local connection, which
// loops messages to this console's own address through memory. Both are
// event sources that tell their listeners when they connect, fail, close or
// are re-established.
#pragma once

#include <cstdint>

#include "kiln/kernel/xnet.h"
#include "net/core/net_address.h"
#include "net/core/net_basics.h"
#include "net/core/net_records.h"
#include "net/p2p/conn_windows.h"
#include "net/p2p/secure_endpoint.h"

namespace vantor {

class NetEventSource;

// Slot 1 connected, 2 attempt failed, 3 disconnected, 4 re-established.
class NetConnectionListener {
 public:
  virtual ~NetConnectionListener() = default;
  virtual void connection_connected(NetRef<NetEventSource> source) {}
  virtual void connection_failed(NetRef<NetEventSource> source) {}
  virtual void connection_disconnected(NetRef<NetEventSource> source) {}
  virtual void connection_renewed(NetRef<NetEventSource> source) {}
};

// The link base: the owner is the peer address, the target the endpoint,
// the status word the notification state (0 none, 1 connected pending,
// 2 connected told, 3 disconnected pending, 4 disconnected told).
class NetEventSource : public NetOpRecord {
 public:
  NetEventSource() = default;
  explicit NetEventSource(NetRef<NetPeerAddress> peer);
  ~NetEventSource() override = default;

  NetPeerAddress* peer() const { return static_cast<NetPeerAddress*>(owner.get()); }
  NetSecureAddr* endpoint() const { return static_cast<NetSecureAddr*>(target.get()); }
  void set_peer(NetRef<NetPeerAddress> peer_ref) { owner = std::move(peer_ref); }
  void set_endpoint(NetRef<NetSecureAddr> endpoint_ref) { target = std::move(endpoint_ref); }
  void add_listener(NetConnectionListener* l) { op_record_add_listener(this, l); }
  void remove_listener(NetConnectionListener* l) { op_record_remove_listener(this, l); }

  // One received datagram; true when it was taken.
  virtual bool connection_read_datagram(const uint8_t* data, uint32_t size) { return false; }
  virtual bool connection_send(NetRef<NetPayload> message, uint8_t reliable) = 0;
  virtual bool connection_receive(NetRef<NetPayload>* out) = 0;
  virtual bool connection_receive_late(NetRef<NetPayload>* out) { return false; }
  // 1 connecting, 2 connected, 3 closing, 4 finished.
  virtual uint32_t connection_status() = 0;
  virtual bool connection_open();
  virtual void connection_close() = 0;
  virtual void connection_abort() = 0;
  // The next outgoing datagram; 0 when there is nothing to send.
  virtual uint32_t connection_write_datagram(uint8_t* buffer, uint32_t capacity) { return 0; }
  virtual bool is_local() const { return false; }
};

// Delivers a pending connected (1) or disconnected (3) notification.
void connection_deliver_notification(NetEventSource* source);

struct NetOutboxEntry {
  NetRef<NetMessage> message;
  uint8_t standalone = 0;
};

struct NetOutbox {
  struct Node {
    NetRef<NetMessage> message;
    uint8_t standalone;
    Node* next;
    Node* prev;
  };
  NetOutbox() = default;
  NetOutbox(const NetOutbox&) = delete;
  NetOutbox& operator=(const NetOutbox&) = delete;
  ~NetOutbox();
  Node* head = nullptr;
  Node* tail = nullptr;
  uint32_t count = 0;
};
NetOutboxEntry outbox_entry_init(NetRef<NetMessage> message, uint8_t standalone);
bool outbox_insert_after(NetOutbox* outbox, NetOutbox::Node* position, const NetOutboxEntry& entry);
void outbox_erase(NetOutbox* outbox, NetOutbox::Node** cursor);
void outbox_clear(NetOutbox* outbox);

class NetConnection : public NetEventSource {
 public:
  NetConnection(NetRef<NetPeerAddress> peer, NetEndpointResolver* resolver, uint8_t keep_late);
  // Without a peer: for a peer's connect request and for answering strangers.
  NetConnection(NetEndpointResolver* resolver, uint8_t keep_late);
  ~NetConnection() override;

  bool connection_read_datagram(const uint8_t* data, uint32_t size) override;
  bool connection_send(NetRef<NetPayload> message, uint8_t reliable) override;
  bool connection_receive(NetRef<NetPayload>* out) override;
  bool connection_receive_late(NetRef<NetPayload>* out) override;
  uint32_t connection_status() override;
  bool connection_open() override;
  void connection_close() override;
  void connection_abort() override;
  uint32_t connection_write_datagram(uint8_t* buffer, uint32_t capacity) override;

  NetTrafficStats stats;
  NetReliableSender* reliable_sender = nullptr;
  NetReliableReceiver* reliable_receiver = nullptr;
  NetSequencedSender sequenced_sender;
  NetSequencedReceiver sequenced_receiver;
  NetOutbox outbox;
  NetTimeStamp last_sent = 0;
  NetTimeStamp last_heard = 0;
  uint32_t state = 0;
  uint32_t local_id = 0;
  uint32_t peer_id = 0;
  NetTimeStamp connect_sent_at = 0;
  uint8_t connect_tries = 0;
  NetTimeStamp confirm_sent_at = 0;
  uint8_t confirm_tries = 0;
  NetTimeStamp close_sent_at = 0;
  uint8_t close_tries = 0;
  NetTimeStamp close_requested_at = 0;
  NetRef<NetConnectReplyMessage> reply_held;
  float srtt = 0.0f;
  float rttvar = 0.0f;
  NetEndpointResolver* resolver = nullptr;
  uint8_t keep_late = 0;
};

void connection_reset(NetConnection* c);
void connection_notify_result(NetConnection* c, uint32_t connected);
void connection_notify_renewed(NetConnection* c);
void connection_notify_disconnected(NetConnection* c);
bool connection_reliable_idle(const NetConnection* c);

// Control messages.
bool connection_send_connect(NetConnection* c);
bool connection_answer_connect(NetConnection* c, NetRef<NetConnectMessage> request);
bool connection_send_confirm(NetConnection* c, NetRef<NetConnectReplyMessage> reply);
bool connection_send_confirm_reply(NetConnection* c);
bool connection_send_keepalive_reply(NetConnection* c, NetRef<NetMessage> probe);
bool connection_send_close(NetConnection* c);
bool connection_send_close_reply(NetConnection* c);
bool connection_send_close_done(NetConnection* c);
bool connection_on_confirm_reply(NetConnection* c, const NetRef<NetMessage>& message, uint32_t packet_id);
bool connection_on_close_done(NetConnection* c, const NetRef<NetMessage>& message);

// Data path.
bool connection_on_data(NetConnection* c, const NetRef<NetMessage>& data);
bool connection_on_ack(NetConnection* c, const NetRef<NetMessage>& ack);

// Handshake and reader handlers.
bool connection_on_connect_request(NetConnection* c, const NetRef<NetMessage>& request);
bool connection_on_connect_reply(NetConnection* c, const NetRef<NetMessage>& reply, uint32_t packet_id);
bool connection_on_confirm(NetConnection* c, const NetRef<NetMessage>& confirmation, uint32_t packet_id);
bool connection_on_keepalive(NetConnection* c, const NetRef<NetMessage>& message);
bool connection_on_close_request(NetConnection* c, const NetRef<NetMessage>& message);
bool connection_on_close_reply(NetConnection* c, const NetRef<NetMessage>& message);

class NetLocalConnection : public NetEventSource {
 public:
  explicit NetLocalConnection(NetRef<NetPeerAddress> peer);
  ~NetLocalConnection() override = default;
  bool connection_send(NetRef<NetPayload> message, uint8_t reliable) override;
  bool connection_receive(NetRef<NetPayload>* out) override;
  uint32_t connection_status() override;
  void connection_close() override;
  void connection_abort() override;
  bool is_local() const override { return true; }

  NetRefList<NetPayload> queue;
  uint8_t closed = 0;
};

// peer_address_to_text: the address, then the port and the value word.
uint32_t peer_address_to_text(const NetPeerAddress* peer, char* buffer, uint32_t size);

}  // namespace vantor
