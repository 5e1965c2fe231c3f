// The datagram connection protocol on the wire: sequence numbers, the
// message base with its type byte, the header-only messages, the signed
// token and its confirmation, acknowledgements, data messages, the connect
// request and reply, traffic statistics, and the packet that bundles
// messages into one datagram. Every value is little-endian; a write into a
// null buffer measures, a read works on a copy of the position and stores
// it back only when the whole message was read.
#pragma once

#include <cstdint>

#include "net/containers/net_containers.h"
#include "net/core/byte_buffer.h"
#include "net/core/net_records.h"

namespace vantor {

// 32-bit signed sequence numbers; 16 bits travel.
using NetSeq = int32_t;
// Their arithmetic wraps in 32 bits: it is done unsigned, so the step past
// 0x7FFFFFFF is defined and gives -2147483648. Comparisons are the plain
// signed ones.
inline NetSeq seq_add(NetSeq a, NetSeq b) { return NetSeq(uint32_t(a) + uint32_t(b)); }
inline NetSeq seq_post_increment(NetSeq& counter) {
  const NetSeq old = counter;
  counter = seq_add(counter, 1);
  return old;
}
inline NetSeq seq_difference(NetSeq a, NetSeq b) { return NetSeq(uint32_t(a) - uint32_t(b)); }
inline bool seq_greater(NetSeq a, NetSeq b) { return a > b; }
inline bool seq_less(NetSeq a, NetSeq b) { return a < b; }
inline bool seq_less_equal(NetSeq a, NetSeq b) { return a <= b; }
inline bool seq_equal(NetSeq a, NetSeq b) { return a == b; }
inline bool seq_not_equal(NetSeq a, NetSeq b) { return a != b; }
// How many numbers follow `from` up to and including `last` (0 when last is
// not greater): a walk that counts them ends even at the largest number.
inline uint32_t seq_count_after(NetSeq from, NetSeq last) {
  return seq_greater(last, from) ? uint32_t(seq_difference(last, from)) : 0;
}
// The full number nearest the reference whose low `bits` bits are raw; a
// negative reference that is no multiple of 2^bits gives raw unchanged.
NetSeq seq_widen(NetSeq reference, uint32_t raw, uint32_t bits);

enum NetMessageType : uint32_t {
  kMsgFiller = 1,
  kMsgData = 2,
  kMsgConnect = 3,
  kMsgConnectReply = 4,
  kMsgAck = 5,
  kMsgKeepalive = 6,
  kMsgKeepaliveReply = 7,
  kMsgCloseRequest = 9,
  kMsgCloseReply = 10,
  kMsgCloseDone = 11,
  kMsgConfirm = 13,
  kMsgConfirmReply = 14,
};

class NetMessage : public NetObject {
 public:
  explicit NetMessage(uint32_t message_type) : type(message_type) {}
  ~NetMessage() override = default;

  virtual uint32_t GetType() const { return type; }
  // The bytes the message occupies, also when a piece did not fit.
  virtual uint32_t Write(uint8_t* buffer, uint32_t capacity) = 0;
  virtual bool Read(const uint8_t* buffer, uint32_t size, uint32_t* position) = 0;
  virtual uint32_t GetSize() { return Write(nullptr, 0); }

  uint32_t WriteHeader(uint8_t* buffer, uint32_t capacity);
  // Needs four bytes left.
  bool ReadHeader(const uint8_t* buffer, uint32_t size, uint32_t* position);
  bool is_not_data() const { return type != kMsgData; }

  uint32_t type;
};

// The first byte as the type; 0 for an empty area.
uint32_t message_peek_type(const uint8_t* buffer, uint32_t size);

// Types 6, 7, 9, 10, 11 (and 14 through the confirmation reply).
class NetSimpleMessage : public NetMessage {
 public:
  explicit NetSimpleMessage(uint32_t message_type) : NetMessage(message_type) {}
  uint32_t Write(uint8_t* buffer, uint32_t capacity) override;
  bool Read(const uint8_t* buffer, uint32_t size, uint32_t* position) override;
  uint32_t flags = 0;
};

class NetConfirmReplyMessage : public NetSimpleMessage {
 public:
  NetConfirmReplyMessage() : NetSimpleMessage(kMsgConfirmReply) {}
};

// Four values signed with HMAC-SHA1 under a key only this process knows.
class NetToken : public NetObject {
 public:
  NetToken() = default;
  NetToken(uint32_t v1, uint32_t v2, uint32_t v3, uint32_t v4);
  uint32_t Write(uint8_t* buffer, uint32_t capacity);
  bool Read(const uint8_t* buffer, uint32_t size, uint32_t* position);
  uint32_t value1 = 0;
  uint32_t value2 = 0;
  uint32_t value3 = 0;
  uint32_t value4 = 0;
};
// Draws the process key once (tests call it to start from a known state).
void token_key_ensure();

class NetConfirmMessage : public NetMessage {
 public:
  NetConfirmMessage() : NetMessage(kMsgConfirm) {}
  explicit NetConfirmMessage(NetRef<NetByteBuffer> block) : NetMessage(kMsgConfirm), data_block(std::move(block)) {}
  uint32_t Write(uint8_t* buffer, uint32_t capacity) override;
  bool Read(const uint8_t* buffer, uint32_t size, uint32_t* position) override;
  bool GetToken(NetRef<NetToken>* out) const;
  uint32_t flags = 0;
  NetRef<NetToken> token;
  NetRef<NetByteBuffer> data_block;
};

struct NetAckRange {
  uint32_t start = 0;
  uint32_t end = 0;
  NetAckRange* next = nullptr;
  NetAckRange* prev = nullptr;
};

class NetAckMessage : public NetMessage {
 public:
  NetAckMessage() : NetMessage(kMsgAck) {}
  NetAckMessage(uint32_t window_bytes, uint32_t flag_word) : NetMessage(kMsgAck), flags(flag_word), window(window_bytes) {}
  ~NetAckMessage() override;
  uint32_t Write(uint8_t* buffer, uint32_t capacity) override;
  bool Read(const uint8_t* buffer, uint32_t size, uint32_t* position) override;
  void AddRange(uint32_t start, uint32_t end);
  // Unlinks the node, moves the cursor to the next one.
  void ack_range_erase(NetAckRange** cursor);
  void ClearRanges();

  uint32_t flags = 0;
  uint16_t ack_sequence = 0;
  NetAckRange* first = nullptr;
  NetAckRange* last = nullptr;
  uint32_t range_count = 0;
  uint32_t window = 0;
};

class NetDataMessage : public NetMessage {
 public:
  NetDataMessage() : NetMessage(kMsgData) {}
  NetDataMessage(NetRef<NetPayload> payload, uint8_t unreliable);
  uint32_t Write(uint8_t* buffer, uint32_t capacity) override;
  bool Read(const uint8_t* buffer, uint32_t size, uint32_t* position) override;
  uint32_t GetSize() override;
  uint32_t WritePayload(uint8_t* buffer, uint32_t capacity);
  bool ReadWithPayload(const uint8_t* buffer, uint32_t size, uint32_t* position, const uint8_t* payload_area,
                       uint32_t payload_area_size, uint32_t* payload_position);
  bool reliable() const { return (flags & 1) == 0; }

  NetRef<NetPayload> payload;
  uint8_t flags = 0;
  uint16_t seq16 = 0;
};

class NetConnectMessage : public NetMessage {
 public:
  NetConnectMessage() : NetMessage(kMsgConnect) {}
  NetConnectMessage(uint32_t requester, uint32_t window_bytes)
      : NetMessage(kMsgConnect), requester_id(requester), window(window_bytes) {}
  uint32_t Write(uint8_t* buffer, uint32_t capacity) override;
  bool Read(const uint8_t* buffer, uint32_t size, uint32_t* position) override;
  uint32_t requester_id = 0;
  uint32_t flags = 0;
  NetRef<NetObject> attachment;
  uint32_t window = 0;
};

class NetConnectReplyMessage : public NetMessage {
 public:
  NetConnectReplyMessage() : NetMessage(kMsgConnectReply) {}
  NetConnectReplyMessage(uint32_t reply, NetRef<NetToken> signed_token, uint32_t window_bytes, uint32_t requester)
      : NetMessage(kMsgConnectReply), reply_id(reply), token(std::move(signed_token)), window(window_bytes),
        requester_id(requester) {}
  uint32_t Write(uint8_t* buffer, uint32_t capacity) override;
  bool Read(const uint8_t* buffer, uint32_t size, uint32_t* position) override;
  uint32_t reply_id = 0;
  uint32_t flags = 0;
  NetRef<NetByteBuffer> payload;
  NetRef<NetToken> token;
  uint32_t window = 0;
  uint32_t requester_id = 0;
};
// The received token bytes, unparsed.
bool connect_reply_payload(const NetConnectReplyMessage* reply, NetRef<NetByteBuffer>* out);

struct NetTrafficStats {
  uint32_t bytes_sent = 0;
  uint32_t spare[3] = {};
  uint32_t bytes_received = 0;
  uint32_t average_sent = 0;
  uint32_t average_received = 0;
  uint32_t largest_sent = 0;
  uint32_t smallest_sent = 0xFFFFFFFFu;
  uint32_t largest_received = 0;
  uint32_t smallest_received = 0xFFFFFFFFu;
  uint32_t packets_sent = 0;
  uint32_t packets_received = 0;
  float rtt_largest = 0.0f;
  float rtt_smallest = 0.0f;
  float rtt_last = 0.0f;
};
void stats_reset(NetTrafficStats* s);
uint32_t stats_add_bytes_sent(NetTrafficStats* s, uint32_t n);
uint32_t stats_add_bytes_received(NetTrafficStats* s, uint32_t n);
uint32_t stats_add_packets_sent(NetTrafficStats* s, uint32_t n);
uint32_t stats_add_packets_received(NetTrafficStats* s, uint32_t n);
uint32_t stats_sent_size(NetTrafficStats* s, uint32_t n);
uint32_t stats_received_size(NetTrafficStats* s, uint32_t n);
float stats_round_trip(NetTrafficStats* s, float sample);

class NetPacket {
 public:
  NetPacket() = default;
  NetPacket(uint32_t id, uint32_t max_size);
  virtual ~NetPacket();
  NetPacket(const NetPacket&) = delete;
  NetPacket& operator=(const NetPacket&) = delete;

  bool Add(NetRef<NetMessage> message);
  bool PopFront(NetRef<NetMessage>* out);
  bool IsEmpty() const { return messages.count == 0; }
  uint32_t Write(uint8_t* buffer, uint32_t capacity);
  bool Parse(const uint8_t* buffer, uint32_t size);

  NetRefList<NetMessage> messages;
  NetRef<NetObject> attached;
  uint32_t connection_id = 0;
  uint32_t budget = 0;
  uint32_t used = 0;
};

}  // namespace vantor
