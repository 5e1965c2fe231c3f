// Small helpers the record modules use to write their static type
// descriptors: one field entry, a base or hook entry, and a descriptor built
// once with its end-marked field list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/formats/program_types.h"
#include "data/formats/type_registry.h"

namespace vantor::descriptor_build {

// A descriptor built once, with its field list.
struct Built {
  std::vector<TypeField> fields;
  TypeDescriptor d;
};

// Every record type derives from "Record" at offset 0, so a handle to any
// loaded object can be made under it.
TypeDescriptor* record_root();

inline TypeDescriptor* u32() { return primitive_descriptor(kCodeU32); }
inline TypeDescriptor* s32() { return primitive_descriptor(kCodeS32); }
inline TypeDescriptor* f32() { return primitive_descriptor(kCodeF32); }
inline TypeDescriptor* u8() { return primitive_descriptor(kCodeU8); }
inline TypeDescriptor* text() { return primitive_descriptor(kCodeText); }

inline TypeField field(const char* name, TypeDescriptor* t, size_t off, uint8_t kind, uint8_t array = 0) {
  TypeField f;
  f.name = name;
  f.target = t;
  f.offset = uint32_t(off);
  f.kind = kind;
  f.array_flag = array;
  return f;
}
inline TypeField base_field(TypeDescriptor* t) {
  TypeField f;
  f.kind = kFieldBase;
  f.target = t;
  return f;
}
inline TypeField hook_field(DataHook h) {
  TypeField f;
  f.kind = kFieldHook;
  f.hook = h;
  return f;
}

// Byte offset of a member of a class with virtual operations (offsetof is
// only for standard-layout types), measured on one instance.
template <typename T, typename M>
size_t member_offset(M T::*member) {
  static const T probe{};
  return size_t(reinterpret_cast<const unsigned char*>(&(probe.*member)) -
                reinterpret_cast<const unsigned char*>(&probe));
}

// The descriptor records the file of the module that builds it.
template <typename T>
TypeDescriptor* build(Built& b, const char* name, std::vector<TypeField> fields, ValueFunc construct,
                      ValueFunc destruct = nullptr, const char* file = __builtin_FILE()) {
  b.fields = std::move(fields);
  b.fields.push_back(TypeField{});
  b.d.name = name;
  b.d.size = sizeof(T);
  b.d.alignment = alignof(T);
  b.d.fields = b.fields.data();
  b.d.construct = construct;
  b.d.destruct = destruct;
  b.d.file = file;
  return &b.d;
}

}  // namespace vantor::descriptor_build
