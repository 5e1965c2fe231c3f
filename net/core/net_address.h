// Socket endpoints and peer addresses. A socket address keeps 128 storage
// bytes, a family and a port; one that was never set holds an unset marker,
// so the any-address stays distinct from no address. A peer address names a
// console by its 36-byte platform address record, a port and a value, keyed
// by a hash of its Ethernet bytes; its wire form is 42 bytes.
#pragma once

#include <cstdint>

#include "net/core/net_object.h"

namespace vantor {

class NetBitSet;

inline constexpr uint16_t kFamilyIpv4 = 2;
inline constexpr uint16_t kFamilyIpv6 = 23;

struct NetSockAddr {
  NetSockAddr();
  NetSockAddr(const NetSockAddr& other);
  NetSockAddr& operator=(const NetSockAddr& other);
  ~NetSockAddr();

  uint8_t storage[128];
  uint16_t family = kFamilyIpv4;
  uint16_t port = 0;
};

uint32_t sockaddr_word(const NetSockAddr* a);
void sockaddr_reset(NetSockAddr* a);
NetSockAddr* sockaddr_assign(NetSockAddr* a, const NetSockAddr* src);
NetSockAddr* sockaddr_assign_non_ipv6(NetSockAddr* a, const NetSockAddr* src);
// The IPv4 address in network order.
NetSockAddr* sockaddr_set_ipv4(NetSockAddr* a, uint32_t address);
void sockaddr_from_text(NetSockAddr* a, const char* text);
NetSockAddr* sockaddr_set_any(NetSockAddr* a, uint16_t family);
bool sockaddr_is_set(const NetSockAddr* a);
bool sockaddr_equal(const NetSockAddr* a, const NetSockAddr* b);
uint32_t sockaddr_ipv4(const NetSockAddr* a);
NetSockAddr* sockaddr_init_port0(NetSockAddr* a);
NetSockAddr* sockaddr_copy_endpoint(NetSockAddr* a, const NetSockAddr* src);
NetSockAddr* sockaddr_copy_with_port(NetSockAddr* a, const NetSockAddr* address, uint16_t port);
NetSockAddr* sockaddr_assign_with_port(NetSockAddr* a, const NetSockAddr* address, uint16_t port);
bool sockaddr_endpoint_equal(const NetSockAddr* a, const NetSockAddr* b);
uint16_t sockaddr_get_port(const NetSockAddr* a);

// The platform's 36-byte secure network address record.
struct XnAddr {
  uint8_t bytes[36] = {};
};
// Its Ethernet bytes.
inline constexpr uint32_t kXnAddrEthernetOffset = 10;
inline constexpr uint32_t kPeerWireSize = 42;

class NetPeerAddress : public NetObject {
 public:
  NetPeerAddress() = default;
  // peer_address_construct_from: a local-peer check decides is_local.
  NetPeerAddress(NetRef<NetPeerAddress> local, const XnAddr& xnaddr, uint16_t port);
  // peer_address_create: this console's own address.
  NetPeerAddress(const XnAddr& xnaddr, uint16_t port);
  ~NetPeerAddress() override = default;

  XnAddr xnaddr;
  uint16_t port = 0;
  uint32_t value = 0;
  uint32_t hash = 0;
  uint8_t is_local = 0;
};

// FNV-1 from 0 over the six Ethernet bytes.
uint32_t peer_address_hash_of(const XnAddr& xnaddr);
uint32_t peer_address_hash(const NetPeerAddress* p);
uint16_t net_peer_port_get(const NetPeerAddress* p);
uint32_t peer_address_value(const NetPeerAddress* p);
uint8_t peer_address_is_local(const NetPeerAddress* p);
bool peer_address_same_machine(const NetPeerAddress* a, const NetPeerAddress* b);
// The 42-byte wire form: the record reversed, port and value little-endian.
bool peer_address_write(const NetPeerAddress* p, uint8_t* dest, uint32_t room);
bool peer_address_from_wire(NetPeerAddress* p, NetRef<NetPeerAddress> local, const uint8_t* wire, uint32_t size);
void peer_address_write_bits(const NetPeerAddress* p, NetRef<NetBitSet> stream);
bool peer_address_read_bits(NetPeerAddress* p, NetRef<NetPeerAddress> local, NetRef<NetBitSet> stream);

}  // namespace vantor
