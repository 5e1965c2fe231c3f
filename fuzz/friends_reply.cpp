// Outside bytes as an online friends reply (JSON) and as the platform's
// system friend entries: bad input changes nothing it should not, and no
// read passes the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "online/people/friends.h"
#include "online/platform/platform_services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (!friends_max) friends_max = new uint32_t(100);
  friends_list.enumeration_complete = 0;
  friends_list_load_json(std::string(reinterpret_cast<const char*>(data), size));
  friends_list.entries.clear();
  // The entries as the enumeration would return them: the count may claim
  // more than the bytes hold.
  friends_list_fill_from_entries(data, size > 0 ? data[0] : 0, uint32_t(size));
  friends_list.entries.clear();
  return 0;
}
