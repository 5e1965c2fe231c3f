/*
 * Builds the session service's messages and submits them through the context's dispatcher,
 * returning the request object that the caller polls. The message calls share one path: start a
 * message with its header, append the arguments in wire order, then submit it with the place for
 * the reply's records. The player enumeration bypasses the dispatcher and runs on the platform's
 * overlapped calls, yet is polled the same way. Destinations are kept as raw pointers, so the
 * records must outlive the reply.
 */
#include "net/service/session_requests.h"

#include <cstring>

#include "kiln/kernel/kernel_objects.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

// Reads into locals and stores them only after the last read succeeded, so a short reply leaves
// the record as it was. `size` goes in as the room and must come back as exactly 32.
bool NetJoinResult::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  uint8_t s = 0;
  uint8_t bytes[32];
  uint32_t size = sizeof bytes;
  uint32_t w = 0;
  if (!b || !bytebuffer_read_u8(b, &s) || !bytebuffer_read_blob(b, bytes, &size) || size != sizeof bytes ||
      !bytebuffer_read_u32(b, &w))
    return false;
  status = s;
  std::memcpy(block, bytes, sizeof block);
  word = w;
  return true;
}

// Most significant byte first: a block that starts with six zero bytes, then 01 02, gives 0x0102.
uint64_t NetJoinResult::host_id() const {
  uint64_t id = 0;
  for (int i = 0; i < 8; ++i) id = (id << 8) | block[i];
  return id;
}

namespace {

NetRef<OwningByteBuffer> message(uint8_t method) {
  NetRef<OwningByteBuffer> m = net_make<OwningByteBuffer>(256u, uint8_t(1));
  if (m) request_write_header(m.get(), nc::kServiceSession, method);
  return m;
}

// A message that could not be allocated arrives here as a null `m` and yields a null request, so
// callers only guard their writes.
NetRef<NetRequest> submit(NetContext* ctx, const NetRef<OwningByteBuffer>& m, NetSerialValue** results,
                          uint32_t capacity) {
  if (!ctx || !ctx->dispatcher || ctx->net_context_state() != kNetContextReady || !m) {
    NET_LOG(1, nc::kChannelService, "session requests: the service is not ready");
    return {};
  }
  NetRef<NetRequest> r = net_make<NetRequest>();
  if (!r) return r;
  r->array_destination = results;
  r->count = capacity;
  dispatcher_submit(ctx->dispatcher, r, m);
  return r;
}

}  // namespace

NetRef<NetRequest> net_context_join_request(NetContext* ctx, uint64_t target, NetJoinResult* result, uint8_t flag) {
  NetRef<OwningByteBuffer> m = message(nc::kMethodJoin);
  if (m) {
    bytebuffer_write_u64(m.get(), target);
    bytebuffer_write_u8(m.get(), flag);
  }
  NetRef<NetRequest> r = submit(ctx, m, nullptr, 0);
  if (r) {
    r->one_destination = result;
    // Points at the request's own field, so a single record passes as a list of one and the list
    // lives as long as the request.
    r->array_destination = &r->one_destination;
    r->count = 1;
  }
  return r;
}

NetRef<NetRequest> net_context_search_request(NetContext* ctx, uint32_t kind, uint32_t argument, uint32_t capacity,
                                              NetSerialValue** results) {
  NetRef<OwningByteBuffer> m = message(nc::kMethodSearch);
  if (m) {
    bytebuffer_write_u32(m.get(), kind);
    bytebuffer_write_u32(m.get(), argument);
    bytebuffer_write_u32(m.get(), capacity);
  }
  return submit(ctx, m, results, capacity);
}

NetRef<NetRequest> net_context_search_by_ids(NetContext* ctx, const uint64_t* ids, uint32_t count,
                                             NetSerialValue** results, uint32_t capacity) {
  NetRef<OwningByteBuffer> m = message(nc::kMethodSearchIds);
  if (m) {
    bytebuffer_write_u32(m.get(), count);
    for (uint32_t i = 0; i < count; ++i) bytebuffer_write_u64(m.get(), ids[i]);
  }
  return submit(ctx, m, results, capacity);
}

NetRef<NetRequest> net_context_session_task(NetContext* ctx, const NetSerialWrite& description, uint64_t online_id) {
  NetRef<OwningByteBuffer> m = message(nc::kMethodPublish);
  if (m) {
    bytebuffer_write_u64(m.get(), online_id);
    description.write(m.get());
  }
  return submit(ctx, m, nullptr, 0);
}

NetRef<NetRequest> net_context_id_task(NetContext* ctx, uint64_t online_id) {
  NetRef<OwningByteBuffer> m = message(nc::kMethodId);
  if (m) bytebuffer_write_u64(m.get(), online_id);
  return submit(ctx, m, nullptr, 0);
}

namespace {

namespace xam = kiln::xam;

// The platform's enumerator and the one enumeration it runs.
class NetEnumeratorRequest : public NetRequest {
 public:
  ~NetEnumeratorRequest() override {
    // Below completed, the platform may still hold the addresses of `overlapped` and `buffer`, so
    // the operation is abandoned before those members are destroyed.
    if (state < kRequestCompleted) xam::AsyncAbandon(&overlapped);
    if (handle != 0) (void)xam::XCloseHandle(handle);
  }
  uint32_t request_poll() override {
    if (state < kRequestCompleted) {
      uint32_t items = 0;
      const uint32_t answer = xam::XGetOverlappedResult(&overlapped, &items, false);
      // Any answer but pending is final: 0 completes with the item count, another code fails, and
      // later polls return the stored state.
      if (answer != xam::kErrorIoPending) {
        result = answer;
        reply_count = answer == 0 ? items : 0;
        state = answer == 0 ? kRequestCompleted : kRequestFailed;
      }
    }
    return state;
  }
  kiln::kernel::X_HANDLE handle = 0;
  xam::XOVERLAPPED overlapped{};
  std::vector<uint8_t> buffer;
};

}  // namespace

NetRef<NetRequest> net_context_enumerator_create(NetContext* ctx, const kiln::xam::XSESSION_INFO& host,
                                                 uint32_t first) {
  if (!ctx || ctx->net_context_state() != kNetContextReady) return {};
  NetRef<NetEnumeratorRequest> r = net_make<NetEnumeratorRequest>();
  if (!r) return {};
  uint32_t size = 0;
  if (xam::XamSessionCreateEnumerator(&host, first, &size, &r->handle) != 0) {
    r->handle = 0;
    NET_LOG(1, nc::kChannelService, "session requests: no enumerator of the session");
    return {};
  }
  // Sized once, before its address is handed over; a resize during the enumeration could move the
  // bytes.
  r->buffer.assign(size, 0);
  xam::XOverlappedClear(&r->overlapped);
  const uint32_t begun = xam::XamEnumerate(r->handle, 0, r->buffer.data(), size, nullptr, &r->overlapped);
  // An immediate 0 also becomes waiting, since the item count is fetched by the poll. A refusal
  // still returns a request, failed and carrying the code.
  if (begun != xam::kErrorIoPending && begun != 0) {
    r->state = kRequestFailed;
    r->result = begun;
  } else {
    r->state = kRequestWaiting;
  }
  return r;
}

}  // namespace vantor
