// Two connection hosts on 127.0.0.2 and 127.0.0.3: the handshake, reliable
// and sequenced traffic over clean and lossy links, the close exchange, how
// a host answers strangers, and junk from other ports of a peer's address.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "net/net_constants.h"
#include "net/net_test_support.h"
#include "net/p2p_test_support.h"
#include "support/forging_socket.h"

namespace vantor {
namespace {

using testing::ConnEvents;
using testing::ForgingSocket;
using testing::datagram_types;
using testing::Inbox;
using testing::LoopbackNetwork;
using testing::TestHost;

constexpr uint32_t kA = 0x7F000002;
constexpr uint32_t kB = 0x7F000003;

// The condition is tested before each step and once more after the last, so a test may also do its
// sending inside done. Returns false when the limit runs out first.
bool step_until(TestHost& a, TestHost& b, const std::function<bool()>& done, int limit = 4000) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    testing::step_all({&a, &b});
  }
  return done();
}

// The network library's lines of level 1 and above, one a line.
struct NetLines : NetLogListener {
  NetLines() {
    channel_filters[0] = "";
    net_log_listener_add(this);
  }
  // The log holds a pointer to this object, so it has to be taken off the list before its storage
  // goes.
  ~NetLines() override { net_log_listener_remove(this); }
  void listener_output(int32_t level, const char*, const char*, const char*, int32_t, const char* message) override {
    if (level >= 1) text += std::string(message) + "\n";
  }
  // Empties the store as it returns it, so the next call sees only lines logged since; the junk
  // test uses this to split the lines before and after the window.
  std::string take() { return std::exchange(text, std::string()); }
  std::string text;
};

// Counts occurrences that do not overlap. The part must not be empty, since the search moves on by
// its length.
size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Gives the first table entry or null, which is enough where a host has at most one connection.
// The pointer holds no reference, so a caller that keeps it across steps needs a NetRef of its
// own.
NetEventSource* only_connection(TestHost& h) {
  auto* n = h.host.table.first();
  return n ? n->value.get() : nullptr;
}

TEST(ConnectionHost, HandshakeTrafficAndCloseBetweenTwoHosts) {
  LoopbackNetwork net;
  TestHost a(kA), b(kB);
  Inbox inbox_b;
  conn_host_add_observer(&b.host, &inbox_b);
  NetRef<NetEventSource> c = conn_host_connect(&a.host, testing::loopback_peer(kB, b.port, a.own), &net.key_id);
  ASSERT_TRUE(c);
  // A second connect to the same peer returns the existing connection, not a new one.
  EXPECT_EQ(conn_host_connect(&a.host, testing::loopback_peer(kB, b.port, a.own), &net.key_id).get(), c.get());
  ConnEvents events;
  c->add_listener(&events);
  ASSERT_TRUE(c->connection_open());
  // Status 1 is the state while the handshake runs; it turns to 2 once the confirm reply is in.
  EXPECT_EQ(c->connection_status(), 1u);

  // Step by step: the connect request gets a reply and no table entry; the
  // confirmation creates the connection.
  a.step();
  b.step();
  EXPECT_EQ(b.host.table.count, 0u);
  a.step();
  b.step();
  EXPECT_EQ(b.host.table.count, 1u);
  a.step();
  EXPECT_EQ(c->connection_status(), 2u);
  EXPECT_EQ(events.log, std::vector<int>({1}));
  // The types are printed in decimal, so 13 and 14 are the confirm and its reply, the 0D and 0E of
  // the wire tests.
  ASSERT_GE(a.shim->sent.size(), 2u);
  ASSERT_GE(b.shim->sent.size(), 2u);
  EXPECT_EQ(datagram_types(a.shim->sent[0]), "3");
  EXPECT_EQ(datagram_types(b.shim->sent[0]), "4");
  EXPECT_EQ(datagram_types(a.shim->sent[1]), "13");
  EXPECT_EQ(datagram_types(b.shim->sent[1]), "14");
  NetEventSource* accepted = only_connection(b);
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->connection_status(), 2u);

  // The last argument of connection_send is 1 for reliable and 0 for sequenced, the reverse of the
  // flag NetDataMessage takes. The kinds 1 and 2 let the inbox tell the two streams apart.
  for (uint8_t i = 0; i < 10; ++i) {
    ASSERT_TRUE(c->connection_send(testing::byte_payload(1, {i}), 1));
    ASSERT_TRUE(c->connection_send(testing::byte_payload(2, {i}), 0));
  }
  ASSERT_TRUE(step_until(a, b, [&] { return inbox_b.messages.size() == 20; }));
  std::vector<uint8_t> reliable, sequenced;
  for (const auto& m : inbox_b.messages) (m.first == 1 ? reliable : sequenced).push_back(m.second.at(0));
  EXPECT_EQ(reliable, std::vector<uint8_t>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Sequenced messages may be lost in general, but over this clean link all ten arrive, in order.
  EXPECT_EQ(sequenced, reliable);

  // The counts mark where the closing traffic starts, so the searches below do not see earlier
  // datagrams.
  const size_t a_before = a.shim->sent.size(), b_before = b.shim->sent.size();
  c->connection_close();
  // Closing only starts the exchange: 9 from a, 10 from b, 11 from a. Both tables empty when it is
  // done, and c stays readable because the test holds its own reference.
  ASSERT_TRUE(step_until(a, b, [&] { return a.host.table.count == 0 && b.host.table.count == 0; }));
  EXPECT_EQ(c->connection_status(), 4u);
  EXPECT_EQ(events.log, std::vector<int>({1, 3}));
  std::string a_types, b_types;
  for (size_t i = a_before; i < a.shim->sent.size(); ++i) a_types += datagram_types(a.shim->sent[i]) + ";";
  for (size_t i = b_before; i < b.shim->sent.size(); ++i) b_types += datagram_types(b.shim->sent[i]) + ";";
  EXPECT_NE(a_types.find("9;"), std::string::npos) << a_types;
  EXPECT_NE(b_types.find("10;"), std::string::npos) << b_types;
  EXPECT_NE(a_types.find("11;"), std::string::npos) << a_types;
}

// The handshake runs over the disturbed link as well, since the patterns are set before the
// connection opens.
TEST(ConnectionHost, LossyLinkDeliversReliableMessagesInOrderExactlyOnce) {
  struct Pattern {
    uint32_t seed, drop, duplicate, reorder;
  };
  const Pattern patterns[] = {{7, 200, 0, 0}, {11, 0, 300, 0}, {13, 0, 0, 300}, {17, 150, 150, 150}};
  for (const Pattern& p : patterns) {
    LoopbackNetwork net;
    TestHost a(kA), b(kB);
    a.shim->set_pattern(p.seed, p.drop, p.duplicate, p.reorder);
    // A different seed for b keeps the two directions from being disturbed in step.
    b.shim->set_pattern(p.seed + 1, p.drop, p.duplicate, p.reorder);
    Inbox inbox_b;
    conn_host_add_observer(&b.host, &inbox_b);
    NetRef<NetEventSource> c = conn_host_connect(&a.host, testing::loopback_peer(kB, b.port, a.own), &net.key_id);
    ASSERT_TRUE(c && c->connection_open());
    ASSERT_TRUE(step_until(a, b, [&] { return c->connection_status() == 2; })) << p.seed;
    const int total = 100;
    int queued = 0;
    // The first byte carries the index and identifies the message; with 100 messages it cannot
    // wrap. The other 299 bytes vary with i, so 40 gives 280 - 256 = 24.
    auto message = [](int i) {
      std::vector<uint8_t> bytes(300, uint8_t(i * 7));
      bytes[0] = uint8_t(i);
      return bytes;
    };
    // The condition also drives the sending. Each pass queues reliable messages until one is
    // refused, and queued then stays put, so the same message is tried again on the next pass. One
    // sequenced message follows, carrying the current count.
    ASSERT_TRUE(step_until(a, b, [&] {
      while (queued < total && c->connection_send(testing::byte_payload(1, message(queued)), 1)) ++queued;
      c->connection_send(testing::byte_payload(2, message(queued)), 0);
      size_t reliable = 0;
      for (const auto& m : inbox_b.messages) reliable += m.first == 1;
      return reliable == size_t(total);
    })) << p.seed;
    std::vector<uint8_t> got, sequenced;
    for (const auto& m : inbox_b.messages) (m.first == 1 ? got : sequenced).push_back(m.second.at(0));
    ASSERT_EQ(got.size(), size_t(total));
    // With exactly 100 messages received, finding index i at place i rules out loss, repetition
    // and reordering at once.
    for (int i = 0; i < total; ++i) EXPECT_EQ(got[i], i) << p.seed;
    for (const auto& m : inbox_b.messages) EXPECT_EQ(m.second.size(), 300u);
    // Equal neighbours are allowed because queued may not move between passes, so several
    // sequenced messages can carry the same first byte. A smaller value after a larger one would
    // mean an old message was delivered late.
    for (size_t i = 1; i < sequenced.size(); ++i) EXPECT_LE(sequenced[i - 1], sequenced[i]) << p.seed;
    // The pattern did change the traffic.
    if (p.drop) {
      EXPECT_LT(b.shim->received.size(), a.shim->sent.size()) << p.seed;
    }
    // Drops pull the count the other way, so the pattern with both is left to the check above.
    // Reordering alone changes no count and is not measured here.
    if (p.duplicate && !p.drop) {
      EXPECT_GT(b.shim->received.size(), a.shim->sent.size()) << p.seed;
    }
  }
}

TEST(ConnectionHost, StrangersAreAnsweredWithoutStateAndForgedTokensRefused) {
  LoopbackNetwork net;
  TestHost a(kA), b(kB);
  NetRef<NetSecureAddr> to;
  // The test speaks through a's endpoint directly and never steps a.host, so each datagram sent is
  // one built by hand.
  ASSERT_TRUE(a.endpoint.endpoint_resolve(testing::loopback_peer(kB, b.port, a.own), &net.key_id, &to));
  // The assertions return from the lambda only, which is why it has to return void; a failed send
  // does not end the test by itself.
  auto send = [&](NetPacket& p) {
    uint8_t buffer[1256];
    const uint32_t n = p.Write(buffer, sizeof buffer);
    ASSERT_GT(n, 0u);
    ASSERT_EQ(a.endpoint.send_to(to, buffer, n), int32_t(n));
  };
  // Polls up to 200 times and returns an empty vector if nothing comes, which the type check on
  // the result then reports.
  auto answer = [&]() {
    std::vector<uint8_t> reply;
    uint8_t buffer[1288];
    NetRef<NetSecureAddr> from;
    for (int i = 0; i < 200 && reply.empty(); ++i) {
      const int32_t n = a.endpoint.receive_from(&from, buffer, sizeof buffer);
      if (n > 0) reply.assign(buffer, buffer + n);
    }
    return reply;
  };

  // A connect request: a reply with a token, nothing kept.
  NetPacket request(0, 1256);
  request.Add(net_make<NetConnectMessage>(0x5555u, 15000u));
  send(request);
  EXPECT_TRUE(conn_host_receive(&b.host));
  conn_host_update(&b.host);
  EXPECT_EQ(b.host.table.count, 0u);
  std::vector<uint8_t> reply = answer();
  ASSERT_EQ(datagram_types(reply), "4");
  NetPacket parsed;
  ASSERT_TRUE(parsed.Parse(reply.data(), uint32_t(reply.size())));
  // The reply is addressed with the id the requester chose in its connect message, not with the 0
  // of the request packet.
  EXPECT_EQ(parsed.connection_id, 0x5555u);
  NetRef<NetMessage> m;
  ASSERT_TRUE(parsed.PopFront(&m));
  NetRef<NetByteBuffer> token_bytes;
  ASSERT_TRUE(connect_reply_payload(static_cast<NetConnectReplyMessage*>(m.get()), &token_bytes));

  struct Case {
    const char* name;
    int flip;  // byte of the echoed record to change, -1 none
    bool admitted;
  };
  // Byte 3 lies in the 20-byte digest and byte 24 is the first byte of value1, so one case damages
  // the signature and the other what it signs. The good token has to come last, because it leaves
  // an entry in the table and the refusals expect none.
  const Case cases[] = {{"forged digest", 3, false}, {"forged id", 24, false}, {"echoed token", -1, true}};
  for (const Case& k : cases) {
    // Each case works on its own copy, so a flipped byte does not carry over into the unchanged
    // echo at the end. The confirmation sends the block as raw bytes and does not sign it again.
    NetRef<NetByteBuffer> echoed = net_make<NetByteBuffer>(token_bytes->capacity, uint8_t(0));
    bytebuffer_write_raw(echoed.get(), token_bytes->data, token_bytes->capacity);
    if (k.flip >= 0) echoed->data[k.flip] ^= 0x40;
    NetPacket confirm(0, 1256);
    confirm.Add(net_make<NetConfirmMessage>(echoed));
    send(confirm);
    const bool read = conn_host_receive(&b.host);
    EXPECT_EQ(read, k.admitted) << k.name;
    EXPECT_EQ(b.host.table.count, k.admitted ? 1u : 0u) << k.name;
  }
  NetEventSource* admitted = only_connection(b);
  ASSERT_NE(admitted, nullptr);
  EXPECT_EQ(admitted->connection_status(), 2u);
  // The confirm packet carried id 0 and the host had no table entry for the requester, so this id
  // came back inside the echoed token.
  EXPECT_EQ(static_cast<NetConnection*>(admitted)->peer_id, 0x5555u);

  // While stopping, strangers get nothing.
  ASSERT_TRUE(conn_host_stop(&b.host, false));
  // A stopping host opens no connections of its own either: connect returns an empty reference.
  EXPECT_FALSE(conn_host_connect(&b.host, testing::loopback_peer(kA, a.port, b.own), &net.key_id));
}

// Another process on a peer's address sends, from a port of its own, data
// datagrams of random bodies, a "no link" answer and a set-up under a key of
// its own, to both hosts. Each is a stranger's: answered by a temporary
// connection, never read by the live one, which keeps its peer's port; an
// unreadable one makes the pass report false. Both connections carry their
// reliable traffic on through it, and the lines about the refused datagrams
// stay within the log's budget, the rest counted in one line once the
// window has passed.
TEST(ConnectionHost, JunkFromAnotherPortOfThePeersAddressIsAStrangersAndTheConnectionHolds) {
  LoopbackNetwork net;
  TestHost a(kA), b(kB);
  Inbox inbox_a, inbox_b;
  conn_host_add_observer(&a.host, &inbox_a);
  conn_host_add_observer(&b.host, &inbox_b);
  NetRef<NetEventSource> c = conn_host_connect(&a.host, testing::loopback_peer(kB, b.port, a.own), &net.key_id);
  ASSERT_TRUE(c && c->connection_open());
  ASSERT_TRUE(step_until(a, b, [&] { return c->connection_status() == 2 && only_connection(b) != nullptr; }));
  // Holds a reference because the pointer is used through hundreds of steps and read again at the
  // end.
  NetRef<NetEventSource> accepted(only_connection(b));
  ASSERT_EQ(accepted->connection_status(), 2u);

  // Both sockets share a host's address but have ports of their own, so the port is what tells
  // their datagrams from the peer's.
  const ForgingSocket near_a(kA), near_b(kB);
  ASSERT_NE(near_a.port(), 0);
  ASSERT_NE(near_b.port(), 0);
  // The first of them, alone: the pass that reads it reports false.
  near_a.send(kB, b.port, {0x01, 0xFF, 0xFF, 0x00});
  EXPECT_FALSE(conn_host_receive(&b.host));

  // The datagram above has already used some of the log budget. Resetting it before the capture
  // starts makes the window and the captured lines begin together.
  net_refused_log_reset();
  NetLines capture;
  const uint32_t stats_before[2] = {static_cast<NetConnection*>(c.get())->stats.bytes_received,
                                    static_cast<NetConnection*>(accepted.get())->stats.bytes_received};
  const size_t received_before[2] = {a.shim->received.size(), b.shim->received.size()};
  // A fixed seed repeats the same junk on each run.
  std::mt19937 draw(149);
  constexpr int kJunk = 500;
  int sent_a = 0, sent_b = 0;
  for (int i = 0; i < kJunk; ++i) {
    for (const auto& [from, to_ip, to_port] :
         {std::tuple{&near_a, kB, b.port}, std::tuple{&near_b, kA, a.port}}) {
      from->send(to_ip, to_port, testing::junk_data_datagram(draw));
    }
    // True for i = 50, 150, 250, 350 and 450, so each side gets five of these pairs among its 500
    // junk datagrams.
    if (i % 100 == 50) {
      // The forged cut: "no link", then a set-up under a key of its own.
      for (const auto& [from, to_ip, to_port] :
           {std::tuple{&near_a, kB, b.port}, std::tuple{&near_b, kA, a.port}}) {
        from->send(to_ip, to_port, testing::forged_no_link());
        from->send(to_ip, to_port, testing::forged_set_up());
      }
    }
    // Both hosts step once after ten junk datagrams to each, 50 times in all. The number sent goes
    // up only when the message was accepted, so the payload values have no holes and can be
    // checked against their index.
    if (i % 10 == 9) {
      if (c->connection_send(testing::byte_payload(1, {uint8_t(sent_a)}), 1)) ++sent_a;
      if (accepted->connection_send(testing::byte_payload(1, {uint8_t(sent_b)}), 1)) ++sent_b;
      testing::step_all({&a, &b});
    }
  }
  auto reliable = [](const Inbox& inbox) {
    std::vector<uint8_t> got;
    for (const auto& m : inbox.messages)
      if (m.first == 1) got.push_back(m.second.at(0));
    return got;
  };
  ASSERT_TRUE(step_until(a, b, [&] {
    return reliable(inbox_b).size() == size_t(sent_a) && reliable(inbox_a).size() == size_t(sent_b);
  }));
  // More than 25 of at most 50 messages must have been accepted, so the later checks do not pass
  // on an idle connection.
  EXPECT_GT(sent_a, kJunk / 20);
  for (const Inbox* inbox : {&inbox_a, &inbox_b}) {
    const std::vector<uint8_t> got = reliable(*inbox);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], uint8_t(i));
  }
  EXPECT_EQ(c->connection_status(), 2u);
  EXPECT_EQ(accepted->connection_status(), 2u);
  EXPECT_EQ(a.host.table.count, 1u);
  EXPECT_EQ(b.host.table.count, 1u);
  // Each live connection still sends to its peer's own port, and read only
  // what came from it.
  for (const auto& [host, conn, peer_port, k] :
       {std::tuple{&a, c.get(), b.port, 0}, std::tuple{&b, accepted.get(), a.port, 1}}) {
    EXPECT_EQ(conn->endpoint()->port, peer_port);
    uint32_t from_peer = 0;
    size_t junk_seen = 0;
    for (size_t i = received_before[k]; i < host->shim->received.size(); ++i) {
      // The statistics add 28 to the size of each datagram, so the sum does the same to be
      // comparable.
      if (host->shim->received_from[i] == peer_port) from_peer += uint32_t(host->shim->received[i].size()) + 28;
      else ++junk_seen;
    }
    // Half the junk is enough here, as UDP may drop datagrams when a socket's buffer is full.
    EXPECT_GT(junk_seen, size_t(kJunk / 2));
    // Equality to the byte shows that no junk was counted as the live connection's traffic.
    EXPECT_EQ(static_cast<NetConnection*>(conn)->stats.bytes_received - stats_before[k], from_peer);
    EXPECT_EQ(host->shim->link_status(NetRef<NetSecureAddr>(conn->endpoint())), 2u);
  }

  // The refused datagrams' lines: the budget's first lines of the window,
  // and nothing more until it has passed.
  const char* kRefusedLines[] = {"connection: a datagram that does not parse", "packet: message type",
                                 "does not read", "ranges announced", "bytes_read_bounded"};
  // Counts fragments, not lines: a line holding two of them would count twice, which only makes
  // the upper bound harder to meet.
  auto refused_lines = [&](const std::string& text) {
    size_t n = 0;
    for (const char* line : kRefusedLines) n += count_of(text, line);
    return n;
  };
  const std::string during = capture.take();
  EXPECT_GT(refused_lines(during), 0u) << during;
  EXPECT_LE(refused_lines(during), size_t(net_constants::kRefusedLogLinesPerWindow)) << during;
  EXPECT_EQ(count_of(during, "more lines about refused datagrams"), 0u);
  // The summary is written by a step after the window has run out, so the clock moves first. Both
  // hosts share one budget, hence a single line for the two.
  net_clock_advance(net_constants::kRefusedLogWindowSeconds);
  testing::step_all({&a, &b});
  const std::string after = capture.take();
  EXPECT_EQ(count_of(after, "more lines about refused datagrams were left out of the log"), 1u) << after;
}

TEST(ConnectionHost, LifecycleRefusalsAndTheLocalConnection) {
  LoopbackNetwork net;
  TestHost a(kA);
  // TestHost already has its host running, so this is a second start and is refused.
  EXPECT_FALSE(conn_host_start(&a.host, a.shim.get(), nullptr));
  // A peer marked local gets an in-memory connection.
  NetRef<NetEventSource> local = conn_host_connect(&a.host, a.own, &net.key_id);
  ASSERT_TRUE(local && local->is_local());
  ConnEvents events;
  local->add_listener(&events);
  ASSERT_TRUE(local->connection_open());
  // Sent before the observer is added and before a step, yet the inbox gets it: a local connection
  // holds the message and its open event until the host steps.
  ASSERT_TRUE(local->connection_send(testing::byte_payload(4, {9}), 1));
  Inbox inbox;
  conn_host_add_observer(&a.host, &inbox);
  a.step();
  EXPECT_EQ(events.log, std::vector<int>({1}));
  ASSERT_EQ(inbox.messages.size(), 1u);
  EXPECT_EQ(inbox.messages[0].second, std::vector<uint8_t>({9}));
  local->connection_close();
  a.step();
  EXPECT_EQ(events.log, std::vector<int>({1, 3}));
  EXPECT_EQ(a.host.table.count, 0u);

  // A graceful stop of an empty host completes on the next update, which
  // forgets the observers.
  ASSERT_TRUE(conn_host_stop(&a.host, false));
  // A stop already under way is not started again.
  EXPECT_FALSE(conn_host_stop(&a.host, false));
  // The update that finishes the stop still returns true; with the state at 0, the next update and
  // receive return false.
  EXPECT_TRUE(conn_host_update(&a.host));
  EXPECT_EQ(a.host.state, 0u);
  EXPECT_EQ(a.host.observers.count, 0u);
  EXPECT_FALSE(conn_host_update(&a.host));
  EXPECT_FALSE(conn_host_receive(&a.host));
}

}  // namespace
}  // namespace vantor
