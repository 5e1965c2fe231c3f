// The definition cache: every definition requested by name, so each loads
// once per run and is shared. Records are keyed by the 31-hash of the
// normalised name only: names that hash alike share one record. It is the
// keyed-map service of the service registry; its per-step hook does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "core/bases/object_definition.h"
#include "entities/definitions/constants.h"

namespace vantor {

struct DefinitionCacheRecord {
  char name[definition_constants::kRequestNameSize] = {};  // empty until the creating request succeeds
  ObjectDefinition* object = nullptr;
  uint32_t use_count = 0;
};

struct DefinitionCache {
  DefinitionCache() = default;
  // `recent` points into this map: never copied.
  DefinitionCache(const DefinitionCache&) = delete;
  DefinitionCache& operator=(const DefinitionCache&) = delete;

  // Records leave the map only through definition_cache_create and
  // definition_cache_destroy, which also empty `recent`.
  std::map<uint32_t, DefinitionCacheRecord*> records;
  // The map entries of recently asked keys, by the key's low bits: every
  // object made asks, and a search of the map waits on a node a level.
  struct Recent {
    uint32_t key = 0;
    bool set = false;
    std::map<uint32_t, DefinitionCacheRecord*>::iterator entry;
  };
  std::array<Recent, 256> recent{};
};

// The registry slot of the cache, handed out before main.
extern uint32_t menu_service_slot;  // handed out by service_slot_id_init
// The cache in its registry slot; null while there is none.
DefinitionCache* definition_cache_service();
// Set once the cache has been made.
extern DefinitionCache* definition_cache_global;

void definition_cache_create(DefinitionCache* cache);
// Always true.
bool definition_cache_init(DefinitionCache* cache);
// The start-up order: allocate, create, the global, init. Makes the cache
// once; later calls answer the same cache.
DefinitionCache* definition_cache_service_make();
// The definition of the name ('\' read as '/'), loading it on a miss: at once
// (deferred 0) or queued. Null while a queued load is pending and for a name
// that does not load or fit.
ObjectDefinition* definition_cache_get(DefinitionCache* cache, const char* name, uint8_t deferred);
// The same with the name's length (below kRequestNameSize) and key given:
// the key is definition_cache_key of the name.
ObjectDefinition* definition_cache_get_keyed(DefinitionCache* cache, const char* name, size_t length, uint32_t key,
                                             uint8_t deferred);
// The key of a name: its string_hash31 with back slashes made forward.
uint32_t definition_cache_key(const char* name, size_t length);
// Stores the definition in the record of the name's hash; nothing for a null
// definition, a null cache or an unknown name.
void definition_cache_set(DefinitionCache* cache, ObjectDefinition* object, const char* name);
void definition_cache_step(DefinitionCache* cache);
// Frees the records and empties the map; the definitions stay.
void definition_cache_destroy(DefinitionCache* cache);

}  // namespace vantor
