// Position choosers, placement clear of the players, edge lines, corner
// anchors, scatter, and rings and rows on the field's surface.
#include <cmath>

#include "game/spawn/spawn_constants.h"
#include "game/spawn/spawn_patterns.h"
#include "game/spawn/spawn_support.h"
#include "game/spawn/spawn_targets.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "render/play/play_area.h"

namespace vantor {

namespace sc = spawn_constants;
using namespace spawn_detail;

namespace {

Vec4 anchor(int32_t index) {
  Vec4 p;
  play_area_anchor_position(&p, index);
  return p;
}

// Clamp of v against lo and hi: the upper test wins when both hold; NaN
// passes both unchanged.
float clamp_edge(float v, float lo, float hi, double lo_value, double hi_value) {
  double r = v;
  // A value at or past an edge is pulled to the inner clamp value, not to the edge: x = 95 becomes
  // 80. One between the two, such as 85, passes unchanged.
  if (lo - v >= 0.0f) r = lo_value;
  if (v - hi >= 0.0f) r = hi_value;
  return float(r);
}

// The predicted place of the last live target; the origin when none is live.
Vec4 reference_point() {
  Vec4 ref;
  SpawnTargets& targets = spawn_targets();
  // Each live target overwrites ref, so the last in the list decides. The lead is half its motion:
  // position x = 10 with motion x = 20 gives 20.
  for (size_t i = 0; i < targets.target_count(); ++i) {
    const SpawnTarget* t = targets.target_at(i);
    if (t == nullptr || (t->flags & kTargetQueuedFlag) != 0) continue;
    ref = add_scaled(t->position, sc::kTargetLeadTime, t->motion);
  }
  return ref;
}

// Tries up to 32 random field positions against one reference point, fixed before the first draw.
// If none is accepted, the last one is returned anyway, so callers get a preferred distance and
// not a guaranteed one.
template <typename Accept>
Vec4 search(Accept accept) {
  const Vec4 ref = reference_point();
  Vec4 result;
  for (int32_t attempt = 0; attempt < sc::kPlacementAttempts; ++attempt) {
    play_field_pick_position(&result);
    if (accept(v4_distance_sq(result, ref))) break;
  }
  return result;
}

// Squaring drops the sign, so a negative distance acts like its magnitude.
float squared(float v) { return float(double(v) * double(v)); }

}  // namespace

// Without a target, one generator draw picks the anchor; with one, nothing is drawn and the
// nearest of the four wins. The strict comparison leaves a tie with the lower index.
void choose_anchor_near_target(Vec4* out) {
  const SpawnTarget* target = spawn_targets().target_find_lowest(1);
  if (target == nullptr) {
    *out = anchor(int32_t(mt19937_next(&game_random()) & 3u));
    return;
  }
  Vec4 best = anchor(0);
  float d = v4_distance_sq(best, target->position);
  for (int32_t i = 1; i < 4; ++i) {
    const Vec4 p = anchor(i);
    const float di = v4_distance_sq(p, target->position);
    if (di < d) {
      best = p;
      d = di;
    }
  }
  *out = best;
}

// Sides 0 and 1 are the x edges here and 2 and 3 the y edges, the reverse of the numbering in
// spawn_edge_line. The headings also differ from that function's by half a turn at the same edge,
// so values cannot be carried over. Only the default case uses a generator draw.
void placement_candidate(SpawnPlacement* out, uint32_t side, const Vec4* point) {
  const auto clamp_x = [&] {
    return clamp_edge(point->x, sc::kEdgeMinX, sc::kEdgeMaxX, sc::kEdgeClampMinX, sc::kEdgeClampMaxX);
  };
  const auto clamp_y = [&] {
    return clamp_edge(point->y, sc::kEdgeMinY, sc::kEdgeMaxY, sc::kEdgeClampMinY, sc::kEdgeClampMaxY);
  };
  switch (side) {
    case 0: *out = {Vec4{sc::kEdgeMinX, clamp_y(), 0.0f, 0.0f}, 0.0f}; break;
    case 1: *out = {Vec4{sc::kEdgeMaxX, clamp_y(), 0.0f, 0.0f}, sc::kEdgeHeadingPosX}; break;
    case 2: *out = {Vec4{clamp_x(), sc::kEdgeMinY, 0.0f, 0.0f}, sc::kEdgeHeadingNegY}; break;
    case 3: *out = {Vec4{clamp_x(), sc::kEdgeMaxY, 0.0f, 0.0f}, sc::kEdgeHeadingPosY}; break;
    default: *out = {Vec4{}, side_heading()}; break;
  }
}

Vec4 find_point_clear_of_targets(float min_distance) {
  const float min2 = squared(min_distance);
  return search([min2](float d2) { return d2 >= min2; });
}

Vec4 find_point_in_target_band(float min_distance, float max_distance) {
  const float min2 = squared(min_distance);
  const float max2 = squared(max_distance);
  // The negated tests include both limits. If min_distance exceeds max_distance in magnitude, no
  // ordinary distance fits and all 32 attempts are used up.
  return search([min2, max2](float d2) { return !(d2 < min2) && !(d2 > max2); });
}

Entity* spawn_clear_of_targets(int32_t kind, float min_distance) {
  const float heading = side_heading();  // drawn before the field's own draws
  const Vec4 p = find_point_clear_of_targets(min_distance);
  return create_entity(kind, &p, heading);
}

Entity* spawn_in_target_band(int32_t kind, float min_distance, float max_distance) {
  // The heading is drawn first here too; swapping these two lines would change both results for
  // the same generator state.
  const float heading = side_heading();
  const Vec4 p = find_point_in_target_band(min_distance, max_distance);
  return create_entity(kind, &p, heading);
}

Entity* spawn_clear_standard(int32_t kind) { return spawn_clear_of_targets(kind, sc::kClearDistanceStandard); }

Entity* spawn_clear_countdown(int32_t kind) {
  return spawn_clear_of_targets(kind, sc::kClearDistanceCountdown);
}

void spawn_edge_line(int32_t kind, int32_t side, bool mirrored) {
  // The unsigned cast turns negative sides into large values, so one test rejects both ends of the
  // range.
  if (uint32_t(side) > 3u) return;
  const Vec4 h = field_extents();
  const float start = sc::kEdgeLineStart;
  // Sides 0 and 2 fill the negative half of an edge, 1 and 3 the positive;
  // mirrored moves the line to the opposite edge.
  const bool runs_x = side < 2;
  const float extent = runs_x ? h.x : h.y;
  // With an extent of 20, sides 0 and 2 place entities at -16 and -8, and sides 1 and 3 at 4 and
  // 12.
  const float from = (side == 0 || side == 2) ? start - extent : start;
  const float to = (side == 0 || side == 2) ? 0.0f : extent;
  float fixed, heading;
  if (runs_x) {
    // The inequality works as an exclusive or: side 0 lies on the low edge unless mirrored, side 1
    // only when mirrored.
    const bool low_edge = (side == 0) != mirrored;  // y = -hy
    fixed = low_edge ? -h.y : h.y;
    heading = low_edge ? sc::kEdgeHeadingPosY : sc::kEdgeHeadingNegY;
  } else {
    const bool low_edge = (side == 2) != mirrored;  // x = -hx
    fixed = low_edge ? -h.x : h.x;
    heading = low_edge ? sc::kHeadingStep : 0.0f;
  }
  for (float u = from; u < to;) {
    const Vec4 p = runs_x ? Vec4{u, fixed, 0.0f, 0.0f} : Vec4{fixed, u, 0.0f, 0.0f};
    create_entity(kind, &p, heading);
    const float next = u + sc::kEdgeLineSpacing;
    // Ends the line when u is so large that adding the spacing no longer changes it; otherwise the
    // loop would not finish.
    if (!(next > u)) break;
    u = next;
  }
}

Entity* spawn_at_anchor(int32_t kind, int32_t index) {
  const Vec4 p = anchor(index);
  return create_entity(kind, &p, 0.0f);
}

void spawn_at_all_anchors(int32_t kind) {
  for (int32_t i = 0; i < 4; ++i) {
    const Vec4 p = anchor(i);
    create_entity(kind, &p, 0.0f);
  }
}

Entity* spawn_at_chosen_anchor(int32_t kind) {
  Vec4 p;
  choose_anchor_near_target(&p);
  return create_entity(kind, &p, 0.0f);
}

// Projects the target onto each of the four edges and keeps the nearest projection. A target at
// (70, 0, 0) has squared distances 25600, 400, 2500 and 2500, so side 1 wins with (90, 0). Without
// a target, the result is the origin with a random heading.
SpawnPlacement choose_placement_near_target() {
  const SpawnTarget* t = spawn_targets().target_find_lowest(1);
  if (t == nullptr) return SpawnPlacement{Vec4{}, side_heading()};
  SpawnPlacement best;
  float best_d = 0.0f;
  for (uint32_t i = 0; i < 4; ++i) {
    SpawnPlacement c;
    placement_candidate(&c, i, &t->position);
    const float d = v4_distance_sq(c.position, t->position);
    if (i == 0 || d < best_d) {
      best = c;
      best_d = d;
    }
  }
  return best;
}

void spawn_scatter(int32_t kind, const Vec4* centre, float scatter, int32_t count) {
  const Vec4 h = field_extents();
  for (int32_t i = 0; i < count; ++i) {
    Vec4 p;
    // Up to four offsets are tried to land inside the field; the fourth is kept even if it lies
    // outside, so an entity can still be placed beyond the extents.
    for (int32_t attempt = 0; attempt < 4; ++attempt) {
      Vec4 v;
      random_vector(&v, &game_random(), scatter);
      p = v4_add(*centre, v);
      if (-h.x <= p.x && p.x <= h.x && -h.y <= p.y && p.y <= h.y && -h.z <= p.z && p.z <= h.z) break;
    }
    const float heading = side_heading();
    create_entity(kind, &p, heading);
  }
}

void spawn_ring_around_target(int32_t kind, int32_t count, float radius) {
  SpawnTarget* t = spawn_targets().target_find_lowest(1);
  if (t == nullptr) return;
  // The target's own surface hint is passed by address, so field_normal can update it; the
  // point-centred versions start from a local -1 instead.
  const Vec4 d = field_normal(&t->position, &t->surface_hint);
  const Vec4 u = in_plane(d);
  for (int32_t i = 0; i < count; ++i) {
    const float a = (float(i) / float(count)) * sc::kFullTurnAngle;
    const Vec4 p = add_scaled(t->position, radius, vec4_rotated(u, d, a));
    // Half a turn is added to the ring angle, so entities face opposite to those of
    // spawn_entity_ring. Nothing is thinned here.
    create_entity(kind, &p, a + sc::kHeadingStep);
  }
}

void spawn_ring_around_point(int32_t kind, int32_t count, const Vec4* centre, float radius, float start_angle) {
  int32_t hint = -1;
  const Vec4 d = field_normal(centre, &hint);
  const Vec4 u = in_plane(d);
  for (int32_t i = 0; i < count; ++i) {
    // start_angle turns the whole ring: with 4 entities, number 1 stands a quarter turn past it.
    // The product and sum are computed in double and narrowed once at the end.
    const float a =
        float(std::fma(double(float(i) / float(count)), double(sc::kFullTurnAngle), double(start_angle)));
    const Vec4 p = add_scaled(*centre, radius, vec4_rotated(u, d, a));
    create_entity(kind, &p, a + sc::kHeadingStep);
  }
}

void spawn_rows_around_point(int32_t kind, int32_t count, const Vec4* centre, float heading, float first_distance,
                             float spacing) {
  int32_t hint = -1;
  const Vec4 d = field_normal(centre, &hint);
  const Vec4 u = in_plane(d);
  // The constant serves here as a plain quarter turn, making w perpendicular to u within the
  // surface plane.
  const Vec4 w = vec4_rotated(u, d, sc::kEdgeHeadingNegY);
  // Each pass makes two entities, one on either side of the centre, so 2 x count in total. A first
  // distance of 10 and spacing of 5 give 10, 15, 20 and so on along both directions, with headings
  // a quarter turn to either side of the given one.
  for (int32_t i = 0; i < count; ++i) {
    const float s = float(std::fma(double(float(i)), double(spacing), double(first_distance)));
    const Vec4 minus = add_scaled(*centre, -s, w);
    const Vec4 plus = add_scaled(*centre, s, w);
    create_entity(kind, &minus, heading - sc::kEdgeHeadingNegY);
    create_entity(kind, &plus, heading + sc::kEdgeHeadingNegY);
  }
}

}  // namespace vantor
