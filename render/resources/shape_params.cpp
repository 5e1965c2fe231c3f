/*
 * Gives the value of a named parameter at a point in time. shape_key_position turns the playhead
 * into two keys and a fraction, and the lerp functions blend the name's curve between them,
 * falling back to the constant of that name and then to 0. Keys may lie outside the curve, so they
 * are clamped at each read.
 */
#include "render/resources/shape_params.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/maths/float_convert.h"
#include "render/resources/shape_definitions.h"
#include "render/resources/shape_instance.h"

namespace vantor {

namespace {

int32_t clamp32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

const float* curve_of(const ShapeParams* params, const char* name) {
  // With at least one key, callers can clamp to 0 through key_count - 1; below that the range
  // would be empty.
  if (params->key_count < 1) return nullptr;
  auto it = params->curves.find(name);
  return it != params->curves.end() && it->second ? it->second->keys : nullptr;
}

}  // namespace

// The keys come in play order. At key_rate 9 and time 0.25 the position is 2.25: forward gives
// keys 2 and 3 with fraction 0.25, backward keys 3 and 2 with 0.75, which is the same blend.
bool shape_key_position(const ShapeInstance* instance, const ShapeParams* params, bool forward, int32_t* key_a,
                        int32_t* key_b, float* fraction) {
  const float position = float(params->key_rate) * instance->time;
  float whole = 0.0f;
  float part = std::modf(position, &whole);
  int32_t a = float_to_int32_saturating(whole);
  int d;
  if (forward)
    d = part < 0.0f ? -1 : 1;
  else
    d = part > 0.0f ? 1 : -1;
  part = std::fabs(part);
  // Below key 0, play counts back from the last key: backward at position -0.25 with 5 keys, a
  // goes from 0 to 3, giving keys 4 and 3 with fraction 0.25.
  if (a < 1 && d < 0) a = clamp32(int64_t(a) + params->key_count - 2);
  bool past;
  if (forward) {
    if (d < 0) part = 1.0f - part;
    const int32_t b = float_to_int32_saturating(float(std::ceil(float(a) + part)));
    past = int64_t(b) > int64_t(params->key_count) - 1;
    *key_a = a;
    *key_b = b;
  } else {
    if (d > 0) part = 1.0f - part;
    const int32_t k = float_to_int32_saturating(float(std::ceil(float(a) + part)));
    past = a < 0;
    *key_a = k;
    *key_b = a;
  }
  *fraction = part;
  return past;
}

float shape_param_at_key(const ShapeParams* params, int32_t key, const char* name) {
  if (const float* keys = curve_of(params, name)) return keys[std::clamp(key, 0, params->key_count - 1)];
  return shape_param_constant(params, name);
}

float shape_param_constant(const ShapeParams* params, const char* name) {
  auto it = params->constants.find(name);
  return it != params->constants.end() ? it->second : 0.0f;
}

namespace {

// The entry of the name, at or after `at` in the map, or the map's end:
// `at` is left at the first entry not below the name, where the next,
// larger name's walk starts.
template <class Map>
[[gnu::always_inline]] inline typename Map::const_iterator walk_to(const Map& map, typename Map::const_iterator& at,
                                                                   const char* name) {
  int order = 1;
  while (at != map.end() && (order = std::strcmp(at->first, name)) < 0) ++at;
  return at != map.end() && order == 0 ? at : map.end();
}

}  // namespace

// names must be in strcmp order, the order of both maps: each map is walked once, with an iterator
// that never goes back.
void shape_param_lerp_sorted(const ShapeParams* params, int32_t key_a, int32_t key_b, float fraction,
                             const char* const* names, int32_t count, float* out) {
  const bool curves = params->key_count >= 1;
  auto curve = params->curves.begin();
  auto constant = params->constants.begin();
  for (int32_t i = 0; i < count; ++i) {
    const float* keys = nullptr;
    if (curves) {
      const auto found = walk_to(params->curves, curve, names[i]);
      if (found != params->curves.end() && found->second) keys = found->second->keys;
    }
    float va, vb;
    if (keys) {
      va = keys[std::clamp(key_a, 0, params->key_count - 1)];
      vb = keys[std::clamp(key_b, 0, params->key_count - 1)];
    } else {
      // This iterator moves only for names without a curve; the entries it has yet to pass are
      // simply skipped on its next walk.
      const auto found = walk_to(params->constants, constant, names[i]);
      va = vb = found != params->constants.end() ? found->second : 0.0f;
    }
    // At fraction 0.25 between 2 and 4 this gives 2.5; for a constant, va equals vb and the result
    // is va itself.
    out[i] = std::fma(vb - va, fraction, va);
  }
}

float shape_param_lerp(const ShapeParams* params, int32_t key_a, int32_t key_b, const char* name, float fraction) {
  // Both keys read the same curve or constant: the name is looked up once.
  float va, vb;
  if (const float* keys = curve_of(params, name)) {
    va = keys[std::clamp(key_a, 0, params->key_count - 1)];
    vb = keys[std::clamp(key_b, 0, params->key_count - 1)];
  } else {
    va = vb = shape_param_constant(params, name);
  }
  const float delta = vb - va;
  return std::fma(delta, fraction, va);
}

}  // namespace vantor
