// Value bindings: members of a shared object bound to one 32-bit word or one
// float of a game object. The bound field travels as four little-endian
// bytes; a binding remembers the value last sent or received.
#pragma once

#include <cstdint>
#include <string>

#include "core/shared/object_member.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class ValueBinding : public ObjectMember {
 public:
  ValueBinding(uint32_t type_key, bool watched) : ObjectMember(type_key, watched) {}
};

// What every binding keeps: the live field and the value last sent or
// received.
template <typename T>
class ValueBindingOf : public ValueBinding {
 public:
  ValueBindingOf(uint32_t type_key, T* live, bool watched)
      : ValueBinding(type_key, watched), copy(*live), source(live) {}

  void* value_address() override { return source; }
  void acknowledge() override { copy = *source; }

  T copy;
  T* source;

 protected:
  // A value read with apply set: into the field and the last value, and the
  // member is marked to send.
  void take(const T& value);
};

// One 32-bit word (the word and named-event members).
class ValueBindingU32 : public ValueBindingOf<uint32_t> {
 public:
  ValueBindingU32(uint32_t* live, bool watched);

  static uint32_t class_type_key();

  void write(MessageStream* stream) override;
  void read(MessageStream* stream, bool apply) override;
  bool changed() override { return *source != copy; }
};

class ValueBindingFloat : public ValueBindingOf<float> {
 public:
  ValueBindingFloat(float* live, bool watched);

  static uint32_t class_type_key();

  void write(MessageStream* stream) override;
  void read(MessageStream* stream, bool apply) override;
  // Compared bit for bit, so that a NaN that stays a NaN is no change.
  bool changed() override;
};

// One 64-bit word, eight little-endian bytes on the wire (a participant's
// scores).
class NamedU64Event : public ValueBindingOf<int64_t> {
 public:
  NamedU64Event(int64_t* live, bool watched);

  static uint32_t class_type_key();

  void write(MessageStream* stream) override;
  // apply set: the field and the last value take all eight bytes, or
  // nothing when fewer are left (the stream fails); clear: consumed only.
  void read(MessageStream* stream, bool apply) override;
  bool changed() override { return *source != copy; }
};

// One four-float vector, sixteen bytes on the wire.
class ValueBindingVec4 : public ValueBindingOf<Vec4> {
 public:
  ValueBindingVec4(Vec4* live, bool watched);

  static uint32_t class_type_key();

  void write(MessageStream* stream) override;
  void read(MessageStream* stream, bool apply) override;
  // Bit for bit, as the float binding.
  bool changed() override;
};

// Construct a binding in the storage (from operator new, so that the object
// that takes it may delete it); the flag marks it watched.
ValueBindingU32* named_event_init(void* storage, uint32_t* live, uint8_t flag);
ValueBindingFloat* value_binding_float_init(void* storage, float* live, uint8_t flag);
ValueBindingVec4* value_binding_vec4_init(void* storage, Vec4* live, uint8_t flag);
// The live field of a four-byte binding.
void* value_binding_source(ValueBindingU32* binding);
void* value_binding_source(ValueBindingFloat* binding);

// The sixth, seventh and eighth words of a record as one text.
std::string& format_three_words(std::string& out, const uint32_t* record);

NamedU64Event* named_u64_event_init(void* storage, int64_t* live, uint8_t flag);

}  // namespace vantor
