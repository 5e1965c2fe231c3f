// Named spawn patterns: short lists of offsets from a spawn point, one file
// each under the pattern path. A pattern file is the magic "SPAT", a
// big-endian record count, then per record three big-endian floats, the
// offset (x, y, z). The store keeps every pattern a script asked for under
// its 31-hash and its name, so two names that hash alike keep their own
// entries; an entry is made empty by the first look-up and filled by the
// first load that reads its file. Main thread only (the script bindings).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/maths/vector_math.h"

namespace vantor {

struct SpawnPatternRecord {
  float offset[3] = {};
};

struct SpawnPatternEntry {
  std::string name;
  std::vector<SpawnPatternRecord> records;
  uint8_t loaded = 0;
};

struct SpawnPatternStore {
  std::unordered_multimap<uint32_t, std::unique_ptr<SpawnPatternEntry>> entries;
};

SpawnPatternStore& spawn_pattern_store();
// The name's entry, made empty when absent (never null; a null name is "").
SpawnPatternEntry* spawn_pattern_find(SpawnPatternStore* store, const char* name);
// Reads the name's file into its entry unless the entry is loaded. A name
// that is not a plain file name (letters, digits, '_' and '-'), a missing
// file and a file the decoder refuses leave the entry unloaded, the last
// two with one log line. flags is unused.
void spawn_pattern_load(SpawnPatternStore* store, const char* name, uint32_t flags);
// A pattern's records from a whole file; false (with the reason) when the
// magic, the count or the size does not fit, or an offset is not finite.
bool spawn_pattern_decode(std::span<const uint8_t> file, std::vector<SpawnPatternRecord>* records,
                          std::string* error);
std::vector<uint8_t> spawn_pattern_encode(std::span<const SpawnPatternRecord> records);
// Every entry freed (the exit).
void spawn_pattern_store_clear(SpawnPatternStore* store);

// The scripts' two spawns through a loaded pattern, while the round is not
// over: for each record, an entity of the kind at point + spacing x offset
// facing the heading, for the first count records (all of them when count
// is 0 or less); and a type-54 entity at point + spacing x offset with the
// direction for every record.
void script_spawn_kind(int32_t kind, const Vec4* point, const char* name, float spacing, float heading,
                       int32_t count);
void script_spawn_from_pattern(const Vec4* point, const char* name, float spacing, const Vec4* direction);

}  // namespace vantor
