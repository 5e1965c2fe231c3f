/*
 * Decodes the service's records from a byte buffer and encodes the few that are sent. A read takes
 * its fields in wire order and stops at the first failure with false, which can leave earlier
 * fields changed unless the record guards against it. Nested records get a reference to the same
 * buffer and go on where the outer one stopped. Blob and record lists are hand-managed arrays in
 * net_alloc memory, so elements are built with placement new and destroyed explicitly.
 */
#include "net/service/payload_records.h"

#include <cstring>
#include <new>

#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "net/service/service_key.h"

namespace vantor {

namespace nc = net_constants;

namespace {

// An empty source still gets one byte, so a null result means that memory ran out.
uint8_t* copy_block(const uint8_t* source, uint32_t length) {
  auto* block = static_cast<uint8_t*>(net_alloc(length ? length : 1));
  if (block && length) std::memcpy(block, source, length);
  return block;
}

}  // namespace

NetBlob::NetBlob(const NetBlob& source) : data(copy_block(source.data, source.length)), length(source.length) {}

NetBlob& NetBlob::operator=(const NetBlob& source) {
  // Needed because the old data is freed before the source is copied; assigning a blob to itself
  // would read freed memory.
  if (this == &source) return *this;
  net_free(data);
  length = source.length;
  data = length ? copy_block(source.data, length) : nullptr;
  return *this;
}

NetBlob::~NetBlob() { net_free(data); }

// Drops the old content first, so a failed read leaves length 0 instead of the former bytes. The
// reader allocates the block and the blob owns it from then on.
bool NetBlob::read(NetRef<NetByteBuffer> buffer) {
  net_free(data);
  data = nullptr;
  length = 0;
  void* block = nullptr;
  const bool ok = buffer && bytebuffer_read_blob_alloc(buffer.get(), &block, &length);
  data = static_cast<uint8_t*>(block);
  if (!ok) length = 0;
  return ok;
}

// The extra room is counted from capacity, not count, and growth at least doubles: capacity 8 with
// extra 1 gives 16, capacity 4 with extra 10 gives 14. When memory runs out the array is left as
// it was, so blob_array_set tests capacity afterwards.
void blob_array_reserve(BlobArray* array, uint32_t extra) {
  const uint32_t capacity = array->capacity + (array->capacity > extra ? array->capacity : extra);
  auto* storage = static_cast<NetBlob*>(net_alloc(uint32_t(capacity * sizeof(NetBlob))));
  if (!storage) return;
  for (uint32_t i = 0; i < array->count; ++i) {
    new (&storage[i]) NetBlob(array->data[i]);
    array->data[i].~NetBlob();
  }
  net_free(array->data);
  array->data = storage;
  array->capacity = capacity;
}

// Writes over a live element, or grows the array up to index. With count 2, capacity 2 and index
// 5, it reserves 4 more, builds empty blobs at 2, 3 and 4, copies the source into 5 and sets count
// to 6.
void blob_array_set(BlobArray* array, uint32_t index, const NetBlob& source) {
  if (index < array->count) {
    array->data[index] = source;
    return;
  }
  if (array->capacity < index + 1) blob_array_reserve(array, index + 1 - array->capacity);
  if (array->capacity < index + 1) return;
  for (uint32_t i = array->count; i < index; ++i) new (&array->data[i]) NetBlob();
  new (&array->data[index]) NetBlob(source);
  array->count = index + 1;
}

void blob_array_clear(BlobArray* array) {
  for (uint32_t i = 0; i < array->count; ++i) array->data[i].~NetBlob();
  net_free(array->data);
  *array = BlobArray{};
}

// Takes room for the source's capacity but builds only its count elements; the rest stays raw
// memory. Null means a source without capacity or no memory.
NetBlob* blob_array_copy_storage(const BlobArray& source) {
  if (source.capacity == 0) return nullptr;
  auto* storage = static_cast<NetBlob*>(net_alloc(uint32_t(source.capacity * sizeof(NetBlob))));
  if (!storage) return nullptr;
  for (uint32_t i = 0; i < source.count; ++i) new (&storage[i]) NetBlob(source.data[i]);
  return storage;
}

BlobListRecord::BlobListRecord(const BlobListRecord& source) : kind(source.kind), id(source.id) {
  blobs.data = blob_array_copy_storage(source.blobs);
  // Count and capacity are taken over only with storage behind them; without it the copy has kind
  // and id but an empty list.
  if (blobs.data) {
    blobs.capacity = source.blobs.capacity;
    blobs.count = source.blobs.count;
  }
}

BlobListRecord::~BlobListRecord() { blob_array_clear(&blobs); }

bool BlobListRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  uint16_t count = 0;
  bool ok = b && bytebuffer_read_u16(b, &kind) && bytebuffer_read_u64(b, &id) && bytebuffer_read_u16(b, &count);
  if (!ok) return false;
  if (count > blobs.capacity) blob_array_reserve(&blobs, count - blobs.capacity);
  const NetBlob prototype;
  for (uint32_t i = 0; ok && i < count; ++i) {
    blob_array_set(&blobs, i, prototype);
    // The index test catches a blob_array_set that found no memory, in which case data[i] does not
    // exist.
    ok = i < blobs.count && blobs.data[i].read(buffer);
  }
  return ok;
}

bool KeyBlobReader::read(NetRef<NetByteBuffer> buffer) {
  // Goes in as the room in key_data and comes back as the blob's length, tested again below before
  // the key import relies on it.
  uint32_t length = sizeof key_data;
  if (!buffer || !bytebuffer_read_blob(buffer.get(), key_data, &length)) {
    NET_LOG(2, nc::kChannelService, "key reader: the key blob could not be read");
    return false;
  }
  if (length > sizeof key_data) {
    NET_LOG(2, nc::kChannelService, "key reader: a key blob of %u bytes is refused", length);
    return false;
  }
  return owner != nullptr && service_key_import(owner, key_data, length);
}

bool Value32Record::read(NetRef<NetByteBuffer> buffer) { return buffer && bytebuffer_read_u32(buffer.get(), &value); }

bool VersionedRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  uint8_t version = 0, byte = 0;
  // Any version but 1 ends the read before the record's fields are touched.
  if (!b || !bytebuffer_read_u8(b, &version) || version != 1) return false;
  if (!bytebuffer_read_u64(b, &id) || !bytebuffer_read_u8(b, &byte)) return false;
  kind = byte;
  return bytebuffer_read_u32(b, &value_a) && bytebuffer_read_u32(b, &value_b);
}

bool IdValueRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  return b && bytebuffer_read_u64(b, &id) && bytebuffer_read_u32(b, &value);
}

IdNameRecord::IdNameRecord(const IdNameRecord& source) : id(source.id) {
  str_copy_bounded(name, source.name, sizeof name);
}

bool IdNameRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  return b && bytebuffer_read_u64(b, &id) && bytebuffer_read_string(b, name, sizeof name);
}

bool NamedValueRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  return b && bytebuffer_read_u64(b, &id) && bytebuffer_read_string(b, name, sizeof name) &&
         bytebuffer_read_u32(b, &value);
}

bool IdPairFlagsRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  return b && bytebuffer_read_u64(b, &id) && bytebuffer_read_u32(b, &value_a) && bytebuffer_read_u32(b, &value_b) &&
         bytebuffer_read_u64(b, &id_b) && bytebuffer_read_bool(b, &flag_a) && bytebuffer_read_bool(b, &flag_b) &&
         bytebuffer_read_u32(b, &value_c);
}

bool NetNamedDataRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  uint8_t bytes[8] = {};
  uint32_t size = sizeof bytes;
  data_length = sizeof data;
  bool ok = b && bytebuffer_read_u64(b, &id) && bytebuffer_read_string(b, name, sizeof name) &&
            bytebuffer_read_blob(b, bytes, &size);
  if (ok) {
    uint64_t v = 0;
    // The eight bytes are most significant first: 00 00 00 00 00 00 01 02 gives 258.
    for (uint32_t i = 0; i < 8; ++i) v = (v << 8) | bytes[i];
    id64.value = v;
    ok = bytebuffer_read_blob(b, data, &data_length);
  }
  if (!ok) NET_LOG(2, nc::kChannelDispatch, "named data record: unreadable");
  return ok;
}

// Overwrites the array without freeing it, so live content must be cleared first. Count stays 0
// when memory runs out, which is how RecordListRecord::read notices.
void record_array_fill(RecordArray* array, uint32_t n, const BlobListRecord& prototype) {
  *array = RecordArray{};
  if (n == 0) return;
  array->data = static_cast<BlobListRecord*>(net_alloc(uint32_t(n * sizeof(BlobListRecord))));
  if (!array->data) return;
  for (uint32_t i = 0; i < n; ++i) new (&array->data[i]) BlobListRecord(prototype);
  array->count = array->capacity = n;
}

void record_array_clear(RecordArray* array) {
  // Going by capacity is right because record_array_fill builds an element in every slot; in a
  // BlobArray the slots past count are raw memory.
  for (uint32_t i = 0; i < array->capacity; ++i) array->data[i].~BlobListRecord();
  net_free(array->data);
  *array = RecordArray{};
}

RecordListRecord::~RecordListRecord() {
  if (!records) return;
  record_array_clear(records);
  records->~RecordArray();
  net_free(records);
}

// The RecordArray is kept between reads and only its content replaced. A count of 0 succeeds with
// an empty list. After a failure partway, the later records are still empty copies of the
// prototype.
bool RecordListRecord::read(NetRef<NetByteBuffer> buffer) {
  uint16_t count = 0;
  if (!buffer || !bytebuffer_read_u16(buffer.get(), &count)) return false;
  if (records) {
    record_array_clear(records);
  } else {
    void* block = net_alloc(sizeof(RecordArray));
    if (!block) return false;
    records = new (block) RecordArray();
  }
  const BlobListRecord prototype;
  record_array_fill(records, count, prototype);
  if (records->count != count) return false;
  bool ok = true;
  for (uint32_t i = 0; ok && i < count; ++i) ok = records->data[i].read(buffer);
  return ok;
}

void record_event_forward(RecordEventSink* sink, const NetValue64& first, uint64_t second_id,
                          const uint8_t block[64], uint32_t value) {
  // The sink gets a copy that lives only for this call, so the pointer must not be kept.
  uint8_t copy[64];
  std::memcpy(copy, block, sizeof copy);
  sink->record_event(first.value, second_id, copy, value);
}

bool ServiceResultRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  return b && bytebuffer_read_u64(b, &value) && bytebuffer_read_u32(b, &word);
}

bool ServiceQuery::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  uint8_t block[sizeof params] = {};
  uint32_t size = sizeof block;
  uint32_t code = 0;
  uint8_t present = 0;
  // A block of any other length is not the service's parameters: nothing is
  // taken, and the code stays 0 (a failed query).
  if (!b || !bytebuffer_read_u32(b, &code) || !bytebuffer_read_blob(b, block, &size) || size != sizeof block ||
      !bytebuffer_read_bool(b, &present)) {
    NET_LOG(2, nc::kChannelRequest, "service query: an unreadable reply");
    return false;
  }
  // The reply is read into locals and stored at the end, so a failed one changes nothing in the
  // query. Without a result record, r keeps its defaults and replaces any earlier record.
  ServiceResultRecord r;
  if (present && !r.read(buffer)) {
    NET_LOG(2, nc::kChannelRequest, "service query: an unreadable result record");
    return false;
  }
  result_code = code;
  std::memcpy(params, block, sizeof params);
  has_record = present;
  record = r;
  return true;
}

// The request is held by reference and can outlive the query, so its destinations are cleared; a
// late reply then finds no pointer into a destroyed object.
ServiceQuery::~ServiceQuery() {
  if (NetRequest* r = request.get()) {
    r->array_destination = nullptr;
    r->destination = nullptr;
    r->count = 0;
  }
}

// An answer of 0 means finished or never started, not that the reply was good.
uint32_t ServiceQuery::query_pending() const {
  return !request || request->request_poll() >= kRequestCompleted ? 0 : 1;
}

uint32_t reply_result_code(const ServiceQuery* query) { return query->result_code; }
const uint8_t* reply_params_block(const ServiceQuery* query) { return query->params; }
const ServiceResultRecord* reply_record(const ServiceQuery* query) {
  return query->has_record ? &query->record : nullptr;
}

bool ShortPairRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  return b && bytebuffer_read_u16(b, &value16) && bytebuffer_read_u32(b, &value32);
}

bool DetailRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  uint8_t flag = 0;
  const bool head = b && bytebuffer_read_u32(b, &value_c) && bytebuffer_read_u64(b, &id) &&
                    bytebuffer_read_u32(b, &value_a) && bytebuffer_read_u32(b, &value_b) &&
                    bytebuffer_read_bool(b, &flag);
  flag_state = head && flag ? 1 : 0;
  return head && bytebuffer_read_u64(b, &id_b) && bytebuffer_read_string(b, text, sizeof text);
}

bool BlobTargetRecord::read(NetRef<NetByteBuffer> buffer) {
  return buffer && bytebuffer_read_blob(buffer.get(), target, &size);
}

bool TaggedBlobRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  blob_length = sizeof blob;
  return b && bytebuffer_read_bool(b, &flag) && ident.read(buffer) &&
         bytebuffer_read_string(b, text, sizeof text) && bytebuffer_read_blob(b, blob, &blob_length);
}

bool TaggedBlobRecord::write(NetByteBuffer* buffer) const {
  // Only the blob is sent, without the flag, ident and text that read expects, and a length above
  // the array is cut to it.
  return bytebuffer_write_blob(buffer, blob, blob_length < sizeof blob ? blob_length : uint32_t(sizeof blob));
}

bool CountRecord::read(NetRef<NetByteBuffer> buffer) { return buffer && bytebuffer_read_u32(buffer.get(), &count); }

bool StatRecord::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  const bool ok = b && bytebuffer_read_u64(b, &id) && bytebuffer_read_i64(b, &value) &&
                  bytebuffer_read_u64(b, &owner_id) && bytebuffer_read_string(b, name, 64) &&
                  bytebuffer_read_u32(b, &extra);
  if (!ok) NET_LOG_AT(2, nc::kChannelRequest, 50, "stat record: unreadable");
  return ok;
}

// A different layout from read: slot, id, the low byte of mode and value go out, while owner_id,
// name and extra only come in.
bool StatRecord::write(NetByteBuffer* buffer) const {
  return bytebuffer_write_u32(buffer, slot) && bytebuffer_write_u64(buffer, id) &&
         bytebuffer_write_u8(buffer, uint8_t(mode)) && bytebuffer_write_i64(buffer, value);
}

StatRecordRef::StatRecordRef(StatRecord* referenced) : id(referenced ? referenced->id : 0), target(referenced) {}

// A nonzero inline_flag means that only an id follows and target is untouched; 0 means a whole
// StatRecord follows. StatRecord::read takes no slot, so the one read here is handed on to target.
bool StatRecordRef::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  if (!target || !b) return false;
  if (!bytebuffer_read_u32(b, &slot) || !bytebuffer_read_u32(b, &inline_flag)) return false;
  if (inline_flag != 0) return bytebuffer_read_u64(b, &id);
  if (!target->read(buffer)) return false;
  id = target->id;
  target->slot = slot;
  return true;
}

NetBlob32::NetBlob32(const uint8_t* bytes, uint32_t n) : length(n >= sizeof data ? uint32_t(sizeof data) : n) {
  if (bytes) std::memcpy(data, bytes, length);
}

uint32_t NetBlob32::value_size() const { return blob_value_size(*this); }

// Gives the size of the whole structure, not the length of the bytes held.
uint32_t blob_value_size(const NetBlob32& value) { return uint32_t(sizeof value); }

bool NetBlob32::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  length = sizeof data;
  return b && bytebuffer_read_bool(b, &present) && bytebuffer_read_blob(b, data, &length);
}

bool NetBlob32::write(NetByteBuffer* buffer) const {
  return bytebuffer_write_blob(buffer, data, length < sizeof data ? length : uint32_t(sizeof data));
}

bool EnumerationEntry::read(NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  void* block = nullptr;
  uint32_t length = 0;
  // The whole block is read, so a long one leaves the next entry in place.
  const bool ok = b && bytebuffer_read_u32(b, &request_id) && bytebuffer_read_u64(b, &id) &&
                  bytebuffer_read_u64(b, &value) && bytebuffer_read_string(b, name, sizeof name) &&
                  bytebuffer_read_string(b, display, sizeof display) && bytebuffer_read_blob_alloc(b, &block, &length);
  data_length = 0;
  // A block too long for data is dropped and the entry still succeeds, with data_length 0.
  if (ok && length <= sizeof data) {
    std::memcpy(data, block, length);
    data_length = length;
  }
  net_free(block);
  return ok;
}

ProgressDocumentReply::~ProgressDocumentReply() { net_free(data); }

// Frees the previous document first. After a failure data is null and size 0, though owner_id may
// have changed; on success the record owns the block.
bool ProgressDocumentReply::read(NetRef<NetByteBuffer> buffer) {
  net_free(data);
  data = nullptr;
  size = 0;
  NetByteBuffer* b = buffer.get();
  void* block = nullptr;
  if (!b || !bytebuffer_read_u64(b, &owner_id) || !bytebuffer_read_blob_alloc(b, &block, &size)) {
    size = 0;
    return false;
  }
  data = static_cast<uint8_t*>(block);
  return true;
}

bool DocumentDescription::read(NetRef<NetByteBuffer> buffer) {
  type_text[0] = '\0';
  size = 0;
  NetByteBuffer* b = buffer.get();
  if (!b || !bytebuffer_read_string(b, type_text, sizeof type_text) || !bytebuffer_read_u32(b, &size)) {
    // A partly read text is wiped, so a failure leaves an empty description.
    type_text[0] = '\0';
    size = 0;
    return false;
  }
  return true;
}

bool DocumentBody::read(NetRef<NetByteBuffer> buffer) {
  received = 0;
  NetByteBuffer* b = buffer.get();
  void* block = nullptr;
  uint32_t length = 0;
  if (!b || !bytebuffer_read_blob_alloc(b, &block, &length)) return false;
  // The parameter hides the member of the same name, hence this->buffer. A body larger than room
  // is read and freed, then refused with received at 0; an empty body succeeds if a destination is
  // set.
  const bool fits = this->buffer != nullptr && length <= room;
  if (fits && length != 0) std::memcpy(this->buffer, block, length);
  net_free(block);
  if (!fits) return false;
  received = length;
  return true;
}

}  // namespace vantor
