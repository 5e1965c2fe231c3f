// Evaluating a mesh's parameter block at an instance's playhead: the pair of
// keys and the fraction between them, and each named value as its curve
// interpolated between the two keys, or as its constant.
#pragma once

#include <cstdint>

namespace vantor {

struct ShapeInstance;
struct ShapeParams;

// Turns the playhead (time times the block's key rate) into keys a and b
// and the fraction of the way from a to b; true when it ran past the keys
// (forward: past the last; backward: below the first). Forward is true when
// the playhead moved up since the last advance.
bool shape_key_position(const ShapeInstance* instance, const ShapeParams* params, bool forward, int32_t* key_a,
                        int32_t* key_b, float* fraction);
// The value between the keys: the name's curve when it has one (with 1 or
// more keys), else its constant.
float shape_param_lerp(const ShapeParams* params, int32_t key_a, int32_t key_b, const char* name, float fraction);
// shape_param_lerp of each of `count` names into out, the names in
// ascending order as the block's maps hold theirs (ties allowed): one walk
// of each map for them all, not a search for each name.
void shape_param_lerp_sorted(const ShapeParams* params, int32_t key_a, int32_t key_b, float fraction,
                             const char* const* names, int32_t count, float* out);
// The curve's value at key k (clamped to the curve's keys), else the
// constant.
float shape_param_at_key(const ShapeParams* params, int32_t key, const char* name);
// 0.0 for a name without a constant.
float shape_param_constant(const ShapeParams* params, const char* name);

}  // namespace vantor
