// Sessions over two connection hosts in one process: hosting, joining,
// member records and the member check, the member list, message handlers,
// and the messages a session must not take from the wrong sender.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kiln/kernel/xnet.h"
#include "kiln/kernel/xnet_link.h"

#include "net/core/net_log.h"
#include "net/core/bit_set.h"
#include "net/net_test_support.h"
#include "net/p2p_test_support.h"
#include "support/net_log_counter.h"

namespace vantor {
namespace {

using testing::LoopbackNetwork;
using testing::TestHost;

constexpr uint32_t kA = 0x7F000002;
constexpr uint32_t kB = 0x7F000003;

// Turns observer calls into numbers so that a test can compare a whole sequence at once: {1, 4} is
// a completed join followed by all links being up. The numbers belong to these tests alone.
struct Events : NetSessionObserver {
  void join_completed() override { log.push_back(1); }
  void join_refused(NetRef<NetBitSet>) override { log.push_back(2); }
  void session_failed() override { log.push_back(3); }
  void all_links_up() override { log.push_back(4); }
  void member_admitted(NetRef<NetMemberRecord>) override { log.push_back(5); }
  void member_left(NetRef<NetMemberRecord>) override { log.push_back(6); }
  void unknown_member_listed() override { log.push_back(9); }
  std::vector<int> log;
};

// The session layer's view of admissions: the admitted members' addresses.
struct Admissions : NetworkSessionListener {
  // The holder arrives with a reference that the listener must give back. The hash is read first,
  // because the release may be what ends the member.
  void member_admitted(RefHolder* member) override {
    hashes.push_back(member_address_hash(dynamic_cast<NetworkMember*>(member->object)));
    ref_release(member);
  }
  void member_departed(RefHolder* member) override {
    departed.push_back(member_address_hash(dynamic_cast<NetworkMember*>(member->object)));
    ref_release(member);
  }
  std::vector<uint32_t> hashes;
  std::vector<uint32_t> departed;
};

// Records a message and answers with the value it was built with: false lets the next handler see
// the message, true ends the search. All handlers of a test share one order list, which shows who
// was asked and when.
struct Handler : NetworkMessageHandler {
  Handler(std::vector<int>* order, int id, bool takes) : order(order), id(id), takes(takes) {}
  bool on_message_from(uint8_t type, const uint8_t* data, uint32_t length, int32_t slot, uint32_t hash) override {
    order->push_back(id);
    last_type = type;
    last_slot = slot;
    last_hash = hash;
    // Copied, because the test looks at the bytes after the callback has returned.
    bytes.assign(data, data + length);
    return takes;
  }
  std::vector<int>* order;
  int id;
  bool takes;
  uint8_t last_type = 0;
  int32_t last_slot = -2;
  uint32_t last_hash = 0;
  std::vector<uint8_t> bytes;
};

// Two consoles with a session each, wired by hand to their own connection hosts instead of the
// program's singleton. The network is declared first, so it is there before the hosts and goes
// after them.
struct Pair {
  LoopbackNetwork net;
  TestHost a{kA}, b{kB};
  NetRef<NetSession> host = net_make<NetSession>();
  NetRef<NetSession> joiner = net_make<NetSession>();
  Events host_events, joiner_events;
  Pair() {
    host->host = &a.host;
    host->own_address = a.own;
    joiner->host = &b.host;
    joiner->own_address = b.own;
    session_add_observer(host.get(), &host_events);
    session_add_observer(joiner.get(), &joiner_events);
  }
  // The sessions hold plain pointers to the hosts and to the observers. The observers are declared
  // last and would be destroyed first, so the sessions are torn down here while everything they
  // point to still exists.
  ~Pair() {
    session_teardown(host.get());
    session_teardown(joiner.get());
  }
  // Steps both consoles together without sleeping; the limit is a number of steps. A condition
  // that is always false makes it simply run that many steps.
  bool run(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit && !done(); ++i) testing::step_all({&a, &b});
    return done();
  }
  // Only starts the two sessions; the join itself happens in later steps, so callers run until
  // joined() holds. The host starts with its own address, the joiner with the host's address, and
  // that difference gives them their roles.
  bool start() {
    if (!session_start(host.get(), a.own, &net.key_id, &net.key, nullptr)) return false;
    return session_start(joiner.get(), testing::loopback_peer(kA, a.port, b.own), &net.key_id, &net.key, nullptr);
  }
  // Both sides must agree: state 5 and two members on each. During a join one side can get there
  // before the other.
  bool joined() { return host->state == 5 && joiner->state == 5 && host->member_count() == 2 && joiner->member_count() == 2; }
};

TEST(NetSessionJoin, HostAndJoinerAgreeAndALeavingJoinerIsRemoved) {
  Pair p;
  ASSERT_TRUE(session_start(p.host.get(), p.a.own, &p.net.key_id, &p.net.key, nullptr));
  // Hosting does not finish in the call. The session stands at state 3 with its own link as the
  // host link, and reaches state 5 only through the steps below.
  EXPECT_EQ(p.host->state, 3u);
  EXPECT_EQ(p.host->role, 0u);
  EXPECT_EQ(p.host->host_link.get(), p.host->self_link.get());
  ASSERT_TRUE(p.run([&] { return p.host->state == 5; }));
  EXPECT_EQ(p.host->member_count(), 1);
  // A session that is already running refuses a second start.
  EXPECT_FALSE(session_start(p.host.get(), p.a.own, &p.net.key_id, &p.net.key, nullptr));

  ASSERT_TRUE(session_start(p.joiner.get(), testing::loopback_peer(kA, p.a.port, p.b.own), &p.net.key_id, &p.net.key,
                            nullptr));
  EXPECT_EQ(p.joiner->state, 1u);
  EXPECT_EQ(p.joiner->role, 1u);
  // The listeners are added before any step is run, so no admission can pass unheard.
  Admissions host_layer, joiner_layer;
  p.host->add_listener(&host_layer);
  p.joiner->add_listener(&joiner_layer);
  ASSERT_TRUE(p.run([&] { return p.joined(); }));
  EXPECT_EQ(p.joiner_events.log, std::vector<int>({1, 4}));
  // The host's layer hears of the joiner once, by its address.
  EXPECT_EQ(host_layer.hashes, std::vector<uint32_t>({p.b.own->hash}));
  // Admissions are told to the host's layer alone; the joiner completes its join without hearing
  // of one.
  EXPECT_TRUE(joiner_layer.hashes.empty());
  EXPECT_NE(std::find(p.host_events.log.begin(), p.host_events.log.end(), 5), p.host_events.log.end());
  // Each sees the other in its list, in the same order.
  EXPECT_EQ(p.joiner->member_records.data[0]->link.get(), p.joiner->host_link.get());
  // The host comes first in both lists, so the joiner finds itself at 1 and the host finds itself
  // at 0.
  EXPECT_EQ(p.joiner->local_member_index(), 1);
  EXPECT_EQ(p.host->local_member_index(), 0);
  EXPECT_EQ(p.host->member_records.data[1]->link->peer()->hash, p.b.own->hash);
  // Slot 0 on the host and slot 1 on the joiner are each console's record of itself. Equal
  // checksums mean both worked them out from the same members in the same order.
  EXPECT_EQ(p.host->member_records.data[0]->checksum, p.joiner->member_records.data[1]->checksum);

  session_leave(p.joiner.get());
  // The leaving side changes state within the call. The host learns of it through the network and
  // needs the steps further down.
  EXPECT_EQ(p.joiner->state, 8u);
  {
    // The session layer's messages after the leave go nowhere, unwarned.
    test::NetLogCounter log(1);
    EXPECT_FALSE(p.joiner->send_all(reinterpret_cast<const uint8_t*>("abc"), 3, false));
    EXPECT_EQ(log.count, 0);
  }
  ASSERT_TRUE(p.run([&] { return p.host->member_count() == 1; }));
  EXPECT_EQ(p.host->state, 5u);
  EXPECT_EQ(p.host_events.log.back(), 6);
  // The host's layer hears of the departure once, by the joiner's address.
  EXPECT_EQ(host_layer.departed, std::vector<uint32_t>({p.b.own->hash}));
}

// Keeps the network library's log lines.
struct LogLines : NetLogListener {
  // Listens from construction to destruction, so the library is never left with a pointer to a
  // listener that is gone. Just the message text is kept; level, source and the rest are ignored.
  LogLines() {
    channel_filters[0] = "";
    net_log_listener_add(this);
  }
  ~LogLines() override { net_log_listener_remove(this); }
  void listener_output(int32_t, const char*, const char*, const char*, int32_t, const char* message) override {
    lines.emplace_back(message);
  }
  bool has(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  std::vector<std::string> lines;
};

// The joiner's link runs under the key it starts the session with: the
// host takes a join under the session's key, sees a join under another key
// it knows under that key and refuses it, and never hears one under a key
// it does not know, whose link it refuses.
TEST(NetSessionJoin, AJoinIsTakenOnlyOverALinkUnderTheSessionsKey) {
  namespace kk = kiln::kernel;
  const kk::XNKID other{{0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7}};
  const kk::XNKID unknown{{0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7}};
  const kk::XNKEY key{};
  // Each row expects exactly one outcome: the join succeeds, the host's session refuses it, or the
  // link is refused before the session hears anything.
  struct Case {
    const char* name;
    const kk::XNKID* kid;  // null: the session's own
    bool registered;
    bool joins;
    bool refused_by_session;
    bool refused_at_link;
  };
  const Case cases[] = {
      {"the session's key", nullptr, true, true, false, false},
      {"another registered key", &other, true, false, true, false},
      {"an unknown key", &unknown, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair p;
    const kk::XNKID kid = c.kid ? *c.kid : p.net.key_id;
    // Registering is what makes a key known to the platform. The unknown key skips this step, and
    // that is the whole difference between the last two rows.
    if (c.kid && c.registered) {
      ASSERT_EQ(kk::NetDll_XNetRegisterKey(1, &kid, &key), 0);
    }
    ASSERT_TRUE(session_start(p.host.get(), p.a.own, &p.net.key_id, &p.net.key, nullptr));
    ASSERT_TRUE(p.run([&] { return p.host->state == 5; }));
    LogLines log;
    // The counter belongs to the process and earlier cases add to it, so the test compares against
    // its value from before the join.
    const uint32_t refused = kk::LinkRefusedCount();
    ASSERT_TRUE(session_start(p.joiner.get(), testing::loopback_peer(kA, p.a.port, p.b.own), &kid, &key, nullptr));
    const char kSessionRefusal[] = "a join request under another session's key";
    // Stops at whichever of the three outcomes comes first; the checks below then decide whether
    // it was the right one.
    EXPECT_TRUE(p.run([&] {
      return p.joined() || log.has(kSessionRefusal) || kk::LinkRefusedCount() != refused;
    }));
    // A while longer: nothing else comes of a refusal.
    p.run([] { return false; }, 100);
    EXPECT_EQ(p.joined(), c.joins);
    // The host counts itself, so a refused join leaves one member.
    EXPECT_EQ(p.host->member_count(), c.joins ? 2 : 1);
    EXPECT_EQ(log.has(kSessionRefusal), c.refused_by_session);
    EXPECT_EQ(kk::LinkRefusedCount() - refused, c.refused_at_link ? 1u : 0u);
    // The host reports the joiner's link under the key it named.
    kk::XNADDR x;
    kk::XNKID reported{};
    ASSERT_EQ(kk::NetDll_XNetInAddrToXnAddr(1, htonl(kB), &x, &reported), 0);
    EXPECT_EQ(std::memcmp(reported.ab, kid.ab, 8), 0);
    NetRef<NetSecureAddr> entry;
    NetSockAddr joiner_endpoint;
    sockaddr_set_ipv4(&joiner_endpoint, htonl(kB));
    NetSockAddr with_port;
    // The registry finds entries by address and port together, so the joiner's port is put on the
    // address before looking it up.
    sockaddr_copy_with_port(&with_port, &joiner_endpoint, p.b.port);
    const bool heard = registry_find_by_endpoint(&p.a.endpoint.registry, &with_port, &entry);
    // A link refused underneath never reaches the host's registry, while one refused by the
    // session does, because its request had to be heard first.
    EXPECT_EQ(heard, !c.refused_at_link);
    if (heard) {
      EXPECT_EQ(std::memcmp(entry->peer_key.key_id.ab, kid.ab, 8), 0);
    }
    // The joiner sees a refused link as lost.
    EXPECT_EQ(kk::NetDll_XNetGetConnectStatus(1, htonl(kA)), c.refused_at_link ? 3u : 2u);
    // Registered keys outlive the Pair, so the case takes back the one it added.
    if (c.kid && c.registered) kk::NetDll_XNetUnregisterKey(1, &kid);
  }
}

TEST(NetSessionJoin, MessagesReachTheirHandlersInOrderWithTheSenderSlot) {
  Pair p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(p.run([&] { return p.joined(); }));
  std::vector<int> order;
  Handler first(&order, 1, false), second(&order, 2, true), third(&order, 3, true);
  for (Handler* h : {&first, &second, &third}) session_add_handler(p.host.get(), h);
  ASSERT_TRUE(p.joiner->send_all(reinterpret_cast<const uint8_t*>("abc"), 3, false));
  ASSERT_TRUE(p.run([&] { return !order.empty(); }));
  // The first handler declined, the second took the message, and so the third was never asked.
  EXPECT_EQ(order, std::vector<int>({1, 2}));
  EXPECT_EQ(second.last_type, 30);
  // The slot is the sender's index in the host's member list, where the host itself is 0.
  EXPECT_EQ(second.last_slot, 1);
  EXPECT_EQ(second.last_hash, p.b.own->hash);
  EXPECT_EQ(second.bytes, std::vector<uint8_t>({'a', 'b', 'c'}));
  // Sent as a bit set, the same bytes arrive, not the set's store.
  for (const std::vector<uint8_t>& sent : {std::vector<uint8_t>{0x81, 0x00, 0xFF, 0x42}, std::vector<uint8_t>{7}}) {
    // Cleared so that the wait below ends on the new message and not on the one before.
    order.clear();
    ASSERT_TRUE(p.joiner->send_all(sent.data(), uint32_t(sent.size()), true));
    ASSERT_TRUE(p.run([&] { return !order.empty(); }));
    // The lengths 4 and 1 must come back as they were sent, with no padding from the set's
    // storage.
    EXPECT_EQ(second.bytes, sent);
  }

  // The session layer's view of the members.
  RefHolder member;
  p.host->member_at(&member, 1);
  ASSERT_NE(member.object, nullptr);
  EXPECT_EQ(member_address_hash(dynamic_cast<NetworkMember*>(member.object)), p.b.own->hash);
  // The holder is used again for the next member, so its reference is given back first.
  ref_release(&member);
  p.joiner->selected_member(&member);
  EXPECT_EQ(member_address_hash(dynamic_cast<NetworkMember*>(member.object)), p.a.own->hash);
  ref_release(&member);

  // A message on a link of no member reaches no handler.
  order.clear();
  // This link carries the host's own address, which does belong to a member, yet the link is in no
  // member record. A sender is known by its link and not by the address it shows.
  NetRef<NetEventSource> stranger = net_make<NetLocalConnection>(p.a.own);
  NetRef<NetPayload> message = testing::byte_payload(30, {1});
  EXPECT_FALSE(session_handle_message(p.host.get(), NetDelivery{message, stranger}));
  EXPECT_TRUE(order.empty());
}

// Builds a join reply that admits with the given key and member addresses.
NetRef<NetPayload> join_reply(const kiln::kernel::XNKID& kid, const std::vector<NetRef<NetPeerAddress>>& members) {
  // Writes the fields in the order the session reads them: the answer as one bit, 64 bits of key
  // id, 128 bits of key, an 8-bit count and then the addresses. Any change in this order or in a
  // width shifts everything after it.
  NetRef<NetPayload> p = net_make<NetPayload>(uint8_t(11), uint8_t(0));
  NetRef<NetBitSet> bits = payload_bits_get_or_create(p.get());
  // Any value other than zero is written as a single set bit, which is the yes of the reply.
  bitset_write_bool(bits.get(), 0xFF);
  bitset_write_bits(bits.get(), kid.ab, 64);
  const uint8_t key[16] = {};
  bitset_write_bits(bits.get(), key, 128);
  const uint8_t n = uint8_t(members.size());
  bitset_write_bits(bits.get(), &n, 8);
  for (const auto& m : members) peer_address_write_bits(m.get(), bits);
  return p;
}

TEST(NetSessionJoin, ControlMessagesFromTheWrongSenderChangeNothing) {
  Pair p;
  ASSERT_TRUE(session_start(p.joiner.get(), testing::loopback_peer(kA, p.a.port, p.b.own), &p.net.key_id, &p.net.key,
                            nullptr));
  // Hold the joiner in state 2 without the host answering.
  session_set_state(p.joiner.get(), 2);
  // An id of its own, so a reply that was wrongly taken would show up as one more registered key.
  kiln::kernel::XNKID other{};
  other.ab[0] = 0x77;
  NetRef<NetPeerAddress> evil = testing::loopback_peer(0x7F000009, 1000, p.b.own);
  // The link is not the joiner's host link. That alone makes the three messages unacceptable,
  // since state 2 is the state in which a join reply is awaited.
  NetRef<NetEventSource> side_link = net_make<NetLocalConnection>(evil);
  const uint32_t keys_before = kiln::kernel::NetRegisteredKeyCount();

  struct Case {
    const char* name;
    uint8_t kind;
  };
  const Case cases[] = {{"join reply", 11}, {"member record", 12}, {"member list", 13}};
  for (const Case& k : cases) {
    // Each message has a readable body, so being dropped is down to the sender and not to a short
    // stream.
    NetRef<NetPayload> msg = k.kind == 11 ? join_reply(other, {evil}) : net_make<NetPayload>(k.kind, uint8_t(0));
    if (k.kind == 12) bitset_write_u32(payload_bits_get_or_create(msg.get()).get(), 5);
    if (k.kind == 13) bitset_write_u32(payload_bits_get_or_create(msg.get()).get(), 0);
    // True means the session dealt with the message, not that it acted on it: control messages are
    // used up here even when they are refused.
    EXPECT_TRUE(session_handle_message(p.joiner.get(), NetDelivery{msg, side_link})) << k.name;
    EXPECT_EQ(p.joiner->state, 2u) << k.name;
    EXPECT_EQ(p.joiner->member_count(), 0) << k.name;
    EXPECT_EQ(p.joiner->peer_links.count, 0u) << k.name;
    EXPECT_EQ(p.joiner->key_registered, 0) << k.name;
  }
  EXPECT_EQ(kiln::kernel::NetRegisteredKeyCount(), keys_before);
  // The same reply on the host link in state 2 is taken: the evil member is
  // then linked to.
  NetRef<NetPayload> reply = join_reply(other, {testing::loopback_peer(kA, p.a.port, p.b.own)});
  EXPECT_TRUE(session_handle_message(p.joiner.get(), NetDelivery{reply, p.joiner->host_link}));
  // The list in the reply names just the host; the joiner adds itself, which makes two.
  EXPECT_EQ(p.joiner->member_count(), 2);
  EXPECT_EQ(p.joiner->key_registered, 1);
  // The accepted reply registered its key with the platform, so the test takes it back.
  kiln::kernel::NetDll_XNetUnregisterKey(1, &other);
}

TEST(NetSessionJoin, MemberListClosesUnlistedMembersAndReportsStrangers) {
  Pair p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(p.run([&] { return p.joined(); }));
  // The host's own list names both members: nothing closes.
  NetRef<NetPayload> full = session_member_list_message(p.host.get());
  // Handed straight to the session, so its effect can be checked without stepping the network.
  session_handle_message(p.joiner.get(), NetDelivery{full, p.joiner->host_link});
  EXPECT_EQ(p.joiner->member_records.data[0]->link->connection_status(), 2u);
  EXPECT_EQ(p.joiner_events.log, std::vector<int>({1, 4}));

  // A list naming a console that is no member is reported and closes nothing.
  NetRef<NetPayload> strange = net_make<NetPayload>(uint8_t(13), uint8_t(0));
  NetRef<NetBitSet> bits = payload_bits_get_or_create(strange.get());
  // The count must match the addresses that follow; here it is one stranger and neither of the
  // real members.
  bitset_write_u32(bits.get(), 1);
  peer_address_write_bits(testing::loopback_peer(0x7F000009, 1000).get(), bits);
  session_handle_message(p.joiner.get(), NetDelivery{strange, p.joiner->host_link});
  EXPECT_EQ(p.joiner_events.log.back(), 9);

  // A list that omits the joiner closes its own link.
  NetRef<NetPayload> partial = net_make<NetPayload>(uint8_t(13), uint8_t(0));
  bits = payload_bits_get_or_create(partial.get());
  bitset_write_u32(bits.get(), 1);
  // The list names just the host, so the one member it leaves out is the joiner reading it.
  peer_address_write_bits(p.joiner->host_link->peer(), bits);
  session_handle_message(p.joiner.get(), NetDelivery{partial, p.joiner->host_link});
  // The host link staying up also speaks for the strange list before, which had left out the host
  // too.
  EXPECT_EQ(p.joiner->host_link->connection_status(), 2u);
  EXPECT_NE(p.joiner->self_link->connection_status(), 2u);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A link that keeps what is sent on it.
struct CaptureLink : NetEventSource {
  // Stands in for a live link: it always reports status 2, accepts every send and never has
  // anything to receive. Closing and aborting do nothing, so a test sees what the session sent and
  // nothing is lost when it lets go.
  explicit CaptureLink(NetRef<NetPeerAddress> peer) : NetEventSource(std::move(peer)) {}
  bool connection_send(NetRef<NetPayload> m, uint8_t) override {
    sent.push_back(m);
    return true;
  }
  bool connection_receive(NetRef<NetPayload>*) override { return false; }
  uint32_t connection_status() override { return 2; }
  void connection_close() override {}
  void connection_abort() override {}
  std::vector<NetRef<NetPayload>> sent;
};

// Gives the length in bits, then the bytes that hold them, rounded up: 33 bits need (33 + 7) / 8 =
// 5 bytes. The bit length tells apart streams that differ only in trailing zero bits.
std::string stream_hex(NetPayload* p) {
  NetRef<NetBitSet> bits = payload_bits_get_or_create(p);
  return std::to_string(bits->write_bit) + ": " + testing::hex(bits->store.bytes, (bits->write_bit + 7) / 8);
}

TEST(NetSessionStreams, ControlMessagesBitForBit) {
  // A host at 127.0.0.2 with the key A0.., 10.. admits 127.0.0.3.
  NetRef<NetPeerAddress> a = testing::loopback_peer(kA, 1000);
  NetRef<NetPeerAddress> b = testing::loopback_peer(kB, 1000, a);
  NetRef<CaptureLink> self = net_make<CaptureLink>(a), joiner_link = net_make<CaptureLink>(b);
  NetRef<NetSession> host = net_make<NetSession>();
  host->own_address = a;
  // Role and state are set by hand to those of a host that is up and ready, so no network has to
  // run for this test.
  host->role = 0;
  host->state = 5;
  // Counting patterns make shifted bytes easy to follow. Two bits come before the id in the reply,
  // so A0 is moved up by two and joined by the set answer bit, which gives 82; A1 with the carry
  // from A0 gives 86.
  for (int i = 0; i < 8; ++i) host->registered_key_id.ab[i] = uint8_t(0xA0 + i);
  for (int i = 0; i < 16; ++i) host->registered_key.ab[i] = uint8_t(0x10 + i);
  // The host compares the key on the joiner's link with its own, so the link needs an endpoint
  // under the same key before it may ask to join.
  joiner_link->set_endpoint(net_make<NetSecureAddr>(b, &host->registered_key_id));
  NetRef<NetMemberRecord> own = net_make<NetMemberRecord>();
  member_set_link(own.get(), NetRef<NetEventSource>(self.get()));
  host->member_records.append(own);

  NetRef<NetSession> joiner = net_make<NetSession>();
  ASSERT_TRUE(session_prepare_join_request(joiner.get(), nullptr));
  // The host answers within the call because it is in state 5, so the reply can be looked up on
  // the link at once.
  session_on_join_request(host.get(), NetDelivery{joiner->pending_request, NetRef<NetEventSource>(joiner_link.get())});
  ASSERT_EQ(joiner_link->sent.size(), 1u);

  // The joiner's record is added after the reply has gone out. The reply therefore names one
  // member, and the member list built below names two.
  NetRef<NetMemberRecord> other = net_make<NetMemberRecord>();
  member_set_link(other.get(), NetRef<NetEventSource>(joiner_link.get()));
  host->member_records.append(other);
  NetRefArray<NetMemberRecord> members;
  members.append(own);
  members.append(other);
  own->checksum_take_member_list(&members);
  // Each hash is multiplied by its place in the list, counted from 1, so the sum depends on the
  // order as well as on who is in it. The same two members the other way round give another value
  // unless their hashes are equal.
  EXPECT_EQ(own->checksum, a->hash + 2 * b->hash);
  NetRef<NetPayload> record = net_make<NetPayload>(uint8_t(12), uint8_t(0));
  own->checksum_write(payload_bits_get_or_create(record.get()));
  NetRef<NetPayload> list = session_member_list_message(host.get());

  // Each stream starts with its mode bit (0); an address is its 36 platform
  // bytes in reverse order, the port and four zero bytes.
  struct Case {
    const char* name;
    NetPayload* message;
    uint8_t kind;
    // The lengths follow from the fields. An address is 36 + 2 + 4 = 42 bytes, or 336 bits. The
    // reply has 1 + 1 + 64 + 128 + 8 + 336 = 538 bits, the record 1 + 32 = 33, and the list 1 + 32
    // + 2 * 336 = 705. The leading mode bit moves a value up by one, so the list's count of 2
    // shows as 04 and port 1000 as D0 07.
    const char* bits;
  };
  const Case cases[] = {
      {"join request", joiner->pending_request.get(), 10, "1: 00"},
      {"join reply", joiner_link->sent[0].get(), 11,
       "538: 82 86 8A 8E 92 96 9A 9E 42 44 48 4C 50 54 58 5C 60 64 68 6C 70 74 78 7C 04 00 00 00 00 00 00 00 00 00 00 00 "
       "00 00 00 00 00 00 00 00 00 08 00 00 00 00 08 A0 0F 08 00 00 FC 09 00 00 FC A1 0F 00 00 00 00 00"},
      {"member record", record.get(), 12, "33: 1C 5D D7 4F 01"},
      {"member list", list.get(), 13,
       "705: 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 04 00 00 00 00 04 D0 07 04 00 00 FE "
       "04 00 00 FE D0 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 06 00 00 00 00 04 D0 "
       "07 06 00 00 FE 06 00 00 FE D0 07 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.message, nullptr) << c.name;
    EXPECT_EQ(c.message->kind, c.kind) << c.name;
    EXPECT_EQ(stream_hex(c.message), c.bits) << c.name;
  }
  // A record without a link adds no address and is not counted.
  host->member_records.append(net_make<NetMemberRecord>());
  EXPECT_EQ(stream_hex(session_member_list_message(host.get()).get()), cases[3].bits);
  // There is no Pair here to do it, so the host is torn down by hand.
  session_teardown(host.get());
}

TEST(NetSessionStreams, AJoinReplyOnTheHostLinkOutsideStateTwoChangesNothing) {
  Pair p;
  ASSERT_TRUE(session_start(p.joiner.get(), testing::loopback_peer(kA, p.a.port, p.b.own), &p.net.key_id, &p.net.key,
                            nullptr));
  kiln::kernel::XNKID other{};
  other.ab[0] = 0x78;
  // State 2 is the one in which a reply is awaited. The sender and the content are right in all
  // three rounds, so the state is the reason for the refusal.
  for (uint32_t state : {1u, 3u, 5u}) {
    session_set_state(p.joiner.get(), state);
    // Built anew for each state, since reading a message moves its read position on.
    NetRef<NetPayload> reply = join_reply(other, {testing::loopback_peer(kA, p.a.port, p.b.own)});
    EXPECT_TRUE(session_handle_message(p.joiner.get(), NetDelivery{reply, p.joiner->host_link})) << state;
    EXPECT_EQ(p.joiner->member_count(), 0) << state;
    EXPECT_EQ(p.joiner->key_registered, 0) << state;
  }
}

// A link of its own under a key, as the platform reports a stranger's.
NetRef<CaptureLink> keyed_link(uint32_t ip, const kiln::kernel::XNKID& kid, NetRef<NetPeerAddress> local) {
  // The session looks at the key on the link's endpoint, so setting the endpoint decides whether
  // the link counts as running under the session's key. The third argument is the console on whose
  // side the link is.
  NetRef<NetPeerAddress> peer = testing::loopback_peer(ip, 1000, local);
  NetRef<CaptureLink> link = net_make<CaptureLink>(peer);
  link->set_endpoint(net_make<NetSecureAddr>(peer, &kid));
  return link;
}

// The short form writes 20 of the 32 checksum bits, so reading a u32 from it runs past the end.
NetRef<NetPayload> record_message(uint32_t checksum, bool whole) {
  NetRef<NetPayload> p = net_make<NetPayload>(uint8_t(12), uint8_t(0));
  NetRef<NetBitSet> bits = payload_bits_get_or_create(p.get());
  if (whole) bitset_write_u32(bits.get(), checksum);
  else bitset_write_bits(bits.get(), reinterpret_cast<const uint8_t*>(&checksum), 20);
  return p;
}

// Each message a peer may not send is dropped with one log line however
// often it comes, and the joined pair goes on as before.
TEST(NetSessionJoin, RefusedMessagesAreDroppedOnceLoggedAndTheSessionGoesOn) {
  Pair p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(p.run([&] { return p.joined(); }));
  kiln::kernel::XNKID other{};
  other.ab[0] = 0x77;
  // Three links of no member: one to the host under another key, one to the host under the right
  // key that has not joined, and one to the joiner under another key. They keep what is sent on
  // them, so an answer to a refused message would be seen.
  NetRef<CaptureLink> foreign = keyed_link(0x7F000009, other, p.a.own);
  NetRef<CaptureLink> unjoined = keyed_link(0x7F00000A, p.net.key_id, p.a.own);
  NetRef<CaptureLink> joiner_stranger = keyed_link(0x7F00000B, other, p.b.own);
  NetRef<NetEventSource> member_on_host = p.host->member_records.data[1]->link;
  // A host that has left, in state 8. It has the session's key id, so the request from the
  // unjoined link matches by key and the state is what turns it down.
  NetRef<NetSession> idle_host = net_make<NetSession>();
  idle_host->role = 0;
  idle_host->state = 8;
  idle_host->session_key_id = p.net.key_id;

  // Each arrival is a message of its own, read from its start.
  using Make = std::function<NetRef<NetPayload>()>;
  const Make request = [] { return net_make<NetPayload>(uint8_t(10), uint8_t(0)); };
  // The key and the member are the real ones, so what makes this reply wrong is who sends it or
  // when it comes.
  const Make reply = [&] { return join_reply(p.net.key_id, {p.a.own}); };
  const Make record = [] { return record_message(5, true); };
  const Make short_record = [] { return record_message(5, false); };
  const Make list = [&] { return session_member_list_message(p.host.get()); };
  // Promises two addresses and carries none. The list must be refused as a whole: if it were taken
  // as an empty one, it would close every link it does not name.
  const Make short_list = [] {
    NetRef<NetPayload> m = net_make<NetPayload>(uint8_t(13), uint8_t(0));
    bitset_write_u32(payload_bits_get_or_create(m.get()).get(), 2);
    return m;
  };
  // Asking for the bits creates the stream with nothing in it beyond its start, so even the count
  // cannot be read.
  const Make no_count = [] {
    NetRef<NetPayload> m = net_make<NetPayload>(uint8_t(13), uint8_t(0));
    payload_bits_get_or_create(m.get());
    return m;
  };
  struct Case {
    const char* name;
    NetSession* session;
    Make message;
    NetRef<NetEventSource> link;
  };
  const Case cases[] = {
      {"join request under another key", p.host.get(), request, NetRef<NetEventSource>(foreign.get())},
      {"join request from a member", p.host.get(), request, member_on_host},
      {"join request to a joined console", p.joiner.get(), request, NetRef<NetEventSource>(unjoined.get())},
      {"join request after the host left", idle_host.get(), request, NetRef<NetEventSource>(unjoined.get())},
      {"join reply from a member that is not the host", p.host.get(), reply, member_on_host},
      {"join reply on the host link, not awaited", p.joiner.get(), reply, p.joiner->host_link},
      {"member record from a link that has not joined", p.host.get(), record, NetRef<NetEventSource>(unjoined.get())},
      {"member record under another key", p.joiner.get(), record, NetRef<NetEventSource>(joiner_stranger.get())},
      {"short member record", p.host.get(), short_record, member_on_host},
      {"member list from a member that is not the host", p.host.get(), list, member_on_host},
      {"member list shorter than its count", p.joiner.get(), short_list, p.joiner->host_link},
      {"member list without its count", p.joiner.get(), no_count, p.joiner->host_link},
      {"message without its link", p.host.get(), request, NetRef<NetEventSource>()},
  };
  // Taken before the first case and compared after every one, so a change made by any refused
  // message is caught at the case that caused it.
  const uint32_t host_checksum = p.host->member_records.data[1]->checksum;
  const uint32_t keys_before = kiln::kernel::NetRegisteredKeyCount();
  for (const Case& c : cases) {
    test::NetLogCounter log(1);
    // Three arrivals with one log line expected: a peer that repeats itself must not be able to
    // fill the log.
    for (int i = 0; i < 3; ++i) session_handle_message(c.session, NetDelivery{c.message(), c.link});
    EXPECT_EQ(log.count, 1) << c.name;
    for (const CaptureLink* l : {foreign.get(), unjoined.get(), joiner_stranger.get()}) {
      // No answer was sent on these links, and the session did not start listening to them either.
      EXPECT_TRUE(l->sent.empty()) << c.name;
      EXPECT_EQ(l->listeners.count, 0u) << c.name;
    }
    EXPECT_TRUE(p.joined()) << c.name;
    // No join may be under way or waiting, because a leftover one would hold up the next console
    // that asks.
    EXPECT_FALSE(p.host->admitting_link) << c.name;
    EXPECT_EQ(p.host->join_queue.count, 0u) << c.name;
    // The refused records carry the checksum 5, so an unchanged value shows that none of them was
    // stored.
    EXPECT_EQ(p.host->member_records.data[1]->checksum, host_checksum) << c.name;
    // Both links must survive the broken lists as well, though those came over the real host link.
    EXPECT_EQ(p.joiner->host_link->connection_status(), 2u) << c.name;
    EXPECT_EQ(p.joiner->self_link->connection_status(), 2u) << c.name;
    EXPECT_EQ(idle_host->join_queue.count, 0u) << c.name;
    EXPECT_EQ(kiln::kernel::NetRegisteredKeyCount(), keys_before) << c.name;
  }

  // The pair still talks: a message reaches the host's handler.
  std::vector<int> order;
  Handler handler(&order, 1, true);
  session_add_handler(p.host.get(), &handler);
  // Goes through the whole path of sending, stepping and handling, which shows more than the
  // states compared above.
  ASSERT_TRUE(p.joiner->send_all(reinterpret_cast<const uint8_t*>("ok"), 2, false));
  ASSERT_TRUE(p.run([&] { return !order.empty(); }));
  EXPECT_EQ(handler.bytes, std::vector<uint8_t>({'o', 'k'}));

  // A joiner under the session's key still waits its turn and is answered.
  session_set_state(p.host.get(), 4);
  // State 4 makes the host put the request in its queue instead of answering at once.
  session_handle_message(p.host.get(), NetDelivery{request(), NetRef<NetEventSource>(unjoined.get())});
  EXPECT_EQ(p.host->join_queue.count, 1u);
  // The member check goes on to the waiting request. The answer, a join reply of kind 11, goes out
  // on the newcomer's link, which stays the link being admitted.
  session_check_members(p.host.get());
  ASSERT_EQ(unjoined->sent.size(), 1u);
  EXPECT_EQ(unjoined->sent[0]->kind, 11);
  EXPECT_EQ(p.host->admitting_link.get(), unjoined.get());
}

// A third console joins two: the member that is not the host takes the
// newcomer's record from the newcomer's own link, which runs under the key.
TEST(NetSessionJoin, AThirdConsoleIsTakenByEveryMember) {
  Pair p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(p.run([&] { return p.joined(); }));
  TestHost c{0x7F000004};
  NetRef<NetSession> third = net_make<NetSession>();
  // Wired by hand in the way Pair does it, since Pair holds just two consoles.
  third->host = &c.host;
  third->own_address = c.own;
  ASSERT_TRUE(session_start(third.get(), testing::loopback_peer(kA, p.a.port, c.own), &p.net.key_id, &p.net.key,
                            nullptr));
  // The counter shows that no message was refused on the way. The newcomer's record can reach the
  // joiner over a link the joiner has only just come to know, and that must not count as a
  // stranger's.
  test::NetLogCounter log(1);
  // All three must hold the same picture, state 5 with three members; the host alone getting there
  // would not show that the joiner took the newcomer.
  auto all_three = [&] {
    for (NetSession* s : {p.host.get(), p.joiner.get(), third.get()})
      if (s->state != 5 || s->member_count() != 3) return false;
    return true;
  };
  // All three consoles are stepped together, because the newcomer needs a link to the joiner as
  // well as to the host.
  for (int i = 0; i < 3000 && !all_three(); ++i) testing::step_all({&p.a, &p.b, &c});
  EXPECT_TRUE(all_three());
  EXPECT_EQ(log.count, 0);
  // The newcomer comes after the two who were there, so the joiner has it at index 2.
  EXPECT_EQ(p.joiner->member_records.data[2]->link->peer()->hash, c.own->hash);
  // Torn down while its connection host, which it points to, still exists.
  session_teardown(third.get());
}

// A reply whose member list cannot be the host's ends the join like one
// that does not read: the host missing or twice, this console, a repeat.
TEST(NetSessionStreams, AJoinReplyWithAMemberListThatDoesNotHoldEndsTheJoin) {
  LoopbackNetwork net;
  TestHost b{kB};
  NetRef<NetPeerAddress> host = testing::loopback_peer(kA, 1000, b.own);
  NetRef<NetPeerAddress> third = testing::loopback_peer(0x7F000004, 1000, b.own);
  // In order: the host is missing, the host is there twice, the list names this console itself,
  // another member is repeated, and the list is empty, which lacks the host too. A correct list
  // names the host once, nobody twice, and leaves out the console that is joining.
  const std::vector<NetRef<NetPeerAddress>> lists[] = {
      {third}, {host, host}, {host, b.own}, {host, third, third}, {}};
  for (const auto& list : lists) {
    NetRef<NetSession> joiner = net_make<NetSession>();
    joiner->host = &b.host;
    joiner->own_address = b.own;
    ASSERT_TRUE(session_start(joiner.get(), testing::loopback_peer(kA, 1000, b.own), &net.key_id, &net.key, nullptr));
    // State 2 with the right key and the host link makes the reply one that is awaited, so the
    // member list is what it fails on.
    session_set_state(joiner.get(), 2);
    Events events;
    session_add_observer(joiner.get(), &events);
    test::NetLogCounter log(1);
    session_handle_message(joiner.get(), NetDelivery{join_reply(net.key_id, list), joiner->host_link});
    // One line per list; the counter is new in each round.
    EXPECT_EQ(log.count, 1) << list.size();
    // The session is back at state 0 with no members, so nothing from the list was kept, not even
    // the entries before the bad one.
    EXPECT_EQ(joiner->state, 0u) << list.size();
    EXPECT_EQ(joiner->member_count(), 0) << list.size();
    // The observer hears nothing: neither a completed join nor a refused or failed one.
    EXPECT_TRUE(events.log.empty()) << list.size();
    // Done inside the loop, while the observer and the connection host the session points to are
    // still there.
    session_teardown(joiner.get());
  }
}

}  // namespace
}  // namespace vantor
