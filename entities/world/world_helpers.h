// Small operations beside the world object: its attachment, a colour-mode
// query, vector and triangle helpers, a float comparison, a static segment
// record and byte-order helpers.
#pragma once

#include <cstdint>

#include "entities/world/world_object.h"

namespace vantor {

// The base body of set_attachment: an enabled block creates or restyles the
// strip, a disabled one releases it.
void object_set_attachment(WorldObject* object, const AttachmentParams& params);
// The strip's current style, null without a strip or style.
StripStyle* attachment_value(WorldObject* object);
void object_attachment_set_flag(WorldObject* object, uint8_t value);
// A target's attachment set back: its flag byte cleared and the time since
// its last point 0.0.
void target_attachment_clear(Strip* attachment);
// 1 unless colour_mode is 1 or 2 (the modes that force the colours).
int32_t object_colours_are_own(const WorldObject* object);
// False when the exemption word is 1 or 2: the object's kill earns nothing.
bool object_is_rewardable(const WorldObject* object);

// Normalises x, y and z in place when longer than the threshold; w is left
// alone. The length either way.
float vec3_normalize(float v[3]);

struct TriangleRecord {
  float points[3][3];
  float normal[4];
};
// normal = (p2 - p0) x (p1 - p0), unit length when above the threshold.
void triangle_record_normal(TriangleRecord* record);

// 1 when a < b; 0 otherwise, NaN included.
int32_t float_less(float a, float b);

struct SegmentRecord {
  float a[3];
  float b[3];
  float zeros[3];
  float colour[4];
  float ones[8];
  float tail;
};
void segment_record_init(SegmentRecord* record, const float a[3], const float b[3], const float colour[4]);

// Reverse the byte order of 3, 4 and 4 consecutive 32-bit words in place.
void swap_words3(uint32_t* words);
void swap_words4(uint32_t* words);
void swap_words4_b(uint32_t* words);

// Copies the part records of [first, last) to dest in order, front to
// back (so dest may lie before first); returns dest past the last copied.
ObjectPart* object_part_range_copy(const ObjectPart* first, const ObjectPart* last, ObjectPart* dest);

}  // namespace vantor
