// Small services of the entity factory that game flow uses: a shared object
// that spawns entities of one kind by name and counts them, the registry
// that maps a CRC-32 key to a creation handler, the once-only registrations
// of the module's static descriptors, the step of the listed entities, and
// an object made from eight floats of a message.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "core/shared/shared_object.h"

namespace vantor {

class Entity;
class Spawner;

// A creation handler: what a registered key makes.
using CreationHandler = Entity* (*)(Spawner* spawner, int32_t a, int32_t b);

class Spawner : public SharedObject {
 public:
  // spawner_construct: registered under its name, its spawn handler under
  // the complement of the CRC-32 of its creation name; a spawner whose
  // serial is the module's stamp word also carries its count as a watched
  // word member.
  Spawner();
  // spawner_destroy.
  ~Spawner() override;

  int32_t spawn_count = 0;
};

Spawner* spawner_construct(void* storage);
// The key the spawner's handler is registered under: the complement of the
// CRC-32 of its creation name.
uint32_t named_spawner_creation_key();
// Bit 0 of the flags also frees the storage.
void spawner_destroy(Spawner* spawner, uint32_t flags);
// Makes one entity from the two arguments and the count; the count rises
// whether or not one was made.
Entity* spawner_spawn(Spawner* spawner, int32_t a, int32_t b);
// Posts the spawner's message with the argument under its name.
void spawner_send(Spawner* spawner, int32_t argument);

struct HandlerEntry {
  uint32_t key = 0;
  uint8_t flag = 0;
  const char* name = nullptr;
  uint8_t second_flag = 0;
  CreationHandler handler = nullptr;
};
using HandlerMap = std::map<uint32_t, HandlerEntry*>;

// Every entry ever made, kept until the exit releases them.
std::vector<HandlerEntry*>& handler_entry_list_get();
// The keys of the registered handlers.
HandlerMap& handler_map();
// The entry of the handler, or a new one appended to the list; null when
// it cannot be allocated.
HandlerEntry* handler_entry_create(CreationHandler handler, const uint32_t* key, uint8_t flag, const char* name,
                                   uint8_t second_flag);
// Nothing for a handler already listed or a key already mapped; else a new
// entry under the key.
void handler_register(HandlerMap* map, CreationHandler handler, const uint32_t* key, uint8_t flag,
                      const char* name, uint8_t second_flag);
// The exit: every entry freed and the map emptied.
void handler_registry_release();

// Once each: the module's one descriptor, then its sixteen, into the
// program's table of type descriptors; the once-bytes they set.
void module_static_register_a();
void module_static_register_b();
extern uint8_t module_static_registered_a;
extern uint8_t module_static_registered_b;

// The step of every listed entity.
void listed_entities_step();

// The object of eight floats a message carries after its first word.
struct Float8Object {
  float values[8] = {};
};
// Reads the eight floats (0.0 before reading) past the first word; false
// when the message is shorter.
bool float8_parse(const void* context, std::span<const uint8_t> message, float out[8]);
void float8_object_construct(Float8Object* object, const float values[8]);
// The object of the message's floats; null when it cannot be allocated.
Float8Object* float8_object_create(const void* context, std::span<const uint8_t> message);

}  // namespace vantor
