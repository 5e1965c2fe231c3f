/*
 * Turns the bytes of a message into a call of a typed handler, and manages the named entries
 * through which methods and listeners are reached. Each deliver checks the length, reads its
 * arguments and only then looks at target and handler, so the arguments are consumed even when
 * nobody can take them. A false answer therefore means either a malformed message or no receiver.
 */
#include "core/remote_methods.h"

#include <new>

namespace vantor {

namespace sc = session_constants;

NamedEntry::NamedEntry(const uint32_t* entry_key, uint8_t authority, const char* entry_name, uint8_t reliable_flag)
    : key(*entry_key), authority_only(authority), name(entry_name ? entry_name : ""), reliable(reliable_flag) {}

MethodTypeMap* static_map_get() {
  // Built on the first call, so code running during static initialization can use the map too.
  static MethodTypeMap map;
  return &map;
}

NamedEntry* map_find_value(const MethodTypeMap* map, const uint32_t* key) {
  auto entry = map->find(*key);
  return entry == map->end() ? nullptr : entry->second;
}

bool Int2Signature::deliver(Handler handler, Destructible* target, MessageStream* reader) {
  if (!reader->need(8)) return false;
  // Separate statements fix the reading order; as arguments of one call the two reads could run in
  // either order.
  const uint32_t first = reader->read_u32();
  const uint32_t second = reader->read_u32();
  if (!target || !handler) return false;
  handler(target, first, second);
  return true;
}

bool IntSignature::deliver(Handler handler, Destructible* target, MessageStream* reader) {
  if (!reader->need(4)) return false;
  const uint32_t value = reader->read_u32();
  if (!target || !handler) return false;
  handler(target, value);
  return true;
}

bool FloatSignature::deliver(Handler handler, Destructible* target, MessageStream* reader) {
  if (!reader->need(4)) return false;
  const float value = reader->read_f32();
  if (!target || !handler) return false;
  handler(target, value);
  return true;
}

bool BytesSignature::deliver(Handler handler, Destructible* target, MessageStream* reader) {
  if (!reader->need(4)) return false;
  // With a count of 10 and 6 bytes left nothing is delivered, though the count itself has been
  // read.
  const uint32_t count = reader->read_u32();
  uint8_t buffer[sc::kMessageBufferSize];
  // A count beyond the rest of the message, or the buffer, is not delivered.
  if (count > reader->room() || count > sizeof(buffer)) return false;
  if (count != 0) reader->read_raw(buffer, count);
  if (!target || !handler) return false;
  // The bytes live on this stack frame, so a handler that needs them later must copy them. An
  // empty array arrives as null with count 0.
  handler(target, count != 0 ? buffer : nullptr, count);
  return true;
}

namespace {
// NamedEntry takes its key by address, so the constant needs storage of its own.
const uint32_t kListenerKey = sc::kNoKey;
}  // namespace

ListenerEntry::ListenerEntry(ListenerCallback listener_callback)
    : NamedEntry(&kListenerKey, 0, sc::kListenerEntryName, 1), callback(listener_callback) {}

void ListenerEntry::notify(Destructible* owner, MessageStream* stream) { listener_entry_invoke(this, owner, stream); }

void listener_entry_invoke(ListenerEntry* entry, Destructible* target, MessageStream* stream) {
  if (target && entry->callback) entry->callback(target, stream);
}

ListenerEntry* object_set_listener(SharedObject* object, ListenerCallback callback) {
  // The old entry goes first, so pointers to it end here. If the allocation fails, the object is
  // left without a listener and the answer is null.
  delete object->handler;
  object->handler = nullptr;
  auto* entry = new (std::nothrow) ListenerEntry(callback);
  object->handler = entry;
  return entry;
}

}  // namespace vantor
