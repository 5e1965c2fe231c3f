// The datagram connection host: many connections over one datagram
// transport, one per remote endpoint in its endpoint table. It reads the
// transport and routes each datagram to its sender's connection, answers
// strangers statelessly (only a confirmation carrying this host's signed
// token creates a connection), hands delivered messages to its observers,
// pushes the connections' output, watches the link status of every
// endpoint and removes finished connections.
#pragma once

#include <cstdint>

#include "net/containers/net_containers.h"
#include "net/p2p/connection.h"

namespace vantor {

// Endpoints hash by their IPv4 word and compare by their peer keys.
struct NetEndpointKey {
  static uint32_t hash(const NetRef<NetSecureAddr>& key) { return key ? key->in_addr : 0; }
  static bool equal(const NetRef<NetSecureAddr>& a, const NetRef<NetSecureAddr>& b);
  static void copy(NetRef<NetSecureAddr>* dst, const NetRef<NetSecureAddr>& src) { new (dst) NetRef<NetSecureAddr>(src); }
  static void destroy(NetRef<NetSecureAddr>* key) { key->~NetRef<NetSecureAddr>(); }
};
using NetEndpointTable = NetHashTable<NetRef<NetSecureAddr>, NetRef<NetEventSource>, NetEndpointKey>;

// Both set and naming the same peer under the same key id; an empty one is
// reported and unequal.
bool endpoint_keys_equal(const NetRef<NetSecureAddr>& a, const NetRef<NetSecureAddr>& b);

// A delivered message and the connection it came from.
struct NetNotification {
  NetRef<NetPayload> message;
  NetRef<NetEventSource> connection;
};

class NetConnectionObserver {
 public:
  virtual ~NetConnectionObserver() = default;
  // True when the observer took the message.
  virtual bool on_message(const NetNotification& notification) { return false; }
  virtual bool on_late_message(const NetNotification& notification) { return false; }
};

inline uint32_t net_return_zero() { return 0; }

// A service that registers itself as an observer of the host is a host
// user first and an observer second; it registers its observer part.
class NetHostUser {
 public:
  virtual ~NetHostUser() = default;
  // Nothing asks a user yet: the default answers 0.
  virtual uint32_t host_user_value() { return net_return_zero(); }
};

struct NetHostConfig {
  uint32_t max_receives = 100;
  float stop_timeout = 0.5f;
  uint32_t max_sends = 5;
  uint8_t keep_late = 0;
};
void host_config_init(NetHostConfig* config);

class NetConnectionHost {
 public:
  NetConnectionHost();
  ~NetConnectionHost();
  NetConnectionHost(const NetConnectionHost&) = delete;
  NetConnectionHost& operator=(const NetConnectionHost&) = delete;

  NetDatagramTransport* transport = nullptr;
  NetEndpointTable table;
  uint32_t state = 0;
  NetPtrArray<NetConnectionObserver> observers;
  NetTimeStamp stop_started_at = 0;
  NetEndpointResolver* resolver = nullptr;
  NetHostConfig config;
  // Set from a failed receive pass until one passes again: the failure is
  // logged when it begins, not at every pass.
  uint8_t receive_failing = 0;
};

bool conn_host_start(NetConnectionHost* host, NetDatagramTransport* transport, const NetHostConfig* config);
bool conn_host_stop(NetConnectionHost* host, bool force);
bool conn_host_receive(NetConnectionHost* host);
void conn_host_dispatch(NetConnectionHost* host);
void conn_host_dispatch_one(NetPtrArray<NetConnectionObserver>* observers, NetRef<NetEventSource> connection);
bool conn_host_update(NetConnectionHost* host);
uint32_t conn_host_flush_one(NetConnectionHost* host, NetEventSource* connection);
// The connection for the peer under the key id, made when there is none;
// the caller opens it. Null when refused.
NetRef<NetEventSource> conn_host_connect(NetConnectionHost* host, NetRef<NetPeerAddress> peer,
                                         const kiln::kernel::XNKID* key_id = nullptr);
void conn_host_add_observer(NetConnectionHost* host, NetConnectionObserver* observer);
void conn_host_remove_observer(NetConnectionHost* host, NetConnectionObserver* observer);

}  // namespace vantor
