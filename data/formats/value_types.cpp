/*
 * Writes the starting values of small float vectors and matrices into storage the caller supplies,
 * along with a few character tests and callbacks that do nothing. The float constructors go
 * through two helpers: put copies a listed sequence and fill repeats one value. Nothing is
 * allocated or kept here, so the caller answers for the size of the storage.
 */
#include "data/formats/value_types.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>

namespace vantor {

namespace {
// The length of the list sets how much is written: four values need room for 16 bytes at the
// address.
void put(void* address, std::initializer_list<float> values) {
  if (!address) return;
  float* f = static_cast<float*>(address);
  for (float v : values) std::memcpy(f++, &v, sizeof v);
}
void fill(void* address, int count, float v) {
  if (!address) return;
  float* f = static_cast<float*>(address);
  for (int i = 0; i < count; ++i) std::memcpy(f + i, &v, sizeof v);
}
}  // namespace

void vec2_zero_construct(void* a) { fill(a, 2, 0.0f); }
void vec3_zero_construct(void* a) { fill(a, 3, 0.0f); }
void vec4_zero_construct(void* a) { fill(a, 4, 0.0f); }
void float9_zero_construct(void* a) { fill(a, 9, 0.0f); }
void vec3_unit_z_construct(void* a) { put(a, {0, 0, 1}); }
void vec4_zw_one_construct(void* a) { put(a, {0, 0, 1, 1}); }
void vec3_one_construct(void* a) { fill(a, 3, 1.0f); }
void vec4_one_construct(void* a) { fill(a, 4, 1.0f); }
void mat2_identity_construct(void* a) { put(a, {1, 0, 0, 1}); }
void mat2x3_identity_construct(void* a) { put(a, {1, 0, 0, 1, 0, 0}); }
void mat3_identity_construct(void* a) { put(a, {1, 0, 0, 0, 1, 0, 0, 0, 1}); }
void mat4x3_identity_construct(void* a) { put(a, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}); }
// Nine floats of identity followed by six zeros, 15 floats or 60 bytes in all.
void mat3_identity_plus6_construct(void* a) { put(a, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}); }
void mat4_identity_construct(void* a) { put(a, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}); }
void vec3_pair_zero_construct(void* a) { fill(a, 6, 0.0f); }
void vec4_pair_zero_construct(void* a) { fill(a, 8, 0.0f); }
void vec3_pair_one_construct(void* a) { fill(a, 6, 1.0f); }
void vec4_pair_one_construct(void* a) { fill(a, 8, 1.0f); }
void vec3_pair_unit_z_construct(void* a) { put(a, {0, 0, 1, 0, 0, 1}); }
void vec4_pair_zw_one_construct(void* a) { put(a, {0, 0, 1, 1, 0, 0, 1, 1}); }

void u32_zero_construct(void* a) {
  if (a) std::memset(a, 0, 4);
}
void tail_words_zero_construct(void* a) {
  if (a) std::memset(static_cast<uint8_t*>(a) + 8, 0, 16);
}
void object_vtable_construct(void* a) {
  // Placement new builds the object in the caller's storage, which must be aligned for a pointer
  // and stays the caller's to free.
  if (a) new (a) EmptyObject;
}

int is_identifier_start_char(char c) {
  // Bytes from 0x80 up turn negative here and fall below every range, so they are rejected whether
  // plain char is signed or not.
  const signed char s = static_cast<signed char>(c);
  return (s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z') || s == '_';
}
int is_identifier_char(char c) {
  const signed char s = static_cast<signed char>(c);
  return is_identifier_start_char(c) || (s >= '0' && s <= '9');
}
void noop() {}
void data_init_hook() {}
int always_zero() { return 0; }

}  // namespace vantor
