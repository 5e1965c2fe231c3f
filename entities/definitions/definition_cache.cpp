/*
 * Answers a definition for a name by hashing the name with its back slashes turned forward, then
 * looking in a 256-place table of recent map entries before the map itself. A repeated key costs
 * one compare; any other ask finds or makes the map entry, and an entry without a record gets one,
 * with its load run at once or queued. A queued load leaves the record's object null until
 * definition_cache_set stores it. The table holds iterators into the map, so both are emptied
 * together.
 */
#include "entities/definitions/definition_cache.h"

#include <cstring>
#include <new>

#include "core/objects/hashes.h"
#include "entities/definitions/definition_requests.h"
#include "platform/system/service_registry.h"

namespace vantor {

namespace dc = definition_constants;

DefinitionCache* definition_cache_global = nullptr;

DefinitionCache* definition_cache_service() {
  if (!service_registry || menu_service_slot >= service_registry->slots.size()) return nullptr;
  return static_cast<DefinitionCache*>(service_registry->slots[menu_service_slot]);
}

void definition_cache_create(DefinitionCache* cache) {
  cache->records.clear();
  cache->recent.fill(DefinitionCache::Recent{});
}

bool definition_cache_init(DefinitionCache*) { return true; }

DefinitionCache* definition_cache_service_make() {
  if (definition_cache_global) return definition_cache_global;
  auto* cache = new (std::nothrow) DefinitionCache;
  if (!cache) return nullptr;
  definition_cache_create(cache);
  definition_cache_global = cache;
  definition_cache_init(cache);
  return cache;
}

ObjectDefinition* definition_cache_get(DefinitionCache* cache, const char* name, uint8_t deferred) {
  if (!cache || !name) return nullptr;
  char normalised[dc::kRequestNameSize];
  const size_t n = std::strlen(name);
  if (n >= sizeof normalised) return nullptr;  // the loader's request could not hold it
  // Running to i <= n copies the terminating 0 too, which string_hash31 needs as it is given no
  // length.
  for (size_t i = 0; i <= n; ++i) normalised[i] = name[i] == '\\' ? '/' : name[i];
  return definition_cache_get_keyed(cache, normalised, n, string_hash31(normalised), deferred);
}

uint32_t definition_cache_key(const char* name, size_t length) {
  char normalised[dc::kRequestNameSize];
  if (length >= sizeof normalised) return 0;
  // Only length characters are read, so the name needs no terminating 0 here.
  for (size_t i = 0; i < length; ++i) normalised[i] = name[i] == '\\' ? '/' : name[i];
  return string_hash31_n(normalised, length);
}

namespace {

// A key not recently asked, or one whose record is not made yet: the map
// entry found or made, and the record made and loaded on a miss.
[[gnu::noinline, gnu::cold]] ObjectDefinition* definition_cache_get_first(DefinitionCache* cache,
                                                                         DefinitionCache::Recent& recent,
                                                                         const char* name, size_t n, uint32_t key,
                                                                         uint8_t deferred) {
  // Taking over a place changes the table alone: the entry it held stays in the map, where
  // try_emplace finds it again, as it adds nothing for a key already there.
  if (!recent.set || recent.key != key) {
    recent.entry = cache->records.try_emplace(key, nullptr).first;
    recent.key = key;
    recent.set = true;
  }
  // This refers to the map node, which does not move when other keys are added, so it holds even
  // if the load below adds records.
  DefinitionCacheRecord*& slot = recent.entry->second;
  if (!slot) {
    char normalised[dc::kRequestNameSize];
    for (size_t i = 0; i <= n; ++i) normalised[i] = name[i] == '\\' ? '/' : name[i];
    // The record is in the map before its load starts. After a failed immediate load it stays with
    // a null object, so later asks answer null without loading again.
    slot = new DefinitionCacheRecord;
    const float a[4] = {1.0f, 1.0f, 1.0f, dc::kTriangleAlpha};
    const float b[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!deferred) {
      slot->object = definition_load_now(nullptr, normalised, normalised, a, b);
      if (!slot->object) return nullptr;
    } else {
      definition_load_queued(nullptr, normalised, normalised, a, b);
      slot->object = nullptr;
    }
    std::memcpy(slot->name, normalised, n + 1);
  }
  slot->use_count += 1;
  return slot->object;
}

}  // namespace

// Nearly every ask is of a key asked just before, its record made: that
// takes no registers to save, and the rest is out of line.
ObjectDefinition* definition_cache_get_keyed(DefinitionCache* cache, const char* name, size_t n, uint32_t key,
                                             uint8_t deferred) {
  // Folding in the second byte spreads keys that share their low byte: 0x1234 goes to place 0x34 ^
  // 0x12 = 0x26.
  DefinitionCache::Recent& recent = cache->recent[(key ^ (key >> 8)) & 255u];
  if (recent.set && recent.key == key) {
    if (DefinitionCacheRecord* record = recent.entry->second) {
      record->use_count += 1;
      return record->object;
    }
  }
  return definition_cache_get_first(cache, recent, name, n, key, deferred);
}

void definition_cache_set(DefinitionCache* cache, ObjectDefinition* object, const char* name) {
  if (!cache || !object || !name) return;
  // The name is hashed as given, so it must already have forward slashes to reach its record.
  auto it = cache->records.find(string_hash31(name));
  if (it != cache->records.end()) it->second->object = object;
}

void definition_cache_step(DefinitionCache*) {}

void definition_cache_destroy(DefinitionCache* cache) {
  if (!cache) return;
  for (auto& [key, record] : cache->records) delete record;
  cache->records.clear();
  cache->recent.fill(DefinitionCache::Recent{});
}

}  // namespace vantor
