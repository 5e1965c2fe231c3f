// Outside bytes as the system stand-in's profile table: a text is read
// whole or refused, and what is read writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "kiln/xam/xam_people.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kiln::xam;
  std::map<uint64_t, StandInProfile> read;
  std::string error;
  if (!ProfilesParseText(std::string(reinterpret_cast<const char*>(data), size), &read, &error)) return 0;
  const std::string written = ProfilesWriteText(read);
  std::map<uint64_t, StandInProfile> again;
  if (!ProfilesParseText(written, &again, &error) || ProfilesWriteText(again) != written) std::abort();
  return 0;
}
