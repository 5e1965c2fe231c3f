// The secure datagram side: secure addresses (a peer address and key id
// with the IPv4 address the platform gives them), their registry, QoS
// result polling, the datagram transport interface and the secure endpoint.
#pragma once

#include <cstdint>

#include "kiln/kernel/xnet.h"
#include "net/containers/net_containers.h"
#include "net/core/net_address.h"
#include "net/transport.h"

namespace vantor {

// Identifies a peer independently of its current IPv4 address and port. peer_key_equal compares
// both parts, so one machine under two key ids counts as two peers.
struct NetPeerKey {
  NetRef<NetPeerAddress> peer;
  kiln::kernel::XNKID key_id;
};
bool peer_key_equal(const NetPeerKey& a, const NetPeerKey& b);

// Shared by reference: when receive_from updates the address or port of a registry entry, each
// holder of that entry sees the change. Both stay 0 until secure_addr_set is called.
class NetSecureAddr : public NetObject {
 public:
  NetSecureAddr(NetRef<NetPeerAddress> peer, const kiln::kernel::XNKID* key_id);
  NetPeerKey peer_key;
  uint32_t in_addr = 0;
  uint16_t port = 0;
};
void secure_addr_set(NetSecureAddr* a, const uint32_t* in_addr, uint16_t port);
void secure_addr_endpoint(NetSockAddr* out, const NetSecureAddr* a);
bool secure_addr_same_key(const NetSecureAddr* a, const NetSecureAddr* b);

// Meant to hold one entry per key. Searches log duplicates and return the first one, and a removal
// takes them all out.
struct SecureAddrRegistry {
  // Serves as the base from which secure_addr_to_peer builds other peers' addresses; without it no
  // peer is produced.
  NetRef<NetPeerAddress> local_peer;
  NetRefArray<NetSecureAddr> entries;
};
void registry_set_local_peer(SecureAddrRegistry* r, NetRef<NetPeerAddress> peer);
bool registry_find_by_endpoint(SecureAddrRegistry* r, const NetSockAddr* address, NetRef<NetSecureAddr>* out);
bool registry_find_by_key(SecureAddrRegistry* r, NetRef<NetPeerAddress> peer, const kiln::kernel::XNKID* key_id,
                          NetRef<NetSecureAddr>* out);
bool registry_resolve(SecureAddrRegistry* r, NetRef<NetPeerAddress> peer, const kiln::kernel::XNKID* key_id,
                      NetRef<NetSecureAddr>* out);
bool registry_remove(SecureAddrRegistry* r, const NetRef<NetSecureAddr>* address);
bool secure_addr_to_peer(const NetRef<NetPeerAddress>* local, const NetRef<NetSecureAddr>* address,
                         NetRef<NetPeerAddress>* peer_out, kiln::kernel::XNKID* key_out);
// Gives the length of the text, at most size, or 0 when the platform cannot convert the address.
uint32_t secure_addr_to_text(const NetRef<NetSecureAddr>* address, char* buffer, uint32_t size);
bool xnet_key_register(void* member, const kiln::kernel::XNKID* kid, const kiln::kernel::XNKEY* key);
bool xnet_key_unregister(void* member, const kiln::kernel::XNKID* kid);

// QoS: the platform's record and the requests that pair it with targets.
struct XnQosInfo {
  // qos_poll reads three bits: 0x01 for a finished probe, 0x02 for a target that answered and 0x04
  // for one that refuses probes. Finished with neither of the others is reported as a failure.
  uint8_t flags = 0;
  uint8_t reserved = 0;
  uint16_t probes = 0;
  uint16_t unused = 0;
  // When this is 0, listeners get a null data pointer whatever the next field holds.
  uint16_t data_size = 0;
  const uint8_t* data = nullptr;
  uint16_t rtt_min_ms = 0;
  uint16_t rtt_med_ms = 0;
  uint32_t up_bits_per_second = 0;
  uint32_t down_bits_per_second = 0;
};
// Filled in by the platform while probes run. entries may exceed the 8 slots, so readers must
// limit it, and pending falls as probes finish.
struct XnQos {
  uint32_t entries = 0;
  uint32_t pending = 0;
  XnQosInfo info[8];
};

// Built on the stack for a single listener call. For a disabled target the round trip time and
// both rates stay 0, so disabled must be checked before they are read. qos_poll does not fill in
// address.
struct QosResult {
  NetRef<NetObject> target;
  NetSockAddr address;
  float rtt = 0.0f;
  const uint8_t* data = nullptr;
  uint32_t data_size = 0;
  uint8_t disabled = 0;
  uint32_t down_bps = 0;
  uint32_t up_bps = 0;
  float last;
  QosResult();
};

// Gets one call per target, either a result or a failure. The result pointer is valid only during
// the call, though a copy of target keeps that object alive.
class QosListener {
 public:
  virtual ~QosListener() = default;
  virtual void qos_target_result(const QosResult* result) {}
  virtual void qos_target_failed(NetRef<NetObject> target) {}
};

// targets and the platform record run in parallel: targets[i] belongs to info[i]. The order must
// not change while the request is queued, and slots become null as they are reported.
struct QosRequest {
  NetRefArray<NetObject> targets;
  XnQos* xnqos = nullptr;
  QosListener* listener = nullptr;
  // Only grows, and the request is destroyed when it equals targets.count.
  uint32_t reported = 0;
};

// A doubly linked queue: requests join at the tail, and a finished one can be taken out anywhere
// without a search.
struct QosPoller {
  QosPoller();
  ~QosPoller();
  uint32_t word = 0;
  struct Node {
    QosRequest* request;
    Node* next;
    Node* prev;
  };
  Node* first = nullptr;
  Node* last = nullptr;
  uint32_t count = 0;
};
// Appends a request the caller made (its targets hold one entry each).
void qos_append(QosPoller* poller, QosRequest* request);
void qos_poll(QosPoller* poller);

// The transport's endpoint resolver: a peer address and key id to the
// peer's endpoint, and an endpoint back to its peer address.
class NetEndpointResolver {
 public:
  virtual ~NetEndpointResolver() = default;
  virtual bool endpoint_resolve(NetRef<NetPeerAddress> peer, const kiln::kernel::XNKID* key_id,
                                NetRef<NetSecureAddr>* out) = 0;
  virtual bool resolver_peer_address(const NetRef<NetSecureAddr>& endpoint, NetRef<NetPeerAddress>* peer,
                                     kiln::kernel::XNKID* key_out) = 0;
};

// What the connection host uses of its transport.
class NetDatagramTransport {
 public:
  virtual ~NetDatagramTransport() = default;
  // The resolver the transport embeds; null when it has none.
  virtual NetEndpointResolver* transport_resolver() { return nullptr; }
  virtual void pump() {}
  virtual bool open_endpoint(const NetRef<NetSecureAddr>* endpoint) = 0;
  virtual bool close_endpoint(const NetRef<NetSecureAddr>* endpoint) = 0;
  // Answers 0 to 3, with 0 also standing for a null endpoint or an unknown state.
  virtual uint32_t link_status(NetRef<NetSecureAddr> endpoint) = 0;
  // data is not const because the secure endpoint changes its first two bytes during the send and
  // then restores them.
  virtual int32_t send_to(NetRef<NetSecureAddr> to, uint8_t* data, uint32_t length) = 0;
  // The sender can remain unset even when the call returns, so callers must test it before use.
  virtual int32_t receive_from(NetRef<NetSecureAddr>* sender, uint8_t* buffer, uint32_t size) = 0;
};

// These initial values last only briefly in an endpoint, whose constructor replaces them through
// endpoint_settings_default.
struct NetEndpointSettings {
  uint8_t flag = 1;
  float value = 0.0f;
  uint32_t count = 10;
  uint8_t last = 0;
};
void endpoint_settings_default(NetEndpointSettings* s);

// One object plays both roles, so the connection host reaches the resolver through the transport
// it was given, and both use the same registry.
class NetSecureEndpoint : public NetDatagramTransport, public NetEndpointResolver {
 public:
  NetEndpointResolver* transport_resolver() override { return this; }
  void pump() override { endpoint_poll_qos(); }
  bool endpoint_resolve(NetRef<NetPeerAddress> peer, const kiln::kernel::XNKID* key_id,
                        NetRef<NetSecureAddr>* out) override;
  bool resolver_peer_address(const NetRef<NetSecureAddr>& endpoint, NetRef<NetPeerAddress>* peer,
                             kiln::kernel::XNKID* key_out) override;
  NetSecureEndpoint();
  ~NetSecureEndpoint() override;
  // Being noexcept, it lets a new expression yield null without running the constructor when
  // memory runs out, so the result must be tested before use.
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }

  bool endpoint_open(NetUdpTransport* transport, NetRef<NetPeerAddress> own, const NetEndpointSettings* settings);
  bool endpoint_close();
  bool open_endpoint(const NetRef<NetSecureAddr>* endpoint) override;
  bool close_endpoint(const NetRef<NetSecureAddr>* endpoint) override;
  uint32_t link_status(NetRef<NetSecureAddr> endpoint) override;
  int32_t send_to(NetRef<NetSecureAddr> to, uint8_t* data, uint32_t length) override;
  int32_t receive_from(NetRef<NetSecureAddr>* sender, uint8_t* buffer, uint32_t size) override;
  void endpoint_poll_qos();

  // Borrowed from whoever opened the endpoint; it must stay alive until endpoint_close.
  NetUdpTransport* transport = nullptr;
  uint32_t is_open = 0;
  NetEndpointSettings settings;
  // Set by endpoint_open and kept after a close. receive_from also takes its port when it builds a
  // sender's peer address.
  NetRef<NetPeerAddress> own_address;
  SecureAddrRegistry registry;
  QosPoller qos;
};

void endpoint_own_address_copy(NetRef<NetPeerAddress>* dst, const NetSecureEndpoint* e);
SecureAddrRegistry* endpoint_registry(NetSecureEndpoint* e);

}  // namespace vantor
