// The secure address registry, the secure endpoint's datagrams between two
// instances, the singleton's start, title address and address table, and the
// small value codecs.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kiln/kernel/net.h"
#include "kiln/kernel/xnet.h"
#include "net/core/net_values.h"
#include "net/service/net_context.h"
#include "net/net_test_support.h"
#include "net/p2p/net_singleton.h"
#include "platform/system/startup.h"
#include "support/free_port.h"

namespace vantor {
namespace {

using testing::hex;

NetRef<NetPeerAddress> peer_at(uint32_t host_ip, uint16_t port) {
  kiln::kernel::XNADDR x;
  kiln::kernel::NetDll_XNetInAddrToXnAddr(1, htonl(host_ip), &x, nullptr);
  XnAddr bytes;
  kiln::kernel::xnaddr_to_bytes(x, bytes.bytes);
  return net_make<NetPeerAddress>(bytes, port);
}

TEST(SecureRegistry, ResolvesOncePerPeerAndKeyAndRemovesMatches) {
  SecureAddrRegistry r;
  kiln::kernel::XNKID kid{};
  NetRef<NetSecureAddr> a, b;
  NetRef<NetPeerAddress> peer = peer_at(0x7F000003, 1000);
  ASSERT_TRUE(registry_resolve(&r, peer, &kid, &a));
  EXPECT_EQ(a->in_addr, htonl(0x7F000003u));
  EXPECT_EQ(a->port, 1000);
  // An equal peer and key id must give back the object from the first call, not an equal copy. The
  // pointers match and the registry still counts one entry.
  ASSERT_TRUE(registry_resolve(&r, peer, &kid, &b));
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(r.entries.count, 1u);
  NetSockAddr endpoint;
  secure_addr_endpoint(&endpoint, a.get());
  NetRef<NetSecureAddr> found;
  EXPECT_TRUE(registry_find_by_endpoint(&r, &endpoint, &found));
  // The counter is not reset by the test, so the removal is measured against a reading taken just
  // before it.
  const uint32_t unregistered = kiln::kernel::NetUnregisterInAddrCount();
  // b still refers to the same object here, yet the counter goes up by one, so the removal itself
  // unregisters the address and does not wait for the last reference to go.
  EXPECT_TRUE(registry_remove(&r, &a));
  EXPECT_EQ(r.entries.count, 0u);
  EXPECT_EQ(kiln::kernel::NetUnregisterInAddrCount(), unregistered + 1);
}

TEST(PeerKeys, EqualByPeerMachineAndIdAndTwoEmptyKeysAreEqual) {
  NetRef<NetPeerAddress> peer = peer_at(0x7F000003, 1000);
  // Another machine's Ethernet address under the same hash.
  XnAddr other_bytes = peer->xnaddr;
  // One flipped bit makes the two addresses differ in the Ethernet part.
  other_bytes.bytes[kXnAddrEthernetOffset] ^= 0x01;
  NetRef<NetPeerAddress> other = net_make<NetPeerAddress>(other_bytes, uint16_t(1000));
  // Without the copied hash, the keys could be told apart by hash alone and the last row would not
  // reach the comparison of the machines.
  other->hash = peer->hash;
  const kiln::kernel::XNKID one{{1}}, two{{2}};
  struct Case {
    const char* name;
    NetPeerKey a, b;
    bool equal;
  };
  const Case cases[] = {
      {"both empty", {{}, one}, {{}, one}, true},
      {"one empty", {{}, one}, {peer, one}, false},
      {"same peer and id", {peer, one}, {peer, one}, true},
      {"same peer, other id", {peer, one}, {peer, two}, false},
      {"other machine, same hash", {peer, one}, {other, one}, false},
  };
  for (const Case& c : cases) {
    // Both orders are tried because the comparison has to be symmetric; in the "one empty" row
    // this puts the missing peer once on the left and once on the right.
    EXPECT_EQ(peer_key_equal(c.a, c.b), c.equal) << c.name;
    EXPECT_EQ(peer_key_equal(c.b, c.a), c.equal) << c.name;
  }
}

TEST(SecureEndpoint, DatagramsTravelWithTheirLeadingFieldExchanged) {
  ASSERT_TRUE(net_startup());
  // Title port 1000 is mapped to host port 0, which lets the system choose a free port. Both
  // sockets can therefore bind title port 1000 on one machine.
  kiln::kernel::NetSetPortRemap("1000:0");
  NetUdpTransport sockets[2];
  NetSecureEndpoint endpoints[2];
  uint16_t ports[2];
  for (uint32_t i = 0; i < 2; ++i) {
    kiln::kernel::NetSetInstance(i);
    ASSERT_TRUE(sockets[i].udp_transport_open(0, 0, 0));
    ASSERT_EQ(sockets[i].udp_transport_bind_port(1000), kSockOk);
    kiln::kernel::XSockAddrIn bound;
    int32_t length = sizeof bound;
    // The bind asked for title port 1000, so the port that the system really gave has to be read
    // back. The peer addresses need that one for the datagram to arrive.
    kiln::kernel::NetDll_getsockname(sockets[i].socket, &bound, &length);
    ports[i] = ntohs(bound.sin_port);
    ASSERT_TRUE(endpoints[i].endpoint_open(&sockets[i], peer_at(0x7F000001 + i, ports[i]), nullptr));
  }
  kiln::kernel::NetSetInstance(0);
  // An endpoint that is already open refuses a second open, even for another address.
  EXPECT_FALSE(endpoints[0].endpoint_open(&sockets[0], peer_at(0x7F000001, 1), nullptr));
  // The link runs under a key the receiving side knows.
  const kiln::kernel::XNKID kid{{0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68}};
  const kiln::kernel::XNKEY key{};
  ASSERT_EQ(kiln::kernel::NetDll_XNetRegisterKey(1, &kid, &key), 0);
  NetRef<NetSecureAddr> to;
  ASSERT_TRUE(registry_resolve(&endpoints[0].registry, peer_at(0x7F000002, ports[1]), &kid, &to));
  uint8_t data[4] = {0x34, 0x12, 0xAB, 0xCD};
  ASSERT_EQ(endpoints[0].send_to(to, data, 4), 4);
  // The caller's buffer has to read the same after the send as before it, whatever happens to the
  // leading field on the way out.
  EXPECT_EQ(hex(data, 4), "34 12 AB CD");
  uint8_t in[8] = {};
  NetRef<NetSecureAddr> sender;
  int32_t n = kSockWouldBlock;
  // The receive does not wait, so it is tried up to 1000 times. Starting n at kSockWouldBlock lets
  // the loop run, and any other result, a failure included, ends it and is caught by the check
  // that follows.
  for (int i = 0; i < 1000 && n == kSockWouldBlock; ++i) n = endpoints[1].receive_from(&sender, in, sizeof in);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(hex(in, 4), "34 12 AB CD");
  ASSERT_TRUE(sender);
  EXPECT_EQ(sender->in_addr, htonl(0x7F000001u));
  // Nothing was resolved on the second endpoint by the test. Receiving the datagram alone entered
  // the sender in its registry, under the key id that the link runs on.
  EXPECT_EQ(endpoints[1].registry.entries.count, 1u);
  EXPECT_EQ(std::memcmp(endpoints[1].registry.entries.data[0]->peer_key.key_id.ab, kid.ab, 8), 0);
  kiln::kernel::NetDll_XNetUnregisterKey(1, &kid);
  for (auto& e : endpoints) e.endpoint_close();
  // The mapping belongs to no object and outlives the sockets, so it is set to this list again
  // before the next test runs.
  kiln::kernel::NetSetPortRemap("1000:21000,1020:21020,80:21080");
  net_shutdown();
}

// Follows the title address state through a whole life: 1 after the start, 2 once the address is
// there and 0 after the shutdown. In between, the address table is checked for its counting.
TEST(NetSingletonParts, StartPollShutdownAndTheAddressTable) {
  ASSERT_TRUE(net_startup());
  kiln::kernel::NetSetPortRemap("1000:0");
  NetSingleton s;
  NetSettings settings;
  // These are the values a settings object has before anything is set, and the start below runs on
  // them unchanged.
  EXPECT_EQ(settings.port, 1000);
  EXPECT_EQ(settings.second_port, 3074);
  EXPECT_EQ(settings.names.count, 4u);
  EXPECT_FALSE(sockaddr_is_set(&settings.bind_address));
  ASSERT_TRUE(net_singleton_start(&s, &settings));
  EXPECT_EQ(net_title_address_state(&s), 1);
  // One poll is to go by without an answer. The first poll therefore leaves the state at 1 and the
  // second moves it to 2.
  kiln::kernel::NetSetTitleAddressPolls(1);
  net_singleton_poll_title_address(&s);
  EXPECT_EQ(net_title_address_state(&s), 1);
  net_singleton_poll_title_address(&s);
  EXPECT_EQ(net_title_address_state(&s), 2);
  NetRef<NetPeerAddress> own;
  net_title_address_get(&own, &s);
  ASSERT_TRUE(own);
  // The own address carries the title's port 1000, not the host port that the system chose under
  // the "1000:0" mapping.
  EXPECT_EQ(own->port, 1000);
  EXPECT_EQ(s.transport_manager.state, 1u);

  const uint32_t a = htonl(0x7F000009u);
  const uint32_t before = kiln::kernel::NetUnregisterInAddrCount();
  // Two acquires of one address need two releases. The counter stands still after the first
  // release and goes up by one after the second.
  secure_address_acquire(&s, &a, 0);
  secure_address_acquire(&s, &a, 0);
  secure_address_release(&s, &a);
  EXPECT_EQ(kiln::kernel::NetUnregisterInAddrCount(), before);
  secure_address_release(&s, &a);
  EXPECT_EQ(kiln::kernel::NetUnregisterInAddrCount(), before + 1);
  // With 1 as the third argument the entry stays in the table after its matching release, so the
  // count is still 1. Only the shutdown below brings it to 0.
  secure_address_acquire(&s, &a, 1);
  secure_address_release(&s, &a);
  EXPECT_EQ(s.address_count, 1u);

  net_singleton_shutdown(&s);
  EXPECT_EQ(net_title_address_state(&s), 0);
  EXPECT_EQ(s.endpoint, nullptr);
  EXPECT_EQ(s.settings.socket, nullptr);
  EXPECT_EQ(s.address_count, 0u);
  EXPECT_EQ(s.transport_manager.state, 0u);
  kiln::kernel::NetSetPortRemap("1000:21000,1020:21020,80:21080");
  net_shutdown();
}

// A title port that another program holds: the bind says so once, with the
// port and the system's words, the socket is closed and the network stays
// off (no title address is asked for). A host whose socket closes under it
// logs the failing receive once, however many passes fail.
TEST(NetSingletonParts, APortTakenLeavesTheNetworkOffWithOneLineInWords) {
  ASSERT_TRUE(net_startup());
  {
    // Holds the port for the whole block, so that the bind inside the start finds it in use.
    HeldUdpPort held;
    const uint16_t taken = held.port();
    // A 0 here would turn the mapping into "1000:0"; the system would then pick a free port and
    // the bind would succeed.
    ASSERT_NE(taken, 0);
    ASSERT_TRUE(kiln::kernel::NetSetPortRemap(("1000:" + std::to_string(taken)).c_str()));
    // The listener has to exist before the start, since the failed bind is reported while the
    // singleton is being brought up.
    testing::RecordingListener log;
    NetSingleton s;
    NetSettings settings;
    // The start still returns true when the bind fails. The failure shows in the title address
    // state, -1, and in a transport object that exists but whose socket handle is -1.
    ASSERT_TRUE(net_singleton_start(&s, &settings));
    EXPECT_EQ(net_title_address_state(&s), -1);
    ASSERT_NE(s.settings.socket, nullptr);
    EXPECT_EQ(s.settings.socket->socket, -1);
    // With 0 polls to wait, a working singleton reaches state 2 on its first poll, as the next
    // block shows. Staying at -1 therefore means that the poll did not ask for an address at all.
    kiln::kernel::NetSetTitleAddressPolls(0);
    net_singleton_poll_title_address(&s);
    EXPECT_EQ(net_title_address_state(&s), -1);
    EXPECT_EQ(s.transport_manager.state, 0u);
    net_singleton_shutdown(&s);
    ASSERT_EQ(log.records.size(), 1u);
    const std::string& line = log.records[0].message;
    EXPECT_EQ(line, "udp socket: port " + std::to_string(taken) +
                        " (the title's port 1000) cannot be bound: address already in use");
  }
  kiln::kernel::NetSetPortRemap("1000:0");
  {
    NetSingleton s;
    NetSettings settings;
    ASSERT_TRUE(net_singleton_start(&s, &settings));
    kiln::kernel::NetSetTitleAddressPolls(0);
    net_singleton_poll_title_address(&s);
    ASSERT_EQ(net_title_address_state(&s), 2);
    // Created only after the start and the poll, so that the records hold nothing but what the
    // closed socket causes.
    testing::RecordingListener log;
    s.settings.socket->udp_transport_close();
    // All 50 passes must report failure, while the log gets two lines in total: one from the host
    // and one from the singleton.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(net_step_manager_pump(&s));
    std::vector<std::string> lines;
    for (const testing::LogRecord& r : log.records) lines.push_back(r.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"host: receive failed: the socket is closed",
                                               "singleton: the receive pass failed"}));
    net_singleton_shutdown(&s);
  }
  kiln::kernel::NetSetPortRemap("1000:21000,1020:21020,80:21080");
  net_shutdown();
}

TEST(NetValues, CodecsAndRecordsKeepTheirBytes) {
  struct Case {
    uint32_t value;
    const char* bytes;
  };
  // A small value takes one byte with a clear top bit. A larger one takes two, the high part first
  // with its top bit set: 0x1234 gives 0x80 | 0x12 = 0x92, then 0x34. 200 needs two bytes because
  // 0xC8 alone would look like the start of a pair, and 0x7FFF fills all 15 bits.
  for (const Case& c : {Case{5, "05"}, Case{200, "80 C8"}, Case{0x1234, "92 34"}, Case{0x7FFF, "FF FF"}}) {
    uint8_t region[2] = {};
    uint32_t next = 0;
    // next receives the position behind the written bytes, which then serves as the length for the
    // dump and for the read.
    ASSERT_TRUE(u15_write(region, 2, 0, &next, c.value));
    EXPECT_EQ(hex(region, next), c.bytes);
    uint32_t back = 0;
    ASSERT_TRUE(u15_read(region, next, 0, &next, &back));
    EXPECT_EQ(back, c.value);
  }
  // The set top bit announces a second byte that is not there. The read fails, but v already holds
  // the high part, 0x05 << 8 = 0x500, so the output must not be used without checking the result.
  const uint8_t lone = 0x85;
  uint32_t next = 0, v = 0;
  EXPECT_FALSE(u15_read(&lone, 1, 0, &next, &v));
  EXPECT_EQ(v, 0x500u);

  NetValue64 id(0x0102030405060708ull);
  NetByteBuffer b(32, 1);
  ASSERT_TRUE(net_value64_write(&id, &b));
  // The value travels as a blob of 8 bytes. The length is sent low byte first (08 00 00 00), the
  // value itself high byte first.
  EXPECT_EQ(hex(b.data, bytebuffer_written_size(&b)), "13 08 08 00 00 00 01 02 03 04 05 06 07 08");
  NetValue64 back;
  ASSERT_TRUE(net_value64_read(&back, net_make<NetByteBuffer>(b.data, bytebuffer_written_size(&b), uint8_t(1))));
  EXPECT_EQ(back.value, id.value);

  NetNamedRecord named;
  NetByteBuffer only_name(32, 1);
  bytebuffer_write_blob(&only_name, "ab", 2);
  // The run ends after the name. The read fails but keeps the name's length, and the three numbers
  // stay 0.
  EXPECT_FALSE(net_named_record_read(
      &named, net_make<NetByteBuffer>(only_name.data, bytebuffer_written_size(&only_name), uint8_t(1))));
  EXPECT_EQ(named.name_length, 2u);
  EXPECT_EQ(named.first + named.second + named.third, 0u);

  NetPeerRecord record;
  // An empty peer is accepted and leaves the record with no used bytes, whereas a real one fills
  // 42.
  peer_record_fill(&record, NetRef<NetPeerAddress>());
  EXPECT_EQ(record.used_length, 0u);
  peer_record_fill(&record, peer_at(0x7F000001, 5));
  EXPECT_EQ(record.used_length, 42u);
}

TEST(PeerRecords, ALivePeerFromARecordAndTheParameterRecordsAtRest) {
  NetPeerRecord empty;
  // The result starts out set, so that finding it empty afterwards proves that an empty record
  // clears it rather than leaving it alone.
  NetRef<NetPeerAddress> result = peer_at(1, 1);
  peer_address_from_record(&result, empty, peer_at(0x7F000001, 9));
  EXPECT_FALSE(result);
  NetPeerRecord record;
  peer_record_fill(&record, peer_at(0x7F000001, 5));
  peer_address_from_record(&result, record, NetRef<NetPeerAddress>());
  ASSERT_TRUE(result);
  uint8_t wire[42] = {};
  // Writing the rebuilt address must give the same 42 bytes the record was filled with, which
  // proves that nothing was lost on the way there and back.
  ASSERT_TRUE(peer_address_write(result.get(), wire, sizeof wire));
  EXPECT_EQ(std::memcmp(wire, record.area, 42), 0);

  NetServiceRecord params;
  // One nonzero value in each of the three parts, so that a part missed by the reset would show up
  // in the packed block.
  params.words[1] = 7;
  params.name[3] = 1;
  params.check[2] = 9;
  param_record_reset(&params);
  // Left uninitialised, so the zeros at 0 to 120 have to be written by the pack itself.
  uint8_t block[128];
  ASSERT_TRUE(service_record_pack(&params, block));
  for (int i = 0; i < 121; ++i) EXPECT_EQ(block[i], 0) << i;
  EXPECT_EQ(block[121], 85);
  EXPECT_EQ(block[122], 51);
  EXPECT_EQ(block[123], 34);
  NetTextBlocks texts;
  // The texts are filled first; otherwise the clear would have nothing to prove.
  text_triple_copy(&texts, "a", "b", "c");
  text_blocks_clear(&texts);
  for (const char* t : texts.texts) EXPECT_EQ(t[0], 0);
}

}  // namespace
}  // namespace vantor

#include "net/p2p/net_session.h"

namespace vantor {
namespace {

TEST(NetSessionModel, ObserversHearEveryChangeOnceAndTheJoinQueueLinks) {
  // Keeps each change it is told of, together with the state the session itself holds at that
  // moment. It can also add another observer from inside the call.
  struct Observer : NetSessionObserver {
    explicit Observer(NetSession* s) : session(s) {}
    void session_state_changed(uint32_t old_state, uint32_t new_state) override {
      seen.push_back({old_state, new_state});
      seen_state = session->state;
      if (late) session_add_observer(session, late);
      // Cleared after use, so the second observer is added once and not on each later change.
      late = nullptr;
    }
    NetSession* session;
    NetSessionObserver* late = nullptr;
    uint32_t seen_state = 99;
    std::vector<std::pair<uint32_t, uint32_t>> seen;
  };
  NetRef<NetSession> s = net_make<NetSession>();
  Observer first(s.get()), second(s.get());
  first.late = &second;
  session_add_observer(s.get(), &first);
  // A new session is already in state 0, so this is no change and nobody is called.
  session_set_state(s.get(), 0);
  EXPECT_TRUE(first.seen.empty());
  session_set_state(s.get(), 3);
  // The observers are called before the session takes the new state. Inside the call
  // session->state still reads 0, and the new value, 3, is known only from the argument.
  EXPECT_EQ(first.seen_state, 0u);
  // The second observer was added by the first one during this very change and still heard it, so
  // the walk over the observers has to cope with a list that grows under it.
  EXPECT_EQ(second.seen.size(), 1u);
  EXPECT_FALSE(session_is_idle(s.get()));
  session_remove_observer(s.get(), &first);
  session_set_state(s.get(), 5);
  EXPECT_EQ(first.seen.size(), 1u);

  NetRef<NetObject> message = net_make<NetSession>(), link = net_make<NetSession>();
  // With no node to insert after and an empty queue, the new node becomes both head and tail. The
  // queue takes its own reference to the message, 2 in all, and the erase gives it back.
  join_queue_insert_after(&s->join_queue, nullptr, message, link);
  EXPECT_EQ(s->join_queue.head, s->join_queue.tail);
  EXPECT_EQ(message->ref_count.load(), 2u);
  NetJoinQueue::Node* head = s->join_queue.head;
  join_queue_erase(&s->join_queue, &head);
  EXPECT_EQ(s->join_queue.count, 0u);
  EXPECT_EQ(message->ref_count.load(), 1u);
}

}  // namespace
}  // namespace vantor
