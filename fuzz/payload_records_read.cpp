// Arbitrary tagged bytes read as each payload and blob record: every read
// stays inside the buffer and every record frees what it took.
#include <cstddef>
#include <cstdint>

#include "net/service/payload_records.h"
#include "net/service/service_key.h"
#include "core/network/net_memory.h"

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (size < 1 || size > 65536) return 0;
  auto buffer = [&] { return net_make<NetByteBuffer>(data + 1, uint32_t(size - 1), uint8_t(1)); };
  switch (data[0] % 18) {
    case 0: { NetBlob r; r.read(buffer()); NetBlob copy(r); break; }
    case 1: { BlobListRecord r; r.read(buffer()); BlobListRecord copy(r); break; }
    case 2: { NetServiceKey k; k.key_reader.read(buffer()); break; }
    case 3: { Value32Record r; r.read(buffer()); break; }
    case 4: { VersionedRecord r; r.read(buffer()); break; }
    case 5: { IdValueRecord r; r.read(buffer()); break; }
    case 6: { IdNameRecord r; r.read(buffer()); break; }
    case 7: { NamedValueRecord r; r.read(buffer()); break; }
    case 8: { IdPairFlagsRecord r; r.read(buffer()); break; }
    case 9: { NetNamedDataRecord r; r.read(buffer()); break; }
    case 10: { NetRef<RecordListRecord> r = net_make<RecordListRecord>(); if (r) r->read(buffer()); break; }
    case 11: { DetailRecord r; r.read(buffer()); break; }
    case 12: { TaggedBlobRecord r; r.read(buffer()); break; }
    case 13: { uint8_t t[16]; BlobTargetRecord r; r.target = t; r.size = sizeof t; r.read(buffer()); break; }
    case 14: { StatRecord target; StatRecordRef r(&target); r.read(buffer()); break; }
    case 16: {
      uint8_t room[64];
      DocumentDescription d;
      DocumentBody b;
      b.buffer = room;
      b.room = sizeof room;
      d.read(buffer());
      b.read(buffer());
      break;
    }
    case 17: { ServiceQuery q; q.read(buffer()); (void)reply_record(&q); break; }
    default: { ShortPairRecord a; CountRecord b; a.read(buffer()); b.read(buffer()); break; }
  }
  return 0;
}
