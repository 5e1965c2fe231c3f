// The operation most kinds carry for a contact with the play field's edge or
// an obstacle: the motion into the surface is turned away from it.
#pragma once

#include <cmath>

#include "entities/kinds/constants.h"
#include "entities/world/world_object.h"
#include "entities/world/world_update.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"

namespace vantor {

// A draw of the game's generator as a fraction of one, and as a fraction of
// [-1, 1) (the scaled word less one in a single rounding).
inline float kind_unit_draw() { return float(mt19937_next(&game_random())) * kind_constants::kUnitDraw; }
inline float kind_signed_draw() {
  return std::fma(float(mt19937_next(&game_random())), kind_constants::kSignedDraw, -1.0f);
}

inline void colour_set(float* out, const float* in) {
  for (int i = 0; i < 4; ++i) out[i] = in[i];
}

// The size of a kind that looks different when bound to a definition: the
// plain scale without one, else the defined scale and its surface parameter.
inline void kind_scale_set(WorldObject* object, float plain, float defined, float surface_param) {
  if (!object->definition) {
    object->scale_x = object->scale_y = object->scale_z = plain;
  } else {
    object->scale_x = object->scale_y = object->scale_z = defined;
    object->surface_param = surface_param;
  }
}

// The plain look's outline, kept only without a definition (which brings
// its own).
inline void kind_plain_outline_set(WorldObject* object, int32_t count, const float (*points)[3]) {
  if (object->definition) return;
  object->outline_point_count = count;
  object->outline_points = points;
}

// The play field's surface normal at the point, through the object's
// surface word; the zero vector without a field.
Vec4 kind_field_normal(WorldObject* object, const Vec4* point);
// v turned about the field's normal at the object's position by the angle.
Vec4 kind_turned(WorldObject* object, const Vec4& v, float angle);
// The object's surface frame turned about a local axis by the angle (the
// turn applied first): rows the direction, the unit direction x normal, the
// field's normal at the object, and the translation row.
Mat44* kind_turned_surface_matrix(Mat44* out, WorldObject* object, const Vec4& axis, float angle,
                                  const Vec4& translation);
// The length of the step in seconds, asked of the services.
float kind_step_asked();
// The length of the step in seconds. In line: in the world's walk it is one
// read of the walk's answers, which a call would cost more than.
inline float kind_step() {
  const WorldWalkSteady* const walk = world_walk_steady;
  return walk ? walk->step : kind_step_asked();
}

// The cell column or row of a coordinate: truncated to 32 bits toward zero
// (saturating), shifted right by five and wrapped to 32.
int32_t kind_grid_index(float v);
// Visits the (row, column) cells of a grid square of half size `reach`
// about the point: rows from the one of y - reach to the one of y + reach,
// each counting up modulo 32, and in each row the columns likewise.
template <typename Visit>
void kind_grid_square(const Vec4& p, float reach, Visit visit) {
  const int32_t r0 = kind_grid_index(p.y - reach), r1 = kind_grid_index(p.y + reach);
  const int32_t c0 = kind_grid_index(p.x - reach), c1 = kind_grid_index(p.x + reach);
  for (int32_t r = r0;; r = (r + 1) & 31) {
    for (int32_t c = c0;; c = (c + 1) & 31) {
      visit(r, c);
      if (c == c1) break;
    }
    if (r == r1) break;
  }
}

// When the motion points into the surface of normal n (dot over all four
// components below 0), motion -= k (motion . n) n; otherwise unchanged. n is
// taken as given, not normalised.
void entity_reflect_motion(WorldObject* object, const Vec4* n);
// The same on any vector.
void vector_reflect_motion(Vec4* vector, const Vec4* n);

// The push a hit hands an object that it does not harm: the hitter's
// velocity, turned toward a quarter turn about the surface normal the more
// off-centre the hit (share x the cosine between the hitter's motion and the
// sideways line through the object). The caller scales it by its transfer.
Vec4 kind_hit_push(WorldObject* object, const WorldObject* other, float share);

// A circle outline of `segments` lines as point pairs: line i runs from the
// angle (i x step) x unit to ((i + 1) x step) x unit, at the radius (x, y).
void kind_circle_outline(float (*out)[3], int32_t segments, float step, float unit, float radius);

// The sound operation of a kind: its sound at the object's position.
void kind_sound_at_position(WorldObject* object, int32_t sound_id);
// The plain deleting destructor of a kind whose own destructor adds
// nothing: destroys through the entity destructor, and frees the storage
// only when bit 0 of the flags is set.
void kind_plain_delete(WorldObject* object, uint32_t flags);

// Small operations kinds put in their tables: sound 157 at the object's
// position, and three that do nothing.
void kind_sound_157_at_position(WorldObject* object);
void kind_op_empty_a(WorldObject* object);
void kind_op_empty_b(WorldObject* object);
void kind_op_empty_c(WorldObject* object);

}  // namespace vantor
