// Arbitrary tagged bytes read as a leaderboard row and turned into the
// catalogue record the reads make of it: no read passes the bytes and the
// record's block never exceeds its 128 bytes.
#include <cstddef>
#include <cstdint>

#include "online/leaderboards/leaderboard_tasks.h"
#include "core/network/net_memory.h"

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (size > 65536) return 0;
  LeaderboardRow row;
  if (row.read(net_make<NetByteBuffer>(data, uint32_t(size), uint8_t(1)))) {
    const CatalogueRecord record = row_to_catalogue_record(row, 1, 1000);
    if (record.data_length > kCatalogueRecordDataSize) __builtin_trap();
  }
  return 0;
}
