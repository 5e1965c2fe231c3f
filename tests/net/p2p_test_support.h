// Fixtures of the datagram tests: connection hosts over real loopback
// sockets on 127.0.0.x, a lossy shim between a host and its endpoint that
// drops, duplicates and reorders datagrams by a seeded pattern, recording
// observers and listeners, and a stepper that runs every host's passes and
// moves the network clock on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/p2p/connection_host.h"
#include "net/p2p/net_session.h"

namespace vantor::testing {

NetRef<NetPeerAddress> loopback_peer(uint32_t host_ip, uint16_t port, NetRef<NetPeerAddress> local = {});

// Forwards to the endpoint; outgoing datagrams pass a seeded pattern.
class LossyTransport : public NetDatagramTransport {
 public:
  explicit LossyTransport(NetSecureEndpoint* inner) : inner_(inner) {}
  NetEndpointResolver* transport_resolver() override { return inner_; }
  void pump() override;
  bool open_endpoint(const NetRef<NetSecureAddr>* endpoint) override { return inner_->open_endpoint(endpoint); }
  bool close_endpoint(const NetRef<NetSecureAddr>* endpoint) override { return inner_->close_endpoint(endpoint); }
  uint32_t link_status(NetRef<NetSecureAddr> endpoint) override { return inner_->link_status(endpoint); }
  int32_t send_to(NetRef<NetSecureAddr> to, uint8_t* data, uint32_t length) override;
  int32_t receive_from(NetRef<NetSecureAddr>* sender, uint8_t* buffer, uint32_t size) override;

  // Per mille of the datagrams sent.
  void set_pattern(uint32_t seed, uint32_t drop, uint32_t duplicate, uint32_t reorder);
  // Every datagram that went out (before the pattern), and its first type.
  std::vector<std::vector<uint8_t>> sent;
  std::vector<std::vector<uint8_t>> received;
  // The port each received datagram came from.
  std::vector<uint16_t> received_from;

 private:
  NetSecureEndpoint* inner_;
  uint32_t state_ = 1, drop_ = 0, duplicate_ = 0, reorder_ = 0;
  bool holding_ = false;
  NetRef<NetSecureAddr> held_to_;
  std::vector<uint8_t> held_;
  uint32_t next();
};

// One host: a socket bound to 127.0.0.(ip & 0xFF), its secure endpoint, the
// shim and the connection host.
struct TestHost {
  explicit TestHost(uint32_t host_ip);
  ~TestHost();
  void step();
  NetUdpTransport socket;
  NetSecureEndpoint endpoint;
  std::unique_ptr<LossyTransport> shim;
  NetConnectionHost host;
  NetRef<NetPeerAddress> own;
  uint16_t port = 0;
  uint32_t ip = 0;
};

// The loopback socket layer with ephemeral ports and a registered key, so
// a link set up under it is taken.
class LoopbackNetwork {
 public:
  LoopbackNetwork();
  ~LoopbackNetwork();
  kiln::kernel::XNKID key_id;
  kiln::kernel::XNKEY key;
};

// Runs every host's receive, dispatch and update, then moves the clock.
void step_all(const std::vector<TestHost*>& hosts, float seconds = 0.02f);

struct ConnEvents : NetConnectionListener {
  void connection_connected(NetRef<NetEventSource>) override { log.push_back(1); }
  void connection_failed(NetRef<NetEventSource>) override { log.push_back(2); }
  void connection_disconnected(NetRef<NetEventSource>) override { log.push_back(3); }
  void connection_renewed(NetRef<NetEventSource>) override { log.push_back(4); }
  std::vector<int> log;
};

// Keeps every message's kind and bytes.
struct Inbox : NetConnectionObserver {
  bool on_message(const NetNotification& n) override;
  std::vector<std::pair<uint8_t, std::vector<uint8_t>>> messages;
};

NetRef<NetPayload> byte_payload(uint8_t kind, const std::vector<uint8_t>& bytes);

// The message types of a datagram's message area, in order ("3 5 2").
std::string datagram_types(const std::vector<uint8_t>& datagram);

}  // namespace vantor::testing
