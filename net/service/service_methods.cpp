#include "net/service/service_methods.h"

#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

namespace {

constexpr uint32_t kU64Room = 9;
constexpr uint32_t kU32Room = 5;

bool write_ids(OwningByteBuffer* b, const uint64_t* ids, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    if (!bytebuffer_write_u64(b, ids[i])) return false;
  return true;
}

}  // namespace

void service_request_send(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, const NetRequestPlan& plan,
                          const std::function<bool(OwningByteBuffer*)>& body, NetSerialValue** records,
                          uint32_t count, bool array_destination) {
  result->release();
  NetRef<OwningByteBuffer> message = net_make<OwningByteBuffer>(plan.capacity, uint8_t(1));
  if (!message) return;
  bool written = request_write_header(message.get(), plan.service, plan.method);
  written = body(message.get()) && written;
  if (!written && plan.stops) {
    NET_LOG_AT(1, plan.channel ? plan.channel : nc::kChannelRequest, plan.write_line, "%s: the message cannot be written",
               plan.name);
    return;
  }
  if (!dispatcher) {
    NET_LOG_AT(1, plan.channel ? plan.channel : nc::kChannelRequest, plan.submit_line, "%s: no dispatcher", plan.name);
    return;
  }
  if (dispatcher_submit_new(dispatcher, result, message) != 0) {
    NET_LOG_AT(1, plan.channel ? plan.channel : nc::kChannelRequest, plan.submit_line, "%s: the message is not sent",
               plan.name);
    return;
  }
  if (records && *result) {
    if (array_destination) request_set_array_destination(result->get(), records, count);
    else request_set_destination(result->get(), records, count);
  }
}

void service21_m12_request(NetRef<NetRequest>* result, NetServiceProxy* proxy, const NetRequestValue& a,
                           const NetRequestValue& b, uint32_t value) {
  service_request_send(result, proxy->dispatcher, {"service21_m12", 21, 12, b.value_size() + 91, false, 0, 94},
                       [&](OwningByteBuffer* m) {
                         a.write(m);
                         bytebuffer_write_u32(m, value);
                         b.write(m);
                         return true;
                       });
}

void service21_m3_request(NetRef<NetRequest>* result, NetServiceProxy* proxy, const NetRequestValue& a) {
  service_request_send(result, proxy->dispatcher, {"service21_m3", 21, 3, 85, false, 0, 113},
                       [&](OwningByteBuffer* m) {
                         a.write(m);
                         return true;
                       });
}

void service21_m5_request(NetRef<NetRequest>* result, NetServiceProxy* proxy, uint32_t x, uint32_t y, uint32_t n,
                          NetRequestValue& v, NetSerialValue** dest) {
  service_request_send(
      result, proxy->dispatcher, {"service21_m5", 21, 5, v.value_size() + 88, true, 202, 193},
      [&](OwningByteBuffer* m) {
        const bool ok = bytebuffer_write_u32(m, x) && bytebuffer_write_u32(m, y) && bytebuffer_write_u32(m, n);
        // The value's own operation runs whatever the words did.
        (void)v.read(NetRef<NetByteBuffer>(m));
        return ok;
      },
      dest, n);
}

void service21_m14_request(NetRef<NetRequest>* result, NetServiceProxy* proxy, const uint64_t* ids, uint32_t n,
                           NetSerialValue** dest) {
  service_request_send(result, proxy->dispatcher, {"service21_m14", 21, 14, kU64Room * n + 72, true, 290, 281},
                       [&](OwningByteBuffer* m) { return write_ids(m, ids, n); }, dest, n);
}

void service10_m6_request(NetRef<NetRequest>* result, NetNamedServiceProxy* proxy, uint32_t a, NetSerialValue** dest,
                          uint16_t n, uint16_t b, const char* text) {
  const uint32_t capacity = text ? str_nlen(text, 128) + 85 : 83;
  service_request_send(
      result, proxy->dispatcher, {"service10_m6", 10, 6, capacity, true, 340, 331, proxy->name},
      [&](OwningByteBuffer* m) {
        return bytebuffer_write_u32(m, a) && bytebuffer_write_u16(m, n) && bytebuffer_write_u16(m, b) &&
               (!text || bytebuffer_write_text(m, text, 128));
      },
      dest, n);
}

void service68_m2_request(NetRef<NetRequest>* result, NetServiceProxy* proxy, const uint64_t* ids,
                          NetSerialValue** dest, uint32_t n) {
  service_request_send(result, proxy->dispatcher, {"service68_m2", 68, 2, kU64Room * n + 72, true, 87, 78, ""},
                       [&](OwningByteBuffer* m) { return write_ids(m, ids, n); }, dest, n);
}

void net_call_s12_m6(NetRef<NetRequest>* result, NetServiceProxy* proxy, NetSerialValue** output) {
  service_request_send(result, proxy->dispatcher, {"net_call_s12_m6", 12, 6, 72, false},
                       [](OwningByteBuffer*) { return true; }, output, 1);
}

void net_call_s21_m1(NetRef<NetRequest>* result, NetServiceProxy* proxy, const NetRequestValue& value,
                     NetSerialValue** output) {
  service_request_send(result, proxy->dispatcher, {"net_call_s21_m1", 21, 1, value.value_size() + 73, false},
                       [&](OwningByteBuffer* m) {
                         value.write(m);
                         return true;
                       },
                       output, 1);
}

void net_call_s8_m3(NetRef<NetRequest>* result, NetServiceProxy* proxy, const NetRequestValue& value) {
  service_request_send(result, proxy->dispatcher, {"net_call_s8_m3", 8, 3, value.value_size() + 73, false},
                       [&](OwningByteBuffer* m) {
                         value.write(m);
                         return true;
                       });
}

void net_call_s8_m1(NetRef<NetRequest>* result, NetServiceProxy* proxy, const uint64_t* values,
                    NetSerialValue** output, uint32_t count) {
  service_request_send(result, proxy->dispatcher, {"net_call_s8_m1", 8, 1, kU64Room * (count + 8), true},
                       [&](OwningByteBuffer* m) { return write_ids(m, values, count); }, output, count);
}

void net_call_s8_m5(NetRef<NetRequest>* result, NetServiceProxy* proxy) {
  service_request_send(result, proxy->dispatcher, {"net_call_s8_m5", 8, 5, 72, false},
                       [](OwningByteBuffer*) { return true; });
}

void net_call_s10_m7(NetRef<NetRequest>* result, NetNamedServiceProxy* proxy, const char* text,
                     NetSerialValue** output) {
  const uint32_t capacity = 72 + (text ? str_nlen(text, 128) + 2 : 0);
  service_request_send(result, proxy->dispatcher, {"net_call_s10_m7", 10, 7, capacity, true, 0, 0, proxy->name},
                       // A null text travels as the lone absent tag.
                       [&](OwningByteBuffer* m) { return bytebuffer_write_text(m, text, 128); }, output, 1);
}

void service_query_request(ServiceQuery* query, NetRequestDispatcher* dispatcher) {
  service_request_send(&query->request, dispatcher,
                       {"service_query", nc::kServiceTitle, nc::kMethodServiceQuery, 72, true},
                       [](OwningByteBuffer*) { return true; }, &query->slot, 1);
}

namespace {
void document_request(NetRef<NetRequest>* result, NetNamedServiceProxy* proxy, const char* plan_name,
                      uint8_t method, uint64_t user_id, const char* name, NetSerialValue** destination) {
  if (!proxy) {
    result->release();
    return;
  }
  const uint32_t capacity = kU64Room + 72 + (name ? str_nlen(name, 128) + 2 : 0);
  service_request_send(result, proxy->dispatcher,
                       {plan_name, nc::kServiceDocuments, method, capacity, true, 0, 0, proxy->name},
                       [&](OwningByteBuffer* m) {
                         return bytebuffer_write_u64(m, user_id) && (!name || bytebuffer_write_text(m, name, 128));
                       },
                       destination, 1);
}
}  // namespace

void document_describe_request(NetRef<NetRequest>* result, NetNamedServiceProxy* proxy, uint64_t user_id,
                               const char* name, NetSerialValue** destination) {
  document_request(result, proxy, "document_describe", nc::kMethodDocumentDescribe, user_id, name, destination);
}

void document_fetch_request(NetRef<NetRequest>* result, NetNamedServiceProxy* proxy, uint64_t user_id,
                            const char* name, NetSerialValue** destination) {
  document_request(result, proxy, "document_fetch", nc::kMethodDocumentFetch, user_id, name, destination);
}

void net_call_s68_m1(NetRef<NetRequest>* result, NetServiceProxy* proxy, const NetBlob32& blob) {
  service_request_send(result, proxy->dispatcher, {"net_call_s68_m1", 68, 1, 114, true},
                       [&](OwningByteBuffer* m) { return bytebuffer_write_u64(m, 0) && blob.write(m); });
}

void record_write_request(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, StatRecord* const* records,
                          uint32_t n) {
  result->release();
  // Measured first, so the one block holds every row.
  NetRef<OwningByteBuffer> message = net_make<OwningByteBuffer>(0u, uint8_t(1));
  if (!message) return;
  for (uint32_t i = 0; i < n; ++i) records[i]->write(message.get());
  bytebuffer_write_raw(message.get(), nullptr, 72);
  message->allocate();
  request_write_header(message.get(), nc::kServiceRecords, nc::kMethodRecordWrite);
  for (uint32_t i = 0; i < n; ++i) records[i]->write(message.get());
  if (!dispatcher || dispatcher_submit_new(dispatcher, result, message) != 0)
    NET_LOG_AT(1, nc::kChannelRequest, 56, "record write: the message is not sent");
}

namespace {
// The two page requests differ only in their method and log lines.
void page_request(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, const NetRequestPlan& plan, uint32_t a,
                  uint64_t b, NetSerialValue** destination, uint32_t count) {
  service_request_send(
      result, dispatcher, plan,
      [&](OwningByteBuffer* m) {
        return bytebuffer_write_u32(m, a) && bytebuffer_write_u64(m, b) && bytebuffer_write_u32(m, count);
      },
      destination, count, false);
}
}  // namespace

void record_page_request(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, uint32_t a, uint64_t b,
                         NetSerialValue** destination, uint32_t count) {
  page_request(result, dispatcher, {"record page", nc::kServiceRecords, nc::kMethodRecordPage, 91, true, 128, 119}, a,
               b, destination, count);
}

void record_page_request_b(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, uint32_t a, uint64_t b,
                           NetSerialValue** destination, uint32_t count) {
  page_request(result, dispatcher, {"record page b", nc::kServiceRecords, nc::kMethodRecordPageB, 91, true, 276, 267},
               a, b, destination, count);
}

void record_ids_request(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, uint32_t a, const uint64_t* ids,
                        uint32_t n, NetSerialValue** destination) {
  service_request_send(
      result, dispatcher,
      {"record ids", nc::kServiceRecords, nc::kMethodRecordIds, kU64Room * n + 77, true, 423, 414},
      [&](OwningByteBuffer* m) { return bytebuffer_write_u32(m, a) && write_ids(m, ids, n); }, destination, n, false);
}

void record_matrix_request(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, const uint64_t* ids,
                           const uint32_t* columns, StatRecordRef* const* refs, uint32_t m, uint32_t n,
                           NetSerialValue** destination) {
  service_request_send(
      result, dispatcher,
      {"record matrix", nc::kServiceRecords, nc::kMethodRecordMatrix, kU64Room * n + kU32Room * m + 72, true, 765,
       756},
      [&](OwningByteBuffer* b) {
        if (!bytebuffer_write_u32(b, n) || !write_ids(b, ids, n) || !bytebuffer_write_u32(b, m)) return false;
        for (uint32_t k = 0; k < m; ++k) {
          const StatRecord* here = refs[k]->target;
          const StatRecord* before = k > 0 ? refs[k - 1]->target : nullptr;
          if (k > 0 && (!here || !before || here->value_size() != before->value_size())) {
            NET_LOG_AT(2, nc::kChannelRequest, 742, "record matrix: records of two classes");
            return false;
          }
          if (!bytebuffer_write_u32(b, columns[k])) return false;
        }
        return true;
      },
      destination, m * n, false);
}

void record_blob_request(NetRef<NetRequest>* result, NetRequestDispatcher* dispatcher, const uint64_t* ids,
                         uint32_t n, const uint8_t* data, uint32_t length) {
  uint32_t l = length;
  if (l > nc::kRecordBlobLimit) {
    NET_LOG_AT(2, nc::kChannelRequest, 1020, "record blob: %u bytes are cut to %u", length, nc::kRecordBlobLimit);
    l = nc::kRecordBlobLimit;
  }
  service_request_send(
      result, dispatcher,
      {"record blob", nc::kServiceMessages, nc::kMethodRecordBlob, l + kU64Room * n + 78, true, 1044, 1039},
      [&](OwningByteBuffer* m) { return bytebuffer_write_blob(m, data, l) && write_ids(m, ids, n); });
}

}  // namespace vantor
