/*
 * Turns the messages of datagram connections into little-endian bytes and back, and packs them
 * into packets. A packet is a 16-bit length, the connection id, the message records and, behind
 * them all, the byte payloads of the data messages. NetPacket::Add checks each message's GetSize
 * against the budget, Write lays the records and then the payloads down, and Parse walks both
 * areas with one cursor each. The message Read methods advance the caller's position only on
 * success, though other fields may have changed by then. Tokens carry a digest under a key drawn
 * once per process, so they read back only where they were signed.
 */
#include "net/p2p/conn_messages.h"

#include <sys/random.h>

#include <cstring>
#include <mutex>

#include "net/core/net_log.h"
#include "net/core/net_values.h"
#include "net/net_constants.h"
#include "net/security.h"

namespace vantor {

namespace nc = net_constants;

namespace {

// Writes pieces in order; once one is refused the rest only count.
struct Writer {
  uint8_t* buffer;
  uint32_t capacity;
  uint32_t pos;
  bool ok = true;
  void put(const void* src, uint32_t n) {
    if (ok) ok = bytes_write_bounded(buffer, capacity, pos, &pos, src, n);
    else pos += n;
  }
  void u8(uint8_t v) { put(&v, 1); }
  // Low byte first whatever the host's byte order: 0x1234 goes out as 34 12.
  void u16(uint16_t v) {
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    put(b, 2);
  }
  void u32(uint32_t v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    put(b, 4);
  }
};

// Reads pieces from a copy of the position; stops at the first refusal.
struct Reader {
  const uint8_t* buffer;
  uint32_t size;
  uint32_t pos;
  bool ok = true;
  void get(void* dest, uint32_t n) {
    if (!ok) return;
    if (!buffer) {
      ok = false;
      return;
    }
    ok = bytes_read_bounded(buffer, size, pos, &pos, dest, n);
  }
  // A refused read returns 0 and clears ok for good, so callers can read a run of fields and test
  // ok once at the end.
  uint8_t u8() {
    uint8_t v = 0;
    get(&v, 1);
    return v;
  }
  uint16_t u16() {
    uint8_t b[2] = {};
    get(b, 2);
    return uint16_t(b[0] | (b[1] << 8));
  }
  uint32_t u32() {
    uint8_t b[4] = {};
    get(b, 4);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
  }
  // The comparison comes first because size - pos would wrap to a huge count if pos had passed the
  // end.
  uint32_t remaining() const { return pos <= size ? size - pos : 0; }
};

std::once_flag g_key_once;
// Filled once through g_key_once and only read afterwards, so it needs no lock. Replacing it would
// void each token still in circulation.
uint8_t g_token_key[nc::kTokenKeySize];

// The key comes from the operating system, not from the title's seeded
// generator, so nobody who knows the seed can sign tokens for this process.
void draw_token_key() {
  size_t filled = 0;
  // getrandom may hand out fewer bytes than asked for, so each pass asks for what is still
  // missing.
  while (filled < sizeof g_token_key) {
    const ssize_t n = getrandom(g_token_key + filled, sizeof g_token_key - filled, 0);
    if (n <= 0) break;
    filled += size_t(n);
  }
  if (filled < sizeof g_token_key) net_random_bytes(g_token_key + filled, uint32_t(sizeof g_token_key - filled));
}

// Signs the second half of a token record, bytes 20 to 39. The length must come back as 20 because
// callers copy and compare exactly that many bytes.
bool token_digest(const uint8_t* record_tail, uint8_t digest[20]) {
  token_key_ensure();
  NetHmac mac(g_token_key, nc::kTokenKeySize);
  uint32_t length = 20;
  return mac.update(record_tail, 20) && mac.final(digest, &length) && length == 20;
}

// Looks at all 20 bytes with no early exit, so the time taken does not tell how many leading bytes
// matched.
bool digests_equal(const uint8_t* a, const uint8_t* b) {
  uint8_t diff = 0;
  for (int i = 0; i < 20; ++i) diff |= uint8_t(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

// Rebuilds a full sequence number from its low bits by choosing the candidate nearest to
// reference. With 16 bits, reference 65534 and raw 3 differ by 65531, more than half of 65536, so
// the result is 0 + 3 + 65536 = 65539. The other way round, reference 65538 and raw 65535 give
// 65536 + 65535 - 65536 = 65535. A width of 0 or above 31 returns raw unchanged.
NetSeq seq_widen(NetSeq reference, uint32_t raw, uint32_t bits) {
  if (bits == 0 || bits > 31) return NetSeq(raw);
  const int32_t m = int32_t(1u << bits);
  const int32_t half = m >> 1;
  const int32_t lr = reference % m;
  // The sums are done unsigned so that they wrap at the ends of the range; signed overflow would
  // be undefined.
  const int32_t base = int32_t(uint32_t(reference) - uint32_t(lr));
  // A negative reference that is not a multiple of m has no usable place in its block, so raw is
  // returned as it came.
  if (lr < 0) return NetSeq(raw);
  const int32_t lw = int32_t(raw % uint32_t(m));
  if (lw == lr) return reference;
  const int32_t d = lw - lr;
  const int32_t ad = d < 0 ? -d : d;
  if (ad < half) return NetSeq(uint32_t(base) + uint32_t(lw));
  if (ad > half) {
    if (d > 0) return NetSeq(uint32_t(base) + uint32_t(lw) - uint32_t(m));
    return NetSeq(uint32_t(base) + uint32_t(lw) + uint32_t(m));
  }
  // At exactly half a window both neighbours are equally near; the value in the reference's own
  // block is taken. With 16 bits, reference 0 and raw 32768 give 32768.
  NET_LOG(1, nc::kChannelConn, "sequence %u is half a window from %d", raw, reference);
  return NetSeq(uint32_t(base) + uint32_t(lw));
}

// Returns 1 whether or not the byte was stored, so that sizes come out the same without a buffer;
// header_writer is what notices missing room.
uint32_t NetMessage::WriteHeader(uint8_t* buffer, uint32_t capacity) {
  uint32_t pos = 0;
  const uint8_t t = uint8_t(type);
  (void)bytes_write_bounded(buffer, capacity, 0, &pos, &t, 1);
  return 1;
}

// Consumes one byte but demands four, the length of the shortest record that uses it:
// NetSimpleMessage with type, flags and a 16-bit zero. The type is taken over here, even if a
// later field then fails to read.
bool NetMessage::ReadHeader(const uint8_t* buffer, uint32_t size, uint32_t* position) {
  if (!buffer || *position > size || size - *position < 4) return false;
  uint8_t t = 0;
  if (!bytes_read_bounded(buffer, size, *position, position, &t, 1)) return false;
  type = t;
  return true;
}

namespace {

// A writer past the message's header; a buffer with no room for it refuses
// every piece.
Writer header_writer(NetMessage* message, uint8_t* buffer, uint32_t capacity) {
  Writer w{buffer, capacity, message->WriteHeader(buffer, capacity)};
  if (buffer && capacity < 1) w.ok = false;
  return w;
}

// The header, then the flags byte (cleared when it cannot be read): the
// reader after them, not ok when either failed.
template <class Message>
Reader header_and_flags_reader(Message* message, const uint8_t* buffer, uint32_t size, uint32_t position) {
  const bool header = message->ReadHeader(buffer, size, &position);
  Reader r{buffer, size, position};
  r.ok = header;
  const uint8_t f = r.u8();
  message->flags = r.ok ? f : 0;
  return r;
}

}  // namespace

// An empty buffer gives 0, a type that NetPacket::Parse refuses.
uint32_t message_peek_type(const uint8_t* buffer, uint32_t size) { return buffer && size ? buffer[0] : 0; }

uint32_t NetSimpleMessage::Write(uint8_t* buffer, uint32_t capacity) {
  Writer w = header_writer(this, buffer, capacity);
  w.u8(uint8_t(flags));
  w.u16(0);
  return w.pos;
}

bool NetSimpleMessage::Read(const uint8_t* buffer, uint32_t size, uint32_t* position) {
  uint32_t p = *position;
  if (!ReadHeader(buffer, size, &p)) return false;
  Reader r{buffer, size, p};
  const uint8_t f = r.u8();
  (void)r.u16();
  if (!r.ok) return false;
  flags = f;
  *position = r.pos;
  return true;
}

void token_key_ensure() { std::call_once(g_key_once, draw_token_key); }

NetToken::NetToken(uint32_t v1, uint32_t v2, uint32_t v3, uint32_t v4)
    : value1(v1), value2(v2), value3(v3), value4(v4) {
  token_key_ensure();
}

// The record is 40 bytes: the digest in 0 to 19, then a zero word, value1, value2, value4 and
// value3. The last two are swapped against their numbering, and Read relies on that order. The
// tail is written first because the digest is computed over it. The return is 40 even with a null
// or short buffer, which lets the enclosing messages work out their length.
uint32_t NetToken::Write(uint8_t* buffer, uint32_t capacity) {
  Writer w{buffer, capacity, 20};
  w.u32(0);
  w.u32(value1);
  w.u32(value2);
  w.u32(value4);
  w.u32(value3);
  if (buffer && w.ok) {
    uint8_t digest[20];
    if (token_digest(buffer + 20, digest)) std::memcpy(buffer, digest, 20);
  }
  return nc::kTokenRecordSize;
}

// The digest is checked before a field is looked at, and it covers the skipped zero word too. From
// position 4 the digest is bytes 4 to 23, the signed tail 24 to 43, and the new position 44.
bool NetToken::Read(const uint8_t* buffer, uint32_t size, uint32_t* position) {
  if (!buffer || *position > size || size - *position < nc::kTokenRecordSize) return false;
  uint8_t digest[20];
  if (!token_digest(buffer + *position + 20, digest) || !digests_equal(digest, buffer + *position)) {
    NET_LOG(1, nc::kChannelConn, "token: the signature does not match");
    return false;
  }
  Reader r{buffer, size, *position + 20};
  (void)r.u32();
  const uint32_t v1 = r.u32(), v2 = r.u32(), v4 = r.u32(), v3 = r.u32();
  if (!r.ok) return false;
  value1 = v1;
  value2 = v2;
  value3 = v3;
  value4 = v4;
  *position = r.pos;
  return true;
}

uint32_t NetConfirmMessage::Write(uint8_t* buffer, uint32_t capacity) {
  if (!token && !data_block) return 0;
  Writer w = header_writer(this, buffer, capacity);
  w.u8(uint8_t(flags));
  // A data block wins over a token. Both forms have the same shape, a 16-bit length and then raw
  // bytes, so the 40 bytes of a signed token sent as a data block read back as a token.
  if (data_block) {
    const uint16_t n = uint16_t(data_block->capacity);
    w.u16(n);
    w.put(data_block->data, n);
    return 4 + uint32_t(n);
  }
  // Below four bytes the token gets a null buffer, because capacity - 4 would wrap. The token goes
  // in ahead of its length field, whose value is the token's return: 40, for 44 bytes in all.
  const bool room = buffer && capacity >= 4;
  const uint32_t n = token->Write(room ? buffer + 4 : nullptr, room ? capacity - 4 : 0);
  w.u16(uint16_t(n));
  return 4 + n;
}

bool NetConfirmMessage::Read(const uint8_t* buffer, uint32_t size, uint32_t* position) {
  uint32_t p = *position;
  bool ok = ReadHeader(buffer, size, &p);
  Reader r{buffer, size, p};
  r.ok = ok;
  const uint8_t f = r.u8();
  const uint16_t n = r.u16();
  // The former token is replaced before the fields are tested, so a failed read does not keep it.
  token = net_make<NetToken>();
  if (!r.ok || !token) return false;
  flags = f;
  const uint32_t start = r.pos;
  uint32_t q = start;
  if (!token->Read(buffer, size, &q)) return false;
  // A token that reads takes 40 bytes, so any other announced length is refused.
  if (q - start != n) {
    NET_LOG(1, nc::kChannelConn, "confirmation: payload of %u bytes, token of %u", n, q - start);
    return false;
  }
  *position = q;
  return true;
}

bool NetConfirmMessage::GetToken(NetRef<NetToken>* out) const {
  if (!token) return false;
  *out = token;
  return true;
}

NetAckMessage::~NetAckMessage() { ClearRanges(); }

// Appends at the tail, so ranges go out in the order they were added. If the allocation fails, the
// list and range_count stay as they were.
void NetAckMessage::AddRange(uint32_t start, uint32_t end) {
  auto* node = static_cast<NetAckRange*>(net_alloc(uint32_t(sizeof(NetAckRange))));
  if (!node) return;
  new (node) NetAckRange{start, end, nullptr, last};
  if (last) last->next = node;
  else first = node;
  last = node;
  range_count += 1;
}

// Moves the caller's cursor to the next node before freeing this one, so a walk over the list can
// erase as it goes. A null cursor does nothing.
void NetAckMessage::ack_range_erase(NetAckRange** cursor) {
  NetAckRange* node = *cursor;
  if (!node) return;
  *cursor = node->next;
  if (node->prev) node->prev->next = node->next;
  else first = node->next;
  if (node->next) node->next->prev = node->prev;
  else last = node->prev;
  net_free(node);
  range_count -= 1;
}

void NetAckMessage::ClearRanges() {
  while (first) {
    NetAckRange* head = first;
    ack_range_erase(&head);
  }
}

// Fifteen fixed bytes, then four for each range: three ranges make 27. Range ends are cut to their
// low 16 bits, so 65539 goes out as 3 and the receiver has to widen it again.
uint32_t NetAckMessage::Write(uint8_t* buffer, uint32_t capacity) {
  Writer w = header_writer(this, buffer, capacity);
  w.u8(uint8_t(flags));
  w.u16(0);
  w.u8(0);
  w.u16(ack_sequence);
  w.u32(window);
  w.u16(uint16_t(range_count));
  w.u16(0);
  for (NetAckRange* r = first; r; r = r->next) {
    w.u16(uint16_t(r->start));
    w.u16(uint16_t(r->end));
  }
  return w.pos;
}

bool NetAckMessage::Read(const uint8_t* buffer, uint32_t size, uint32_t* position) {
  uint32_t p = *position;
  if (!ReadHeader(buffer, size, &p)) return false;
  Reader r{buffer, size, p};
  const uint8_t f = r.u8();
  (void)r.u16();
  (void)r.u8();
  const uint16_t seq = r.u16();
  const uint32_t win = r.u32();
  const uint16_t k = r.u16();
  (void)r.u16();
  if (!r.ok) return false;
  // The announced ranges must all be there before any is taken.
  if (r.remaining() < uint32_t(k) * 4) {
    NET_LOG(1, nc::kChannelConn, "acknowledgement: %u ranges announced, %u bytes left", k, r.remaining());
    return false;
  }
  // So far only the type has changed: a message that was cut short, or announced more ranges than
  // it carries, keeps its former ranges and fields.
  ClearRanges();
  for (uint32_t i = 0; i < k; ++i) {
    const uint16_t s = r.u16();
    const uint16_t e = r.u16();
    if (!r.ok) return false;
    NET_LOG(0, nc::kChannelConn, "acknowledgement range %u-%u", s, e);
    AddRange(s, e);
  }
  flags = f;
  ack_sequence = seq;
  window = win;
  *position = r.pos;
  return true;
}

// Flag 1 marks an unreliable message, 2 announces a bit section and 4 a byte payload. Write and
// ReadWithPayload go by these flags to decide which length fields exist.
NetDataMessage::NetDataMessage(NetRef<NetPayload> p, uint8_t unreliable)
    : NetMessage(kMsgData), payload(std::move(p)), flags(unreliable ? 1 : 0) {
  if (!payload) return;
  // An end_bit of 0 or 1 both mean that there are no bits to send; Write likewise works with
  // end_bit - 1.
  if (payload->bits && payload->bits->end_bit != 0 && payload->bits->end_bit != 1) flags |= 2;
  const NetByteBuffer* b = payload->bytes.get();
  if (b && b->data + b->capacity != b->read_pos) flags |= 4;
}

// Writes the record without its byte payload, of which only the length appears here; WritePayload
// places the bytes behind all records of the packet. With 3 bytes of bits, 10 of payload and
// lengths that code to one byte each, the record is 5 + 1 + 1 + 3 = 10 bytes.
uint32_t NetDataMessage::Write(uint8_t* buffer, uint32_t capacity) {
  Writer w = header_writer(this, buffer, capacity);
  if (!payload) return w.ok ? w.pos : 0;
  w.u8(flags);
  w.u8(payload->kind);
  w.u16(seq16);
  uint32_t m = 0;
  if (flags & 2) {
    const NetBitSet* bits = payload->bits.get();
    if (bits && bits->end_bit != 0 && ((bits->end_bit - 1) & 0xFFFF) != 0) m = bits->store.byte_size & 0xFFFF;
    uint8_t code[2];
    uint32_t n = 0;
    (void)u15_write(code, 2, 0, &n, m);
    // Sent even when m is 0, because the reader expects a length wherever flag 2 is set.
    w.put(code, n);
  }
  if (flags & 4) {
    const uint32_t n = payload_byte_count(payload.get()) & 0xFFFF;
    uint8_t code[2];
    uint32_t k = 0;
    (void)u15_write(code, 2, 0, &k, n);
    w.put(code, k);
  }
  if (m > 0) w.put(payload->bits->store.bytes, m);
  return w.ok ? w.pos : 0;
}

// Must count the bytes just as Write does: the receiver splits the payload area by the lengths in
// the records alone.
uint32_t NetDataMessage::WritePayload(uint8_t* buffer, uint32_t capacity) {
  if (!(flags & 4) || !payload || !payload->bytes) return 0;
  const uint32_t n = payload_byte_count(payload.get()) & 0xFFFF;
  if (n == 0) return 0;
  uint32_t pos = 0;
  return bytes_write_bounded(buffer, capacity, 0, &pos, payload->bytes->data, n) ? n : 0;
}

// Includes the bytes that end up in the payload area, so the packet's budget covers both parts.
uint32_t NetDataMessage::GetSize() { return Write(nullptr, 0) + WritePayload(nullptr, 0); }

// Without a payload area the announced byte length is parsed but no bytes are attached.
bool NetDataMessage::Read(const uint8_t* buffer, uint32_t size, uint32_t* position) {
  uint32_t scratch = 0;
  return ReadWithPayload(buffer, size, position, nullptr, 0, &scratch);
}

// Works with two cursors: position in the message area, and payload_position in the area behind
// it, which moves on by n so that the next data message finds its own bytes.
bool NetDataMessage::ReadWithPayload(const uint8_t* buffer, uint32_t size, uint32_t* position,
                                     const uint8_t* payload_area, uint32_t payload_area_size,
                                     uint32_t* payload_position) {
  uint32_t p = *position;
  if (!ReadHeader(buffer, size, &p)) return false;
  Reader r{buffer, size, p};
  const uint8_t f = r.u8();
  const uint8_t kind = r.u8();
  const uint16_t seq = r.u16();
  if (!r.ok) return false;
  uint32_t m = 0, n = 0;
  if (f & 2) {
    if (!u15_read(buffer, size, r.pos, &r.pos, &m)) return false;
  }
  if (f & 4) {
    if (!u15_read(buffer, size, r.pos, &r.pos, &n)) return false;
  }
  // Compared by subtraction after pos is known to be within size, so a large m cannot wrap the sum
  // and slip past.
  if (r.pos > size || m > size - r.pos) return false;
  if (payload_area && (*payload_position > payload_area_size || n > payload_area_size - *payload_position))
    return false;
  const bool with_bytes = payload_area && n > 0;
  NetRef<NetPayload> fresh = net_make<NetPayload>(kind, m ? buffer + r.pos : nullptr, m, uint8_t(1),
                                                  with_bytes ? payload_area + *payload_position : nullptr,
                                                  with_bytes ? n : 0);
  if (!fresh) return false;
  // Reached only once both lengths fit and the new payload exists, so a refusal leaves the old
  // payload, flags and sequence in place.
  payload = fresh;
  flags = f;
  seq16 = seq;
  *position = r.pos + m;
  *payload_position += n;
  return true;
}

uint32_t NetConnectMessage::Write(uint8_t* buffer, uint32_t capacity) {
  Writer w = header_writer(this, buffer, capacity);
  w.u8(uint8_t(flags));
  w.u16(0);
  w.u32(requester_id);
  return w.pos;
}

bool NetConnectMessage::Read(const uint8_t* buffer, uint32_t size, uint32_t* position) {
  // Five bytes pass this test but the message takes eight (type, flags, 16-bit zero, id); r.ok
  // catches the shortfall, by which time type and flags may have changed.
  if (!buffer || *position > size || size - *position < 5) return false;
  Reader r = header_and_flags_reader(this, buffer, size, *position);
  (void)r.u16();
  const uint32_t id = r.u32();
  if (!r.ok) return false;
  requester_id = id;
  *position = r.pos;
  return true;
}

uint32_t NetConnectReplyMessage::Write(uint8_t* buffer, uint32_t capacity) {
  if (!token) return 0;
  Writer w = header_writer(this, buffer, capacity);
  w.u8(uint8_t(flags));
  // The length is known only after the token is written, so its place is skipped and filled in
  // last. Here length_at is 2, the id takes bytes 4 to 7, the token starts at 8 and its 40 bytes
  // bring the total to 48.
  const uint32_t length_at = w.pos;
  w.pos += 2;
  w.u32(reply_id);
  const bool room = buffer && capacity >= w.pos;
  const uint32_t n = token->Write(room ? buffer + w.pos : nullptr, room ? capacity - w.pos : 0);
  w.pos += n & 0xFFFF;
  if (buffer && w.ok) {
    uint32_t ignored = 0;
    const uint8_t b[2] = {uint8_t(n), uint8_t(n >> 8)};
    (void)bytes_write_bounded(buffer, capacity, length_at, &ignored, b, 2);
  }
  return w.pos;
}

// Keeps the token as raw bytes and does not check its digest, since the key belongs to the process
// that signed it. On failure flags, reply_id and payload may already hold new values.
bool NetConnectReplyMessage::Read(const uint8_t* buffer, uint32_t size, uint32_t* position) {
  if (!buffer || *position > size || size - *position < 5) return false;
  Reader r = header_and_flags_reader(this, buffer, size, *position);
  const uint16_t n = r.u16();
  const uint32_t id = r.u32();
  const bool fields = r.ok;
  if (fields) reply_id = id;
  // As long as announced, also when a later field was cut (a length not read is 0).
  payload = net_make<NetByteBuffer>(uint32_t(n), uint8_t(0));
  if (!fields || !payload) return false;
  if (n > 0) {
    if (r.remaining() < n) return false;
    if (!bytebuffer_write_raw(payload.get(), buffer + r.pos, n)) return false;
    r.pos += n;
  }
  *position = r.pos;
  return true;
}

bool connect_reply_payload(const NetConnectReplyMessage* reply, NetRef<NetByteBuffer>* out) {
  if (!reply->payload) return false;
  *out = reply->payload;
  return true;
}

void stats_reset(NetTrafficStats* s) { *s = NetTrafficStats{}; }
uint32_t stats_add_bytes_sent(NetTrafficStats* s, uint32_t n) { return s->bytes_sent += n; }
uint32_t stats_add_bytes_received(NetTrafficStats* s, uint32_t n) { return s->bytes_received += n; }
uint32_t stats_add_packets_sent(NetTrafficStats* s, uint32_t n) { return s->packets_sent += n; }
uint32_t stats_add_packets_received(NetTrafficStats* s, uint32_t n) { return s->packets_received += n; }

namespace {
// The average gives the newest size half the weight, and 0 stands for no sample yet: sizes 100,
// 200 and 400 give 100, 150 and 275. The smallest can only fall, so it has to start high.
uint32_t observe_size(uint32_t* average, uint32_t* largest, uint32_t* smallest, uint32_t n) {
  if (n > *largest) *largest = n;
  if (n < *smallest) *smallest = n;
  *average = *average == 0 ? n : uint32_t(*average + n) >> 1;
  return *average;
}
}  // namespace

uint32_t stats_sent_size(NetTrafficStats* s, uint32_t n) {
  return observe_size(&s->average_sent, &s->largest_sent, &s->smallest_sent, n);
}
uint32_t stats_received_size(NetTrafficStats* s, uint32_t n) {
  return observe_size(&s->average_received, &s->largest_received, &s->smallest_received, n);
}

float stats_round_trip(NetTrafficStats* s, float sample) {
  // Both extremes at zero mean no sample yet, so the first one sets both; otherwise the smallest
  // would stay at 0.
  if (s->rtt_largest == 0.0f && s->rtt_smallest == 0.0f) s->rtt_largest = s->rtt_smallest = sample;
  if (!(s->rtt_largest > sample)) s->rtt_largest = sample;
  if (!(sample > s->rtt_smallest)) s->rtt_smallest = sample;
  s->rtt_last = sample;
  return sample;
}

// The budget already leaves out the 6-byte header, and used starts at 6 as well, so messages may
// total max_size - 12. For 1256 the budget is 1250 and 1244 bytes fit. A max_size below 6 gives a
// budget of 0, and Add then refuses everything.
NetPacket::NetPacket(uint32_t id, uint32_t max_size)
    : connection_id(id), budget(max_size >= nc::kPacketHeaderSize ? max_size - nc::kPacketHeaderSize : 0),
      used(nc::kPacketHeaderSize) {}

NetPacket::~NetPacket() {
  attached.release();
  messages.clear();
}

// A refusal leaves the packet as it was, so the caller can put the same message into another one.
// The sum is taken in 64 bits so that it cannot wrap.
bool NetPacket::Add(NetRef<NetMessage> message) {
  if (!message) return false;
  const uint32_t size = message->GetSize();
  if (uint64_t(used) + size > budget) return false;
  if (!messages.insert_after(messages.last, message)) return false;
  used += size;
  return true;
}

// Takes the value before the erase removes the node that holds it. The used count is not lowered,
// so popping makes no room for Add.
bool NetPacket::PopFront(NetRef<NetMessage>* out) {
  if (messages.count == 0) return false;
  *out = messages.first->value;
  NetRefList<NetMessage>::Node* head = messages.first;
  messages.erase(head);
  return true;
}

uint32_t NetPacket::Write(uint8_t* buffer, uint32_t capacity) {
  if (!buffer || capacity < nc::kPacketHeaderSize) return 0;
  uint32_t pos = 0;
  const uint8_t id[4] = {uint8_t(connection_id), uint8_t(connection_id >> 8), uint8_t(connection_id >> 16),
                         uint8_t(connection_id >> 24)};
  if (!bytes_write_bounded(buffer, capacity, 2, &pos, id, 4)) return 0;
  pos = nc::kPacketHeaderSize;
  // The length field counts the connection id but not itself, hence the start at 4. One 4-byte
  // simple message gives an area of 8 and a packet of 10 bytes.
  uint32_t area = 4;
  uint32_t room = capacity - nc::kPacketHeaderSize;
  for (auto* n = messages.first; n; n = n->next) {
    const uint32_t size = n->value->GetSize();
    if (room < size) {
      NET_LOG(1, nc::kChannelConn, "packet: a message of %u bytes does not fit in %u", size, room);
      return 0;
    }
    const uint32_t written = n->value->Write(buffer + pos, capacity - pos);
    pos += written;
    area += written;
    // Takes off the full size, payload included, so the second loop's bytes are already accounted
    // for.
    room -= size;
  }
  // A second pass in the same list order, because Parse hands out the payload area from front to
  // back as it meets the data messages.
  for (auto* n = messages.first; n; n = n->next) {
    if (n->value->GetType() != kMsgData) continue;
    pos += static_cast<NetDataMessage*>(n->value.get())->WritePayload(buffer + pos, capacity - pos);
  }
  // The length field has 16 bits; a larger area would be stored cut down and split wrongly by the
  // receiver.
  if (area >= 65536) {
    NET_LOG(2, nc::kChannelConn, "packet: a message area of %u bytes", area);
    return 0;
  }
  const uint8_t length[2] = {uint8_t(area), uint8_t(area >> 8)};
  uint32_t ignored = 0;
  if (!bytes_write_bounded(buffer, capacity, 0, &ignored, length, 2)) return 0;
  return pos;
}

// On false, messages read before the bad one are still in the list and connection_id may be set,
// so the caller must use the packet only after true.
bool NetPacket::Parse(const uint8_t* buffer, uint32_t size) {
  if (!buffer || size < nc::kPacketMinParse) return false;
  uint16_t length = 0;
  uint32_t pos = 0;
  if (!bytes_read_le16(buffer, size, 0, &pos, &length) || length > size - 2) return false;
  const uint8_t* area = buffer + 2;
  const uint32_t area_size = length;
  const uint8_t* payload_area = area + area_size;
  // For 30 bytes with a length of 12, the message area is bytes 2 to 13 and the payload area the
  // 16 bytes from 14 on. The check above keeps this from going below zero.
  const uint32_t payload_size = size - 2 - area_size;
  uint32_t payload_pos = 0;
  uint32_t id = 0;
  if (!bytes_read_le32(area, area_size, 0, &pos, &id)) return false;
  connection_id = id;
  pos = 4;
  if (pos >= area_size) return true;
  // Filler bytes use up passes too. After the last pass the packet counts as read with the
  // messages found so far, and the rest of the area is left alone.
  for (uint32_t i = 0; i < nc::kPacketParseLimit; ++i) {
    const uint32_t t = message_peek_type(area + pos, area_size - pos);
    if (t == kMsgFiller) {
      pos += 1;
    } else {
      NetRef<NetMessage> m;
      switch (t) {
        case kMsgData: m = net_make<NetDataMessage>(); break;
        case kMsgConnect: m = net_make<NetConnectMessage>(); break;
        case kMsgConnectReply: m = net_make<NetConnectReplyMessage>(); break;
        case kMsgAck: m = net_make<NetAckMessage>(); break;
        case kMsgKeepalive:
        case kMsgKeepaliveReply:
        case kMsgCloseRequest:
        case kMsgCloseReply:
        case kMsgCloseDone: m = net_make<NetSimpleMessage>(t); break;
        case kMsgConfirm: m = net_make<NetConfirmMessage>(); break;
        case kMsgConfirmReply: m = net_make<NetConfirmReplyMessage>(); break;
        default:
          // 0, the unread 8 and 12, and everything above 14.
          NET_LOG(1, nc::kChannelConn, "packet: message type %u refused", t);
          return false;
      }
      if (!m) return false;
      const bool read = t == kMsgData
                            ? static_cast<NetDataMessage*>(m.get())->ReadWithPayload(area, area_size, &pos, payload_area,
                                                                                     payload_size, &payload_pos)
                            : m->Read(area, area_size, &pos);
      if (!read) {
        NET_LOG(1, nc::kChannelConn, "packet: a message of type %u does not read", t);
        return false;
      }
      if (!messages.insert_after(messages.last, m)) return false;
    }
    if (pos >= area_size) return true;
  }
  return true;
}

}  // namespace vantor
