/*
 * Holds the program-wide map of method keys, the argument readers for each signature, and the
 * listener entries. The map is built on demand under a lock and numbered by a generation, which
 * lets each registration run once per map. A received call is looked up by key and its descriptor
 * invoked; the signature's deliver then reads the arguments and calls the handler.
 */
#include "core/shared/remote_methods.h"

#include <atomic>
#include <mutex>
#include <new>

#include "platform/system/exit_table.h"

namespace vantor {

namespace sc = session_constants;

// The key is copied, so the pointer need only be valid during construction. A null name becomes
// empty because std::string cannot be built from null.
NamedEntry::NamedEntry(const uint32_t* entry_key, uint8_t authority, const char* entry_name, uint8_t reliable_flag)
    : key(*entry_key), authority_only(authority), name(entry_name ? entry_name : ""), reliable(reliable_flag) {}

namespace {
std::atomic<MethodTypeMap*> g_static_map{nullptr};
std::mutex g_static_map_mutex;
// Counts the maps built; 0 before the first.
std::atomic<uint64_t> g_static_map_generation{0};
std::mutex g_registration_mutex;

// The pointer is emptied as the map is taken out, so a later static_map_get builds a new one. The
// descriptors are not deleted with the map.
void static_map_release() { delete g_static_map.exchange(nullptr); }
}  // namespace

// Built at first use, when its exit thunk is registered, so it is released
// before every global set up at start-up.
MethodTypeMap* static_map_get() {
  MethodTypeMap* map = g_static_map.load(std::memory_order_acquire);
  if (map != nullptr) return map;
  std::lock_guard<std::mutex> lock(g_static_map_mutex);
  // Another thread may have built the map while this one waited. The mutex already orders this
  // load, so relaxed is enough.
  map = g_static_map.load(std::memory_order_relaxed);
  if (map == nullptr) {
    map = new MethodTypeMap;
    exit_thunk_register(&static_map_release, "static_map_get");
    // The generation rises before the map is published, so a thread that sees the new map also
    // sees its number.
    g_static_map_generation.fetch_add(1, std::memory_order_acq_rel);
    g_static_map.store(map, std::memory_order_release);
  }
  return map;
}

MethodTypeMap* static_map_existing() { return g_static_map.load(std::memory_order_acquire); }
void static_map_register_once(std::atomic<uint64_t>* done, void (*registration)(MethodTypeMap* map)) {
  MethodTypeMap* map = static_map_get();
  const uint64_t generation = g_static_map_generation.load(std::memory_order_acquire);
  // With done at 0 and the first map at generation 1, the registration runs and done becomes 1;
  // later calls return here until a rebuilt map brings generation 2.
  if (done->load(std::memory_order_acquire) == generation) return;
  // The registration runs with this mutex held, so it must not call static_map_register_once
  // itself: the mutex is not recursive.
  std::lock_guard<std::mutex> lock(g_registration_mutex);
  if (done->load(std::memory_order_relaxed) == generation) return;
  registration(map);
  // Stored only after the registration has finished, so a thread that returns early finds the
  // methods already in the map.
  done->store(generation, std::memory_order_release);
}

NamedEntry* map_find_value(const MethodTypeMap* map, const uint32_t* key) {
  auto entry = map->find(*key);
  return entry == map->end() ? nullptr : entry->second;
}

bool Int2Signature::deliver(Handler handler, Destructible* target, MessageStream* reader) {
  if (!reader->need(8)) return false;
  // The words are read into locals because C++ does not fix the order in which call arguments are
  // evaluated. They are consumed even when target or handler is null.
  const uint32_t first = reader->read_u32();
  const uint32_t second = reader->read_u32();
  if (!target || !handler) return false;
  handler(target, first, second);
  return true;
}

bool Int3Signature::deliver(Handler handler, Destructible* target, MessageStream* reader) {
  if (!reader->need(12)) return false;
  const uint32_t first = reader->read_u32();
  const uint32_t second = reader->read_u32();
  const uint32_t third = reader->read_u32();
  if (!target || !handler) return false;
  handler(target, first, second, third);
  return true;
}

// The reader is never touched, so leftover bytes do not stop the call.
bool NoneSignature::deliver(Handler handler, Destructible* target, MessageStream*) {
  if (!target || !handler) return false;
  handler(target);
  return true;
}

bool remote_call3_send(RemoteCall3* call, uint32_t a, uint32_t b, uint32_t c) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof(buffer));
  writer.write_u32(a);
  writer.write_u32(b);
  writer.write_u32(c);
  return object_message_send(call, &writer);
}

// The payload is empty, but the message still carries the method key and the target key.
bool remote_call0_send(RemoteCall0* call) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof(buffer));
  return object_message_send(call, &writer);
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
  const uint32_t count = reader->read_u32();
  // The handler gets a pointer into this stack buffer, so it must copy any bytes it wants to keep.
  uint8_t buffer[sc::kMessageBufferSize];
  // A count beyond the rest of the message, or the buffer, is not delivered.
  if (count > reader->room() || count > sizeof(buffer)) return false;
  // Of a 10-byte message, 6 bytes remain after the count: a count of 6 is delivered, 7 is refused
  // above.
  if (count != 0) reader->read_raw(buffer, count);
  if (!target || !handler) return false;
  handler(target, count != 0 ? buffer : nullptr, count);
  return true;
}

namespace {
// A named constant is needed because the NamedEntry constructor takes the key by address.
const uint32_t kListenerKey = sc::kNoKey;
}  // namespace

ListenerEntry::ListenerEntry(ListenerCallback listener_callback)
    : NamedEntry(&kListenerKey, 0, sc::kListenerEntryName, 1), callback(listener_callback) {}

void ListenerEntry::notify(Destructible* owner, MessageStream* stream) { listener_entry_invoke(this, owner, stream); }

void listener_entry_invoke(ListenerEntry* entry, Destructible* target, MessageStream* stream) {
  if (target && entry->callback) entry->callback(target, stream);
}

ListenerEntry* object_set_listener(SharedObject* object, ListenerCallback callback) {
  // The old handler is deleted and the field cleared before the allocation, so a failure leaves
  // the object with no handler instead of a dangling one. Pointers to the previous entry become
  // invalid here.
  delete object->handler;
  object->handler = nullptr;
  auto* entry = new (std::nothrow) ListenerEntry(callback);
  object->handler = entry;
  return entry;
}

}  // namespace vantor
