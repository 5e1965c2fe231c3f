// A session member made outside any session: the given XUID as its
// identity, its slot (its bit in voice mute masks) and whether it is this
// machine's own. Header only, for tests and benchmarks.
#pragma once

#include <cstdint>
#include <memory>

#include "core/session/session_member.h"
#include "core/shared/shared_object.h"
#include "platform/bytes/byte_io.h"

namespace vantor::test {

inline std::unique_ptr<SessionMember> loose_member(uint64_t xuid, int32_t slot, bool local) {
  PeerDescriptor record;
  store_be64(record.data, xuid);
  record.data_length = 8;
  auto m = std::make_unique<SessionMember>(&record, slot, nullptr);
  m->shared.slot = slot;
  object_set_local(&m->shared, local);
  return m;
}

}  // namespace vantor::test
