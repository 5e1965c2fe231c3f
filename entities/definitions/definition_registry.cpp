#include "entities/definitions/definition_registry.h"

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

DefinitionRegistryEntry* definition_key_touch(uint32_t key) {
  std::lock_guard<std::mutex> guard(definition_registry_lock());
  return definition_registry_find(key);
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
}

size_t definition_registry_size() {
  std::lock_guard<std::mutex> guard(definition_registry_lock());
  return registry().size();
}

}  // namespace vantor
