// Arbitrary bytes as a session search reply record: the reader refuses what
// does not read (leaving the record as it was); a record it takes is written
// and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/core/byte_buffer.h"
#include "online/platform/search_result.h"
#include "core/network/net_memory.h"

// The title's online services install the network library's memory hooks;
// this target uses the library without them.
[[maybe_unused]] static const bool g_net_memory = (vantor::net_memory_init(1), true);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (size > 8192) return 0;
  NetRef<NetByteBuffer> in = net_make<NetByteBuffer>(data, uint32_t(size), uint8_t(1));
  SearchResult r;
  if (!r.read(in)) {
    if (r.host_id != 0 || r.host_block_length != 0) std::abort();
    return 0;
  }
  // The all-ones 64-bit value is written as an absent value, which does not
  // read back as a number.
  bool all_ones = r.host_id == ~0ull;
  for (uint64_t id : r.player_ids) all_ones = all_ones || id == ~0ull;
  if (all_ones) return 0;
  NetRef<OwningByteBuffer> out = net_make<OwningByteBuffer>(4096u, uint8_t(1));
  if (!r.write(out.get())) std::abort();
  NetRef<NetByteBuffer> again = net_make<NetByteBuffer>(out->data, bytebuffer_written_size(out.get()), uint8_t(1));
  SearchResult back;
  if (!back.read(again)) std::abort();
  NetRef<OwningByteBuffer> out2 = net_make<OwningByteBuffer>(4096u, uint8_t(1));
  if (!back.write(out2.get()) || bytebuffer_written_size(out2.get()) != bytebuffer_written_size(out.get()) ||
      std::memcmp(out2->data, out->data, bytebuffer_written_size(out.get())) != 0)
    std::abort();
  return 0;
}
