// The connection protocol's wire forms byte for byte, sequence widening and
// arithmetic across the 32-bit wrap, the signed token, and the readers'
// refusals of short or forged input.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "net/net_test_support.h"
#include "net/p2p/conn_messages.h"
#include "net/p2p/conn_windows.h"
#include "support/net_log_counter.h"

namespace vantor {
namespace {

using testing::hex;

// The bit part is left out, as a null pointer, a zero count and a zero mode, so a message around
// this payload carries only its kind and its byte part.
NetRef<NetPayload> bytes_payload(uint8_t kind, std::vector<uint8_t> bytes) {
  return net_make<NetPayload>(kind, nullptr, 0u, uint8_t(0), bytes.data(), uint32_t(bytes.size()));
}

// GetSize gives the room to reserve and Write the bytes really put down, and the two can differ:
// the reliable message of DataMessageFormsAndPayloadArea has a size of 20 but writes 10 here.
// Without the resize the comparisons would see trailing zeros.
std::vector<uint8_t> written(NetMessage* m) {
  std::vector<uint8_t> out(m->GetSize());
  const uint32_t n = m->Write(out.data(), uint32_t(out.size()));
  out.resize(n);
  return out;
}

// Comes back empty when the message refuses the bytes, so a test can check the reference itself.
// The position starts at 0 on each call, which makes it the number of bytes consumed after a
// successful read.
template <class T>
NetRef<T> read_back(const std::vector<uint8_t>& bytes, uint32_t* position) {
  NetRef<T> m = net_make<T>();
  *position = 0;
  if (!m->Read(bytes.data(), uint32_t(bytes.size()), position)) m.release();
  return m;
}

// Widening picks the full number with the given low 16 bits that lies nearest the reference. From
// 131070 a raw 3 becomes 131072 + 3 = 131075, and from 65536 a raw 65535 steps back to 65535.
TEST(ConnWire, SequenceWideningTable) {
  struct Case {
    int32_t reference;
    uint32_t raw;
    int32_t expected;
  };
  // The last two rows sit exactly half a cycle, 32768, from their reference, and both answers stay
  // in the reference's own block of 65536. A reference of -1 takes the raw value as it stands:
  // 65535 stays 65535, though -1 would be nearer.
  const Case cases[] = {{100, 105, 105},       {100, 95, 95},        {100, 100, 100},  {65535, 0, 65536},
                        {65536, 65535, 65535}, {131070, 3, 131075},  {-1, 5, 5},       {-1, 65535, 65535},
                        {0, 32768, 32768},     {40000, 7232, 7232}};
  for (const Case& c : cases) EXPECT_EQ(seq_widen(c.reference, c.raw, 16), c.expected) << c.reference << " " << c.raw;
}

TEST(ConnWire, SequenceArithmeticWrapsInThirtyTwoBits) {
  constexpr NetSeq kMax = 0x7FFFFFFF;
  // Written as a subtraction because 0x80000000 does not fit a 32-bit int and would be an unsigned
  // literal.
  constexpr NetSeq kMin = -0x7FFFFFFF - 1;
  constexpr NetSeq kAllOnes = -1;  // 0xFFFFFFFF
  struct Case {
    NetSeq a, b;
    NetSeq sum, difference;
    // Counted in signed order, so it is 0 when b is not above a, even for kMax to kMin, which are
    // neighbours by increment. It is unsigned because kMin to kMax spans 0xFFFFFFFF numbers, more
    // than NetSeq can hold.
    uint32_t count_after;  // numbers after a up to and including b
  };
  const Case cases[] = {
      {kMax, 1, kMin, kMax - 1, 0},
      {kMax, kMax, -2, 0, 0},
      {kMin, kAllOnes, kMax, kMin + 1, 0x7FFFFFFF},
      {kAllOnes, 1, 0, -2, 2},
      {kAllOnes, kAllOnes, -2, 0, 0},
      {kMax - 2, kMax, -4, -2, 2},
      {kMin, kMax, kAllOnes, 1, 0xFFFFFFFF},
      {kMax, kMin, kAllOnes, kAllOnes, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seq_add(c.a, c.b), c.sum) << c.a << " " << c.b;
    EXPECT_EQ(seq_difference(c.a, c.b), c.difference) << c.a << " " << c.b;
    EXPECT_EQ(seq_count_after(c.a, c.b), c.count_after) << c.a << " " << c.b;
  }
  struct Step {
    NetSeq counter, after;
    bool old_is_greater;
  };
  // Comparison is plain signed order and does not follow the wrap: after kMax steps to kMin the
  // old value counts as the greater one. The step from -1 to 0 is an ordinary increase, though its
  // unsigned form wraps.
  for (const Step& step : {Step{kMax, kMin, true}, Step{kAllOnes, 0, false}, Step{kMin, kMin + 1, false}}) {
    NetSeq counter = step.counter;
    EXPECT_EQ(seq_post_increment(counter), step.counter);
    EXPECT_EQ(counter, step.after);
    EXPECT_EQ(seq_greater(step.counter, counter), step.old_is_greater) << step.counter;
    EXPECT_EQ(seq_less(counter, step.counter), step.old_is_greater) << step.counter;
  }
  // Widening crosses the signed limit too: the low half of kMax is 0xFFFF, so a raw 0 is the
  // number after it, kMin.
  EXPECT_EQ(seq_widen(kMax, 0, 16), kMin);
  EXPECT_EQ(seq_widen(kMax - 1, 0xFFFF, 16), kMax);
}

// Runs a sender and a receiver over the last three numbers before the sign flips, kMax - 2 to
// kMax, and then feeds the receiver's acknowledgement back to the sender.
TEST(ConnWindows, TheWindowsReachTheLargestSequenceNumber) {
  constexpr NetSeq kMax = 0x7FFFFFFF;
  NetReliableSender s;
  reliable_sender_init(&s);
  // An empty window has next_seq one past acked, so both fields have to be moved together.
  s.acked = kMax - 3;
  s.next_seq = kMax - 2;
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(reliable_sender_enqueue(&s, net_make<NetDataMessage>(bytes_payload(1, {1}), uint8_t(0))));
  // The three messages took kMax - 2, kMax - 1 and kMax, so the counter has wrapped to the lowest
  // value while acked is still large and positive. A drained check by signed order would go wrong
  // here.
  EXPECT_EQ(s.next_seq, -0x7FFFFFFF - 1);
  EXPECT_FALSE(reliable_sender_is_drained(&s));

  NetReliableReceiver r;
  reliable_receiver_init(&r);
  // With the three marks equal, nothing is missing and nothing waits to be taken; the next number
  // expected is kMax - 2.
  r.highest = r.ack_point = r.delivered = kMax - 3;
  // These are the low halves of kMax - 2, kMax and kMax - 1. The second arrival opens a gap and
  // the third closes it, which is why the pending acknowledgement ends with no ranges.
  for (uint16_t seq16 : {0xFFFD, 0xFFFF, 0xFFFE}) {
    NetRef<NetDataMessage> m = net_make<NetDataMessage>(bytes_payload(1, {1}), uint8_t(0));
    m->seq16 = seq16;
    EXPECT_TRUE(reliable_receiver_accept(&r, m));
  }
  EXPECT_EQ(r.highest, kMax);
  EXPECT_EQ(r.ack_point, kMax);
  ASSERT_TRUE(r.pending_ack);
  EXPECT_EQ(r.pending_ack->ack_sequence, 0xFFFF);
  EXPECT_EQ(r.pending_ack->range_count, 0u);
  // Each take hands over one message and moves delivered up by one, in sequence order rather than
  // in order of arrival.
  for (NetSeq expected : {kMax - 2, kMax - 1, kMax}) {
    ASSERT_TRUE(reliable_receiver_take(&r)) << expected;
    EXPECT_EQ(r.delivered, expected);
  }

  float rtt = -1.0f;
  EXPECT_TRUE(reliable_sender_on_ack(&s, r.pending_ack, &rtt));
  EXPECT_EQ(s.acked, kMax);
  // Drained now means acked at kMax with next_seq at the lowest value, its successor across the
  // wrap.
  EXPECT_TRUE(reliable_sender_is_drained(&s));
  reliable_sender_destroy(&s);
  reliable_receiver_destroy(&r);
}

TEST(ConnWire, HeaderOnlyConnectAndAckBytes) {
  NetRef<NetSimpleMessage> close = net_make<NetSimpleMessage>(uint32_t(kMsgCloseRequest));
  // The flags field is wider than its one byte on the wire, so 0x1FF goes out as FF.
  close->flags = 0x1FF;
  EXPECT_EQ(hex(written(close.get())), "09 FF 00 00");
  NetRef<NetConfirmReplyMessage> confirm_reply = net_make<NetConfirmReplyMessage>();
  EXPECT_EQ(hex(written(confirm_reply.get())), "0E 00 00 00");
  for (uint32_t t : {6u, 7u, 10u, 11u}) {
    NetRef<NetSimpleMessage> m = net_make<NetSimpleMessage>(t);
    EXPECT_EQ(written(m.get()).size(), 4u);
  }

  // The second argument, 15000, does not reach the wire: the message is the four header bytes and
  // the id, low byte first.
  NetRef<NetConnectMessage> connect = net_make<NetConnectMessage>(0x01020304u, 15000u);
  connect->flags = 0x1FF;
  EXPECT_EQ(hex(written(connect.get())), "03 FF 00 00 04 03 02 01");

  NetRef<NetAckMessage> ack = net_make<NetAckMessage>(15000u, 0u);
  ack->ack_sequence = 0x0102;
  ack->AddRange(2, 3);
  // Range bounds are sent as 16 bits, so 70000 goes out as 70000 - 65536 = 4464, the bytes 70 11.
  // The whole message is 15 fixed bytes plus 4 for each range, 23 here.
  ack->AddRange(70000, 5);
  EXPECT_EQ(hex(written(ack.get())), "05 00 00 00 00 02 01 98 3A 00 00 02 00 00 00 02 00 03 00 70 11 05 00");

  // Reading: ignored bytes may hold anything; the header needs four bytes.
  uint32_t pos = 0;
  NetRef<NetSimpleMessage> simple = net_make<NetSimpleMessage>(uint32_t(0));
  const std::vector<uint8_t> noisy = {0x0A, 0x07, 0xEE, 0xEE};
  ASSERT_TRUE(simple->Read(noisy.data(), 4, &pos));
  EXPECT_EQ(simple->type, 10u);
  EXPECT_EQ(simple->flags, 7u);
  EXPECT_EQ(pos, 4u);
  pos = 0;
  // A refused read must leave the position where it was.
  EXPECT_FALSE(simple->Read(noisy.data(), 3, &pos));
  EXPECT_EQ(pos, 0u);

  std::vector<uint8_t> acked = written(ack.get());
  // Noise goes into the bytes the reader has to ignore; byte 11, the range count, is left alone
  // until the last check.
  acked[2] = acked[3] = acked[4] = acked[13] = acked[14] = 0x5A;
  NetRef<NetAckMessage> back = read_back<NetAckMessage>(acked, &pos);
  ASSERT_TRUE(back);
  EXPECT_EQ(pos, 23u);
  EXPECT_EQ(back->ack_sequence, 0x0102);
  EXPECT_EQ(back->window, 15000u);
  ASSERT_EQ(back->range_count, 2u);
  EXPECT_EQ(back->first->start, 2u);
  EXPECT_EQ(back->last->start, 4464u);
  // Three ranges announced, two present.
  acked[11] = 3;
  // Three ranges would need 15 + 3 * 4 = 27 bytes, and there are 23.
  EXPECT_FALSE(read_back<NetAckMessage>(acked, &pos));
}

// The second byte tells which parts follow: 1 for an unreliable message, 2 for bit data, 4 for
// byte data. Reliable with both parts gives 06, unreliable with bytes alone 05, and a bare
// reliable message 00.
TEST(ConnWire, DataMessageFormsAndPayloadArea) {
  const uint8_t bits[3] = {0x01, 0x02, 0x03};
  const uint8_t bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  NetRef<NetPayload> payload = net_make<NetPayload>(uint8_t(7), bits, 3u, uint8_t(1), bytes, 10u);
  NetRef<NetDataMessage> reliable = net_make<NetDataMessage>(payload, uint8_t(0));
  reliable->seq16 = 0x1234;
  EXPECT_EQ(hex(written(reliable.get())), "02 06 07 34 12 03 0A 01 02 03");
  // Write puts down the 10 bytes of header, lengths and bits. The 10 payload bytes belong to the
  // packet's payload area, yet GetSize counts them, so a packet can budget for both.
  EXPECT_EQ(reliable->GetSize(), 20u);

  std::vector<uint8_t> many(200, 0x42);
  NetRef<NetDataMessage> unreliable =
      net_make<NetDataMessage>(bytes_payload(9, many), uint8_t(1));
  std::vector<uint8_t> w = written(unreliable.get());
  // A length of 200 does not fit seven bits and takes two bytes, high byte first with the top bit
  // set: 80 C8. The 10 above needed the single byte 0A.
  EXPECT_EQ(hex(w), "02 05 09 00 00 80 C8");
  EXPECT_EQ(unreliable->GetSize(), 207u);

  // A bit set holding only its mode bit carries no bit data.
  NetRef<NetPayload> empty_bits = net_make<NetPayload>(uint8_t(3), uint8_t(0));
  payload_bits_get_or_create(empty_bits.get());
  NetRef<NetDataMessage> bare = net_make<NetDataMessage>(empty_bits, uint8_t(0));
  EXPECT_EQ(hex(written(bare.get())), "02 00 03 00 00");

  // Read without a payload area: the bit data is still passed over.
  uint32_t pos = 0;
  std::vector<uint8_t> r = written(reliable.get());
  NetRef<NetDataMessage> back = read_back<NetDataMessage>(r, &pos);
  ASSERT_TRUE(back);
  EXPECT_EQ(pos, 10u);
  EXPECT_FALSE(back->payload->bytes);
  EXPECT_EQ(back->payload->kind, 7);
  EXPECT_EQ(back->seq16, 0x1234);
  // Bit data running past the area.
  r[5] = 0x7F;
  EXPECT_FALSE(read_back<NetDataMessage>(r, &pos));
}

// The 40 bytes are a 20-byte digest followed by five little-endian words. The first word is zero
// here and value4 is stored before value3. Writing to a null buffer reports the size needed.
TEST(ConnWire, TokenRecordSignsAndRefusesEveryChangedByte) {
  NetRef<NetToken> token = net_make<NetToken>(1u, 2u, 3u, 4u);
  EXPECT_EQ(token->Write(nullptr, 0), 40u);
  uint8_t record[40] = {};
  ASSERT_EQ(token->Write(record, sizeof record), 40u);
  EXPECT_EQ(hex(record + 20, 20), "00 00 00 00 01 00 00 00 02 00 00 00 04 00 00 00 03 00 00 00");
  NetRef<NetToken> back = net_make<NetToken>();
  uint32_t pos = 0;
  ASSERT_TRUE(back->Read(record, 40, &pos));
  EXPECT_EQ(pos, 40u);
  EXPECT_EQ(back->value3, 3u);
  EXPECT_EQ(back->value4, 4u);
  pos = 0;
  EXPECT_FALSE(back->Read(record, 39, &pos));
  EXPECT_EQ(pos, 0u);
  // Flipping one bit in each byte in turn covers the digest as well as the words it signs. A fresh
  // token is used each time, so no earlier read can influence the result.
  for (int i = 0; i < 40; ++i) {
    uint8_t forged[40];
    std::memcpy(forged, record, 40);
    forged[i] ^= 0x01;
    pos = 0;
    EXPECT_FALSE(net_make<NetToken>()->Read(forged, 40, &pos)) << "byte " << i;
  }

  // The connect reply carries the record; the confirmation echoes it.
  NetRef<NetConnectReplyMessage> reply = net_make<NetConnectReplyMessage>(0x11223344u, token, 15000u, 9u);
  std::vector<uint8_t> rw = written(reply.get());
  ASSERT_EQ(rw.size(), 48u);
  EXPECT_EQ(hex(rw.data(), 8), "04 00 28 00 44 33 22 11");
  EXPECT_EQ(0, std::memcmp(rw.data() + 8, record, 40));
  NetRef<NetConnectReplyMessage> reply_back = read_back<NetConnectReplyMessage>(rw, &pos);
  ASSERT_TRUE(reply_back);
  EXPECT_EQ(reply_back->reply_id, 0x11223344u);
  NetRef<NetByteBuffer> block;
  ASSERT_TRUE(connect_reply_payload(reply_back.get(), &block));
  EXPECT_EQ(block->capacity, 40u);
  NetRef<NetByteBuffer> untouched;
  // A reply without a payload reports false and leaves the caller's reference as it was.
  EXPECT_FALSE(connect_reply_payload(net_make<NetConnectReplyMessage>().get(), &untouched));
  EXPECT_FALSE(untouched);

  // The confirmation sends the block it was given unchanged. Reading goes the other way: the bytes
  // are parsed into token and data_block stays empty.
  NetRef<NetConfirmMessage> confirm = net_make<NetConfirmMessage>(block);
  std::vector<uint8_t> cw = written(confirm.get());
  ASSERT_EQ(cw.size(), 44u);
  EXPECT_EQ(hex(cw.data(), 4), "0D 00 28 00");
  EXPECT_EQ(0, std::memcmp(cw.data() + 4, rw.data() + 8, 40));
  NetRef<NetConfirmMessage> confirm_back = read_back<NetConfirmMessage>(cw, &pos);
  ASSERT_TRUE(confirm_back);
  EXPECT_FALSE(confirm_back->data_block);
  EXPECT_EQ(confirm_back->token->value1, 1u);
  // Byte 30 is byte 26 of the record, past the 4-byte header, and so lies in the signed value1. A
  // token that fails its digest makes the whole message unreadable.
  cw[30] ^= 0x80;
  EXPECT_FALSE(read_back<NetConfirmMessage>(cw, &pos));
  EXPECT_EQ(net_make<NetConfirmMessage>()->GetSize(), 0u);
}

// A reply's read makes its payload buffer as long as the announced length,
// also when a later field is cut, and copies only a whole payload.
TEST(ConnWire, ConnectReplyReadsTheAnnouncedPayloadOrNothing) {
  // In the first case three bytes are announced and two present: the buffer is made with capacity
  // 3, but the read fails and consumes nothing. A zero length succeeds with an empty buffer, which
  // is not the same as none.
  struct Case {
    std::vector<uint8_t> bytes;
    bool ok;
    int32_t capacity;  // -1: no buffer made
    uint32_t consumed;
  } cases[] = {
      {{0x04, 0x00, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0xAA, 0xBB}, false, 3, 0},
      {{0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}, true, 0, 8},
      {{0x04, 0x00, 0x05, 0x00, 0x01, 0x00}, false, 5, 0},
      {{0x04, 0x00, 0x05, 0x00}, false, -1, 0},
  };
  for (const Case& c : cases) {
    NetRef<NetConnectReplyMessage> reply = net_make<NetConnectReplyMessage>();
    uint32_t pos = 0;
    EXPECT_EQ(reply->Read(c.bytes.data(), uint32_t(c.bytes.size()), &pos), c.ok) << hex(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(pos, c.consumed);
    if (c.capacity < 0) {
      EXPECT_FALSE(reply->payload);
    } else {
      ASSERT_TRUE(reply->payload);
      EXPECT_EQ(reply->payload->capacity, uint32_t(c.capacity));
    }
  }
}

TEST(ConnWire, PacketOfSeveralMessagesRoundTrips) {
  NetPacket p(0xA1B2C3D4u, 1256);
  EXPECT_TRUE(p.Add(net_make<NetSimpleMessage>(uint32_t(kMsgKeepalive))));
  EXPECT_TRUE(p.Add(net_make<NetAckMessage>(15000u, 0u)));
  NetRef<NetDataMessage> data = net_make<NetDataMessage>(bytes_payload(30, {'h', 'i'}), uint8_t(1));
  data->seq16 = 5;
  EXPECT_TRUE(p.Add(data));
  uint8_t buffer[1256];
  const uint32_t n = p.Write(buffer, sizeof buffer);
  // The leading length, 0x1D = 29, covers the id (4) and the messages (4 + 15 + 6). It leaves out
  // its own two bytes and the payload area, here the two bytes "hi" at the end.
  const char* golden =
      "1D 00 D4 C3 B2 A1 06 00 00 00 05 00 00 00 00 00 00 98 3A 00 00 00 00 00 00 02 05 1E 05 00 02 68 69";
  EXPECT_EQ(hex(buffer, n), golden);

  NetPacket in;
  ASSERT_TRUE(in.Parse(buffer, n));
  EXPECT_EQ(in.connection_id, 0xA1B2C3D4u);
  // Moving the parsed messages into a second packet and writing it again shows that the data
  // message got its bytes back from the payload area, which read_back cannot supply.
  NetPacket again(in.connection_id, 1256);
  NetRef<NetMessage> m;
  while (in.PopFront(&m)) again.Add(m);
  uint8_t second[1256];
  EXPECT_EQ(hex(second, again.Write(second, sizeof second)), golden);

  // Refusals: too short, a length past the datagram, an unknown type.
  NetPacket bad;
  EXPECT_FALSE(bad.Parse(buffer, 6));
  uint8_t cut[33];
  std::memcpy(cut, buffer, n);
  EXPECT_FALSE(NetPacket().Parse(cut, 20));
  // Offset 6 is the type byte of the first message, behind the 2-byte length and the 4-byte id.
  cut[6] = 12;
  EXPECT_FALSE(NetPacket().Parse(cut, n));
  // A 7-byte datagram with the id only reads as an empty packet.
  const uint8_t id_only[7] = {0x04, 0x00, 1, 2, 3, 4, 0xFF};
  NetPacket empty;
  EXPECT_TRUE(empty.Parse(id_only, 7));
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(ConnWire, PacketBudgetAndFillerLimit) {
  // The connect takes 8 bytes after the 6-byte packet header. A keepalive would end at 18 of 20
  // and is still refused, so Add stops short of the full capacity.
  NetPacket p(1, 6 + 6 + 8);
  EXPECT_TRUE(p.Add(net_make<NetConnectMessage>(1u, 0u)));
  EXPECT_FALSE(p.Add(net_make<NetSimpleMessage>(uint32_t(kMsgKeepalive))));
  // 100 fillers end the parse before the message behind them.
  std::vector<uint8_t> d = {0, 0, 9, 9, 9, 9};
  d.insert(d.end(), 100, 0x01);
  d.insert(d.end(), {0x06, 0, 0, 0});
  // The length does not count its own two bytes: 6 + 100 + 4 - 2 = 108, which fits the low byte
  // alone. Parse still reports success when the fillers stop it.
  d[0] = uint8_t(d.size() - 2);
  NetPacket in;
  ASSERT_TRUE(in.Parse(d.data(), uint32_t(d.size())));
  EXPECT_TRUE(in.IsEmpty());
}

TEST(ConnWire, TrafficStatistics) {
  NetTrafficStats s;
  stats_add_bytes_sent(&s, 100 + 28);
  stats_add_packets_sent(&s, 1);
  EXPECT_EQ(stats_sent_size(&s, 100), 100u);
  // The size returned is the mean so far in whole bytes: (100 + 51) / 2 gives 75.
  EXPECT_EQ(stats_sent_size(&s, 51), 75u);
  EXPECT_EQ(s.smallest_sent, 51u);
  EXPECT_EQ(s.bytes_sent, 128u);
  // The middle value comes first, so both extremes have to move after the first sample.
  for (float v : {0.2f, 0.1f, 0.3f}) stats_round_trip(&s, v);
  EXPECT_FLOAT_EQ(s.rtt_largest, 0.3f);
  EXPECT_FLOAT_EQ(s.rtt_smallest, 0.1f);
}

TEST(ConnWindows, ReceiverAcknowledgesGapsAndSenderReleases) {
  NetReliableReceiver r;
  reliable_receiver_init(&r);
  for (uint16_t s : {0, 1, 3, 4, 6}) {
    NetRef<NetDataMessage> m = net_make<NetDataMessage>(bytes_payload(1, {1}), uint8_t(0));
    m->seq16 = s;
    EXPECT_TRUE(reliable_receiver_accept(&r, m));
  }
  ASSERT_TRUE(r.pending_ack);
  EXPECT_EQ(r.pending_ack->ack_sequence, 1);
  ASSERT_EQ(r.pending_ack->range_count, 2u);
  // Range bounds are offsets from ack_sequence: with 1 acknowledged, 2 to 3 means messages 3 and
  // 4, and the start of 5 means message 6. Messages 2 and 5 are the gaps.
  EXPECT_EQ(r.pending_ack->first->start, 2u);
  EXPECT_EQ(r.pending_ack->first->end, 3u);
  EXPECT_EQ(r.pending_ack->last->start, 5u);

  NetReliableSender s;
  reliable_sender_init(&s);
  NetPacket p(1, 1256);
  for (int i = 0; i < 7; ++i)
    ASSERT_TRUE(reliable_sender_enqueue(&s, net_make<NetDataMessage>(bytes_payload(1, {1}), uint8_t(0))));
  reliable_sender_write(&s, &p);
  float rtt = -1.0f;
  EXPECT_TRUE(reliable_sender_on_ack(&s, r.pending_ack, &rtt));
  EXPECT_EQ(s.acked, 1);
  // Message 2 was passed over by a range, which counts as one skip, while message 3 is marked as
  // received but stays behind the gap at 2.
  EXPECT_EQ(s.entries[2].skip_count, 1);
  EXPECT_EQ(s.entries[3].sacked, 1);
  // An acknowledgement past what was sent is refused, and so is a range.
  NetRef<NetAckMessage> beyond = net_make<NetAckMessage>(15000u, 0u);
  beyond->ack_sequence = 9;
  EXPECT_FALSE(reliable_sender_on_ack(&s, beyond, &rtt));
  NetRef<NetAckMessage> far = net_make<NetAckMessage>(15000u, 0u);
  far->ack_sequence = 1;
  far->AddRange(2, 900);
  EXPECT_FALSE(reliable_sender_on_ack(&s, far, &rtt));
  // Messages 2 to 6 are still unacknowledged, so 5 + 123 = 128 fills the window exactly.
  for (int i = 0; i < 123; ++i)
    ASSERT_TRUE(reliable_sender_enqueue(&s, net_make<NetDataMessage>(bytes_payload(1, {1}), uint8_t(0))));
  // A full window refuses every message, and says so once for the lot.
  {
    test::NetLogCounter warnings(1);
    for (int i = 0; i < 50; ++i)
      EXPECT_FALSE(reliable_sender_enqueue(&s, net_make<NetDataMessage>(bytes_payload(1, {1}), uint8_t(0))));
    EXPECT_EQ(warnings.count, 1);
    EXPECT_EQ(s.refused_in_row, 50u);
  }
  reliable_sender_destroy(&s);
  reliable_receiver_destroy(&r);
}

TEST(ConnWindows, SequencedReceiverKeepsOrderAndLateMessages) {
  NetSequencedReceiver q;
  // 5 and 7 advance the order. The 6 arrives behind 7 and the second 7 repeats it; both land in
  // the late queue, so a duplicate is not told apart from a late message here.
  for (uint16_t s : {5, 7, 6, 7}) {
    NetRef<NetDataMessage> m = net_make<NetDataMessage>(bytes_payload(1, {uint8_t(s)}), uint8_t(1));
    m->seq16 = s;
    seqrecv_accept(&q, m, 1);
  }
  EXPECT_EQ(q.in_order.count, 2u);
  EXPECT_EQ(q.late.count, 2u);
  NetSequencedReceiver wrap;
  wrap.last_accepted = 65535;
  NetRef<NetDataMessage> zero = net_make<NetDataMessage>(bytes_payload(1, {0}), uint8_t(1));
  seqrecv_accept(&wrap, zero, 0);
  // last_accepted holds the widened number, so a raw 0 after 65535 counts as newer and becomes
  // 65536.
  EXPECT_EQ(wrap.last_accepted, 65536);
}

}  // namespace
}  // namespace vantor
