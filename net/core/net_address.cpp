/*
 * Handles two kinds of address. NetSockAddr keeps an address word, a family and a port, and its
 * functions differ mainly in which of these they replace. NetPeerAddress wraps an XnAddr with a
 * port, a value and a hash of the Ethernet bytes; the hash must follow every change of the XnAddr,
 * because the same-machine test relies on it. For transfer a peer becomes a fixed byte record,
 * which also travels through a NetBitSet as plain bits.
 */
#include "net/core/net_address.h"

#include <cstring>

#include "kiln/kernel/xnet.h"
#include "net/core/bit_set.h"
#include "net/core/byte_buffer.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

// The four bytes are taken as they lie in memory, without a byte swap. memcpy makes this work for
// storage of any alignment.
uint32_t sockaddr_word(const NetSockAddr* a) {
  uint32_t w;
  std::memcpy(&w, a->storage, 4);
  return w;
}

static void set_word(NetSockAddr* a, uint32_t w) { std::memcpy(a->storage, &w, 4); }

NetSockAddr::NetSockAddr() {
  std::memset(storage, 0, sizeof storage);
  sockaddr_reset(this);
}
NetSockAddr::NetSockAddr(const NetSockAddr& other) : NetSockAddr() {
  std::memcpy(storage, other.storage, sizeof storage);
  family = other.family;
  port = other.port;
}
NetSockAddr& NetSockAddr::operator=(const NetSockAddr& other) {
  std::memcpy(storage, other.storage, sizeof storage);
  family = other.family;
  port = other.port;
  return *this;
}
NetSockAddr::~NetSockAddr() { object_poison(storage); }

// Leaves port and the storage after the first four bytes as they were, so callers that need a
// known port set it themselves.
void sockaddr_reset(NetSockAddr* a) {
  a->family = kFamilyIpv4;
  set_word(a, nc::kUnsetAddressWord);
}

// Does not copy the port; the functions that want it set it afterwards. memmove allows a and src
// to be the same object.
NetSockAddr* sockaddr_assign(NetSockAddr* a, const NetSockAddr* src) {
  std::memmove(a->storage, src->storage, sizeof a->storage);
  a->family = src->family;
  return a;
}

NetSockAddr* sockaddr_assign_non_ipv6(NetSockAddr* a, const NetSockAddr* src) {
  if (src->family != kFamilyIpv6) sockaddr_assign(a, src);
  return a;
}

NetSockAddr* sockaddr_set_ipv4(NetSockAddr* a, uint32_t address) {
  sockaddr_reset(a);
  set_word(a, address);
  a->family = kFamilyIpv4;
  return a;
}

void sockaddr_from_text(NetSockAddr* a, const char* text) {
  set_word(a, kiln::kernel::NetDll_inet_addr(text));
  a->family = kFamilyIpv4;
}

NetSockAddr* sockaddr_set_any(NetSockAddr* a, uint16_t family) {
  sockaddr_reset(a);
  if (family == kFamilyIpv6) {
    sockaddr_from_text(a, nc::kAnyAddressV6);
    // Must come after sockaddr_from_text, which sets the family to IPv4.
    a->family = kFamilyIpv6;
  } else {
    set_word(a, 0);
    a->family = kFamilyIpv4;
  }
  return a;
}

bool sockaddr_is_set(const NetSockAddr* a) { return sockaddr_word(a) != nc::kUnsetAddressWord; }

bool sockaddr_equal(const NetSockAddr* a, const NetSockAddr* b) {
  if (b->family == kFamilyIpv6) return false;
  return sockaddr_word(a) == sockaddr_word(b);
}

// 0 is returned for other families, but it is also the word of the IPv4 any address, so the result
// alone does not tell them apart.
uint32_t sockaddr_ipv4(const NetSockAddr* a) { return a->family == kFamilyIpv4 ? sockaddr_word(a) : 0; }

NetSockAddr* sockaddr_init_port0(NetSockAddr* a) {
  sockaddr_reset(a);
  a->port = 0;
  return a;
}

NetSockAddr* sockaddr_copy_endpoint(NetSockAddr* a, const NetSockAddr* src) {
  sockaddr_reset(a);
  sockaddr_assign(a, src);
  a->port = src->port;
  return a;
}

NetSockAddr* sockaddr_copy_with_port(NetSockAddr* a, const NetSockAddr* address, uint16_t port) {
  sockaddr_reset(a);
  sockaddr_assign(a, address);
  a->port = port;
  return a;
}

// With an IPv6 source the old address and family stay, and only the port changes.
NetSockAddr* sockaddr_assign_with_port(NetSockAddr* a, const NetSockAddr* address, uint16_t port) {
  sockaddr_assign_non_ipv6(a, address);
  a->port = port;
  return a;
}

bool sockaddr_endpoint_equal(const NetSockAddr* a, const NetSockAddr* b) {
  return a->port == b->port && sockaddr_equal(a, b);
}

uint16_t sockaddr_get_port(const NetSockAddr* a) { return a->port; }

// Multiplies first, then mixes in the byte, relying on unsigned wraparound. Starting from 0, bytes
// 1 and 2 give 1, then 16777619 ^ 2 = 16777617.
uint32_t peer_address_hash_of(const XnAddr& xnaddr) {
  uint32_t h = 0;
  for (uint32_t i = 0; i < 6; ++i) h = (h * 16777619u) ^ xnaddr.bytes[kXnAddrEthernetOffset + i];
  return h;
}

NetPeerAddress::NetPeerAddress(const XnAddr& x, uint16_t p) : xnaddr(x), port(p), hash(peer_address_hash_of(x)) {
  is_local = 1;
}

// The comparison sits in the body because it reads this object's hash and xnaddr, which must be
// set by then. Without a local peer the result is not local.
NetPeerAddress::NetPeerAddress(NetRef<NetPeerAddress> local, const XnAddr& x, uint16_t p)
    : xnaddr(x), port(p), hash(peer_address_hash_of(x)) {
  is_local = local && peer_address_same_machine(local.get(), this) ? 1 : 0;
}

uint32_t peer_address_hash(const NetPeerAddress* p) { return p->hash; }
uint16_t net_peer_port_get(const NetPeerAddress* p) { return p->port; }
uint32_t peer_address_value(const NetPeerAddress* p) { return p->value; }
uint8_t peer_address_is_local(const NetPeerAddress* p) { return p->is_local; }

// Unequal hashes settle most cases cheaply; equal ones may be a collision, so the six Ethernet
// bytes decide. Ports play no part.
bool peer_address_same_machine(const NetPeerAddress* a, const NetPeerAddress* b) {
  if (a->hash != b->hash) return false;
  return std::memcmp(a->xnaddr.bytes + kXnAddrEthernetOffset, b->xnaddr.bytes + kXnAddrEthernetOffset, 6) == 0;
}

// The record is the 36 XnAddr bytes in reverse, then port and value with the low byte first: 36 +
// 2 + 4 = 42 bytes. With less room the parts that fit are already written when it returns false.
bool peer_address_write(const NetPeerAddress* p, uint8_t* dest, uint32_t room) {
  uint8_t reversed[36];
  for (int i = 0; i < 36; ++i) reversed[i] = p->xnaddr.bytes[35 - i];
  const uint8_t port[2] = {uint8_t(p->port), uint8_t(p->port >> 8)};
  const uint8_t value[4] = {uint8_t(p->value), uint8_t(p->value >> 8), uint8_t(p->value >> 16),
                            uint8_t(p->value >> 24)};
  uint32_t offset = 0;
  return bytes_write_bounded(dest, room, offset, &offset, reversed, 36) &&
         bytes_write_bounded(dest, room, offset, &offset, port, 2) &&
         bytes_write_bounded(dest, room, offset, &offset, value, 4);
}

// Everything is read into locals first, so a short record leaves p unchanged.
bool peer_address_from_wire(NetPeerAddress* p, NetRef<NetPeerAddress> local, const uint8_t* wire, uint32_t size) {
  XnAddr x;
  uint16_t port = 0;
  uint32_t value = 0;
  uint32_t offset = 0;
  if (!bytes_read_reversed36(wire, size, offset, &offset, x.bytes) ||
      !bytes_read_le16(wire, size, offset, &offset, &port) || !bytes_read_le32(wire, size, offset, &offset, &value))
    return false;
  p->xnaddr = x;
  p->port = port;
  p->value = value;
  // Has to precede the same-machine test, which would otherwise compare the hash of the previous
  // address.
  p->hash = peer_address_hash_of(x);
  p->is_local = local && peer_address_same_machine(p, local.get()) ? 1 : 0;
  return true;
}

// Nothing reports a failure here: without a stream, or if the record does not fit, no bits are
// written.
void peer_address_write_bits(const NetPeerAddress* p, NetRef<NetBitSet> stream) {
  uint8_t wire[kPeerWireSize];
  if (stream && peer_address_write(p, wire, sizeof wire)) bitset_write_bits(stream.get(), wire, kPeerWireSize * 8);
}

// p changes only after the whole record has been read from the stream and decoded.
bool peer_address_read_bits(NetPeerAddress* p, NetRef<NetPeerAddress> local, NetRef<NetBitSet> stream) {
  uint8_t wire[kPeerWireSize];
  if (!stream || !bitset_read_bits(stream.get(), wire, kPeerWireSize * 8)) return false;
  return peer_address_from_wire(p, std::move(local), wire, sizeof wire);
}

}  // namespace vantor
