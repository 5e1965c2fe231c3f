// The send and receive queues of a datagram connection: the reliable sender
// (a 128-slot window under the peer's window and a congestion window, with
// loss detection and acknowledgement processing), the reliable receiver
// (in-order delivery and the acknowledgement it rebuilds), and the
// sequenced sender and receiver of unreliable messages.
#pragma once

#include <cstdint>

#include "net/core/net_basics.h"
#include "net/p2p/conn_messages.h"

namespace vantor {

struct NetReliableSendEntry {
  NetRef<NetDataMessage> msg;
  NetTimeStamp sent_at = 0;
  uint8_t send_count = 0;
  uint8_t skip_count = 0;
  uint8_t sacked = 0;
};

struct NetReliableSender {
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }
  NetSeq acked = -1;
  NetSeq next_seq = 0;
  float retransmit_timeout = 0.0f;
  uint8_t max_skips = 3;
  NetReliableSendEntry entries[128];
  int32_t peer_window = 0;
  int32_t in_flight = 0;
  int32_t ca_bytes = 0;
  int32_t ssthresh = 0;
  int32_t cwnd = 0;
  NetTimeStamp last_send = 0;
  // Messages refused in a row while the window was full: the log tells the
  // first of them and how many once it takes messages again.
  uint32_t refused_in_row = 0;
};

void reliable_sender_init(NetReliableSender* s);
void reliable_sender_destroy(NetReliableSender* s);
bool reliable_sender_enqueue(NetReliableSender* s, NetRef<NetDataMessage> msg);
bool reliable_sender_is_drained(const NetReliableSender* s);
void reliable_sender_write(NetReliableSender* s, NetPacket* packet);
void reliable_sender_set_timeout(NetReliableSender* s, float seconds);
bool reliable_sender_on_ack(NetReliableSender* s, NetRef<NetAckMessage> ack, float* rtt_out);
void reliable_sender_grow_window(NetReliableSender* s, uint32_t acked_bytes);

struct NetReliableReceiver {
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }
  NetSeq highest = -1;
  NetSeq ack_point = -1;
  NetSeq delivered = -1;
  NetRef<NetDataMessage> slots[128];
  int32_t capacity = 0;
  int32_t buffered = 0;
  NetRef<NetAckMessage> pending_ack;
};

void reliable_receiver_init(NetReliableReceiver* r);
void reliable_receiver_destroy(NetReliableReceiver* r);
bool reliable_receiver_accept(NetReliableReceiver* r, NetRef<NetDataMessage> msg);
NetRef<NetDataMessage> reliable_receiver_take(NetReliableReceiver* r);
void reliable_receiver_build_ack(NetReliableReceiver* r);
void reliable_receiver_write_ack(NetReliableReceiver* r, NetPacket* packet);

class NetSequencedSender {
 public:
  virtual ~NetSequencedSender() = default;
  uint16_t next_seq16 = 0;
  NetRefList<NetDataMessage> queue;
};
void sequenced_sender_enqueue(NetSequencedSender* s, NetRef<NetDataMessage> msg);
void sequenced_sender_write(NetSequencedSender* s, NetPacket* packet);
void sequenced_sender_reset(NetSequencedSender* s);

class NetSequencedReceiver {
 public:
  virtual ~NetSequencedReceiver() = default;
  NetSeq last_accepted = -1;
  NetRefList<NetDataMessage> in_order;
  NetRefList<NetDataMessage> late;
};
bool seqrecv_accept(NetSequencedReceiver* q, NetRef<NetDataMessage> msg, uint8_t keep_late);
NetRef<NetDataMessage> seqrecv_take(NetSequencedReceiver* q);
NetRef<NetDataMessage> seqrecv_take_late(NetSequencedReceiver* q);
void seqrecv_reset(NetSequencedReceiver* q);

}  // namespace vantor
