#include "data/formats/program_types.h"

#include <cstddef>

#include "data/formats/descriptor_build.h"
#include "data/formats/value_types.h"

namespace vantor {

namespace {

constexpr const char* kPrimitiveNames[17] = {nullptr, "bool", "s8", "s16", "s32", "s64", "u8", "u16", "u32",
                                             "u64", "f32", "f64", "text", "name", "colour", "word3", "opaque"};
constexpr uint32_t kPrimitiveSizes[17] = {0, 1, 1, 2, 4, 8, 1, 2, 4, 8, 4, 8,
                                          sizeof(const char*), sizeof(const char*), 4, 12, 4};

struct PrimitiveSet {
  TypeField fields[17][2];
  TypeDescriptor descriptors[17];
  PrimitiveSet() {
    for (uint32_t code = 1; code <= 16; ++code) {
      fields[code][0].kind = kFieldPrimitiveMarker;
      fields[code][0].value = code;
      fields[code][1].kind = kFieldEnd;
      TypeDescriptor& d = descriptors[code];
      d.name = kPrimitiveNames[code];
      d.size = kPrimitiveSizes[code];
      d.alignment = kPrimitiveSizes[code] >= 8 ? 8 : (kPrimitiveSizes[code] == 12 ? 4 : kPrimitiveSizes[code]);
      d.fields = fields[code];
      d.construct = nullptr;
      d.file = __FILE__;
      d.line = __LINE__;
    }
  }
};

PrimitiveSet& primitives() {
  static PrimitiveSet set;
  return set;
}

TypeField member(const char* name, TypeDescriptor* type, uint32_t offset) {
  TypeField f;
  f.name = name;
  f.target = type;
  f.offset = offset;
  f.kind = kFieldPrimitive;
  return f;
}

TypeField end_field() { return TypeField{}; }

template <typename V>
TypeDescriptor* vector_descriptor(const char* name, int n, ValueFunc construct) {
  static TypeField fields[5];
  static TypeDescriptor d;
  static bool made = false;
  if (!made) {
    made = true;
    static const char* axes[4] = {"x", "y", "z", "w"};
    for (int i = 0; i < n; ++i) fields[i] = member(axes[i], primitive_descriptor(kCodeF32), uint32_t(4 * i));
    fields[n] = end_field();
    d.name = name;
    d.size = sizeof(V);
    d.alignment = alignof(V);
    d.fields = fields;
    d.construct = construct;
    d.file = __FILE__;
    d.line = __LINE__;
  }
  return &d;
}

}  // namespace

TypeDescriptor* primitive_descriptor(uint32_t code) {
  return code >= 1 && code <= 16 ? &primitives().descriptors[code] : nullptr;
}
TypeDescriptor* vec2_descriptor() { return vector_descriptor<Vec2f>("Vec2", 2, vec2_zero_construct); }
TypeDescriptor* vec3_descriptor() { return vector_descriptor<Vec3f>("Vec3", 3, vec3_zero_construct); }
TypeDescriptor* vec4_descriptor() { return vector_descriptor<Vec4f>("Vec4", 4, vec4_zero_construct); }

void register_type_group_1() {
  for (uint32_t code = 1; code <= 16; ++code) global_table_add(primitive_descriptor(code));
  global_table_add(vec2_descriptor());
  global_table_add(vec3_descriptor());
  global_table_add(vec4_descriptor());
  // The record root is the base of records of many modules: registered here,
  // once, so that none of them adds it again.
  global_table_add(descriptor_build::record_root());
}

void register_type_group_6() {}
void register_type_group_7() {}
void register_program_types() {}

}  // namespace vantor
