// Every loaded definition, by the 31-hash of its registry text. Entries are
// made on first lookup and kept until exit. Queued loads reach the registry
// from the work-queue thread, so every lookup and entry write holds its lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/bases/object_definition.h"

namespace vantor {

struct DefinitionRegistryEntry {
  ObjectDefinition* definition = nullptr;
  uint8_t load_attempted = 0;
  float max_alpha = 0.0f;
  std::vector<float> alpha_values;  // distinct line-point alphas, ascending
};

// The lock of every registry access.
std::mutex& definition_registry_lock();
// The entry of the key, inserted empty when absent; the caller holds the lock.
// Entries stay at their address until definition_registry_clear.
DefinitionRegistryEntry* definition_registry_find(uint32_t key);
// A dying entity's touch of the map: the entry of the key, inserted empty
// when absent (takes the lock).
DefinitionRegistryEntry* definition_key_touch(uint32_t key);
// The entry's definition, null when there is none (takes the lock).
ObjectDefinition* definition_registry_definition(uint32_t key);
// Exit-time clean-up: every entry and the definitions they hold are freed.
void definition_registry_clear();
size_t definition_registry_size();

}  // namespace vantor
