// Rings, lines and the cluster.
#include "game/spawn/spawn_patterns.h"

#include <cmath>

#include "game/spawn/spawn_constants.h"
#include "game/spawn/spawn_support.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace sc = spawn_constants;
using namespace spawn_detail;

// Starts from one direction in the plane across the field normal and turns it about that normal, i
// / count of a full turn for entity i. The angle also serves as the heading. Thinning does not
// reduce the number created: with 12 entities at radius 20, all 12 are made and the 6 with odd
// indices are hidden. A count of 0 or less makes nothing.
void spawn_entity_ring(int32_t kind, const Vec4* centre, int32_t count, float radius) {
  int32_t hint = -1;
  const Vec4 n = field_normal(centre, &hint);
  const Vec4 t = in_plane(n);
  // A radius that is not a number counts as small.
  const bool thin = count >= sc::kRingDenseCount && !(radius > sc::kRingDenseRadius);
  for (int32_t i = 0; i < count; ++i) {
    const float angle = sc::kFullTurnAngle * (float(i) / float(count));
    const Vec4 p = add_scaled(*centre, radius, vec4_rotated(t, n, angle));
    Entity* e = create_entity(kind, &p, angle);
    if (e != nullptr && thin && (i & 1) != 0) hide(e);
  }
}

namespace {

// Splits the way from a to b into count equal steps and puts an entity in the middle of each, so
// neither end point is occupied. From x = 0 to x = 40 with count 4, the step is 10 and the
// entities stand at 5, 15, 25 and 35.
void line(int32_t kind, const Vec4* a, const Vec4* b, int32_t count, float heading, bool with_heading) {
  // Must come before the division by count below.
  if (count < 1) return;
  const float r = 1.0f / float(count);
  const Vec4 step{(b->x - a->x) * r, (b->y - a->y) * r, (b->z - a->z) * r, (b->w - a->w) * r};
  const float step_sq = step.x * step.x + step.y * step.y + step.z * step.z + step.w * step.w;
  // The two public variants thin by different rules. With a heading, the spacing decides: a step
  // of length 2 or less (squared, 4) hides the odd entities. Without one, only the count decides,
  // from 21 up.
  const bool thin = with_heading ? !(step_sq > sc::kLineDenseSpacingSq) : count >= sc::kLineDenseCount;
  for (int32_t i = 0; i < count; ++i) {
    const Vec4 p = add_scaled(*a, float(i) + sc::kWrapFactorSingle, step);
    Entity* e = create_entity(kind, &p, heading);
    if (e != nullptr && thin && (i & 1) != 0) hide(e);
  }
}

}  // namespace

void spawn_entity_line(int32_t kind, const Vec4* a, const Vec4* b, int32_t count) {
  line(kind, a, b, count, 0.0f, false);
}

void spawn_entity_line_with_heading(int32_t kind, const Vec4* a, const Vec4* b, int32_t count, float heading) {
  line(kind, a, b, count, heading, true);
}

void spawn_entity_edge_line(int32_t kind, int32_t side) {
  const Vec4 h = field_extents();
  // The x extent decides for all four sides.
  const bool thin = sc::kEdgeLineDensityFactor * (2.0f * h.x - sc::kEdgeLineStart) > sc::kEdgeLineSpacing;
  // Each valid case sets all four variables; any other side returns before they are read.
  float fixed, extent, heading;
  bool runs_x;
  switch (side) {
    case 0: fixed = -h.y, extent = h.x, heading = sc::kEdgeHeadingPosY, runs_x = true; break;
    case 1: fixed = h.y, extent = h.x, heading = sc::kEdgeHeadingNegY, runs_x = true; break;
    case 2: fixed = -h.x, extent = h.y, heading = sc::kHeadingStep, runs_x = false; break;
    case 3: fixed = h.x, extent = h.y, heading = 0.0f, runs_x = false; break;
    default: return;
  }
  int32_t i = 0;
  // Starts 4 inside the low end and stops short of the high one. An extent of 20 gives s = -16,
  // -8, 0, 8 and 16.
  for (float s = sc::kEdgeLineStart - extent; s < extent; ++i) {
    const Vec4 p = runs_x ? Vec4{s, fixed, 0.0f, 0.0f} : Vec4{fixed, s, 0.0f, 0.0f};
    Entity* e = create_entity(kind, &p, heading);
    if (e != nullptr && thin && (i & 1) != 0) hide(e);
    // On an extent so large that the spacing no longer moves s, the line ends.
    const float next = s + sc::kEdgeLineSpacing;
    if (!(next > s)) break;
    s = next;
  }
}

void spawn_type_54_cluster(const Vec4* position, const Vec4* direction, int32_t count, float scatter) {
  if (script_game_vars.round_over != 0 || count < 1) return;
  for (int32_t i = 0; i < count; ++i) {
    Vec4 offset;
    // The offset is drawn before the maker is tested, so the generator is used in the same way
    // whether or not an entity results.
    random_vector(&offset, &game_random(), scatter);
    const Vec4 p = v4_add(*position, offset);
    // The type-54 kind comes with the entity layer; until then nothing is made.
    if (entity_type_54_maker != nullptr) entity_type_54_maker(&p, direction);
  }
}

// The low two bits of one draw pick 0 to 3 quarter turns, and whole turns are then taken off. For
// 3, q is about 0.75, k is 1 and the result is about -pi/2; 0, 1 and 2 keep k at 0 and give 0,
// pi/2 and pi.
float side_heading() {
  const uint32_t s = mt19937_next(&game_random()) & 3u;
  const float a = float(float(s) * sc::kHeadingStep) * sc::kWrapFactorSingle;
  const double q = double(a) * sc::kWrapFactorDouble;
  const double k = std::nearbyint(q);  // halves to the even neighbour
  return float(sc::kWrapPeriod * (q - k));
}

namespace {

float ring_angle(int32_t i, int32_t n) { return (sc::kFullTurnAngle * float(i)) / float(n); }

}  // namespace

void spawn_ring_flat(int32_t kind, int32_t count) {
  const float r = sc::kPatternRingRadius;
  for (int32_t i = 0; i < count; ++i) {
    const float a = ring_angle(i, count);
    const Vec4 p{r * cos_f(a), r * sin_f(a), 0.0f, 0.0f};
    create_entity(kind, &p, a);
  }
}

// Traces an ellipse in the y = 0 plane, 40 along x and 20 along z, beginning at (0, 0, 20). All
// entities share one heading, which mirrored negates.
void spawn_ring_upright(int32_t kind, bool mirrored, int32_t count) {
  const float heading = mirrored ? -sc::kUprightRingHeading : sc::kUprightRingHeading;
  for (int32_t i = 0; i < count; ++i) {
    const float b = float(i) * sc::kUprightRingSpan / float(count) + sc::kUprightRingPhase;
    const Vec4 p{sc::kPatternRingRadius * sin_f(b), 0.0f, sc::kUprightRingDepthRadius * cos_f(b), 0.0f};
    create_entity(kind, &p, heading);
  }
}

// Builds the flat ring and then rotates each point about the y axis by tilt. The heading stays the
// angle from before the rotation.
void spawn_ring_tilted(int32_t kind, float tilt, int32_t count) {
  Mat44 m;
  const Vec4 axis{0.0f, 1.0f, 0.0f, 0.0f};
  rotation_from_axis_angle(&m, &axis, tilt);
  const float r = sc::kPatternRingRadius;
  for (int32_t i = 0; i < count; ++i) {
    const float a = ring_angle(i, count);
    const Vec4 q{r * cos_f(a), r * sin_f(a), 0.0f, 0.0f};
    Vec4 p;
    vec4_transform_mat4(&p, &q, &m);
    create_entity(kind, &p, a);
  }
}

// Makes a circle of latitude on a sphere of radius 40: its own radius is 40 x sin(polar), at
// height 40 x cos(polar). A polar angle of 0 gathers all entities at (0, 0, 40).
void spawn_ring_on_sphere(int32_t kind, float polar, int32_t count) {
  const float r = sc::kPatternRingRadius;
  const float sp = sin_f(polar);
  const float cp = cos_f(polar);
  for (int32_t i = 0; i < count; ++i) {
    const float a = ring_angle(i, count);
    const Vec4 p{cos_f(a) * sp * r, sin_f(a) * sp * r, r * cp, 0.0f};
    create_entity(kind, &p, a);
  }
}

void spawn_ring_at_depth(int32_t kind, int32_t count, float depth) {
  const float r = sc::kPatternRingRadius;
  // Up to 20 entities all stay visible; from 21 on, every second one is created but hidden.
  const int32_t step = count > 20 ? 2 : 1;
  for (int32_t i = 0; i < count; ++i) {
    const float a = ring_angle(i, count);
    const Vec4 p{r * cos_f(a), r * sin_f(a), depth, 0.0f};
    Entity* e = create_entity(kind, &p, a);
    if (e != nullptr && i % step != 0) hide(e);
  }
}

void spawn_ring_at_depth_facing(int32_t kind, int32_t count, float depth, float heading) {
  const float r = sc::kPatternRingRadius;
  for (int32_t i = 0; i < count; ++i) {
    const float a = ring_angle(i, count);
    const Vec4 p{r * cos_f(a), r * sin_f(a), depth, 0.0f};
    create_entity(kind, &p, heading);
  }
}

void spawn_ring_on_axis(int32_t kind, bool use_pattern_radius, int32_t count) {
  const float c = use_pattern_radius ? sc::kPatternRingRadius : sc::kUprightRingDepthRadius;
  const Vec4 centre{0.0f, 0.0f, c, 0.0f};
  // The radius of 30 lies above the dense limit of 20, so this ring is not thinned, whatever its
  // count.
  spawn_entity_ring(kind, &centre, count, sc::kAxisRingRadius);
}

}  // namespace vantor
