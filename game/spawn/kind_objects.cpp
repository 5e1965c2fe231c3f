/*
 * Makes the object for the kind number a source reports, and holds small clearing, destroying and
 * do-nothing helpers. Kind 3 comes from an installed maker, while the other known kinds are
 * allocated here.
 */
#include "game/spawn/kind_objects.h"

#include <new>

namespace vantor {

namespace {
KindObjectMaker g_kind3_maker = nullptr;
}  // namespace

void kind3_maker_set(KindObjectMaker make) { g_kind3_maker = make; }

KindObject* kind_object_create(void* /*factory*/, const KindSource* source) {
  if (!source) return nullptr;
  switch (source->kind()) {
    case 0: return new (std::nothrow) KindObject0;
    case 1: return new (std::nothrow) KindObject1;
    case 2: return new (std::nothrow) KindObject2;
    // Until kind3_maker_set has been called, kind 3 gives the same null as an unknown kind.
    case 3: return g_kind3_maker ? g_kind3_maker() : nullptr;
    case 4: return new (std::nothrow) KindObject4;
    case 5: return new (std::nothrow) KindObject5;
    default: return nullptr;
  }
}

void kind_object_destroy(KindObject* object, uint32_t flags) { destroy_with_flags(object, flags); }

void delete_through_destructor(Destructible* object) { delete object; }

void word_block_clear(WordBlock* record) {
  if (!record) return;
  for (uint32_t& w : record->words) w = 0;
}

void ModuleNotificationListener::on_notification(uint32_t, uint32_t) {}

void module_listener_destruct(ModuleNotificationListener* listener) {
  // Runs the destructor only; the storage stays with the caller.
  if (listener) listener->~ModuleNotificationListener();
}

void module_listener_delete(ModuleNotificationListener* listener, uint32_t flags) {
  destroy_with_flags(listener, flags);
}

void module_empty_operation(void*) {}

}  // namespace vantor
