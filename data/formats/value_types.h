// Placement default constructors of the small value types and a few shared
// do-nothing callbacks. Each constructor leaves a null address alone.
#pragma once

namespace vantor {

void vec2_zero_construct(void* address);
void vec3_zero_construct(void* address);
void vec4_zero_construct(void* address);
void float9_zero_construct(void* address);
void vec3_unit_z_construct(void* address);
void vec4_zw_one_construct(void* address);
void vec3_one_construct(void* address);
void vec4_one_construct(void* address);
void mat2_identity_construct(void* address);
void mat2x3_identity_construct(void* address);
void mat3_identity_construct(void* address);
void mat4x3_identity_construct(void* address);
void mat3_identity_plus6_construct(void* address);
void mat4_identity_construct(void* address);
void vec3_pair_zero_construct(void* address);
void vec4_pair_zero_construct(void* address);
void vec3_pair_one_construct(void* address);
void vec4_pair_one_construct(void* address);
void vec3_pair_unit_z_construct(void* address);
void vec4_pair_zw_one_construct(void* address);
void u32_zero_construct(void* address);
// Zeroes words 3 to 6; the first two words keep what the caller put there.
void tail_words_zero_construct(void* address);

// A class that holds only its table of virtual operations.
struct EmptyObject {
  virtual ~EmptyObject() = default;
};
void object_vtable_construct(void* address);

int is_identifier_start_char(char c);
int is_identifier_char(char c);
void noop();
void data_init_hook();
int always_zero();

}  // namespace vantor
