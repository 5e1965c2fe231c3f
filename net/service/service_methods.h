// The service proxies' request methods and the record requests. Each makes
// one message (the raw service byte, the tagged method byte, then its
// arguments as tagged values) in a buffer sized before anything is
// written, submits it through the proxy's dispatcher and leaves the new
// request in `result` (empty when nothing was submitted). Where the reply
// fills records, the request is told where they go once it is submitted.
#pragma once

#include <cstdint>
#include <functional>

#include "net/service/net_context.h"
#include "net/service/payload_records.h"
#include "net/service/service_request.h"

namespace vantor {

// A value a request carries: it answers its size and writes itself.
class NetRequestValue : public RefInterface {
 public:
  virtual bool read(NetRef<NetByteBuffer> buffer) { return false; }
  virtual bool write(NetByteBuffer* buffer) const = 0;
};

// The common sequence. `body` writes the arguments and answers whether
// every write succeeded; a method that stops at a failed write submits
// nothing and reports the write line.
struct NetRequestPlan {
  const char* name = "";
  uint8_t service = 0;
  uint8_t method = 0;
  uint32_t capacity = 0;
  bool stops = true;
  int32_t write_line = 0;
  int32_t submit_line = 0;
  const char* channel = nullptr;
};
void service_request_send(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, const NetRequestPlan& plan,
                          const std::function<bool(OwningByteBuffer*)>& body, NetSerialValue** records = nullptr,
                          uint32_t count = 0, bool array_destination = true);

void service21_m12_request(NetRef<NetRequest>* result, NetServiceProxy* proxy, const NetRequestValue& a,
                           const NetRequestValue& b, uint32_t value);
void service21_m3_request(NetRef<NetRequest>* result, NetServiceProxy* proxy, const NetRequestValue& a);
void service21_m5_request(NetRef<NetRequest>* result, NetServiceProxy* proxy, uint32_t x, uint32_t y, uint32_t n,
                          NetRequestValue& v, NetSerialValue** dest);
void service21_m14_request(NetRef<NetRequest>* result, NetServiceProxy* proxy, const uint64_t* ids, uint32_t n,
                           NetSerialValue** dest);
void service10_m6_request(NetRef<NetRequest>* result, NetNamedServiceProxy* proxy, uint32_t a, NetSerialValue** dest,
                          uint16_t n, uint16_t b, const char* text);
void service68_m2_request(NetRef<NetRequest>* result, NetServiceProxy* proxy, const uint64_t* ids,
                          NetSerialValue** dest, uint32_t n);

// The remote call stubs over the same sequence.
void net_call_s12_m6(NetRef<NetRequest>* result, NetServiceProxy* proxy, NetSerialValue** output);
void net_call_s21_m1(NetRef<NetRequest>* result, NetServiceProxy* proxy, const NetRequestValue& value,
                     NetSerialValue** output);
void net_call_s8_m3(NetRef<NetRequest>* result, NetServiceProxy* proxy, const NetRequestValue& value);
void net_call_s8_m1(NetRef<NetRequest>* result, NetServiceProxy* proxy, const uint64_t* values,
                    NetSerialValue** output, uint32_t count);
void net_call_s8_m5(NetRef<NetRequest>* result, NetServiceProxy* proxy);
void net_call_s10_m7(NetRef<NetRequest>* result, NetNamedServiceProxy* proxy, const char* text,
                     NetSerialValue** output);
void net_call_s68_m1(NetRef<NetRequest>* result, NetServiceProxy* proxy, const NetBlob32& blob);

// The title service's query of the service information; the reply is read
// into the query, whose request it becomes (none when nothing was sent).
void service_query_request(ServiceQuery* query, NetRequestDispatcher* dispatcher);

// The document service's two requests for the named document of the user:
// its description (one record), then its bytes (one record).
void document_describe_request(NetRef<NetRequest>* result, NetNamedServiceProxy* proxy, uint64_t user_id,
                               const char* name, NetSerialValue** destination);
void document_fetch_request(NetRef<NetRequest>* result, NetNamedServiceProxy* proxy, uint64_t user_id,
                            const char* name, NetSerialValue** destination);

// The record requests of the record service (4) and the message service
// (6); the dispatcher is the context's.
void record_write_request(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, StatRecord* const* records,
                          uint32_t n);
void record_page_request(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, uint32_t a, uint64_t b,
                         NetSerialValue** destination, uint32_t count);
void record_page_request_b(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, uint32_t a, uint64_t b,
                           NetSerialValue** destination, uint32_t count);
void record_ids_request(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, uint32_t a, const uint64_t* ids,
                        uint32_t n, NetSerialValue** destination);
// Every ref's record must be of one class (same size), else nothing is sent.
// `destination` is the refs as the reply's m x n records.
void record_matrix_request(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, const uint64_t* ids,
                           const uint32_t* columns, StatRecordRef* const* refs, uint32_t m, uint32_t n,
                           NetSerialValue** destination);
// A blob longer than 4,096 bytes is cut to 4,096.
void record_blob_request(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, const uint64_t* ids,
                         uint32_t n, const uint8_t* data, uint32_t length);

}  // namespace vantor
