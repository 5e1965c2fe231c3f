// Decodes arbitrary bytes as a spawn pattern file: a decode that is not
// refused gives finite offsets only, and writing them back gives the same
// bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "game/spawn/spawn_pattern_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<vantor::SpawnPatternRecord> records;
  std::string error;
  if (!vantor::spawn_pattern_decode(std::span<const uint8_t>(data, size), &records, &error)) return 0;
  for (const auto& r : records)
    for (float v : r.offset)
      if (!std::isfinite(v)) __builtin_trap();
  const std::vector<uint8_t> again = vantor::spawn_pattern_encode(records);
  if (again.size() != size || std::memcmp(again.data(), data, size) != 0) __builtin_trap();
  return 0;
}
