// Remote member methods: the twin of the plain remote methods whose handler is
// a member function of the game class that owns the shared object. A method
// is named by a MethodReference {function, adjustment}: the function is a
// thunk that calls the member on the object it is given, the adjustment is
// added to the target's address before the call. Three families by the
// argument: one u32, one f32, eight u32 words (the game session's slot table).
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "core/bases/kind_object.h"
#include "core/shared/message_stream.h"
#include "core/shared/object_message.h"
#include "core/shared/remote_methods.h"
#include "core/shared/shared_object.h"

namespace vantor {

using MethodFunction = void (*)();

struct MethodReference {
  MethodFunction function = nullptr;
  int32_t adjustment = 0;
};

// Equal functions, and equal adjustments unless the function is null: every
// null reference equals every other.
bool method_reference_equal(const MethodReference& a, const MethodReference& b);

// The families: the argument, the thunk's shape, the reading of the argument.
struct U32Family {
  using Argument = uint32_t;
  using Function = void (*)(Destructible* self, uint32_t value);
  static bool read(MessageStream* reader, Argument* argument);
};
struct F32Family {
  using Argument = float;
  using Function = void (*)(Destructible* self, float value);
  static bool read(MessageStream* reader, Argument* argument);
};
struct Words8Family {
  using Argument = IdRecord;
  using Function = void (*)(Destructible* self, IdRecord argument);
  static bool read(MessageStream* reader, Argument* argument);
};

// The object the method runs on: the target moved by the adjustment.
inline Destructible* method_reference_self(Destructible* target, const MethodReference& method) {
  return reinterpret_cast<Destructible*>(reinterpret_cast<char*>(target) + method.adjustment);
}

// Calls the method on target + adjustment when the target and the function
// are set.
template <typename Family>
bool member_method_call(const MethodReference& method, Destructible* target, typename Family::Argument argument) {
  if (!target || !method.function) return false;
  reinterpret_cast<typename Family::Function>(method.function)(method_reference_self(target, method), argument);
  return true;
}

template <typename Family>
class MemberCallMessage : public ObjectMessage {
 public:
  // Reads the argument; a short payload runs nothing.
  bool apply(MessageStream* reader) override {
    typename Family::Argument argument{};
    if (!Family::read(reader, &argument)) return false;
    return member_method_call<Family>(method, target, argument);
  }

  MethodReference method;
};

template <typename Family>
class MemberMethodDescriptor : public NamedEntry {
 public:
  // member_method_descriptor_init.
  MemberMethodDescriptor(const MethodReference& reference, const uint32_t* key, uint8_t authority_only,
                         const char* name, uint8_t reliable)
      : NamedEntry(key, authority_only, name, reliable), method(reference) {}

  // A call message for local application, applied.
  bool invoke(Destructible* target, MessageStream* reader) override {
    MemberCallMessage<Family> message;
    aim(&message, target);
    return message.apply(reader);
  }

  bool calls(const MethodReference& other) const { return method_reference_equal(method, other); }
  // The message's key, name and method are this method's, run on target.
  void aim(MemberCallMessage<Family>* message, Destructible* target) const {
    message->kind = key;
    message->name = name.c_str();
    message->method = method;
    message->target = target;
  }

  MethodReference method;
};

template <typename Family>
using MemberMethodRegistry = std::vector<MemberMethodDescriptor<Family>*>;

template <typename Family>
MemberMethodRegistry<Family>* member_method_registry() {
  return descriptor_registry<MemberMethodDescriptor<Family>>();
}

// The key map is the one the plain methods use.
template <typename Family>
void member_method_register(MethodTypeMap* map, const MethodReference& reference, const uint32_t* key,
                            uint8_t authority_only, const char* name, uint8_t reliable) {
  descriptor_register<MemberMethodDescriptor<Family>>(map, reference, key, authority_only, name, reliable);
}

template <typename Family>
void member_call_message_make(MemberCallMessage<Family>* message, const SharedObject* object, Destructible* target,
                              const MethodReference& reference) {
  descriptor_call_make<MemberMethodDescriptor<Family>>(message, object, target, reference);
}

// Calls the descriptor's method directly on a target.
template <typename Family>
bool member_method_invoke(const MemberMethodDescriptor<Family>* descriptor, Destructible* target,
                          typename Family::Argument argument) {
  return member_method_call<Family>(descriptor->method, target, argument);
}

// The thunk and the reference of a member function `void T::f(Argument)` of
// a class derived from Destructible.
template <typename>
struct MemberMethodTraits;
template <typename T, typename A>
struct MemberMethodTraits<void (T::*)(A)> {
  using Class = T;
  using Argument = A;
};

// A message may name any object's key with any method's key: a target that
// is not of the method's class runs nothing.
template <auto Method>
void member_method_thunk(Destructible* self, typename MemberMethodTraits<decltype(Method)>::Argument argument) {
  using Class = typename MemberMethodTraits<decltype(Method)>::Class;
  if (auto* object = dynamic_cast<Class*>(self)) (object->*Method)(argument);
}

template <auto Method>
MethodReference member_method_reference() {
  return MethodReference{reinterpret_cast<MethodFunction>(&member_method_thunk<Method>), 0};
}

using MemberCallMessageU32 = MemberCallMessage<U32Family>;
using MemberCallMessageF32 = MemberCallMessage<F32Family>;
using MemberCallMessageWords8 = MemberCallMessage<Words8Family>;

// The per-family members under their own names: the registries, the
// in-place and heap construction of a descriptor, and for the float and
// eight-word families the descriptor's invoke and the message's apply.
#define VANTOR_MEMBER_FAMILY(SUFFIX, FAMILY)                                                                     \
  inline MemberMethodRegistry<FAMILY>* member_method_registry_##SUFFIX() {                                      \
    return member_method_registry<FAMILY>();                                                                     \
  }                                                                                                              \
  inline MemberMethodDescriptor<FAMILY>* member_method_descriptor_init_##SUFFIX(                                \
      void* storage, const MethodReference& reference, const uint32_t* key, uint8_t authority_only,             \
      const char* name, uint8_t reliable) {                                                                      \
    return new (storage) MemberMethodDescriptor<FAMILY>(reference, key, authority_only, name, reliable);        \
  }                                                                                                              \
  inline MemberMethodDescriptor<FAMILY>* member_method_descriptor_create_##SUFFIX(                              \
      MemberMethodRegistry<FAMILY>* registry, const MethodReference& reference, const uint32_t* key,            \
      uint8_t authority_only, const char* name, uint8_t reliable) {                                              \
    return method_descriptor_create(registry, reference, key, authority_only, name, reliable);                  \
  }

VANTOR_MEMBER_FAMILY(a, U32Family)
VANTOR_MEMBER_FAMILY(b, F32Family)
VANTOR_MEMBER_FAMILY(c, Words8Family)
#undef VANTOR_MEMBER_FAMILY

// The first non-null descriptor of the reference in a family registry, or null.
template <typename Family>
MemberMethodDescriptor<Family>* member_method_descriptor_find(const MemberMethodRegistry<Family>* registry,
                                                              const MethodReference& reference) {
  return method_descriptor_find(registry, reference);
}

// The position of the first non-null descriptor of the reference, or the end.
template <typename Family>
typename MemberMethodRegistry<Family>::const_iterator method_reference_find(
    const MemberMethodRegistry<Family>* registry, const MethodReference& reference) {
  return std::find_if(registry->begin(), registry->end(),
                      [&](const MemberMethodDescriptor<Family>* d) { return d && d->calls(reference); });
}

inline bool member_method_invoke_b(MemberMethodDescriptor<F32Family>* descriptor, Destructible* target,
                                   MessageStream* reader) {
  return descriptor->MemberMethodDescriptor<F32Family>::invoke(target, reader);
}
inline bool member_method_invoke_words8(MemberMethodDescriptor<Words8Family>* descriptor, Destructible* target,
                                        MessageStream* reader) {
  return descriptor->MemberMethodDescriptor<Words8Family>::invoke(target, reader);
}
inline bool member_call_apply_f32(MemberCallMessageF32* message, MessageStream* reader) {
  return message->MemberCallMessage<F32Family>::apply(reader);
}
inline bool member_call_apply_words8(MemberCallMessageWords8* message, MessageStream* reader) {
  return message->MemberCallMessage<Words8Family>::apply(reader);
}

inline void member_method_register_a(MethodTypeMap* map, const MethodReference& reference, const uint32_t* key,
                                       uint8_t authority_only, const char* name, uint8_t reliable) {
  member_method_register<U32Family>(map, reference, key, authority_only, name, reliable);
}
inline void member_method_register_b(MethodTypeMap* map, const MethodReference& reference, const uint32_t* key,
                                       uint8_t authority_only, const char* name, uint8_t reliable) {
  member_method_register<F32Family>(map, reference, key, authority_only, name, reliable);
}
inline void member_method_register_c(MethodTypeMap* map, const MethodReference& reference,
                                          const uint32_t* key, uint8_t authority_only, const char* name,
                                          uint8_t reliable) {
  member_method_register<Words8Family>(map, reference, key, authority_only, name, reliable);
}

inline void member_call_message_make_a(MemberCallMessageU32* message, const SharedObject* object,
                                         Destructible* target, const MethodReference& reference) {
  member_call_message_make<U32Family>(message, object, target, reference);
}
inline void member_call_message_make_b(MemberCallMessageF32* message, const SharedObject* object,
                                         Destructible* target, const MethodReference& reference) {
  member_call_message_make<F32Family>(message, object, target, reference);
}
inline void member_call_message_make_c(MemberCallMessageWords8* message, const SharedObject* object, Destructible* host,
                            const MethodReference& reference) {
  member_call_message_make<Words8Family>(message, object, host, reference);
}

// The descriptor's invoke operation.
inline bool method_entry_dispatch_u32(MemberMethodDescriptor<U32Family>* entry, Destructible* host,
                                      MessageStream* reader) {
  return entry->invoke(host, reader);
}

}  // namespace vantor
