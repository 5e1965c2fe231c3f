/*
 * Keeps named lists of spawn offsets in one shared store and turns them into entities for the
 * scripts. A load finds or makes the entry for a name, reads its file whole, and marks the entry
 * loaded only after the decoder has accepted every byte. The two script spawns never read a file
 * themselves: they look the name up and do nothing unless an earlier load succeeded and the round
 * is still running. Encoding writes the same layout that decoding reads.
 */
#include "game/spawn/spawn_pattern_store.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "core/objects/hashes.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/spawn_constants.h"
#include "platform/bytes/byte_io.h"
#include "platform/system/file_layer.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace sc = spawn_constants;

SpawnPatternStore& spawn_pattern_store() {
  static SpawnPatternStore store;
  return store;
}

// The hash only narrows the search; the name comparison decides, so colliding names each get an
// entry. Entries are held by unique_ptr, so a returned pointer survives later insertions, until
// spawn_pattern_store_clear frees it.
SpawnPatternEntry* spawn_pattern_find(SpawnPatternStore* store, const char* name) {
  const std::string key = name ? name : "";
  const uint32_t hash = string_hash31(key.c_str());
  auto [first, last] = store->entries.equal_range(hash);
  for (auto it = first; it != last; ++it)
    if (it->second->name == key) return it->second.get();
  auto entry = std::make_unique<SpawnPatternEntry>();
  entry->name = key;
  return store->entries.emplace(hash, std::move(entry))->second.get();
}

bool spawn_pattern_decode(std::span<const uint8_t> file, std::vector<SpawnPatternRecord>* records,
                          std::string* error) {
  if (file.size() < sc::kPatternHeaderSize) {
    *error = "shorter than its header";
    return false;
  }
  for (size_t i = 0; i < 4; ++i)
    if (file[i] != uint8_t(sc::kPatternMagic[i])) {
      *error = "not a pattern file";
      return false;
    }
  // The count is held to 4096 before it sizes anything, so a corrupt header cannot ask for a huge
  // allocation.
  const uint32_t count = load_be32(file.data() + 4);
  if (count > sc::kPatternRecordLimit) {
    *error = "more records than a pattern may have";
    return false;
  }
  // The size must match exactly, trailing bytes included: 2 records need 8 + 2 x 12 = 32 bytes.
  // The subtraction cannot wrap, because the header length was checked first.
  if (file.size() - sc::kPatternHeaderSize != size_t(count) * sc::kPatternRecordSize) {
    *error = "its size does not match its record count";
    return false;
  }
  // Records are gathered in a local vector and moved out at the end, so a refused file leaves the
  // caller's records as they were.
  std::vector<SpawnPatternRecord> read(count);
  const uint8_t* p = file.data() + sc::kPatternHeaderSize;
  for (SpawnPatternRecord& r : read)
    for (float& v : r.offset) {
      v = load_be_f32(p);
      p += 4;
      if (!std::isfinite(v)) {
        *error = "an offset is not a finite number";
        return false;
      }
    }
  *records = std::move(read);
  return true;
}

std::vector<uint8_t> spawn_pattern_encode(std::span<const SpawnPatternRecord> records) {
  ByteWriter w;
  for (char c : sc::kPatternMagic) w.u8(uint8_t(c));
  w.u32be(uint32_t(records.size()));
  for (const SpawnPatternRecord& r : records)
    for (float v : r.offset) w.f32be(v);
  return w.take();
}

namespace {

// Names become file names: nothing that could leave the pattern folder.
bool plain_name(const std::string& name) {
  if (name.empty() || name.size() > sc::kPatternNameLimit) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

// The pattern file whole; a missing one is tried again later without a line.
bool read_whole(const std::string& path, WholeFile* whole) {
  // The largest acceptable file is 8 + 4096 x 12 = 49160 bytes.
  const uint64_t limit = sc::kPatternHeaderSize + uint64_t(sc::kPatternRecordLimit) * sc::kPatternRecordSize;
  *whole = file_read_whole(path.c_str(), limit);
  if (whole->result == WholeFile::Result::kMissing) return false;
  if (!whole->whole()) spdlog::warn("spawn pattern {}: the file is too large or could not be read whole", path);
  return whole->whole();
}

}  // namespace

void spawn_pattern_load(SpawnPatternStore* store, const char* name, uint32_t) {
  SpawnPatternEntry* entry = spawn_pattern_find(store, name);
  // A loaded entry is never read again, whereas a failed load leaves the flag at 0, so the next
  // call tries the file once more.
  if (entry->loaded || !plain_name(entry->name)) return;
  const std::string path = std::string(sc::kPatternPrefix) + entry->name + sc::kPatternSuffix;
  WholeFile whole;
  if (!read_whole(path, &whole)) return;
  const std::span<const uint8_t> bytes = whole.view();
  std::string error;
  if (!spawn_pattern_decode(bytes, &entry->records, &error)) {
    spdlog::warn("spawn pattern {}: refused, {}", entry->name, error);
    return;
  }
  entry->loaded = 1;
}

void spawn_pattern_store_clear(SpawnPatternStore* store) { store->entries.clear(); }

namespace {

// Looking up an unknown name leaves an empty, unloaded entry in the store, which a later load can
// fill.
const SpawnPatternEntry* loaded_pattern(const char* name) {
  if (script_game_vars.round_over) return nullptr;
  const SpawnPatternEntry* entry = spawn_pattern_find(&spawn_pattern_store(), name);
  return entry->loaded ? entry : nullptr;
}

Vec4 offset_point(const Vec4* point, float spacing, const SpawnPatternRecord& r) {
  return Vec4{point->x + spacing * r.offset[0], point->y + spacing * r.offset[1], point->z + spacing * r.offset[2],
              point->w};
}

}  // namespace

void script_spawn_kind(int32_t kind, const Vec4* point, const char* name, float spacing, float heading,
                       int32_t count) {
  if (kind >= sc::kPatternKindLimit) return;
  const SpawnPatternEntry* entry = loaded_pattern(name);
  if (!entry) return;
  size_t n = entry->records.size();
  // The sign is tested before the cast, as a negative count would become a huge size_t. With 5
  // records, a count of 3 uses the first 3, while 0 or 9 uses all 5.
  if (count > 0 && size_t(count) < n) n = size_t(count);
  for (size_t i = 0; i < n; ++i) {
    const Vec4 p = offset_point(point, spacing, entry->records[i]);
    (void)create_entity(kind, &p, heading);
  }
}

void script_spawn_from_pattern(const Vec4* point, const char* name, float spacing, const Vec4* direction) {
  const SpawnPatternEntry* entry = loaded_pattern(name);
  // The maker is a function pointer that may be unset, in which case nothing is spawned.
  if (!entry || entity_type_54_maker == nullptr) return;
  for (const SpawnPatternRecord& r : entry->records) {
    const Vec4 p = offset_point(point, spacing, r);
    entity_type_54_maker(&p, direction);
  }
}

}  // namespace vantor
