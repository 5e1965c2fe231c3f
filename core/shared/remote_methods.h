// Remote methods: plain handler functions of a game class that every machine
// runs when any machine calls them on a shared object. A class registers each
// handler once under the key of a name; the program-wide type map finds the
// descriptor of a received key. One template serves the four argument
// signatures (two integers, one integer, one float, a byte string), each
// with its own registry, descriptor class and call-message class.
#pragma once

#include <atomic>

#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "core/bases/kind_object.h"
#include "core/shared/message_stream.h"
#include "core/shared/object_message.h"
#include "core/session/session_constants.h"
#include "core/shared/shared_object.h"

namespace vantor {

// The base of every method descriptor and of the listener entries.
class NamedEntry {
 public:
  // named_entry_init: the key is the word behind the pointer.
  NamedEntry(const uint32_t* key, uint8_t authority_only, const char* name, uint8_t reliable);
  NamedEntry(const NamedEntry&) = delete;
  NamedEntry& operator=(const NamedEntry&) = delete;
  virtual ~NamedEntry() = default;

  // Runs the method on the target with the arguments in the reader; true
  // when it ran.
  virtual bool invoke(Destructible* target, MessageStream* reader) { return false; }

  uint32_t key;
  // Set: a call is only built where the target object is local, and only
  // its owning slot's calls are accepted.
  uint8_t authority_only;
  std::string name;
  // Handed to the transmission as its flag.
  uint8_t reliable;
};

using MethodTypeMap = std::map<uint32_t, NamedEntry*>;

// The program-wide map from method key to descriptor (it does not own them).
MethodTypeMap* static_map_get();
// The map when it exists, without making it.
MethodTypeMap* static_map_existing();
// Runs the registration on the map once per map built: a map built again
// after its release (the title run again in this process) is given the
// methods again. done keeps which map the registration last ran on.
void static_map_register_once(std::atomic<uint64_t>* done, void (*registration)(MethodTypeMap* map));
NamedEntry* map_find_value(const MethodTypeMap* map, const uint32_t* key);

// Deletes every non-null element and frees the storage.
template <typename T>
void owned_ptr_vector_clear(std::vector<T*>* vector) {
  for (T* element : *vector) delete element;
  std::vector<T*>().swap(*vector);
}

// The signatures: the handler's shape and the reading of its arguments.
// deliver reads the arguments and calls the handler when target and handler
// are both set; a short payload calls nothing.
struct Int2Signature {
  using Handler = void (*)(Destructible* target, uint32_t first, uint32_t second);
  static bool deliver(Handler handler, Destructible* target, MessageStream* reader);
};
struct IntSignature {
  using Handler = void (*)(Destructible* target, uint32_t value);
  static bool deliver(Handler handler, Destructible* target, MessageStream* reader);
};
struct FloatSignature {
  using Handler = void (*)(Destructible* target, float value);
  static bool deliver(Handler handler, Destructible* target, MessageStream* reader);
};
// Three words (the capture zone's push).
struct Int3Signature {
  using Handler = void (*)(Destructible* target, uint32_t first, uint32_t second, uint32_t third);
  static bool deliver(Handler handler, Destructible* target, MessageStream* reader);
};
// No argument: nothing is read.
struct NoneSignature {
  using Handler = void (*)(Destructible* target);
  static bool deliver(Handler handler, Destructible* target, MessageStream* reader);
};
// The handler receives the bytes (null for none) and their count; a count
// beyond what the reader holds is not delivered.
struct BytesSignature {
  using Handler = void (*)(Destructible* target, const uint8_t* data, uint32_t count);
  static bool deliver(Handler handler, Destructible* target, MessageStream* reader);
};

template <typename Signature>
class CallMessage : public ObjectMessage {
 public:
  bool apply(MessageStream* reader) override { return Signature::deliver(function, target, reader); }

  typename Signature::Handler function = nullptr;
};

template <typename Signature>
class MethodDescriptor : public NamedEntry {
 public:
  // method_descriptor_init.
  MethodDescriptor(typename Signature::Handler method_handler, const uint32_t* key, uint8_t authority_only,
                   const char* name, uint8_t reliable)
      : NamedEntry(key, authority_only, name, reliable), handler(method_handler) {}

  // method_invoke: a call message for local application, applied.
  bool invoke(Destructible* target, MessageStream* reader) override {
    CallMessage<Signature> message;
    aim(&message, target);
    return message.apply(reader);
  }

  bool calls(typename Signature::Handler other) const { return handler == other; }
  // The message's key, name and handler are this method's, run on target.
  void aim(CallMessage<Signature>* message, Destructible* target) const {
    message->kind = key;
    message->name = name.c_str();
    message->function = handler;
    message->target = target;
  }

  typename Signature::Handler handler;
};

// What follows serves every descriptor class D with D(callee, key,
// authority_only, name, reliable), calls(callee) and aim(message, target):
// these plain methods and the member methods.

namespace detail {

// Owns the descriptors until the program ends.
template <typename Descriptor>
struct DescriptorRegistryHolder {
  ~DescriptorRegistryHolder() { owned_ptr_vector_clear(&entries); }
  std::vector<Descriptor*> entries;
};

}  // namespace detail

template <typename Descriptor>
std::vector<Descriptor*>* descriptor_registry() {
  static detail::DescriptorRegistryHolder<Descriptor> holder;
  return &holder.entries;
}

// The first non-null descriptor of the callee, or null.
template <typename Descriptor, typename Callee>
Descriptor* method_descriptor_find(const std::vector<Descriptor*>* registry, const Callee& callee) {
  for (Descriptor* descriptor : *registry) {
    if (descriptor && descriptor->calls(callee)) return descriptor;
  }
  return nullptr;
}

// Null when the callee has a descriptor already or the allocation failed.
template <typename Descriptor, typename Callee>
Descriptor* method_descriptor_create(std::vector<Descriptor*>* registry, const Callee& callee, const uint32_t* key,
                                     uint8_t authority_only, const char* name, uint8_t reliable) {
  if (method_descriptor_find(registry, callee)) return nullptr;
  auto* descriptor = new (std::nothrow) Descriptor(callee, key, authority_only, name, reliable);
  if (descriptor) registry->push_back(descriptor);
  return descriptor;
}

// Registers a callee once; a callee or a key already known changes nothing,
// but a known callee whose key a map built again after its release lacks
// goes back into it.
template <typename Descriptor, typename Callee>
void descriptor_register(MethodTypeMap* map, const Callee& callee, const uint32_t* key, uint8_t authority_only,
                         const char* name, uint8_t reliable) {
  std::vector<Descriptor*>* registry = descriptor_registry<Descriptor>();
  if (Descriptor* known = method_descriptor_find(registry, callee)) {
    if (!map_find_value(map, &known->key)) map->emplace(known->key, known);
    return;
  }
  if (map_find_value(map, key)) return;
  if (Descriptor* d = method_descriptor_create(registry, callee, key, authority_only, name, reliable)) {
    map->emplace(*key, d);
  }
}

// A full message when the target owns the object, the callee is registered
// and the call is allowed here (not authority-only, or the object is local);
// a null message otherwise.
template <typename Descriptor, typename Message, typename Callee>
void descriptor_call_make(Message* message, const SharedObject* object, Destructible* target, const Callee& callee) {
  *message = Message();
  if (!target || !object || target != object->owner) return;
  const Descriptor* d = method_descriptor_find(descriptor_registry<Descriptor>(), callee);
  if (!d || (d->authority_only && !object_is_local(object))) return;
  d->aim(message, target);
  message->target_id = object->key;
}

template <typename Signature>
using MethodRegistry = std::vector<MethodDescriptor<Signature>*>;

template <typename Signature>
MethodRegistry<Signature>* method_registry() {
  return descriptor_registry<MethodDescriptor<Signature>>();
}

template <typename Signature>
void remote_method_register(MethodTypeMap* map, typename Signature::Handler handler, const uint32_t* key,
                            uint8_t authority_only, const char* name, uint8_t reliable) {
  descriptor_register<MethodDescriptor<Signature>>(map, handler, key, authority_only, name, reliable);
}

template <typename Signature>
void call_message_make(CallMessage<Signature>* message, const SharedObject* object, Destructible* target,
                       typename Signature::Handler handler) {
  descriptor_call_make<MethodDescriptor<Signature>>(message, object, target, handler);
}

using CallMessageInt2 = CallMessage<Int2Signature>;
using CallMessageInt = CallMessage<IntSignature>;
using CallMessageFloat = CallMessage<FloatSignature>;
using CallMessageBytes = CallMessage<BytesSignature>;

inline MethodRegistry<IntSignature>* method_registry_int() { return method_registry<IntSignature>(); }

inline void remote_method_register_int2(MethodTypeMap* map, Int2Signature::Handler handler, const uint32_t* key,
                                        uint8_t authority_only, const char* name, uint8_t reliable) {
  remote_method_register<Int2Signature>(map, handler, key, authority_only, name, reliable);
}
inline void remote_method_register_int(MethodTypeMap* map, IntSignature::Handler handler, const uint32_t* key,
                                       uint8_t authority_only, const char* name, uint8_t reliable) {
  remote_method_register<IntSignature>(map, handler, key, authority_only, name, reliable);
}
inline void remote_method_register_float(MethodTypeMap* map, FloatSignature::Handler handler, const uint32_t* key,
                                         uint8_t authority_only, const char* name, uint8_t reliable) {
  remote_method_register<FloatSignature>(map, handler, key, authority_only, name, reliable);
}
inline void remote_method_register_bytes(MethodTypeMap* map, BytesSignature::Handler handler, const uint32_t* key,
                                         uint8_t authority_only, const char* name, uint8_t reliable) {
  remote_method_register<BytesSignature>(map, handler, key, authority_only, name, reliable);
}

inline void call_message_make_int2(CallMessageInt2* message, const SharedObject* object, Destructible* target,
                                   Int2Signature::Handler handler) {
  call_message_make<Int2Signature>(message, object, target, handler);
}
inline void call_message_make_int(CallMessageInt* message, const SharedObject* object, Destructible* target,
                                  IntSignature::Handler handler) {
  call_message_make<IntSignature>(message, object, target, handler);
}
inline void call_message_make_float(CallMessageFloat* message, const SharedObject* object, Destructible* target,
                                    FloatSignature::Handler handler) {
  call_message_make<FloatSignature>(message, object, target, handler);
}
inline void call_message_make_bytes(CallMessageBytes* message, const SharedObject* object, Destructible* target,
                                    BytesSignature::Handler handler) {
  call_message_make<BytesSignature>(message, object, target, handler);
}

// The per-signature members under their own names: the registries, the
// in-place and heap construction of a descriptor, its invoke and the
// message's apply.
inline MethodRegistry<Int2Signature>* method_registry_int2() { return method_registry<Int2Signature>(); }
inline MethodRegistry<FloatSignature>* method_registry_float() { return method_registry<FloatSignature>(); }
inline MethodRegistry<BytesSignature>* method_registry_bytes() { return method_registry<BytesSignature>(); }

#define VANTOR_METHOD_FAMILY(SUFFIX, SIG)                                                                        \
  inline MethodDescriptor<SIG>* method_descriptor_init_##SUFFIX(void* storage, SIG::Handler handler,            \
                                                                const uint32_t* key, uint8_t authority_only,    \
                                                                const char* name, uint8_t reliable) {           \
    return new (storage) MethodDescriptor<SIG>(handler, key, authority_only, name, reliable);                   \
  }                                                                                                              \
  inline MethodDescriptor<SIG>* method_descriptor_create_##SUFFIX(MethodRegistry<SIG>* registry,                \
                                                                  SIG::Handler handler, const uint32_t* key,    \
                                                                  uint8_t authority_only, const char* name,     \
                                                                  uint8_t reliable) {                           \
    return method_descriptor_create(registry, handler, key, authority_only, name, reliable);                    \
  }                                                                                                              \
  inline bool method_invoke_##SUFFIX(MethodDescriptor<SIG>* descriptor, Destructible* target,                   \
                                     MessageStream* reader) {                                                   \
    return descriptor->MethodDescriptor<SIG>::invoke(target, reader);                                           \
  }                                                                                                              \
  inline bool call_apply_##SUFFIX(CallMessage<SIG>* message, MessageStream* reader) {                           \
    return message->CallMessage<SIG>::apply(reader);                                                            \
  }

VANTOR_METHOD_FAMILY(int2, Int2Signature)
VANTOR_METHOD_FAMILY(int, IntSignature)
VANTOR_METHOD_FAMILY(float, FloatSignature)
VANTOR_METHOD_FAMILY(bytes, BytesSignature)
#undef VANTOR_METHOD_FAMILY

// The three-word and no-argument methods under their own names; the
// one-word methods are the int ones above.
using RemoteMethod3 = MethodDescriptor<Int3Signature>;
using RemoteMethod0 = MethodDescriptor<NoneSignature>;
using RemoteCall3 = CallMessage<Int3Signature>;
using RemoteCall0 = CallMessage<NoneSignature>;

inline MethodRegistry<Int3Signature>* remote_methods3_get() { return method_registry<Int3Signature>(); }

inline void remote_method3_register(MethodTypeMap* map, Int3Signature::Handler handler, const uint32_t* key,
                                    uint8_t authority_only, const char* name, uint8_t reliable) {
  remote_method_register<Int3Signature>(map, handler, key, authority_only, name, reliable);
}
inline void remote_method0_register(MethodTypeMap* map, NoneSignature::Handler handler, const uint32_t* key,
                                    uint8_t authority_only, const char* name, uint8_t reliable) {
  remote_method_register<NoneSignature>(map, handler, key, authority_only, name, reliable);
}

inline void remote_call3_init(RemoteCall3* call, const SharedObject* object, Destructible* owner,
                              Int3Signature::Handler handler) {
  call_message_make<Int3Signature>(call, object, owner, handler);
}
inline void remote_call0_init(RemoteCall0* call, const SharedObject* object, Destructible* owner,
                              NoneSignature::Handler handler) {
  call_message_make<NoneSignature>(call, object, owner, handler);
}

// The three words little-endian in a 1,280-byte stream, transmitted, then
// applied here; a null call does nothing.
bool remote_call3_send(RemoteCall3* call, uint32_t a, uint32_t b, uint32_t c);
// An empty 1,280-byte stream, transmitted, then applied here.
bool remote_call0_send(RemoteCall0* call);
inline bool remote_call1_send(CallMessageInt* call, uint32_t value) { return remote_call_send_u32(call, value); }

// Listener entries: the handler of a shared object that calls back into
// game code with the object's owner and a stream.
using ListenerCallback = void (*)(Destructible* target, MessageStream* stream);

class ListenerEntry : public ObjectListener, public NamedEntry {
 public:
  // listener_entry_init: no key, not authority-only, the fixed name.
  explicit ListenerEntry(ListenerCallback listener_callback);
  // listener_entry_invoke.
  void notify(Destructible* owner, MessageStream* stream) override;

  ListenerCallback callback;
};

// Calls the callback when the target is set.
void listener_entry_invoke(ListenerEntry* entry, Destructible* target, MessageStream* stream);
// Replaces (and deletes) the object's handler with a listener entry for the
// callback; null when the allocation failed.
ListenerEntry* object_set_listener(SharedObject* object, ListenerCallback callback);

}  // namespace vantor
