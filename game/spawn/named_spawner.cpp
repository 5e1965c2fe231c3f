/*
 * Spawns entities that carry a running number, and keeps the registry that maps creation keys to
 * handlers. Building a Spawner registers the object by name and enters a handler that leads back
 * to spawner_spawn. One list owns the handler entries and the map only points at them, which fixes
 * the order of the release. The remaining functions register type descriptors, step the listed
 * entities and read messages of eight floats.
 */
#include "game/spawn/named_spawner.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "core/objects/hashes.h"
#include "core/shared/value_binding.h"
#include "data/formats/type_registry.h"
#include "entities/script_objects/listed_entities.h"
#include "game/flow/named_messages.h"
#include "game/spawn/spawn_constants.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace sc = spawn_constants;

namespace {

Entity* spawn_handler(Spawner* spawner, int32_t a, int32_t b) { return spawner_spawn(spawner, a, b); }

// The complement of the name's CRC, worked out once. Being static, it can be handed out by
// reference and by address.
const uint32_t& creation_key() {
  static const uint32_t key = ~crc32_string(sc::kSpawnerCreationName);
  return key;
}

}  // namespace

uint32_t named_spawner_creation_key() { return creation_key(); }

Spawner::Spawner() {
  // Only the spawner made with the module's stamp sends its count.
  if (serial == sc::kModuleStamp) {
    // Without memory the spawner is still built, only with no binding attached.
    if (void* storage = ::operator new(sizeof(ValueBindingU32), std::nothrow))
      object_attach_child(this, named_event_init(storage, reinterpret_cast<uint32_t*>(&spawn_count), 1));
  }
  object_register_named(this, this, sc::kSpawnerName, -1, 0, true);
  // While the handler is listed, building another Spawner leaves the registry unchanged.
  handler_register(&handler_map(), &spawn_handler, &creation_key(), 0, sc::kSpawnerCreationName, 1);
}

Spawner::~Spawner() = default;

Spawner* spawner_construct(void* storage) { return new (storage) Spawner(); }

void spawner_destroy(Spawner* spawner, uint32_t flags) {
  // Bit 0 asks for the storage to be freed too, so it must be set only for a spawner that came
  // from plain new. Flags 1 and 3 delete; flags 0 and 2 only destroy.
  if (flags & 1) {
    delete spawner;
    return;
  }
  spawner->~Spawner();
}

Entity* spawner_spawn(Spawner* spawner, int32_t a, int32_t b) {
  Entity* e = spawned_entity_allocate();
  if (e) e = spawned_entity_setup(e, a, b, spawner->spawn_count, sc::kSpawnedName);
  // Counts the attempt even when no entity could be allocated. At a count of 7 the entity gets 7
  // and the next one 8; a failed spawn leaves a gap in the numbers.
  spawner->spawn_count += 1;
  return e;
}

void spawner_send(Spawner* spawner, int32_t argument) {
  NamedMessage message;
  message.words[0] = spawner->key;
  message.words[1] = spawner->serial;
  message.stamp = sc::kModuleStamp;
  named_message_post(message, argument, spawner->name.c_str());
}

namespace {

// The list owns its entries: one made and never released by the exit is
// still freed with the list.
struct HandlerEntries {
  std::vector<HandlerEntry*> list;
  ~HandlerEntries() {
    for (HandlerEntry* e : list) delete e;
  }
};

}  // namespace

std::vector<HandlerEntry*>& handler_entry_list_get() {
  static HandlerEntries entries;
  return entries.list;
}

HandlerMap& handler_map() {
  static HandlerMap map;
  return map;
}

// Entries are matched by handler alone: a handler already listed gives back its old entry, and the
// new key, flags and name are ignored.
HandlerEntry* handler_entry_create(CreationHandler handler, const uint32_t* key, uint8_t flag, const char* name,
                                   uint8_t second_flag) {
  std::vector<HandlerEntry*>& list = handler_entry_list_get();
  for (HandlerEntry* e : list)
    if (e->handler == handler) return e;
  auto* e = new (std::nothrow) HandlerEntry{*key, flag, name, second_flag, handler};
  if (e) list.push_back(e);
  return e;
}

void handler_register(HandlerMap* map, CreationHandler handler, const uint32_t* key, uint8_t flag,
                      const char* name, uint8_t second_flag) {
  for (const HandlerEntry* e : handler_entry_list_get())
    if (e->handler == handler) return;
  // Tested before the entry is made, so a key that is taken does not leave an unmapped entry in
  // the list. The first registration of a key wins.
  if (map->count(*key)) return;
  if (HandlerEntry* e = handler_entry_create(handler, key, flag, name, second_flag)) (*map)[*key] = e;
}

void handler_registry_release() {
  // Emptied first, so that the map never holds pointers to deleted entries.
  handler_map().clear();
  for (HandlerEntry* e : handler_entry_list_get()) delete e;
  // Leaves the list empty and gives up its memory; the list's destructor then finds nothing to
  // delete a second time.
  std::vector<HandlerEntry*>().swap(handler_entry_list_get());
}

namespace {

// The module's records as the program's table holds them: named, one word.
struct ModuleDescriptors {
  TypeField end[1];
  std::string names[1 + sc::kModuleDescriptors];
  TypeDescriptor descriptors[1 + sc::kModuleDescriptors];
  ModuleDescriptors() {
    for (int i = 0; i <= sc::kModuleDescriptors; ++i) {
      names[i] = sc::kModuleDescriptorName + (i ? std::to_string(i) : std::string());
      // Points into the string set just above, so that string must not change afterwards and the
      // struct must not be copied or moved.
      descriptors[i].name = names[i].c_str();
      descriptors[i].size = 4;
      descriptors[i].alignment = 4;
      descriptors[i].fields = end;
    }
  }
};

ModuleDescriptors& module_descriptors() {
  static ModuleDescriptors d;
  return d;
}

}  // namespace

uint8_t module_static_registered_a = 0;
uint8_t module_static_registered_b = 0;

void module_static_register_a() {
  if (module_static_registered_a) return;
  module_static_registered_a = 1;
  global_table_add(&module_descriptors().descriptors[0]);
}

// Adds the descriptors from index 1 on, as index 0 belongs to the other function. The flag turns
// repeated calls into nothing.
void module_static_register_b() {
  if (module_static_registered_b) return;
  module_static_registered_b = 1;
  for (int i = 1; i <= sc::kModuleDescriptors; ++i) global_table_add(&module_descriptors().descriptors[i]);
}

void listed_entities_step() {
  // The walk ends at the node without an owner. The next link is read after the step, so a step
  // must not free the node it was called for.
  for (ObjectListNode* node = listed_entity_list().next; node->owner; node = node->next)
    listed_entity_step(static_cast<Entity*>(node->owner));
}

// A full message is 36 bytes: 4 skipped, then eight floats of 4 bytes. They are read into a local
// array first, so a short message leaves out all zero instead of partly filled.
bool float8_parse(const void*, std::span<const uint8_t> message, float out[8]) {
  std::fill(out, out + 8, 0.0f);
  ByteReader r(message);
  r.skip(4);
  float values[8];
  for (float& v : values) v = r.f32le();
  if (!r.ok()) return false;
  std::copy(values, values + 8, out);
  return true;
}

void float8_object_construct(Float8Object* object, const float values[8]) {
  std::copy(values, values + 8, object->values);
}

// A message that fails to parse still makes an object, holding eight zeros; null means only that
// there was no memory.
Float8Object* float8_object_create(const void* context, std::span<const uint8_t> message) {
  float values[8];
  (void)float8_parse(context, message, values);
  auto* object = new (std::nothrow) Float8Object;
  if (object) float8_object_construct(object, values);
  return object;
}

}  // namespace vantor
