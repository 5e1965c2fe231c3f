// The session fuzz targets' members: each an address of a fixed hash that
// takes any message a datagram can hold and forgets it.
#pragma once

#include <cstdint>

#include "core/network/net_interfaces.h"

namespace vantor::fuzz {

class SinkMember : public NetworkMember {
 public:
  explicit SinkMember(uint32_t hash) { ref_ptr_reset(&address, new FixedPeerAddress(hash)); }
  ~SinkMember() override { ref_release(&address); }
  void peer_address_get(RefHolder* out) override { ref_ptr_assign(out, &address); }
  bool send(const uint8_t*, uint32_t length, bool) override { return length <= 1280; }
  RefHolder address;
};

}  // namespace vantor::fuzz
