// Any bytes as a keyed-item archive: the open and every lookup must stay
// inside the loaded blocks.
#include <cstddef>
#include <cstdint>

#include "data/formats/xtlo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  MemorySource src(data, size);
  XtloArchive a;
  for (const char* entry : {"Alpha", "beta"}) {
    xtlo_archive_open_source(&a, src, entry);
    for (const char* name : {"ab", "abc", "b", "", "zzzz"}) (void)xtlo_find_id(&a, name);
    for (uint32_t id : {0u, 3u, 7u, 9u, 0xFFFFFFFFu}) (void)*xtlo_find_item(&a, id);
  }
  return 0;
}
