/*
 * Moves single fields of a game object to and from a message stream, and tells when such a field
 * has changed. Each binding compares the live field with its stored copy: a write sends the live
 * field and leaves the copy alone, and a later acknowledge brings the two level. A read takes the
 * value off the stream first and, only when asked to apply it, passes it to take, which sets both.
 */
#include "core/shared/value_binding.h"

#include <bit>
#include <cstdio>
#include <new>

#include "core/objects/hashes.h"
#include "core/session/session_constants.h"

namespace vantor {

namespace sc = session_constants;

// Field and copy end up equal, so changed() answers false after a received value; the pending flag
// alone marks the member for sending. The template's body stands in this source file, so a binding
// defined in another one could not instantiate it from the header.
template <typename T>
void ValueBindingOf<T>::take(const T& value) {
  *source = value;
  flags |= sc::kMemberSendPending;
  copy = value;
}

// The type key comes from a static function, so it can be called before the base exists. The base
// copies *live at once, so the field must already hold a value.
ValueBindingU32::ValueBindingU32(uint32_t* live, bool watched)
    : ValueBindingOf(class_type_key(), live, watched) {}

uint32_t ValueBindingU32::class_type_key() {
  static const uint32_t key = hash_string_65599(sc::kValueBindingU32TypeName);
  return key;
}

void ValueBindingU32::write(MessageStream* stream) { stream->write_u32(*source); }

void ValueBindingU32::read(MessageStream* stream, bool apply) {
  // Checked before anything is read, so a short stream leaves field and copy as they were. With
  // apply clear the four bytes are still consumed, which leaves the stream at the next entry.
  if (!stream->need(4)) return;
  const uint32_t value = stream->read_u32();
  if (apply) take(value);
}

ValueBindingFloat::ValueBindingFloat(float* live, bool watched)
    : ValueBindingOf(class_type_key(), live, watched) {}

uint32_t ValueBindingFloat::class_type_key() {
  static const uint32_t key = hash_string_65599(sc::kValueBindingFloatTypeName);
  return key;
}

void ValueBindingFloat::write(MessageStream* stream) { stream->write_f32(*source); }

void ValueBindingFloat::read(MessageStream* stream, bool apply) {
  if (!stream->need(4)) return;
  const float value = stream->read_f32();
  if (apply) take(value);
}

// Comparing bits also makes 0.0 and -0.0 differ (0 against 0x80000000), so a change of sign alone
// is sent.
bool ValueBindingFloat::changed() { return std::bit_cast<uint32_t>(*source) != std::bit_cast<uint32_t>(copy); }

ValueBindingVec4::ValueBindingVec4(Vec4* live, bool watched)
    : ValueBindingOf(class_type_key(), live, watched) {}

NamedU64Event::NamedU64Event(int64_t* live, bool watched)
    : ValueBindingOf(class_type_key(), live, watched) {}

uint32_t NamedU64Event::class_type_key() {
  static const uint32_t key = hash_string_65599(sc::kNamedU64EventTypeName);
  return key;
}

// The casts here and in read keep the bits: -1 travels as eight 0xFF bytes and comes back as -1.
void NamedU64Event::write(MessageStream* stream) { stream->write_u64(uint64_t(*source)); }

void NamedU64Event::read(MessageStream* stream, bool apply) {
  if (!stream->need(8)) return;
  const int64_t value = int64_t(stream->read_u64());
  if (apply) take(value);
}

uint32_t ValueBindingVec4::class_type_key() {
  static const uint32_t key = hash_string_65599(sc::kValueBindingVec4TypeName);
  return key;
}

void ValueBindingVec4::write(MessageStream* stream) { writer_write_le_words4(*source, stream); }

void ValueBindingVec4::read(MessageStream* stream, bool apply) {
  Vec4 value{};
  if (!reader_read_le_words4(&value, stream)) return;
  if (apply) take(value);
}

bool ValueBindingVec4::changed() {
  return std::bit_cast<uint32_t>(source->x) != std::bit_cast<uint32_t>(copy.x) ||
         std::bit_cast<uint32_t>(source->y) != std::bit_cast<uint32_t>(copy.y) ||
         std::bit_cast<uint32_t>(source->z) != std::bit_cast<uint32_t>(copy.z) ||
         std::bit_cast<uint32_t>(source->w) != std::bit_cast<uint32_t>(copy.w);
}

ValueBindingU32* named_event_init(void* storage, uint32_t* live, uint8_t flag) {
  return new (storage) ValueBindingU32(live, flag != 0);
}

ValueBindingFloat* value_binding_float_init(void* storage, float* live, uint8_t flag) {
  return new (storage) ValueBindingFloat(live, flag != 0);
}

ValueBindingVec4* value_binding_vec4_init(void* storage, Vec4* live, uint8_t flag) {
  return new (storage) ValueBindingVec4(live, flag != 0);
}

void* value_binding_source(ValueBindingU32* binding) { return binding->source; }
void* value_binding_source(ValueBindingFloat* binding) { return binding->source; }

// The record must hold at least eight words. Text longer than the buffer is cut, and still ends in
// a zero.
std::string& format_three_words(std::string& out, const uint32_t* record) {
  char text[sc::kThreeWordsTextSize];
  std::snprintf(text, sizeof text, sc::kThreeWordsFormat, record[5], record[6], record[7]);
  out.assign(text);
  return out;
}

NamedU64Event* named_u64_event_init(void* storage, int64_t* live, uint8_t flag) {
  return new (storage) NamedU64Event(live, flag != 0);
}

}  // namespace vantor
