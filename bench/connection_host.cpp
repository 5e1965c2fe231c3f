// One connection host update with many established, idle connections (each
// peer a host of its own on 127.0.0.x), and the cost of writing and reading
// a datagram of several messages.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/network/net_memory.h"
#include "kiln/kernel/net.h"
#include "kiln/kernel/xnet.h"
#include "net/core/net_basics.h"
#include "net/p2p/conn_messages.h"
#include "net/p2p/connection_host.h"
#include "net/p2p/secure_endpoint.h"
#include "net/transport.h"
#include "platform/system/startup.h"

namespace {

// The title's online services install the network library's memory hooks;
// this program uses the library without them.
[[maybe_unused]] const bool g_net_memory = (vantor::net_memory_init(1), true);

using namespace vantor;
namespace kk = kiln::kernel;

// Takes ip and port in host order. With a local address given, the result is tied to it as the
// remote end; without one it stands for the host itself.
NetRef<NetPeerAddress> peer_at(uint32_t ip, uint16_t port, NetRef<NetPeerAddress> local = {}) {
  kk::XNADDR x;
  x.ina = x.ina_online = htonl(ip);
  x.port_online = htons(1000);
  x.enet[0] = 0x02;
  x.enet[5] = uint8_t(ip & 0xFF);
  XnAddr bytes;
  kk::xnaddr_to_bytes(x, bytes.bytes);
  // Seen from another host, so that it is no local peer.
  if (local) return net_make<NetPeerAddress>(local, bytes, port);
  return net_make<NetPeerAddress>(bytes, port);
}

// Built from the bottom up: the socket is bound, its port read back, and the endpoint and
// connection host are set on top. The destructor takes them down in reverse.
struct Host {
  explicit Host(uint32_t host_ip) {
    socket.udp_transport_open(0, 0, 0);
    NetSockAddr address;
    sockaddr_set_ipv4(&address, htonl(host_ip));
    NetSockAddr bound;
    sockaddr_copy_with_port(&bound, &address, 1000);
    socket.udp_transport_bind(bound);
    kk::XSockAddrIn name;
    int32_t length = sizeof name;
    // The bound port can differ from the 1000 asked for, because of the port remap, and peers need
    // the real one to reach this host.
    kk::NetDll_getsockname(socket.socket, &name, &length);
    port = ntohs(name.sin_port);
    own = peer_at(host_ip, port);
    endpoint.endpoint_open(&socket, own, nullptr);
    conn_host_start(&host, &endpoint, nullptr);
  }
  ~Host() {
    if (host.state != 0) conn_host_stop(&host, true);
    endpoint.endpoint_close();
    socket.udp_transport_close();
  }
  void step() {
    if (host.state == 0) return;
    conn_host_receive(&host);
    conn_host_dispatch(&host);
    // Tested again, since the two calls above may have changed the state.
    if (host.state != 0) conn_host_update(&host);
  }
  NetUdpTransport socket;
  NetSecureEndpoint endpoint;
  NetConnectionHost host;
  NetRef<NetPeerAddress> own;
  uint16_t port = 0;
};

void BM_HostUpdateWithIdleConnections(benchmark::State& state) {
  net_startup();
  // Has to come before the first Host, whose constructor binds port 1000.
  kk::NetSetPortRemap("1000:0");
  kk::XNKID kid;
  kk::XNKEY key;
  for (int i = 0; i < 8; ++i) kid.ab[i] = uint8_t(0xA0 + i);
  kk::NetDll_XNetRegisterKey(1, &kid, &key);
  {
    // The hosts live in an inner scope, so they are gone before the key is unregistered and the
    // network shut down.
    Host centre(0x7F000002);
    std::vector<std::unique_ptr<Host>> peers;
    std::vector<NetRef<NetEventSource>> links;
    for (int64_t i = 0; i < state.range(0); ++i) {
      peers.push_back(std::make_unique<Host>(0x7F000010u + uint32_t(i)));
      links.push_back(conn_host_connect(&peers.back()->host, peer_at(0x7F000002, centre.port, peers.back()->own), &kid));
      // A connect that gives no link is skipped here and in the later loops, so it only lowers the
      // connected count.
      if (links.back()) links.back()->connection_open();
    }
    // Handshakes, then the traffic settles.
    for (int round = 0; round < 200; ++round) {
      centre.step();
      for (auto& p : peers) p->step();
      // The clock is moved by hand: 200 rounds of 0.01 make 2 seconds for the handshakes.
      net_clock_advance(0.01f);
    }
    int64_t connected = 0;
    for (auto& l : links) connected += l && l->connection_status() == 2;
    // Only the centre's update is timed; nothing is received or dispatched, the peers do not step,
    // and the loop does not advance the clock.
    for (auto _ : state) benchmark::DoNotOptimize(conn_host_update(&centre.host));
    // Reported so that a run whose handshakes did not all finish can be told from a full one.
    state.counters["connected"] = double(connected);
    int64_t entries = 0;
    for (auto* n = centre.host.table.first(); n; centre.host.table.next(n)) ++entries;
    state.counters["centre_connections"] = double(entries);
    for (auto& l : links)
      if (l) l->connection_abort();
  }
  kk::NetDll_XNetUnregisterKey(1, &kid);
  // Replaces the mapping set above, which would otherwise stay in force after this benchmark.
  kk::NetSetPortRemap("1000:21000,1020:21020,80:21080");
  net_shutdown();
}
BENCHMARK(BM_HostUpdateWithIdleConnections)->Arg(8)->Arg(64);

NetRef<NetPayload> payload(uint32_t size) {
  std::vector<uint8_t> bytes(size, 0x5A);
  return net_make<NetPayload>(uint8_t(30), nullptr, 0u, uint8_t(0), bytes.data(), size);
}

// Building the packet and its five messages is part of the time, along with writing it; only the
// output buffer is reused.
void BM_PacketWrite(benchmark::State& state) {
  std::vector<uint8_t> buffer(1400);
  for (auto _ : state) {
    NetPacket p(0xA1B2C3D4u, 1256);
    p.Add(net_make<NetAckMessage>(15000u, 0u));
    for (int i = 0; i < 4; ++i) {
      NetRef<NetDataMessage> d = net_make<NetDataMessage>(payload(200), uint8_t(0));
      d->seq16 = uint16_t(i);
      p.Add(d);
    }
    benchmark::DoNotOptimize(p.Write(buffer.data(), uint32_t(buffer.size())));
  }
}
BENCHMARK(BM_PacketWrite);

void BM_PacketRead(benchmark::State& state) {
  std::vector<uint8_t> buffer(1400);
  NetPacket p(0xA1B2C3D4u, 1256);
  p.Add(net_make<NetAckMessage>(15000u, 0u));
  for (int i = 0; i < 4; ++i) {
    NetRef<NetDataMessage> d = net_make<NetDataMessage>(payload(200), uint8_t(0));
    d->seq16 = uint16_t(i);
    p.Add(d);
  }
  // The packet is written once, outside the loop. Parse gets the length Write returned, not the
  // buffer's 1400 bytes.
  const uint32_t n = p.Write(buffer.data(), uint32_t(buffer.size()));
  for (auto _ : state) {
    // A new packet each pass, so messages from the last parse do not pile up; making and
    // destroying it is timed too.
    NetPacket in;
    benchmark::DoNotOptimize(in.Parse(buffer.data(), n));
  }
}
BENCHMARK(BM_PacketRead);

}  // namespace
