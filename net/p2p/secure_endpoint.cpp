/*
 * Translates between peers, known by platform address and key id, and the IPv4 addresses and ports
 * that datagrams travel on. Sending turns a NetSecureAddr into a socket address; receiving asks
 * the platform who owns the source address and finds or creates the matching registry entry.
 * Entries are added by registry_resolve and leave through registry_remove, which also unregisters
 * the address with the platform. Sending and receiving need an open endpoint, while resolving uses
 * the registry alone. QoS polling runs beside this on its own list of requests. No lock is taken
 * around the registry or that list, so one thread at a time may use them.
 */
#include "net/p2p/secure_endpoint.h"

#include <arpa/inet.h>

#include <cstring>

#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;
namespace kk = kiln::kernel;

bool peer_key_equal(const NetPeerKey& a, const NetPeerKey& b) {
  // Two keys without a peer are equal whatever their key ids; a key with a peer never equals one
  // without.
  if (!a.peer || !b.peer) return !a.peer && !b.peer;
  return peer_address_same_machine(a.peer.get(), b.peer.get()) && std::memcmp(a.key_id.ab, b.key_id.ab, 8) == 0;
}

NetSecureAddr::NetSecureAddr(NetRef<NetPeerAddress> peer, const kk::XNKID* key_id) {
  peer_key.peer = std::move(peer);
  if (key_id) peer_key.key_id = *key_id;
}

void secure_addr_set(NetSecureAddr* a, const uint32_t* in_addr, uint16_t port) {
  // Stored in network byte order, as the platform returns it and as the loopback test in
  // registry_remove expects.
  a->in_addr = *in_addr;
  a->port = port;
}

void secure_addr_endpoint(NetSockAddr* out, const NetSecureAddr* a) {
  NetSockAddr temporary;
  sockaddr_set_ipv4(&temporary, a->in_addr);
  sockaddr_copy_with_port(out, &temporary, a->port);
}

bool secure_addr_same_key(const NetSecureAddr* a, const NetSecureAddr* b) { return peer_key_equal(a->peer_key, b->peer_key); }

void registry_set_local_peer(SecureAddrRegistry* r, NetRef<NetPeerAddress> peer) {
  // A null peer is refused and the previous local peer stays in place.
  if (!peer) {
    NET_LOG_AT(2, nc::kChannelRegistry, 254, "registry: no local peer");
    return;
  }
  r->local_peer = peer;
}

// The first match wins; the scan goes on only to count duplicates for the log. Without a match
// *out is left as it was, so callers must go by the result.
bool registry_find_by_endpoint(SecureAddrRegistry* r, const NetSockAddr* address, NetRef<NetSecureAddr>* out) {
  if (r->entries.count == 0) return false;
  uint32_t matches = 0;
  for (uint32_t i = 0; i < r->entries.count; ++i) {
    NetRef<NetSecureAddr> entry = r->entries.data[i];
    if (!entry) continue;
    NetSockAddr endpoint;
    secure_addr_endpoint(&endpoint, entry.get());
    if (sockaddr_endpoint_equal(&endpoint, address)) {
      if (matches++ == 0) *out = entry;
    }
  }
  if (matches >= 2) NET_LOG_AT(1, nc::kChannelRegistry, 86, "registry: %u entries for one endpoint", matches);
  return matches > 0;
}

bool registry_find_by_key(SecureAddrRegistry* r, NetRef<NetPeerAddress> peer, const kk::XNKID* key_id,
                          NetRef<NetSecureAddr>* out) {
  if (!peer) {
    NET_LOG_AT(2, nc::kChannelRegistry, 107, "registry: a search without a peer");
    return false;
  }
  NetPeerKey key{peer, key_id ? *key_id : kk::XNKID{}};
  uint32_t matches = 0;
  for (uint32_t i = 0; i < r->entries.count; ++i) {
    NetRef<NetSecureAddr> entry = r->entries.data[i];
    if (entry && peer_key_equal(entry->peer_key, key) && matches++ == 0) *out = entry;
  }
  if (matches >= 2) NET_LOG_AT(1, nc::kChannelRegistry, 138, "registry: %u entries for one key", matches);
  return matches > 0;
}

// Returns the entry already held for this key, or makes one and asks the platform for its address.
// When the platform refuses, the result is false but the new entry is still in *out and in the
// registry, with in_addr and port at 0; receive_from relies on getting the object and fills both
// in from the datagram.
bool registry_resolve(SecureAddrRegistry* r, NetRef<NetPeerAddress> peer, const kk::XNKID* key_id,
                      NetRef<NetSecureAddr>* out) {
  if (registry_find_by_key(r, peer, key_id, out)) return true;
  if (!peer) return false;
  *out = net_make<NetSecureAddr>(peer, key_id);
  if (!*out) return false;
  uint32_t in_addr = 0;
  kk::XNADDR x;
  kk::xnaddr_from_bytes(peer->xnaddr.bytes, &x);
  // A peer value of 0 is translated as an ordinary peer; a nonzero one is passed as the service id
  // to the title server variant of the call.
  const int32_t result = peer->value == 0 ? kk::NetDll_XNetXnAddrToInAddr(1, &x, key_id, &in_addr)
                                          : kk::NetDll_XNetTsAddrToInAddr(1, &x, peer->value, key_id, &in_addr);
  if (result == 0) secure_addr_set(out->get(), &in_addr, peer->port);
  r->entries.append(*out);
  return result == 0;
}

// Drops every entry whose key equals that of the given address, not just that object. The result
// reports only the platform's unregistration: finding no entry is logged but does not make it
// false.
bool registry_remove(SecureAddrRegistry* r, const NetRef<NetSecureAddr>* address) {
  if (!address || !*address) {
    NET_LOG_AT(2, nc::kChannelRegistry, 184, "registry: a removal without an address");
    return false;
  }
  bool ok = true;
  // The caller's reference keeps this object alive while the loop drops the registry's own
  // references, so address must not point at a slot of the entries array.
  const NetSecureAddr* a = address->get();
  if (a->in_addr != htonl(0x7F000001u)) {
    // Status 3 is a lost connection; the unregistration is skipped for it and ok stays true.
    if (kk::NetDll_XNetGetConnectStatus(1, a->in_addr) != 3) ok = kk::NetDll_XNetUnregisterInAddr(1, a->in_addr) == 0;
  }
  uint32_t removed = 0;
  for (uint32_t i = 0; i < r->entries.count;) {
    NetSecureAddr* entry = r->entries.data[i].get();
    if (entry && secure_addr_same_key(entry, a)) {
      // i is not advanced after an erase, so that the entry now standing in this slot is tested
      // too.
      r->entries.erase_swap(i);
      ++removed;
    } else {
      ++i;
    }
  }
  if (removed >= 2) NET_LOG_AT(1, nc::kChannelRegistry, 221, "registry: %u entries removed", removed);
  else if (removed == 0) NET_LOG_AT(1, nc::kChannelRegistry, 226, "registry: nothing to remove");
  return ok;
}

bool secure_addr_to_peer(const NetRef<NetPeerAddress>* local, const NetRef<NetSecureAddr>* address,
                         NetRef<NetPeerAddress>* peer_out, kk::XNKID* key_out) {
  kk::XNADDR x;
  if (kk::NetDll_XNetInAddrToXnAddr(1, (*address)->in_addr, &x, key_out) != 0) {
    NET_LOG_AT(1, nc::kChannelRegistry, 172, "registry: the address has no platform address");
    return false;
  }
  if (!*local) {
    NET_LOG_AT(1, nc::kChannelRegistry, 167, "registry: no local peer");
    // The key id has already been written, but *peer_out has not, so a true result alone does not
    // mean that there is a peer.
    return true;
  }
  XnAddr bytes;
  kk::xnaddr_to_bytes(x, bytes.bytes);
  *peer_out = net_make<NetPeerAddress>(*local, bytes, (*address)->port);
  return true;
}

uint32_t secure_addr_to_text(const NetRef<NetSecureAddr>* address, char* buffer, uint32_t size) {
  if (kk::NetDll_XNetInAddrToString(1, (*address)->in_addr, buffer, int32_t(size)) != 0) return 0;
  return str_nlen(buffer, size);
}

bool xnet_key_register(void*, const kk::XNKID* kid, const kk::XNKEY* key) {
  return kk::NetDll_XNetRegisterKey(1, kid, key) == 0;
}
bool xnet_key_unregister(void*, const kk::XNKID* kid) { return kk::NetDll_XNetUnregisterKey(1, kid) == 0; }

QosResult::QosResult() : last(nc::kQosResultLast) { sockaddr_init_port0(&address); }

QosPoller::QosPoller() : word(nc::kQosWord) {}

QosPoller::~QosPoller() {
  while (first) {
    Node* next = first->next;
    net_free(first);
    first = next;
  }
  last = nullptr;
  count = 0;
}

// On success the poller takes the request over: qos_poll runs its destructor and hands it to
// net_free, so it must have been built in memory from net_alloc. If the node cannot be allocated,
// the list and count stay unchanged.
void qos_append(QosPoller* p, QosRequest* request) {
  auto* node = static_cast<QosPoller::Node*>(net_alloc(uint32_t(sizeof(QosPoller::Node))));
  if (!node) return;
  node->request = request;
  node->next = nullptr;
  node->prev = p->last;
  if (p->last) p->last->next = node;
  else p->first = node;
  p->last = node;
  p->count += 1;
}

namespace {
// Unlinks and frees a node after moving the caller's iterator to its successor, so the caller can
// go on without touching freed memory.
void qos_erase(QosPoller* p, QosPoller::Node** iterator) {
  QosPoller::Node* node = *iterator;
  if (!node) return;
  *iterator = node->next;
  if (node->prev) node->prev->next = node->next;
  else p->first = node->next;
  if (node->next) node->next->prev = node->prev;
  else p->last = node->prev;
  net_free(node);
  p->count -= 1;
}
}  // namespace

// Reports each finished target once, and destroys a request when all its targets have been
// reported. A request with unfinished probes stays queued for the next pass.
void qos_poll(QosPoller* p) {
  QosPoller::Node* node = p->first;
  while (node) {
    QosRequest* r = node->request;
    // The record has room for 8 results, so a larger entry count is cut to 8 before it is used as
    // an index limit.
    const uint32_t c = r->xnqos->entries < 8 ? r->xnqos->entries : 8;
    const uint32_t pending = r->xnqos->pending;
    // Skips a request with nothing new. With 4 entries, 3 pending and 1 reported, 4 - 3 equals 1
    // and the scan is left out; when pending falls to 2 the values differ and it runs. With
    // nothing pending it always goes on, so that the request can be released.
    if (!(r->reported == c - pending && pending != 0)) {
      for (uint32_t i = 0; i < c && i < r->targets.count; ++i) {
        const XnQosInfo& info = r->xnqos->info[i];
        // Bit 0x01 marks a finished probe. A null target is one that an earlier pass has reported
        // already.
        if (!(info.flags & 0x01) || !r->targets.data[i]) continue;
        // Tested before 0x02, so a target with both bits set, such as flags 0x07, is reported as
        // disabled and without timings.
        if (info.flags & 0x04) {
          QosResult result;
          result.target = r->targets.data[i];
          result.disabled = 1;
          result.data_size = info.data_size;
          // Points into the platform's record, which is released once the last target is reported;
          // a listener that needs the data longer must copy it.
          result.data = info.data_size ? info.data : nullptr;
          if (r->listener) r->listener->qos_target_result(&result);
        } else if (info.flags & 0x02) {
          QosResult result;
          result.target = r->targets.data[i];
          result.rtt = float(info.rtt_med_ms) * nc::kQosRttScale;
          result.data_size = info.data_size;
          result.data = info.data_size ? info.data : nullptr;
          result.down_bps = info.down_bits_per_second;
          result.up_bps = info.up_bits_per_second;
          if (r->listener) r->listener->qos_target_result(&result);
        } else if (r->listener) {
          r->listener->qos_target_failed(r->targets.data[i]);
        }
        // Clearing the target is what prevents a second report, and the count decides when the
        // request is done.
        r->targets.data[i].reset();
        r->reported += 1;
      }
      // The platform record goes first, while the request still holds its pointer. The destructor
      // is called by hand because net_free only returns memory. qos_erase then moves node to the
      // next request, and continue avoids stepping past that one.
      if (r->reported == r->targets.count) {
        if (kk::NetDll_XNetQosRelease(1, r->xnqos) != 0)
          NET_LOG_AT(1, nc::kChannelEndpoint, 232, "qos: the platform record could not be released");
        r->targets.clear();
        r->~QosRequest();
        net_free(r);
        qos_erase(p, &node);
        continue;
      }
    }
    node = node->next;
  }
}

void endpoint_settings_default(NetEndpointSettings* s) {
  s->flag = 1;
  s->value = nc::kEndpointSettingsFloat;
  s->count = nc::kEndpointSettingsCount;
  s->last = 0;
}

NetSecureEndpoint::NetSecureEndpoint() { endpoint_settings_default(&settings); }

NetSecureEndpoint::~NetSecureEndpoint() {
  registry.entries.clear();
  registry.local_peer.release();
  own_address.release();
}

// All checks come before the first assignment, so a refused open changes nothing. The transport is
// borrowed, not owned, and null settings keep the current ones.
bool NetSecureEndpoint::endpoint_open(NetUdpTransport* t, NetRef<NetPeerAddress> own, const NetEndpointSettings* s) {
  if (is_open) {
    NET_LOG_AT(1, nc::kChannelEndpoint, 34, "endpoint: open already");
    return false;
  }
  if (!t) {
    NET_LOG_AT(2, nc::kChannelEndpoint, 39, "endpoint: no transport");
    return false;
  }
  if (!own) {
    NET_LOG_AT(2, nc::kChannelEndpoint, 44, "endpoint: no own address");
    return false;
  }
  transport = t;
  own_address = own;
  registry_set_local_peer(&registry, own_address);
  is_open = 1;
  if (s) settings = *s;
  return true;
}

// Only detaches the transport, after which send_to and receive_from answer kSockNoSocket. The own
// address and the registry entries remain.
bool NetSecureEndpoint::endpoint_close() {
  if (!is_open) {
    NET_LOG_AT(1, nc::kChannelEndpoint, 65, "endpoint: closed already");
    return false;
  }
  transport = nullptr;
  is_open = 0;
  return true;
}

// XNetConnect only begins the key exchange, so true means that it was started; link_status tells
// how far it has come.
bool NetSecureEndpoint::open_endpoint(const NetRef<NetSecureAddr>* endpoint) {
  return endpoint && *endpoint && kk::NetDll_XNetConnect(1, (*endpoint)->in_addr) == 0;
}

bool NetSecureEndpoint::close_endpoint(const NetRef<NetSecureAddr>* endpoint) {
  return registry_remove(&registry, endpoint);
}

uint32_t NetSecureEndpoint::link_status(NetRef<NetSecureAddr> endpoint) {
  if (!endpoint) return 0;
  const uint32_t s = kk::NetDll_XNetGetConnectStatus(1, endpoint->in_addr);
  // The platform's states run from 0, idle, to 3, lost; a value outside them, such as 4, is
  // reported as idle.
  return s <= 3 ? s : 0;
}

int32_t NetSecureEndpoint::send_to(NetRef<NetSecureAddr> to, uint8_t* data, uint32_t length) {
  if (!transport) return kSockNoSocket;
  if (!to) return kSockBadDestination;
  NetSockAddr destination;
  secure_addr_endpoint(&destination, to.get());
  // The leading 16-bit field travels with its bytes exchanged.
  if (length >= 2) std::swap(data[0], data[1]);
  const int32_t r = transport->udp_transport_send_to(destination, data, length);
  if (length >= 2) std::swap(data[0], data[1]);
  return r;
}

// Returns the transport's result and names the sender where it can. A source the platform can
// identify is matched by key, another one only by its exact endpoint.
int32_t NetSecureEndpoint::receive_from(NetRef<NetSecureAddr>* sender, uint8_t* buffer, uint32_t size) {
  if (!transport) return kSockNoSocket;
  NetSockAddr source;
  sockaddr_init_port0(&source);
  const int32_t r = transport->udp_transport_receive_from(&source, buffer, size);
  // Undoes the sender's exchange. Error codes and packets shorter than two bytes are left alone.
  if (r >= 2) std::swap(buffer[0], buffer[1]);
  // No source address was filled in, so there is no sender to look up and *sender stays untouched.
  if (!sockaddr_is_set(&source)) return r;
  const uint32_t ipv4 = sockaddr_ipv4(&source);
  kk::XNADDR x;
  kk::XNKID kid;
  if (kk::NetDll_XNetInAddrToXnAddr(1, ipv4, &x, &kid) == 0) {
    XnAddr bytes;
    kk::xnaddr_to_bytes(x, bytes.bytes);
    NetRef<NetPeerAddress> peer = net_make<NetPeerAddress>(own_address, bytes, own_address ? own_address->port : 0);
    if (!peer) return r;
    const uint16_t port = sockaddr_get_port(&source);
    NetRef<NetSecureAddr> known;
    // Port 0 means that the entry has not learned its port yet; it then takes this one below. An
    // entry with port 1000 that gets a datagram from port 2000 keeps 1000, and the sender becomes
    // a temporary object.
    if (registry_find_by_key(&registry, peer, &kid, &known) && known->port != 0 && known->port != port) {
      // Another port of a known peer's address: any process on the peer's
      // machine may send from it. The peer's entry keeps the port its
      // connection sends to; the sender is an entry of its own, kept nowhere.
      *sender = net_make<NetSecureAddr>(peer, &kid);
      if (*sender) secure_addr_set(sender->get(), &ipv4, port);
      return r;
    }
    (void)registry_resolve(&registry, peer, &kid, sender);
    // Fills in an entry made just now, or refreshes a known one. That is why the result of the
    // resolve above is not needed.
    if (*sender) secure_addr_set(sender->get(), &ipv4, port);
    return r;
  }
  // The platform does not know this address, so only an endpoint already in the registry is
  // accepted. Otherwise the datagram is dropped with -1, although its bytes are in the buffer.
  return registry_find_by_endpoint(&registry, &source, sender) ? r : -1;
}

bool NetSecureEndpoint::endpoint_resolve(NetRef<NetPeerAddress> peer, const kk::XNKID* key_id,
                                         NetRef<NetSecureAddr>* out) {
  // registry_resolve hands the pointer straight to the platform, so a caller's null is replaced by
  // a local key id.
  kk::XNKID none{};
  return registry_resolve(&registry, std::move(peer), key_id ? key_id : &none, out);
}

bool NetSecureEndpoint::resolver_peer_address(const NetRef<NetSecureAddr>& endpoint, NetRef<NetPeerAddress>* peer,
                                              kk::XNKID* key_out) {
  if (!endpoint) return false;
  return secure_addr_to_peer(&registry.local_peer, &endpoint, peer, key_out);
}

void NetSecureEndpoint::endpoint_poll_qos() { qos_poll(&qos); }

void endpoint_own_address_copy(NetRef<NetPeerAddress>* dst, const NetSecureEndpoint* e) {
  // Leaves *dst unchanged when there is no own address, so the caller should start with an empty
  // reference.
  if (e->own_address) *dst = e->own_address;
}

SecureAddrRegistry* endpoint_registry(NetSecureEndpoint* e) { return &e->registry; }

}  // namespace vantor
