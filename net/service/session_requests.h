// The session service's requests over the context's dispatcher: the join
// request (a link value to the joined host's record), the session search
// (by kind or by ids, filling search results), and the two publication
// tasks (the local session's description and the online id). Each answers
// a request object whose status is its poll (0 or 1 busy, 2 done, 3-5
// failed); null when the context is not ready.
#pragma once

#include <cstdint>

#include "kiln/xam/xam_session.h"
#include "net/service/net_context.h"
#include "net/service/service_request.h"

namespace vantor {

// What a join fills: a status byte, 32 bytes (the host's 64-bit id first)
// and a word.
struct NetJoinResult : NetSerialValue {
  bool read(NetRef<NetByteBuffer> buffer) override;
  uint64_t host_id() const;
  uint8_t status = 0;
  uint8_t block[32] = {};
  uint32_t word = 0;
};

// A value the publication task writes (the session description).
class NetSerialWrite {
 public:
  virtual ~NetSerialWrite() = default;
  virtual bool write(NetByteBuffer* buffer) const = 0;
};

NetRef<NetRequest> net_context_join_request(NetContext* ctx, uint64_t target, NetJoinResult* result, uint8_t flag);
NetRef<NetRequest> net_context_search_request(NetContext* ctx, uint32_t kind, uint32_t argument, uint32_t capacity,
                                              NetSerialValue** results);
NetRef<NetRequest> net_context_search_by_ids(NetContext* ctx, const uint64_t* ids, uint32_t count,
                                             NetSerialValue** results, uint32_t capacity);
NetRef<NetRequest> net_context_session_task(NetContext* ctx, const NetSerialWrite& description, uint64_t online_id);
NetRef<NetRequest> net_context_id_task(NetContext* ctx, uint64_t online_id);
// An enumeration of the players of the host's session (the platform's
// enumerator, from entry `first` on); done once the platform has answered,
// failed when it refused. Null without a ready context or when the
// platform gives no enumerator.
NetRef<NetRequest> net_context_enumerator_create(NetContext* ctx, const kiln::xam::XSESSION_INFO& host,
                                                 uint32_t first);

}  // namespace vantor
