/*
 * Builds small networks of connection hosts over loopback sockets and runs them step by step. A
 * host's outgoing datagrams pass through a shim that draws from a seeded generator whether to
 * drop, hold back or repeat each one, so the same seed and the same order of calls give the same
 * losses. The network object does the start-up and registers the key, so it must exist before the
 * hosts and outlive them.
 */
#include "net/p2p_test_support.h"

#include <arpa/inet.h>

#include <cstring>

#include "kiln/kernel/net.h"
#include "kiln/kernel/xnet.h"
#include "kiln/kernel/xnet_link.h"
#include "platform/system/startup.h"

namespace vantor::testing {

namespace kk = kiln::kernel;

NetRef<NetPeerAddress> loopback_peer(uint32_t host_ip, uint16_t port, NetRef<NetPeerAddress> local) {
  kk::XNADDR x;
  x.ina = x.ina_online = htonl(host_ip);
  x.port_online = htons(1000);
  x.enet[0] = 0x02;
  x.enet[5] = uint8_t(host_ip & 0xFF);
  XnAddr bytes;
  kk::xnaddr_to_bytes(x, bytes.bytes);
  if (local) return net_make<NetPeerAddress>(local, bytes, port);
  return net_make<NetPeerAddress>(bytes, port);
}

uint32_t LossyTransport::next() {
  // A linear congruential step whose upper bits give 0 to 999: state 1 becomes 1103527590, shifted
  // 16838, result 838.
  state_ = state_ * 1103515245u + 12345u;
  return (state_ >> 16) % 1000;
}

void LossyTransport::set_pattern(uint32_t seed, uint32_t drop, uint32_t duplicate, uint32_t reorder) {
  state_ = seed;
  drop_ = drop;
  duplicate_ = duplicate;
  reorder_ = reorder;
}

void LossyTransport::pump() {
  inner_->pump();
  // A held datagram goes at the latest one step later.
  if (holding_) {
    holding_ = false;
    inner_->send_to(held_to_, held_.data(), uint32_t(held_.size()));
  }
}

int32_t LossyTransport::send_to(NetRef<NetSecureAddr> to, uint8_t* data, uint32_t length) {
  sent.emplace_back(data, data + length);
  // A dropped datagram reports its full length, so the sender cannot tell it from one that went
  // out.
  if (next() < drop_) return int32_t(length);
  // Only one datagram is held at a time, and no number is drawn while one is waiting.
  if (!holding_ && next() < reorder_) {
    holding_ = true;
    held_to_ = to;
    held_.assign(data, data + length);
    return int32_t(length);
  }
  const int32_t r = inner_->send_to(to, data, length);
  if (next() < duplicate_) inner_->send_to(to, data, length);
  // The held datagram follows the newer one, which is what swaps their order.
  if (holding_) {
    holding_ = false;
    inner_->send_to(held_to_, held_.data(), uint32_t(held_.size()));
  }
  return r;
}

int32_t LossyTransport::receive_from(NetRef<NetSecureAddr>* sender, uint8_t* buffer, uint32_t size) {
  const int32_t n = inner_->receive_from(sender, buffer, size);
  if (n > 0) {
    received.emplace_back(buffer, buffer + n);
    // Stores 0 when there is no sender, so the index stays in step with received.
    received_from.push_back(*sender ? (*sender)->port : 0);
  }
  return n;
}

LoopbackNetwork::LoopbackNetwork() {
  net_startup();
  // Links of an earlier network in this process are no links of this one.
  kk::LinkResetForTest();
  kk::NetSetPortRemap("1000:0");
  for (int i = 0; i < 8; ++i) key_id.ab[i] = uint8_t(0xA0 + i);
  for (int i = 0; i < 16; ++i) key.ab[i] = uint8_t(0x10 + i);
  kk::NetDll_XNetRegisterKey(1, &key_id, &key);
}

LoopbackNetwork::~LoopbackNetwork() {
  kk::NetDll_XNetUnregisterKey(1, &key_id);
  kk::NetSetPortRemap("1000:21000,1020:21020,80:21080");
  net_shutdown();
}

TestHost::TestHost(uint32_t host_ip) : ip(host_ip) {
  socket.udp_transport_open(0, 0, 0);
  NetSockAddr address;
  sockaddr_set_ipv4(&address, htonl(host_ip));
  NetSockAddr bound;
  sockaddr_copy_with_port(&bound, &address, 1000);
  socket.udp_transport_bind(bound);
  kk::XSockAddrIn name;
  int32_t length = sizeof name;
  // The bind asks for port 1000, which the remap turns into a port the system picks, so the real
  // one is read back for the peer address.
  kk::NetDll_getsockname(socket.socket, &name, &length);
  port = ntohs(name.sin_port);
  own = loopback_peer(host_ip, port);
  endpoint.endpoint_open(&socket, own, nullptr);
  shim = std::make_unique<LossyTransport>(&endpoint);
  conn_host_start(&host, shim.get(), nullptr);
}

TestHost::~TestHost() {
  if (host.state != 0) conn_host_stop(&host, true);
  endpoint.endpoint_close();
  socket.udp_transport_close();
}

void TestHost::step() {
  if (host.state == 0) return;
  conn_host_receive(&host);
  conn_host_dispatch(&host);
  // Receiving or dispatching may have stopped the host, so the state is tested again.
  if (host.state != 0) conn_host_update(&host);
}

void step_all(const std::vector<TestHost*>& hosts, float seconds) {
  // All hosts finish their pass before the clock moves, so they work at the same network time.
  for (TestHost* h : hosts) h->step();
  net_clock_advance(seconds);
}

bool Inbox::on_message(const NetNotification& n) {
  std::vector<uint8_t> bytes;
  if (n.message->bytes) {
    const uint32_t k = payload_byte_count(n.message.get());
    bytes.assign(n.message->bytes->data, n.message->bytes->data + k);
  }
  messages.emplace_back(n.message->kind, bytes);
  return true;
}

NetRef<NetPayload> byte_payload(uint8_t kind, const std::vector<uint8_t>& bytes) {
  return net_make<NetPayload>(kind, nullptr, 0u, uint8_t(0), bytes.data(), uint32_t(bytes.size()));
}

std::string datagram_types(const std::vector<uint8_t>& d) {
  NetPacket p;
  if (!p.Parse(d.data(), uint32_t(d.size()))) return "unreadable";
  std::string out;
  NetRef<NetMessage> m;
  while (p.PopFront(&m)) {
    if (!out.empty()) out += ' ';
    out += std::to_string(m->GetType());
  }
  return out;
}

}  // namespace vantor::testing
