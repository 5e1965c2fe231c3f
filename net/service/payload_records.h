// The small records the service's messages and replies carry: blobs and
// blob lists, the key blob reader, the payload of every message type, and
// the online request payloads. Each fills itself from a tagged byte buffer
// (the holder is passed by value and released on return) and answers 1
// only when every read succeeded; fields read before a failure keep their
// new values.
#pragma once

#include <cstdint>

#include "core/network/net_memory.h"
#include "core/shared/net_value.h"
#include "net/core/byte_buffer.h"
#include "net/service/service_request.h"

namespace vantor {

struct NetServiceKey;

// One block of bytes from net_alloc.
class NetBlob {
 public:
  NetBlob() = default;
  NetBlob(const NetBlob& source);
  NetBlob& operator=(const NetBlob& source);
  virtual ~NetBlob();
  virtual bool read(NetRef<NetByteBuffer> buffer);

  uint8_t* data = nullptr;
  uint32_t length = 0;
};

// The blobs of a blob list: capacity slots, count of them live.
struct BlobArray {
  NetBlob* data = nullptr;
  uint32_t capacity = 0;
  uint32_t count = 0;
};
void blob_array_reserve(BlobArray* array, uint32_t extra);
void blob_array_set(BlobArray* array, uint32_t index, const NetBlob& source);
void blob_array_clear(BlobArray* array);
NetBlob* blob_array_copy_storage(const BlobArray& source);

class BlobListRecord {
 public:
  BlobListRecord() = default;
  BlobListRecord(const BlobListRecord& source);
  BlobListRecord& operator=(const BlobListRecord&) = delete;
  virtual ~BlobListRecord();
  virtual bool read(NetRef<NetByteBuffer> buffer);

  uint16_t kind = 0;
  uint64_t id = 0;
  BlobArray blobs;
};

// Reads the service's public key blob and hands it to its owner.
class KeyBlobReader : public RefInterface {
 public:
  uint32_t value_size() const override { return 148; }
  // A blob longer than the room is refused, never imported cut.
  virtual bool read(NetRef<NetByteBuffer> buffer);

  NetServiceKey* owner = nullptr;
  uint8_t key_data[140] = {};
};

// The payloads of the message types.
class Value32Record : public RefInterface {
 public:
  virtual bool read(NetRef<NetByteBuffer> buffer);
  uint32_t value = 0;
};

class VersionedRecord : public RefInterface {
 public:
  uint32_t value_size() const override { return 32; }
  // The leading version byte must be 1.
  virtual bool read(NetRef<NetByteBuffer> buffer);
  uint64_t id = 0;
  uint32_t kind = 0;
  uint32_t value_a = 0;
  uint32_t value_b = 0;
};

class IdValueRecord : public RefInterface {
 public:
  uint32_t value_size() const override { return 24; }
  virtual bool read(NetRef<NetByteBuffer> buffer);
  uint64_t id = 0;
  uint32_t value = 0;
};

class IdNameRecord {
 public:
  IdNameRecord() = default;
  IdNameRecord(const IdNameRecord& source);
  IdNameRecord& operator=(const IdNameRecord& source) = default;
  virtual ~IdNameRecord() = default;
  virtual bool read(NetRef<NetByteBuffer> buffer);
  char name[10] = {};
  uint64_t id = 0;
};

class NamedValueRecord : public RefInterface {
 public:
  uint32_t value_size() const override { return 88; }
  virtual bool read(NetRef<NetByteBuffer> buffer);
  uint64_t id = 0;
  char name[64] = {};
  uint32_t value = 0;
};

class IdPairFlagsRecord : public RefInterface {
 public:
  uint32_t value_size() const override { return 40; }
  virtual bool read(NetRef<NetByteBuffer> buffer);
  uint64_t id = 0;
  uint32_t value_a = 0;
  uint32_t value_b = 0;
  uint64_t id_b = 0;
  uint8_t flag_a = 0;
  uint8_t flag_b = 0;
  uint32_t value_c = 0;
};

class NetNamedDataRecord : public RefInterface {
 public:
  uint32_t value_size() const override { return 1120; }
  // data_length holds the blob's full length, the data at most 1,024 bytes.
  virtual bool read(NetRef<NetByteBuffer> buffer);
  uint64_t id = 0;
  char name[64] = {};
  NetValue64 id64;
  uint8_t data[1024] = {};
  uint32_t data_length = 0;
};

// The blob lists of a record-list message.
struct RecordArray {
  BlobListRecord* data = nullptr;
  uint32_t count = 0;
  uint32_t capacity = 0;
};
void record_array_fill(RecordArray* array, uint32_t n, const BlobListRecord& prototype);
void record_array_clear(RecordArray* array);

class RecordListRecord : public NetObject {
 public:
  ~RecordListRecord() override;
  virtual bool read(NetRef<NetByteBuffer> buffer);
  RecordArray* records = nullptr;
};

// The online request and reply payloads.
class RecordEventSink {
 public:
  virtual ~RecordEventSink() = default;
  virtual void record_event(uint64_t first, uint64_t second, const uint8_t block[64], uint32_t value) {}
};
// Hands the two ids, a copy of the block and the value to the sink.
void record_event_forward(RecordEventSink* sink, const NetValue64& first, uint64_t second_id,
                          const uint8_t block[64], uint32_t value);

class ShortPairRecord : public RefInterface {
 public:
  virtual bool read(NetRef<NetByteBuffer> buffer);
  uint16_t value16 = 0;
  uint32_t value32 = 0;
};

class DetailRecord : public RefInterface {
 public:
  uint32_t value_size() const override { return 168; }
  // flag_state is 1 or 0 after every read (2 only before the first).
  virtual bool read(NetRef<NetByteBuffer> buffer);
  uint64_t id = 0;
  uint32_t value_a = 0;
  uint32_t value_b = 0;
  int32_t flag_state = 2;
  uint64_t id_b = 0;
  char text[128] = {};
  uint32_t value_c = 0;
};

class BlobTargetRecord : public RefInterface {
 public:
  virtual bool read(NetRef<NetByteBuffer> buffer);
  uint8_t* target = nullptr;
  uint32_t size = 0;
};

class TaggedBlobRecord : public RefInterface {
 public:
  uint32_t value_size() const override { return 80; }
  virtual bool read(NetRef<NetByteBuffer> buffer);
  virtual bool write(NetByteBuffer* buffer) const;
  IdNameRecord ident;
  char text[10] = {};
  uint8_t flag = 0;
  uint8_t blob[32] = {};
  uint32_t blob_length = 0;
};

class CountRecord : public RefInterface {
 public:
  virtual bool read(NetRef<NetByteBuffer> buffer);
  uint32_t count = 0;
};

// The row of the record service: a reply fills it, a write request carries
// it. The leaderboard row derives from it.
class StatRecord : public RefInterface, public NetSerialValue {
 public:
  uint32_t value_size() const override { return 112; }
  bool read(NetRef<NetByteBuffer> buffer) override;
  virtual bool write(NetByteBuffer* buffer) const;
  uint32_t slot = 0;
  uint64_t id = 0;
  int32_t mode = 1;
  int64_t value = 0;
  uint64_t owner_id = 0;
  char name[65] = {};
  uint32_t extra = 0;
};

// Stands in a reply for the record it points at.
class StatRecordRef : public RefInterface, public NetSerialValue {
 public:
  explicit StatRecordRef(StatRecord* target);
  uint32_t value_size() const override { return 24; }
  bool read(NetRef<NetByteBuffer> buffer) override;
  uint32_t slot = 0;
  uint32_t inline_flag = 0;
  uint64_t id = 0;
  StatRecord* target = nullptr;
};

// The service query's result record: a 64-bit settings id and its word.
class ServiceResultRecord : public RefInterface {
 public:
  virtual bool read(NetRef<NetByteBuffer> buffer);
  uint64_t value = 0;
  uint32_t word = 0;
};

// The service query: one request to the title service whose reply brings a
// result code (700 when the service answered), the 160-byte block of the
// service's connect parameters and, when the service names one, the result
// record. The online services own it and poll it until it is finished.
class ServiceQuery : public NetSerialValue {
 public:
  ServiceQuery() = default;
  ServiceQuery(const ServiceQuery&) = delete;
  ServiceQuery& operator=(const ServiceQuery&) = delete;
  // A request still in flight no longer reads into the query.
  ~ServiceQuery() override;
  static void* operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
  static void operator delete(void* block) { net_free(block); }
  // The reply's record: the code, the block, then a presence flag and the
  // result record.
  bool read(NetRef<NetByteBuffer> buffer) override;
  // 0 once the request has ended (answered, refused or timed out) or when
  // none was sent, else 1.
  virtual uint32_t query_pending() const;

  NetRef<NetRequest> request;
  NetSerialValue* slot = this;
  uint32_t result_code = 0;
  uint8_t params[160] = {};
  uint8_t has_record = 0;
  ServiceResultRecord record;
};
// The reply's result code; 0 until a reply was read.
uint32_t reply_result_code(const ServiceQuery* query);
// The 160-byte parameter block (zeros until a reply was read).
const uint8_t* reply_params_block(const ServiceQuery* query);
// The nested result record; null when the reply named none.
const ServiceResultRecord* reply_record(const ServiceQuery* query);

// A value of at most 32 bytes: requests send the bare blob, replies bring
// a presence flag and the blob.
class NetBlob32 : public RefInterface {
 public:
  NetBlob32(const uint8_t* bytes = nullptr, uint32_t length = 0);
  uint32_t value_size() const override;
  virtual bool read(NetRef<NetByteBuffer> buffer);
  virtual bool write(NetByteBuffer* buffer) const;
  uint8_t present = 0;
  uint8_t data[32] = {};
  uint32_t length = 0;
};
uint32_t blob_value_size(const NetBlob32& value);

// One entry of a record enumeration's reply.
class EnumerationEntry : public NetSerialValue {
 public:
  // A data block longer than the room is kept out (length 0).
  bool read(NetRef<NetByteBuffer> buffer) override;
  uint32_t request_id = 0;
  uint64_t id = 0;
  uint64_t value = 0;
  char name[64] = {};
  char display[64] = {};
  uint8_t data[128] = {};
  uint32_t data_length = 0;
};

// A document as the document service describes it: its type text and its
// size in bytes.
class DocumentDescription : public NetSerialValue {
 public:
  bool read(NetRef<NetByteBuffer> buffer) override;
  char type_text[32] = {};
  uint32_t size = 0;
};

// A document's bytes, read into the caller's buffer: a block longer than
// the room is refused whole (nothing received), never cut.
class DocumentBody : public NetSerialValue {
 public:
  bool read(NetRef<NetByteBuffer> buffer) override;
  uint8_t* buffer = nullptr;
  uint32_t room = 0;
  uint32_t received = 0;
};

// One friend's progress document as the friends request returns it.
class ProgressDocumentReply : public NetSerialValue {
 public:
  ~ProgressDocumentReply() override;
  bool read(NetRef<NetByteBuffer> buffer) override;
  uint64_t owner_id = 0;
  uint8_t* data = nullptr;  // from net_alloc
  uint32_t size = 0;
};

}  // namespace vantor
