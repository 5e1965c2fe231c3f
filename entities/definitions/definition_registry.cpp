#include "entities/definitions/definition_registry.h"

#include <atomic>
#include <map>
#include <memory>

namespace vantor {

namespace {
std::map<uint32_t, std::unique_ptr<DefinitionRegistryEntry>>& registry() {
  static std::map<uint32_t, std::unique_ptr<DefinitionRegistryEntry>> map;
  return map;
}
}  // namespace

std::mutex& definition_registry_lock() {
  static std::mutex lock;
  return lock;
}

DefinitionRegistryEntry* definition_registry_find(uint32_t key) {
  auto& slot = registry()[key];
  if (!slot) slot = std::make_unique<DefinitionRegistryEntry>();
  return slot.get();
}

namespace {

// Bumped by every clear (under the lock): an entry found after the last
// clear is still in the map at the same address.
std::atomic<uint32_t> registry_generation{1};

// The keys this thread touched lately, with their entries: a dying entity's
// kind was most likely touched by the one before.
struct TouchedKey {
  uint32_t key = 0;
  uint32_t generation = 0;
  DefinitionRegistryEntry* entry = nullptr;
};
constexpr uint32_t kTouchedSlots = 16;
thread_local TouchedKey touched_keys[kTouchedSlots];

}  // namespace

DefinitionRegistryEntry* definition_key_touch(uint32_t key) {
  TouchedKey& kept = touched_keys[(key ^ (key >> 4) ^ (key >> 9)) & (kTouchedSlots - 1)];
  if (kept.key == key && kept.generation == registry_generation.load(std::memory_order_acquire)) return kept.entry;
  std::lock_guard<std::mutex> guard(definition_registry_lock());
  kept = TouchedKey{key, registry_generation.load(std::memory_order_relaxed), definition_registry_find(key)};
  return kept.entry;
}

ObjectDefinition* definition_registry_definition(uint32_t key) {
  std::lock_guard<std::mutex> guard(definition_registry_lock());
  auto it = registry().find(key);
  return it == registry().end() ? nullptr : it->second->definition;
}

void definition_registry_clear() {
  std::lock_guard<std::mutex> guard(definition_registry_lock());
  for (auto& [key, entry] : registry()) {
    if (!entry->definition) continue;
    definition_free_arrays(entry->definition);
    delete entry->definition;
  }
  registry().clear();
  registry_generation.fetch_add(1, std::memory_order_release);
}

size_t definition_registry_size() {
  std::lock_guard<std::mutex> guard(definition_registry_lock());
  return registry().size();
}

}  // namespace vantor
