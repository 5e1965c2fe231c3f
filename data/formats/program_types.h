// The data code's own type descriptors: the primitives whose codes the table
// files use, and the small value types.
#pragma once

#include <cstdint>

#include "data/formats/type_registry.h"

namespace vantor {

// Primitive codes of the program's schema.
enum PrimitiveCode : uint32_t {
  kCodeBool = 1,
  kCodeS8 = 2,
  kCodeS16 = 3,
  kCodeS32 = 4,
  kCodeS64 = 5,
  kCodeU8 = 6,
  kCodeU16 = 7,
  kCodeU32 = 8,
  kCodeU64 = 9,
  kCodeF32 = 10,
  kCodeF64 = 11,
  kCodeText = 12,
  kCodeName = 13,
  kCodeColour = 14,
  kCodeWord3 = 15,
  kCodeOpaque = 16,
};

struct Vec2f { float x, y; };
struct Vec3f { float x, y, z; };
struct Vec4f { float x, y, z, w; };

// Descriptors of the primitives, by code (index 0 unused).
TypeDescriptor* primitive_descriptor(uint32_t code);
TypeDescriptor* vec2_descriptor();
TypeDescriptor* vec3_descriptor();
TypeDescriptor* vec4_descriptor();

void register_type_group_1();
void register_type_group_6();
void register_type_group_7();
void register_program_types();

}  // namespace vantor
