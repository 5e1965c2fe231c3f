// Session messages byte for byte: the header, the messages the manager
// composes, the exclusion mask, and what the receive path refuses.
#include "core/session/session_messages.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "core/shared/object_message.h"
#include "core/shared/remote_methods.h"
#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "../net_game.h"
#include "platform/bytes/byte_io.h"
#include "support/loopback_hub.h"

namespace vantor {
namespace {

namespace sc = session_constants;
using testing::GameSide;
using testing::LoopbackHub;
using testing::NetGame;

// Builds a block by hand, without message_header_write, so the expected bytes do not lean on the
// code under test. Little-endian layout: type at 0, byte1 at 1, 16-bit length at 2, key at 4,
// sender at 8, body from 12. A negative length stands for the body's real size.
std::vector<uint8_t> message(uint8_t type, uint8_t byte1, uint32_t key, int32_t sender,
                             const std::vector<uint8_t>& body, int length = -1) {
  uint8_t head[12];
  head[0] = type;
  head[1] = byte1;
  store_le16(&head[2], uint16_t(length < 0 ? body.size() : size_t(length)));
  store_le32(&head[4], key);
  store_le32(&head[8], uint32_t(sender));
  std::vector<uint8_t> out(head, head + 12);
  for (uint8_t b : body) out.push_back(b);
  return out;
}

std::vector<uint8_t> le32s(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> out;
  for (uint32_t w : words) {
    uint8_t b[4];
    store_le32(b, w);
    out.insert(out.end(), b, b + 4);
  }
  return out;
}

std::vector<const testing::WireRecord*> sent(const LoopbackHub& hub, int from, uint8_t type) {
  std::vector<const testing::WireRecord*> out;
  for (const auto& r : hub.wire) {
    if (r.from == from && !r.bytes.empty() && r.bytes[0] == type) out.push_back(&r);
  }
  return out;
}

TEST(SessionHeader, WireFormAndShortStreams) {
  SessionHeader h;
  h.type = 3;
  h.byte1 = 0x7E;
  h.length = 0x0102;
  h.key = 0xA1B2C3D4;
  h.sender = -1;
  uint8_t buffer[12];
  MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
  message_header_write(&h, &w);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 12),
            (std::vector<uint8_t>{3, 0x7E, 0x02, 0x01, 0xD4, 0xC3, 0xB2, 0xA1, 0xFF, 0xFF, 0xFF, 0xFF}));
  SessionHeader back;
  MessageStream r = MessageStream::reader(buffer, sizeof(buffer));
  ASSERT_TRUE(message_header_read(&back, &r));
  EXPECT_EQ(back.type, 3);
  EXPECT_EQ(back.byte1, 0x7E);
  EXPECT_EQ(back.length, 0x0102);
  EXPECT_EQ(back.key, 0xA1B2C3D4u);
  EXPECT_EQ(back.sender, -1);

  // 11 bytes of room: everything but the sender, and the position passes the end.
  uint8_t small[11] = {};
  MessageStream s = MessageStream::writer(small, sizeof(small));
  message_header_write(&h, &s);
  // Type, byte1, length and key fill 1 + 1 + 2 + 4 = 8 bytes; the sender then moves the position
  // to 12. It is not written even in part: the sender is -1, so a partial write would leave 0xFF
  // at index 8.
  EXPECT_EQ(s.position, 12u);
  EXPECT_TRUE(s.overflowed());
  EXPECT_EQ(small[7], 0xA1);
  EXPECT_EQ(small[8], 0);
  MessageStream short_read = MessageStream::reader(buffer, 11);
  EXPECT_FALSE(message_header_read(&back, &short_read));
}

// Two placed machines with the game's groups.
struct Pair {
  // Each GameSide is built on its machine's context before place_all runs. It was handed a pointer
  // to a context that lives in hub, so the destructor clears the sides while hub still exists.
  Pair() : hub(2) {
    for (int i = 0; i < 2; ++i) sides.push_back(std::make_unique<GameSide>(&hub.machine(i).context));
    hub.place_all();
  }
  ~Pair() { sides.clear(); }
  SessionManager* m(int i) { return hub.manager(i); }
  // sender_slot is the transport's word on who sent the block, separate from the sender field in
  // the header, so a test can make the two disagree. Returns the number of bytes used, 0 for a
  // refused block.
  uint32_t receive(int machine, const std::vector<uint8_t>& bytes, int32_t sender_slot) {
    SessionContextScope scope(&hub.machine(machine).context);
    std::vector<uint8_t> block(bytes);
    return session_receive_message(block.data(), uint32_t(block.size()), sender_slot);
  }
  LoopbackHub hub;
  std::vector<std::unique_ptr<GameSide>> sides;
};

// A refused block must answer 0 and leave slot 1 without a pending acknowledgement or a deadline.
// The accepted one answers 16, the 12-byte header plus the 4-byte key, and sets both.
TEST(SessionReceive, MalformedBlocksAreDroppedWhole) {
  const std::vector<uint8_t> announce = le32s({sc::kNoneKey});
  std::vector<uint8_t> long_body(1270, 0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t transport_slot;
    uint32_t used;
  };
  std::vector<uint8_t> shorter = message(2, 0, sc::kNoObjectId, 1, announce);
  shorter.pop_back();
  // The rows for senders 8 and -2 give the same number as the transport slot, so the sender's
  // range has to refuse them, not a mismatch. The two rows after them have a valid sender 1 and
  // disagree with the transport instead.
  const std::vector<Case> cases = {
      {"under a header", std::vector<uint8_t>(11, 2), 1, 0},
      {"body past the block", shorter, 1, 0},
      {"past 1280 bytes", message(2, 0, sc::kNoObjectId, 1, long_body), 1, 0},
      {"sender 8", message(2, 0, sc::kNoObjectId, 8, announce), 8, 0},
      {"sender -2", message(2, 0, sc::kNoObjectId, -2, announce), -2, 0},
      {"sender not the transport's", message(2, 0, sc::kNoObjectId, 1, announce), 0, 0},
      {"claimed by an unplaced peer", message(2, 0, sc::kNoObjectId, 1, announce), -1, 0},
      {"whole", message(2, 0, sc::kNoObjectId, 1, announce), 1, 16},
  };
  for (const Case& c : cases) {
    Pair p;
    EXPECT_EQ(p.receive(0, c.bytes, c.transport_slot), c.used) << c.what;
    EXPECT_EQ(p.m(0)->slot_awaiting_ack[1], c.used ? 1 : 0) << c.what;
    EXPECT_EQ(p.m(0)->deadlines[1] != sc::kNoDeadline, c.used != 0) << c.what;
  }
}

TEST(SessionReceive, AnswersTheBytesItsHandlerReadAndDropsShortBodies) {
  Pair p;
  std::unique_ptr<NetGame> host_game;
  {
    SessionContextScope scope(&p.hub.machine(0).context);
    host_game = std::make_unique<NetGame>();
    host_game->register_as(1, 5);  // owned by slot 1 here
  }
  const uint32_t key = host_game->shared.key;
  const uint32_t open = NetGame::key("int_open");
  // Kind and value are read; two extra bytes stay.
  std::vector<uint8_t> body = le32s({open, 77});
  body.push_back(1);
  body.push_back(2);
  // 12 bytes of header, 4 of kind and 4 of value make 20. The block is 22 bytes long, so the
  // answer follows what the handler read, not the declared length.
  EXPECT_EQ(p.receive(0, message(3, 0, key, 1, body), 1), 20u);
  ASSERT_EQ(host_game->calls.size(), 1u);
  EXPECT_EQ(host_game->calls[0].words, std::vector<uint32_t>{77});
  // The value cut short: the handler does not run.
  std::vector<uint8_t> cut = le32s({open});
  cut.push_back(9);
  cut.push_back(9);
  p.receive(0, message(3, 0, key, 1, cut), 1);
  EXPECT_EQ(host_game->calls.size(), 1u);
  // A delta whose second entry is cut changes nothing at all.
  p.receive(0, message(0, 2, key, 1, {1, 55, 0}), 1);
  // Byte1 holds 2, the number of entries; an entry here is a lead byte and a one-byte value. The
  // cut body has a complete first entry, 1 and 55, yet health stays 0: the entries are checked as
  // a whole before one is applied.
  EXPECT_EQ(host_game->health, 0);
  EXPECT_EQ(host_game->ammo, 0);
  p.receive(0, message(0, 2, key, 1, {1, 55, 0, 66}), 1);
  EXPECT_EQ(host_game->health, 55);
  EXPECT_EQ(host_game->ammo, 66);
  // From the object's non-owner a delta changes nothing.
  p.receive(0, message(0, 1, key, -1, {1, 99}), -1);
  EXPECT_EQ(host_game->health, 55);
  {
    SessionContextScope scope(&p.hub.machine(0).context);
    // Destroyed here because at the end of the test no scope for machine 0 would be open, and the
    // object was registered under that context.
    host_game.reset();
  }
}

TEST(SessionReceive, OnlyTheHostsSamplesOfASeriesMoveTheClock) {
  LoopbackHub hub(3);
  hub.place_all();
  auto receive = [&](int machine, const std::vector<uint8_t>& bytes, int32_t slot) {
    SessionContextScope scope(&hub.machine(machine).context);
    std::vector<uint8_t> block(bytes);
    session_receive_message(block.data(), uint32_t(block.size()), slot);
  };
  SessionManager* client = hub.manager(1);
  EXPECT_EQ(session_manager_host_slot(client), 0);
  // Each of these three breaks one rule. The first has a well-formed body but comes from slot 2;
  // the second carries sequence 5, while a series runs from 0 to 4; the third stops after the
  // sequence number and has no clock value.
  receive(1, message(5, 0, sc::kNoObjectId, 2, le32s({0, 1000})), 2);  // not the host
  receive(1, message(5, 0, sc::kNoObjectId, 0, le32s({5, 1000})), 0);  // outside a series
  receive(1, message(5, 0, sc::kNoObjectId, 0, le32s({0})), 0);        // short
  EXPECT_TRUE(client->sync_samples.empty());
  receive(1, message(5, 0, sc::kNoObjectId, 0, le32s({0, 1000})), 0);
  EXPECT_EQ(client->sync_samples.size(), 1u);
  // The host takes samples from nobody.
  receive(0, message(5, 0, sc::kNoObjectId, 1, le32s({0, 1000})), 1);
  EXPECT_TRUE(hub.manager(0)->sync_samples.empty());
}

TEST(SessionSend, ComposedMessagesByteForByte) {
  Pair p;
  SessionManager* m = p.m(0);
  SessionContextScope scope(&p.hub.machine(0).context);
  // The time-sync sample: 20 bytes, then the sequence advances modulo 5.
  const uint32_t clock = session_clock_ms(m);
  ASSERT_TRUE(session_time_sync_send(m));
  const auto sync = sent(p.hub, 0, sc::kTypeTimeSync);
  ASSERT_EQ(sync.size(), 1u);
  EXPECT_EQ(sync[0]->bytes, message(5, 0, sc::kNoObjectId, 0, le32s({0, clock})));
  EXPECT_TRUE(sync[0]->flag);
  // One send above and four here use sequences 0 to 4, so the fifth brings the counter back to 0.
  for (int i = 0; i < 4; ++i) session_time_sync_send(m);
  EXPECT_EQ(m->sync_sequence, 0u);

  // An object message with an empty payload: the kind alone.
  NetGame game;
  game.register_as(0, 1);
  CallMessageInt call;
  call_message_make_int(&call, &game.shared, &game, &NetGame::int_open);
  ASSERT_NE(call.kind, sc::kNoKey);
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream empty = MessageStream::writer(buffer, sizeof(buffer));
  // False concerns the local call, which found no argument to read. The message was still
  // transmitted, as the record found next shows.
  EXPECT_FALSE(object_message_send(&call, &empty));  // applied on an empty reader: no value
  const auto calls = sent(p.hub, 0, sc::kTypeObjectMessage);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]->bytes, message(3, 0, game.shared.key, 0, le32s({NetGame::key("int_open")})));
  EXPECT_FALSE(calls[0]->flag);  // int_open is not reliable

  // A group announcement: its key is the whole body; joined stays.
  session_manager_announce(m, p.sides[0]->group.get());
  const auto groups = sent(p.hub, 0, sc::kTypeAnnounce);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->bytes, message(2, 0, sc::kNoObjectId, 0, le32s({p.sides[0]->group->group_key})));
  EXPECT_EQ(m->joined, 0);

  // A header-only message.
  const uint32_t key = game.shared.key;
  EXPECT_TRUE(session_send_header_only(m, sc::kTypeStateRequest, &key));
  EXPECT_EQ(sent(p.hub, 0, sc::kTypeStateRequest)[0]->bytes, message(4, 0, key, 0, {}));
}

TEST(SessionSend, BodiesOver1268BytesAreRefused) {
  Pair p;
  SessionManager* m = p.m(0);
  SessionContextScope scope(&p.hub.machine(0).context);
  std::vector<uint8_t> bytes(1269, 0xAB);
  SessionHeader h;
  h.type = sc::kTypeAnnounce;
  h.key = sc::kNoObjectId;
  h.sender = 0;
  MessageStream over = MessageStream::writer(bytes.data(), bytes.size());
  // The position is set by hand, as if 1269 bytes had been written. It equals the capacity, so the
  // stream has not overflowed and the refusal comes from the body limit alone: 1280 minus the
  // 12-byte header is 1268.
  over.position = 1269;
  EXPECT_FALSE(session_send_message(m, h, &over, -1, true));
  EXPECT_TRUE(p.hub.wire.empty());
  MessageStream fits = MessageStream::writer(bytes.data(), bytes.size());
  fits.position = 1268;
  EXPECT_TRUE(session_send_message(m, h, &fits, -1, true));
  ASSERT_EQ(p.hub.wire.size(), 1u);
  EXPECT_EQ(p.hub.wire[0].bytes.size(), 1280u);
  EXPECT_EQ(load_le16(&p.hub.wire[0].bytes[2]), 1268);
}

TEST(SessionSend, TheExclusionMaskPicksTheRecipients) {
  LoopbackHub hub(4);
  hub.place_all();
  SessionManager* m = hub.manager(0);
  struct Case {
    uint32_t context;
    uint32_t recipients;
  };
  // Set bits exclude slots, and machine 0 is not its own recipient, so the candidates are slots 1
  // to 3, mask 0xE. 0x2 leaves 0xE & ~0x2 = 0xC, and 0xE leaves nobody. 0x1 and 0xFFFFFFF0 exclude
  // no candidate, yet give the explicit set 0xE and not kSendToWholeSession, which stands for a
  // context of 0.
  for (const Case& c : {Case{0, sc::kSendToWholeSession}, Case{0x2, 0xC}, Case{0xE, 0}, Case{0x1, 0xE},
                        Case{0xFFFFFFF0u, 0xE}}) {
    m->send_context = c.context;
    EXPECT_EQ(session_send_recipients(m), c.recipients) << c.context;
  }
  // An absent slot receives nothing.
  m->slot_present[3] = 0;
  m->send_context = 0x2;
  EXPECT_EQ(session_send_recipients(m), 0x4u);
  m->slot_present[3] = 1;

  // A message about an object with mask 0x2 goes to slots 2 and 3 only, one
  // member send each; the context is the object's only while it is sent.
  SessionContextScope scope(&hub.machine(0).context);
  NetGame game;
  game.register_as(0, 2);
  object_mask_set(&game.shared, 0x2);
  // The direct checks left 0x2 here, the same value as the object's mask. It is cleared so that
  // the recipients below can come from the object alone.
  m->send_context = 0;
  CallMessageInt call;
  call_message_make_int(&call, &game.shared, &game, &NetGame::int_open);
  EXPECT_TRUE(remote_call_send_u32(&call, 5));
  std::vector<int> to;
  for (const auto& r : hub.wire) to.push_back(r.to);
  EXPECT_EQ(to, (std::vector<int>{2, 3}));
  EXPECT_EQ(m->send_context, 0u);
}

// The send as first written: the header and the body put together and
// handed to the transmit whether or not there is a session.
bool plain_send(SessionManager* manager, const SessionHeader& header, const MessageStream* body, int32_t target,
                bool flag) {
  // Refused before the context is touched: a body that is too large leaves send_context as the
  // caller had it, while a send that gets past this line ends with the context of no object.
  if (body->overflowed() || body->written() > sc::kMaxBodySize) return false;
  session_manager_set_send_context(manager, &header.key);
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream stream = MessageStream::writer(buffer, sizeof(buffer));
  SessionHeader sent = header;
  sent.length = uint16_t(body->written());
  message_header_write(&sent, &stream);
  stream_append(&stream, body);
  const bool transmitted = session_transmit(manager, &stream, target, flag);
  const uint32_t none = sc::kNoObjectId;
  session_manager_set_send_context(manager, &none);
  return transmitted;
}

// Runs each random send twice, through plain_send and then through session_send_message, and
// demands the same result, the same context afterwards and the same records, with and without a
// session. The seed is fixed, so a failing k fails again.
TEST(SessionSend, SeededSendsMatchThePlainSendInAndOutOfASession) {
  LoopbackHub hub(4);
  hub.place_all();
  SessionManager* m = hub.manager(0);
  SessionContextScope scope(&hub.machine(0).context);
  NetGame game;
  game.register_as(0, 2);
  object_mask_set(&game.shared, 0x6);
  ASSERT_FALSE(m->objects.empty());
  NetworkSession* session = m->session;
  std::mt19937 rng(7);
  std::vector<uint8_t> bytes(1400);
  for (uint8_t& b : bytes) b = uint8_t(rng());
  for (int k = 0; k < 400; ++k) {
    SCOPED_TRACE(k);
    SessionHeader h;
    h.type = uint8_t(rng());
    h.byte1 = uint8_t(rng());
    h.sender = int32_t(rng() % 4);
    switch (rng() % 3) {
      case 0: h.key = m->objects.begin()->first; break;
      case 1: h.key = sc::kNoObjectId; break;
      default: h.key = uint32_t(rng());
    }
    MessageStream body = MessageStream::writer(bytes.data(), 1300);
    // About one body in eight has 1269 to 1308 bytes, the rest 0 to 199. Up to 1300 the large ones
    // break the size limit alone; from 1301 on they also pass the writer's capacity.
    body.position = rng() % 8 == 0 ? 1269 + rng() % 40 : rng() % 200;
    const int32_t target = rng() % 4 == 0 ? int32_t(rng() % 6) - 1 : sc::kNoSlot;
    const bool flag = rng() % 2 == 0;
    const uint32_t context = rng() % 2 ? 0u : uint32_t(rng());
    m->session = rng() % 2 ? session : nullptr;
    const size_t wire_before = hub.wire.size();
    m->send_context = context;
    const bool want = plain_send(m, h, &body, target, flag);
    const uint32_t want_context = m->send_context;
    const size_t want_wire = hub.wire.size();
    m->send_context = context;
    const bool got = session_send_message(m, h, &body, target, flag);
    EXPECT_EQ(got, want);
    EXPECT_EQ(m->send_context, want_context);
    // Records from wire_before up to want_wire belong to plain_send, those after it to
    // session_send_message. The assertion stops the test on a difference, since the loop indexes
    // both ranges by one count.
    ASSERT_EQ(hub.wire.size() - want_wire, want_wire - wire_before);
    for (size_t i = 0; i < want_wire - wire_before; ++i) {
      EXPECT_EQ(hub.wire[want_wire + i].bytes, hub.wire[wire_before + i].bytes);
      EXPECT_EQ(hub.wire[want_wire + i].to, hub.wire[wire_before + i].to);
      EXPECT_EQ(hub.wire[want_wire + i].flag, hub.wire[wire_before + i].flag);
    }
  }
  m->session = session;
}

// Each failing condition is undone before the next one is tried, so a false result has one cause
// at a time: a slot without a member, an unknown target, a refusing transport, state 1, an
// overflowed stream, no session.
TEST(SessionSend, TransmitNeedsASessionInState2AndAMember) {
  Pair p;
  SessionManager* m = p.m(0);
  SessionContextScope scope(&p.hub.machine(0).context);
  uint8_t bytes[12] = {};
  MessageStream s = MessageStream::writer(bytes, sizeof(bytes));
  s.position = 12;
  EXPECT_TRUE(session_transmit(m, &s, 1, false));
  EXPECT_FALSE(p.hub.wire.back().flag);
  EXPECT_TRUE(session_transmit(m, &s, -1, true));
  EXPECT_TRUE(p.hub.wire.back().flag);
  EXPECT_FALSE(session_transmit(m, &s, 5, true));   // no member in slot 5
  EXPECT_FALSE(session_transmit(m, &s, -2, true));  // no such target
  p.hub.set_refuse(0, 1, true);
  EXPECT_FALSE(session_transmit(m, &s, 1, true));
  p.hub.set_refuse(0, 1, false);
  p.hub.machine(0).session->state = 1;
  EXPECT_FALSE(session_transmit(m, &s, 1, true));
  p.hub.machine(0).session->state = 2;
  MessageStream over = s;
  over.position = 13;
  EXPECT_FALSE(session_transmit(m, &over, 1, true));
  NetworkSession* session = m->session;
  m->session = nullptr;
  EXPECT_FALSE(session_transmit(m, &s, 1, true));
  m->session = session;
}

TEST(SessionSend, AnnouncementsJoinOnceAndClearAcknowledgementsWhenSent) {
  Pair p;
  SessionManager* m = p.m(0);
  SessionContextScope scope(&p.hub.machine(0).context);
  NetGame game;
  game.register_as(0, 3);
  object_set_flag_bit1(&game.shared, false);
  m->slot_awaiting_ack[1] = 1;
  m->slot_acknowledged[1] = 1;
  p.hub.set_refuse(0, 1, true);
  // A null group makes this the joining announcement. The refusal keeps the acknowledgement from
  // being cleared, but the join takes effect all the same: joined is 1 and the object owned here
  // is marked for its full state.
  session_manager_announce(m, nullptr);
  EXPECT_EQ(m->slot_acknowledged[1], 1);  // refused: unchanged
  EXPECT_EQ(m->joined, 1);
  EXPECT_NE(game.shared.flags & sc::kFlagFullState, 0);
  EXPECT_NE(game.shared.flags & sc::kFlagReplicating, 0);
  p.hub.set_refuse(0, 1, false);
  // Taken off by hand, so that a second join would show as the bit coming back.
  game.shared.flags &= uint16_t(~sc::kFlagFullState);
  session_manager_announce(m, nullptr);
  EXPECT_EQ(m->slot_acknowledged[1], 0);
  EXPECT_EQ(m->slot_acknowledged[0], 1);
  EXPECT_EQ(game.shared.flags & sc::kFlagFullState, 0);  // joined already
}

TEST(SessionDispatch, OwnMessagesAndUnplacedSenders) {
  Pair p;
  SessionManager* m = p.m(0);
  // The machine's own slot: nothing at all.
  p.receive(0, message(2, 0, sc::kNoObjectId, 0, le32s({sc::kNoneKey})), 0);
  EXPECT_EQ(m->slot_awaiting_ack[0], 0);
  EXPECT_EQ(m->deadlines[0], sc::kNoDeadline);
  // An unplaced peer may call an open method without target, but touches
  // no slot's state.
  p.receive(0, message(2, 0, sc::kNoObjectId, -1, le32s({sc::kNoneKey})), -1);
  p.receive(0, message(8, 0, sc::kNoObjectId, -1, {}), -1);
  // The header's -1 agrees with the transport's -1, so these blocks do not fail the sender check;
  // what is tested is that they leave the per-slot arrays alone.
  for (uint32_t d : m->deadlines) EXPECT_EQ(d, sc::kNoDeadline);
  for (uint8_t a : m->slot_awaiting_ack) EXPECT_EQ(a, 0);
  // Unknown types are ignored.
  EXPECT_EQ(p.receive(0, message(9, 0, sc::kNoObjectId, 1, {1, 2, 3}), 1), 12u);
}

// A request for an object's full state always waits for an acknowledgement;
// only an object owned here is marked for its full state.
TEST(SessionDispatch, FullStateRequestsAwaitAnAcknowledgementWhateverTheObject) {
  struct Case {
    const char* what;
    int32_t owner;  // -2: no object under the key
    bool marked;
  };
  for (const Case& c : std::vector<Case>{
           {"local object", 0, true},
           {"another machine's object", 1, false},
           {"no object", -2, false},
       }) {
    Pair p;
    SessionManager* m = p.m(0);
    NetGame game;
    uint32_t key = 0x1234;
    if (c.owner != -2) {
      SessionContextScope scope(&p.hub.machine(0).context);
      game.register_as(c.owner, 5);
      game.shared.flags &= uint16_t(~sc::kFlagFullState);
      key = game.shared.key;
    }
    p.receive(0, message(4, 0, key, 1, {}), 1);
    EXPECT_EQ(m->slot_awaiting_ack[1], 1) << c.what;
    EXPECT_EQ((game.shared.flags & sc::kFlagFullState) != 0, c.marked) << c.what;
    SessionContextScope scope(&p.hub.machine(0).context);
    // game is destroyed after the scope closes, so it is taken off the registry here, while
    // machine 0's context is current. The call also runs in the row where game was never
    // registered.
    object_unregister(&game.shared);
  }
}

}  // namespace
}  // namespace vantor
