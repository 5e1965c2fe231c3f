/*
 * Helpers that keep no state of their own. The attachment group works on the strip held by an
 * object, which object_set_attachment creates, restyles or releases; the rest are plain
 * calculations on the caller's data.
 */
#include "entities/world/world_helpers.h"

#include <cmath>

#include "entities/world/constants.h"

namespace vantor {

namespace wc = world_constants;

void object_set_attachment(WorldObject* object, const AttachmentParams& params) {
  if (!params.enabled) {
    strip_release(&object->attachment, false);
    return;
  }
  if (object->attachment) strip_add_style(object->attachment, params, true);
  else object->attachment = strip_create(params, wc::kAttachmentList);
  // Reached only for an enabled block; the release path returns earlier and leaves the flag as it
  // was.
  object->step_extras_maybe = 1;
}

StripStyle* attachment_value(WorldObject* object) {
  return object->attachment ? strip_front_style(object->attachment) : nullptr;
}

void object_attachment_set_flag(WorldObject* object, uint8_t value) {
  if (object->attachment) object->attachment->dimmed = value;
}

// Needs a real strip: unlike the calls above that take an object, it does not test for null.
void target_attachment_clear(Strip* attachment) {
  attachment->dimmed = 0;
  attachment->since_point = 0.0f;
}

int32_t object_colours_are_own(const WorldObject* object) {
  const uint32_t mode = uint32_t(object->colour_mode);
  return mode == 1 || mode == 2 ? 0 : 1;
}

bool object_is_rewardable(const WorldObject* object) { return object->exemption != 1 && object->exemption != 2; }

float vec3_normalize(float v[3]) {
  const float len = std::sqrt(std::fma(v[2], v[2], std::fma(v[1], v[1], v[0] * v[0])));
  // A length at or below the threshold, or NaN, leaves v unchanged, which also avoids dividing by
  // zero. For example (3, 4, 0) becomes (0.6, 0.8, 0) and returns 5.
  if (len > wc::kNormalizeThreshold) {
    const float inv = 1.0f / len;
    v[0] *= inv;
    v[1] *= inv;
    v[2] *= inv;
  }
  return len;
}

void triangle_record_normal(TriangleRecord* r) {
  float e1[3], e2[3];
  for (int i = 0; i < 3; ++i) {
    e1[i] = r->points[1][i] - r->points[0][i];
    e2[i] = r->points[2][i] - r->points[0][i];
  }
  // The second edge comes first in the product, which sets the sign: points (0,0,0), (1,0,0),
  // (0,1,0) give a normal of (0,0,-1).
  r->normal[0] = std::fma(e2[1], e1[2], -(e2[2] * e1[1]));
  r->normal[1] = std::fma(e2[2], e1[0], -(e2[0] * e1[2]));
  r->normal[2] = std::fma(e2[0], e1[1], -(e2[1] * e1[0]));
  r->normal[3] = 0.0f;
  vec3_normalize(r->normal);
}

int32_t float_less(float a, float b) { return b > a ? 1 : 0; }

void segment_record_init(SegmentRecord* record, const float a[3], const float b[3], const float colour[4]) {
  for (int i = 0; i < 3; ++i) {
    record->a[i] = a[i];
    record->b[i] = b[i];
    record->zeros[i] = 0.0f;
  }
  for (int i = 0; i < 4; ++i) record->colour[i] = colour[i];
  for (float& one : record->ones) one = 1.0f;
  record->tail = wc::kDefaultKindValue;
}

namespace {
void swap_words(uint32_t* words, int n) {
  for (int i = 0; i < n; ++i) {
    const uint32_t v = words[i];
    // For example 0x11223344 becomes 0x44332211; a second swap restores it.
    words[i] = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
  }
}
}  // namespace

void swap_words3(uint32_t* words) { swap_words(words, 3); }
void swap_words4(uint32_t* words) { swap_words(words, 4); }
void swap_words4_b(uint32_t* words) { swap_words(words, 4); }

ObjectPart* object_part_range_copy(const ObjectPart* first, const ObjectPart* last, ObjectPart* dest) {
  // Assigns over existing parts, so dest needs that many constructed elements. A dest inside the
  // range after first would overwrite sources not yet copied.
  for (; first != last; ++first, ++dest) *dest = *first;
  return dest;
}

}  // namespace vantor
