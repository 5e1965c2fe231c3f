/*
 * Runs waves that spread from a centre over a grid of points, dimming, tinting and pushing each
 * point by its distance from the wave's moving radius and by the wave's age. A wave is set up from
 * a definition, which links it to the grid's records, then started and stepped; setup clears the
 * centre and start adds an offset to it, so the centre has to be placed between the two. Per
 * point, a search picks one wave from a list, a falloff and a time fade give its strength, and the
 * point is placed between two positions read from its linked record. A plan does the search and
 * the fade once for many points. The point arithmetic is compiled twice, with and without the
 * fused instruction, and the public functions choose between the two.
 */
#include "platform/maths/grid_wave.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <new>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/maths/fma_paths.h"
#include "platform/maths/grid_wave_plan.h"
#include "platform/maths/maths_constants.h"

namespace vantor {

namespace mc = maths_constants;

// Non-zero freezes waves rather than hiding them: grid_wave_step returns before age or radius
// changes, while the searches still find an active wave and apply it with its last values.
uint8_t grid_wave_step_disabled = 0;

namespace {

// Copies the values but neither the links pointer nor its count and capacity, since the array has
// one owner. Both callers depend on that: the move assignment hands the links over itself, and
// grid_wave_assign_state leaves them out. A new value field has to be added here or both will drop
// it.
void move_values(GridWave* to, const GridWave* from) {
  to->centre = from->centre;
  to->spare = from->spare;
  to->speed = from->speed;
  to->age = from->age;
  to->lifetime = from->lifetime;
  to->radius = from->radius;
  to->push_width = from->push_width;
  to->push_power = from->push_power;
  to->falloff_width = from->falloff_width;
  to->falloff_power = from->falloff_power;
  to->time_power = from->time_power;
  to->floor = from->floor;
  to->mode = from->mode;
  to->active = from->active;
  to->marker = from->marker;
  to->tint_enabled = from->tint_enabled;
  to->tint = from->tint;
  to->def = from->def;
}

// The running values a set-up and a clear both zero.
void reset_running(GridWave* w) {
  // Only the count of links goes to zero; the array and its capacity stay, so the next set-up
  // fills the same storage. The mode is not reset either, and grid_wave_setup reads the old one
  // after this call.
  w->active = 0;
  w->link_count = 0;
  w->age = 0.0f;
  w->radius = 0.0f;
  w->speed = 0.0f;
  w->lifetime = 0.0f;
  w->push_width = 0.0f;
  w->falloff_width = 0.0f;
  w->floor = 0.0f;
  w->centre = Vec4{};
}

// The ordinary [0, 1] clamp by the title's two bounds, tested in single
// precision.
VANTOR_FMA_BODY float clamp01(double x) {
  // Narrowing comes before the tests, so 0.99999999 has already rounded to 1.0f and takes the high
  // bound. A NaN fails both comparisons and takes the low bound.
  const float v = float(x);
  if (v >= 1.0f) return float(mc::kGridWaveClampHigh);
  if (v > 0.0f) return v;
  return float(mc::kGridWaveClampLow);
}

// Stays outside the twice-compiled bodies: it holds only the library call, so both paths run the
// same code and get the same bits.
float power_plain(float base, float exponent) { return float(std::pow(double(base), double(exponent))); }

// Most points sit past a clamp, where pow has its exact answers: 1 to any
// power is 1, +0 to a positive one +0, and a power of 1 narrows back to the
// base itself.
VANTOR_FMA_BODY float power(float base, float exponent) {
  if (base == 1.0f) return 1.0f;
  if (exponent == 1.0f) return base;
  // The test is on the bits so that only +0 takes the shortcut; -0 and a zero base with an
  // exponent of zero or less go to pow.
  if (std::bit_cast<uint32_t>(base) == 0u && exponent > 0.0f) return 0.0f;
  return power_plain(base, exponent);
}

// These three are the divisors of the fade and the two falloffs. Asking for more than zero also
// turns away NaN. Whether the wave is active is not part of the test.
VANTOR_FMA_BODY bool usable_of(const GridWave* w) {
  return w->lifetime > 0.0f && w->falloff_width > 0.0f && w->push_width > 0.0f;
}

// With age 0.5, lifetime 2 and a time power of 2, t is 0.25 and p is 0.0625: the fade is 0.9375,
// or 0.0625 for mode 3. A negative age, during the delay, clamps to the low bound.
VANTOR_FMA_BODY float time_fade_of(float age, float lifetime, float time_power, int32_t mode) {
  const float t = clamp01(double(age) / double(lifetime));
  const float p = clamp01(power(t, time_power));
  return mode == 3 ? p : 1.0f - p;
}

// The fade is the same for every point a wave reaches in a frame: the last
// one worked out on this thread is kept with what it was worked out from.
struct FadeMemo {
  // The inputs are kept as bits, so a NaN matches itself and the two zeros differ. The wave's
  // address is not among them: two waves with equal values share the result, and changing a field
  // simply misses.
  uint32_t age = 0, lifetime = 0, time_power = 0;
  int32_t mode = 0;
  float fade = 0.0f;
  bool held = false;
};
// One memo a thread needs no lock. The fused and plain paths may share it, as the fade is worked
// out without std::fma and has the same bits in both.
thread_local FadeMemo fade_memo;

// 1 at the start of an ordinary wave's life (and through its delay), 0 at
// its end; a shrinking ring the other way. An unusable wave has faded.
VANTOR_FMA_BODY float time_fade(const GridWave* w) {
  if (!usable_of(w)) return 0.0f;
  // A time power of zero or less, or NaN, switches the fading off: the wave keeps its whole
  // strength. Past this test the exponent is above zero, as power's shortcut for a zero base
  // requires.
  if (!(w->time_power > 0.0f)) return 1.0f;
  FadeMemo& m = fade_memo;
  const uint32_t age = std::bit_cast<uint32_t>(w->age), lifetime = std::bit_cast<uint32_t>(w->lifetime),
                 time_power = std::bit_cast<uint32_t>(w->time_power);
  if (m.held && m.age == age && m.lifetime == lifetime && m.time_power == time_power && m.mode == w->mode)
    return m.fade;
  const float fade = time_fade_of(w->age, w->lifetime, w->time_power, w->mode);
  m = FadeMemo{age, lifetime, time_power, w->mode, fade, true};
  return fade;
}

// The w parts count too, so a centre and a point with different w are further apart than their x,
// y and z say. The products and sums stay unfused so that both paths round alike.
VANTOR_FMA_BODY float distance4(const Vec4& a, const Vec4& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z, dw = b.w - a.w;
  return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
}

// A result of 1 leaves a point alone and lower ones act on it. With radius 10, width 4 and
// exponent 1, a point at 8 has q = 0.5; one at 4 has q = 1.5, clamped, so mode 0 spares it and
// mode 1 acts in full. Modes 2 and 3 take the size of q, so they act most on the ring itself and
// not at all a width or more to either side.
VANTOR_FMA_BODY float falloff(const GridWave* w, float d, float width, float exponent) {
  const float q = (w->radius - d) / width;
  switch (w->mode) {
    case 0: return power(clamp01(q), exponent);
    case 1: return 1.0f - power(clamp01(q), exponent);
    case 2:
    case 3: return power(clamp01(std::fabs(q)), exponent);
    default: return 1.0f;
  }
}

}  // namespace

// Running after an explicit grid_wave_destroy does no harm, since that leaves links null and
// delete[] accepts null.
GridWave::~GridWave() { grid_wave_destroy(this); }

GridWave::GridWave(GridWave&& other) noexcept { *this = static_cast<GridWave&&>(other); }

// The old links are freed before the new ones are taken, which is why self-assignment has to
// return first. The source keeps its values but gives up its array, so only one destructor frees
// it.
GridWave& GridWave::operator=(GridWave&& other) noexcept {
  if (this == &other) return *this;
  grid_wave_destroy(this);
  move_values(this, &other);
  links = other.links;
  link_count = other.link_count;
  link_capacity = other.link_capacity;
  other.links = nullptr;
  other.link_count = 0;
  other.link_capacity = 0;
  return *this;
}

// Overwrites links without freeing them, so it is for a wave that owns none yet; one with an array
// goes through grid_wave_destroy first.
void grid_wave_construct(GridWave* w) {
  w->links = nullptr;
  w->link_count = 0;
  w->link_capacity = 0;
  w->centre = Vec4{};
  w->spare = Vec4{};
  w->speed = w->age = w->lifetime = w->radius = 0.0f;
  w->push_width = w->falloff_width = w->floor = 0.0f;
  w->mode = 0;
  w->active = 0;
  w->marker = 0;
  w->tint_enabled = 0;
  w->tint = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  w->def = nullptr;
}

void grid_wave_destroy(GridWave* w) {
  w->link_capacity = 0;
  w->link_count = 0;
  delete[] w->links;
  w->links = nullptr;
}

// The wave keeps the def pointer and a pointer to each grid record, so both must stay in place
// while it is used. With a null def the wave ends up with no links and a lifetime of 0, which
// makes it unusable.
void grid_wave_setup(GridWave* w, const GridWaveDef* def, ShapePartRecord* grid, int32_t grid_count, bool amplify) {
  reset_running(w);
  w->def = def;
  if (!def) return;
  float e = def->push_amplitude;
  // The mode still is the previous set-up's.
  if (w->mode != 0 && w->mode != 1 && amplify && e > 0.0f) e = e * mc::kGridWaveAmplitudeFactor;
  for (int32_t i = 0; i < grid_count; ++i) {
    ShapePartRecord* g = &grid[i];
    g->tag = uint32_t(i);
    Vec4 r;
    // One vector is drawn per grid point, in grid order and even when e is 0. Adding, skipping or
    // reordering draws would change what later users of game_random() get.
    random_vector_positive(&r, &game_random(), def->jitter_scale);
    GridWaveLink link;
    // When each push succeeds, link i belongs to grid[i] and its tag, and that same number is the
    // index the displace functions expect. With position.y 2, normal.y 1, r.y 0.5 and e 4, the
    // target's y is 4.
    link.point = g;
    link.target_offset = Vec4{g->position.x + (g->normal.x * r.x) * e, g->position.y + (g->normal.y * r.y) * e,
                              g->position.z + (g->normal.z * r.z) * e, g->position.w + (g->normal.w * r.w) * e};
    grid_wave_links_push(w, &link);
  }
  w->lifetime = def->lifetime;
  w->push_width = def->push_width;
  w->falloff_width = def->falloff_width;
  w->speed = def->speed;
  w->mode = def->mode;
  w->push_power = def->push_power;
  w->falloff_power = def->falloff_power;
  w->floor = def->floor;
  w->time_power = def->time_power;
  w->tint_enabled = def->tint_enabled;
  w->tint = Vec4{def->tint[0], def->tint[1], def->tint[2], def->tint[3]};
}

// Needs a finished set-up, as it reads the mode, lifetime, speed and def. A lifetime of 2 at speed
// 3 starts a mode 3 ring at radius 6.
void grid_wave_start(GridWave* w, float delay, const Mat44* m) {
  w->age = -delay;
  w->active = 1;
  w->radius = 0.0f;
  // A shrinking ring reaches radius 0 at the end of its life.
  if (w->mode == 3) w->radius = w->lifetime * w->speed;
  if (!w->def || !m) return;
  const float* o = w->def->offset;
  // The offset is turned by the matrix's first three rows as a row vector; its translation is not
  // used. It is added to the centre, so a second start without placing the centre again moves it
  // twice.
  w->centre.x += (o[0] * m->m[0][0] + o[1] * m->m[1][0]) + o[2] * m->m[2][0];
  w->centre.y += (o[0] * m->m[0][1] + o[1] * m->m[1][1]) + o[2] * m->m[2][1];
  w->centre.z += (o[0] * m->m[0][2] + o[1] * m->m[1][2]) + o[2] * m->m[2][2];
}

void grid_wave_step(GridWave* w, float dt) {
  if (grid_wave_step_disabled || !w->active) return;
  w->age = w->age + dt;
  // Still in the delay: the radius waits until the age is above zero. The step that crosses zero
  // then moves the radius by the whole dt.
  if (!(w->age > 0.0f)) return;
  w->radius = w->mode == 3 ? std::fma(-w->speed, dt, w->radius) : std::fma(w->speed, dt, w->radius);
  // The radius has already taken this last step. An age equal to the lifetime keeps the wave
  // active.
  if (w->age > w->lifetime) w->active = 0;
}

// Only the searches and grid_wave_step look at active; grid_wave_factor and grid_wave_displace,
// given a stopped wave directly, still work from its last radius and age.
void grid_wave_stop(GridWave* w) { w->active = 0; }

void grid_wave_clear(GridWave* w) {
  reset_running(w);
  w->def = nullptr;
}

// The link must not lie in the wave's own array, because growing frees that array before the link
// is copied.
void grid_wave_links_push(GridWave* w, const GridWaveLink* link) {
  if (w->link_count >= w->link_capacity) grid_wave_links_reserve(w, w->link_count + 1);
  // A failed growth leaves no room: the wave has a link fewer.
  if (w->link_count >= w->link_capacity) return;
  w->links[w->link_count] = *link;
  w->link_count += 1;
}

// Doubles until n fits: from empty, n = 5 goes 1, 2, 4, 8. A refused size or a failed allocation
// leaves the wave as it was, so callers check link_capacity afterwards.
void grid_wave_links_reserve(GridWave* w, int32_t n) {
  // Held in 64 bits so that doubling past INT32_MAX gives a number the test below can refuse, not
  // an overflow.
  const int64_t c = w->link_capacity;
  if (n <= c) return;
  int64_t grown = 1;
  if (c == 0) {
    while (grown < n) grown *= 2;
  } else {
    grown = c;
    while (grown < n) grown *= 2;
  }
  if (grown > INT32_MAX) return;
  GridWaveLink* storage = new (std::nothrow) GridWaveLink[size_t(grown)];
  if (!storage) return;
  for (int64_t i = 0; i < c; ++i) storage[i] = w->links[i];
  delete[] w->links;
  w->links = storage;
  w->link_capacity = int32_t(grown);
}

// The target keeps its own links and their count, so the copied state acts on the grid the target
// was set up with.
void grid_wave_assign_state(GridWave* to, const GridWave* from) {
  if (to == from) return;
  move_values(to, from);
}

bool grid_wave_usable(const GridWave* w) { return usable_of(w); }

namespace {

VANTOR_FMA_BODY float wave_factor(const GridWave* w, const Vec4* p) {
  if (!usable_of(w)) return 1.0f;
  const float o = time_fade(w);
  const float f = falloff(w, distance4(w->centre, *p), w->falloff_width, w->falloff_power);
  // The floor lifts the falloff from [0, 1] to [floor, 1], then the fade draws it towards 1. With
  // floor 0.2, f 0.5 and fade 0.5, g is 0.6 and the result 0.8.
  const float g = std::fma(1.0f - w->floor, f, w->floor);
  return std::fma(g - 1.0f, o, 1.0f);
}

// Returns the first ordinary wave past its delay, or else the ring nearest the point. *distance is
// written only when a ring is taken, so it stays untouched for an ordinary wave or none.
VANTOR_FMA_BODY GridWave* wave_find(const GridWaveList& list, const Vec4* p, float* distance) {
  float best = mc::kGridWaveSearchThreshold;
  GridWave* found = nullptr;
  if (list.count <= 0) return nullptr;
  for (int32_t i = 0; i < list.count; ++i) {
    GridWave* w = list.waves[i];
    // A wave that cannot act does not hide the ones after it.
    if (!w || !usable_of(w)) continue;
    if ((w->mode == 0 || w->mode == 1) && w->active && w->age > 0.0f) return w;
    // An ordinary wave at an age of exactly 0 gets past this line and is compared like a ring.
    // plan_of has the same two tests in the same order, and they have to change together.
    if (!w->active || w->age < 0.0f) continue;
    const float dx = p->x - w->centre.x, dy = p->y - w->centre.y, dz = p->z - w->centre.z, dw = p->w - w->centre.w;
    const float s = dx * dx + dy * dy + dz * dz + dw * dw;
    // The gap is between squares, which saves a root: radius 10 and distance 9 give 19, radius 2
    // and distance 1 give 3. The threshold is in the same squared units, and the strict test below
    // lets the earlier wave win a tie.
    const float v = std::fabs(std::fma(w->radius, w->radius, -s));
    if (v < best) {
      best = v;
      *distance = v;
      found = w;
    }
  }
  return found;
}

// The point moved the share k of the way from its linked record's place
// to the link's target.
VANTOR_FMA_BODY void link_push(Vec4* point, const GridWaveLink& link, float k) {
  const ShapePartRecord* r = link.point;
  const float tx = r->normal_offset.x + link.target_offset.x;
  const float ty = r->normal_offset.y + link.target_offset.y;
  const float tz = r->normal_offset.z + link.target_offset.z;
  const float bx = r->frame_position.x, by = r->frame_position.y, bz = r->frame_position.z;
  // The point is written from the record, not moved from where it was, so k = 0 puts it at
  // frame_position and k = 1 at the target. Its w is left alone.
  point->x = std::fma(tx - bx, k, bx);
  point->y = std::fma(ty - by, k, by);
  point->z = std::fma(tz - bz, k, bz);
}

// The distance is taken from the point as it comes in, before link_push overwrites it. An unusable
// wave has fade 0, which gives shade 1 and k 0. tint_keep and tint_add are written only when
// *tinted is not zero, so callers test that first.
VANTOR_FMA_BODY void wave_displace(const GridWave* w, Vec4* point, int32_t index, float* shade, float* tint_keep,
                                   Vec4* tint_add, uint8_t* tinted) {
  const bool usable = usable_of(w);
  const float o = time_fade(w);
  float fs = 1.0f, fp = 1.0f;
  if (usable && w->mode >= 0 && w->mode <= 3) {
    const float d = distance4(w->centre, *point);
    fs = falloff(w, d, w->falloff_width, w->falloff_power);
    // The same width and power push as they shade.
    if (std::bit_cast<uint32_t>(w->push_width) == std::bit_cast<uint32_t>(w->falloff_width) &&
        std::bit_cast<uint32_t>(w->push_power) == std::bit_cast<uint32_t>(w->falloff_power))
      fp = fs;
    else
      fp = falloff(w, d, w->push_width, w->push_power);
  }
  const uint8_t tint = usable ? w->tint_enabled : 0;
  *tinted = tint;
  if (tint) {
    const float j = std::fma(fs - 1.0f, o, 1.0f);
    *tint_keep = j;
    const float a = 1.0f - j;
    *tint_add = Vec4{a * w->tint.x, a * w->tint.y, a * w->tint.z, a * w->tint.w};
  }
  const float g = std::fma(1.0f - w->floor, fs, w->floor);
  *shade = std::fma(g - 1.0f, o, 1.0f);
  // The share to move is what the faded falloff leaves of 1: fp 0.25 with fade 0.5 gives 0.625, so
  // k is 0.375. The floor limits the shade only, not the push.
  float k = 1.0f - std::fma(fp - 1.0f, o, 1.0f);
  // A point without a link is shaded and tinted but stays where it is.
  if (index < 0 || index >= w->link_count) return;
  const GridWaveLink& link = w->links[index];
  if (w->mode >= 2) k = k * link.point->weight;
  link_push(point, link, k);
}

// Returns 0 with the point and the outputs untouched when no wave acts, so the caller supplies its
// own neutral values.
VANTOR_FMA_BODY int32_t wave_apply(const GridWaveList& list, Vec4* point, int32_t index, float* shade,
                                   float* tint_keep, Vec4* tint_add, uint8_t* tinted) {
  float t = 0.0f;
  const GridWave* w = wave_find(list, point, &t);
  if (!w) return 0;
  wave_displace(w, point, index, shade, tint_keep, tint_add, tinted);
  return 1;
}

// From here each body is built as a pair. The pair is the level at which fma_fused() chooses, so
// one test covers the search and the displacement of a point together.
VANTOR_FMA_TARGET float factor_fused(const GridWave* w, const Vec4* p) { return wave_factor(w, p); }
float factor_plain(const GridWave* w, const Vec4* p) { return wave_factor(w, p); }
VANTOR_FMA_TARGET GridWave* find_fused(const GridWaveList& list, const Vec4* p, float* distance) {
  return wave_find(list, p, distance);
}
GridWave* find_plain(const GridWaveList& list, const Vec4* p, float* distance) { return wave_find(list, p, distance); }
VANTOR_FMA_TARGET void displace_fused(const GridWave* w, Vec4* point, int32_t index, float* shade, float* tint_keep,
                                      Vec4* tint_add, uint8_t* tinted) {
  wave_displace(w, point, index, shade, tint_keep, tint_add, tinted);
}
void displace_plain(const GridWave* w, Vec4* point, int32_t index, float* shade, float* tint_keep, Vec4* tint_add,
                    uint8_t* tinted) {
  wave_displace(w, point, index, shade, tint_keep, tint_add, tinted);
}
VANTOR_FMA_TARGET int32_t apply_fused(const GridWaveList& list, Vec4* point, int32_t index, float* shade,
                                      float* tint_keep, Vec4* tint_add, uint8_t* tinted) {
  return wave_apply(list, point, index, shade, tint_keep, tint_add, tinted);
}
int32_t apply_plain(const GridWaveList& list, Vec4* point, int32_t index, float* shade, float* tint_keep,
                    Vec4* tint_add, uint8_t* tinted) {
  return wave_apply(list, point, index, shade, tint_keep, tint_add, tinted);
}

}  // namespace

float grid_wave_factor(const GridWave* w, const Vec4* p) { return fma_fused() ? factor_fused(w, p) : factor_plain(w, p); }

GridWave* grid_wave_find(const GridWaveList& list, const Vec4* p, float* distance) {
  return fma_fused() ? find_fused(list, p, distance) : find_plain(list, p, distance);
}

void grid_wave_displace(const GridWave* w, Vec4* point, int32_t index, float* shade, float* tint_keep,
                        Vec4* tint_add, uint8_t* tinted) {
  if (fma_fused())
    displace_fused(w, point, index, shade, tint_keep, tint_add, tinted);
  else
    displace_plain(w, point, index, shade, tint_keep, tint_add, tinted);
}

int32_t grid_wave_apply(const GridWaveList& list, Vec4* point, int32_t index, float* shade, float* tint_keep,
                        Vec4* tint_add, uint8_t* tinted) {
  return fma_fused() ? apply_fused(list, point, index, shade, tint_keep, tint_add, tinted)
                     : apply_plain(list, point, index, shade, tint_keep, tint_add, tinted);
}


namespace {

// falloff of a wave whose mode is known to be 0 or 1. A power of 1 gives
// the clamped base back whatever it is, so kUnit (the exponent is 1) leaves
// pow out: no call, and the hot path keeps its values in registers.
template <int32_t kMode, bool kUnit>
VANTOR_FMA_BODY float falloff_ordinary(float radius, float d, float width, float exponent) {
  // Has to follow falloff's cases 0 and 1 step for step, or planned points would differ from
  // searched ones.
  const float base = clamp01((radius - d) / width);
  const float f = kUnit ? base : power(base, exponent);
  return kMode == 0 ? f : 1.0f - f;
}

// distance4, whose sum of squares is never below zero: the square root
// instruction is std::sqrt's answer there, without its errno call on the
// hot path.
VANTOR_FMA_BODY float distance4_root(const Vec4& a, const Vec4& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z, dw = b.w - a.w;
  const float s = dx * dx + dy * dy + dz * dz + dw * dw;
#if defined(__SSE2__)
  return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(s)));
#else
  return std::sqrt(s);
#endif
}

// wave_displace for the plan's wave, which is usable and of mode kMode, with
// its fade already made; kUnit: both its powers are 1.
template <int32_t kMode, bool kUnit>
VANTOR_FMA_BODY int32_t planned_one(const GridWavePlan& plan, Vec4* point, int32_t index, float* shade,
                                    float* tint_keep, Vec4* tint_add, uint8_t* tinted) {
  // The wave's values are read into locals before the outputs are written, so a store through one
  // of those pointers cannot force them to be loaded again.
  const GridWave* w = plan.wave;
  // The fade is the one from planning time while the radius is read now, so the plan has to be
  // made again once the wave has been stepped.
  const float o = plan.fade;
  const Vec4 centre = w->centre;
  const float radius = w->radius, floor = w->floor;
  const uint8_t tint = w->tint_enabled;
  const Vec4 tint_colour = w->tint;
  const int32_t link_count = w->link_count;
  const GridWaveLink* links = w->links;
  const float d = distance4_root(centre, *point);
  const float fs = falloff_ordinary<kMode, kUnit>(radius, d, w->falloff_width, w->falloff_power);
  const float fp = plan.same_push ? fs : falloff_ordinary<kMode, kUnit>(radius, d, w->push_width, w->push_power);
  *tinted = tint;
  if (tint) {
    const float j = std::fma(fs - 1.0f, o, 1.0f);
    *tint_keep = j;
    const float a = 1.0f - j;
    *tint_add = Vec4{a * tint_colour.x, a * tint_colour.y, a * tint_colour.z, a * tint_colour.w};
  }
  const float g = std::fma(1.0f - floor, fs, floor);
  *shade = std::fma(g - 1.0f, o, 1.0f);
  const float k = 1.0f - std::fma(fp - 1.0f, o, 1.0f);
  if (index < 0 || index >= link_count) return 1;
  // No weight is applied, unlike wave_displace: that is for modes 2 and up, and plan_of picks this
  // function only for modes 0 and 1.
  link_push(point, links[index], k);
  return 1;
}

int32_t planned_none(const GridWavePlan&, Vec4*, int32_t, float*, float*, Vec4*, uint8_t*) { return 0; }

// Reads only the plan's list; its wave and fade are unset here. The choice between fused and plain
// is made again for each point.
int32_t planned_search(const GridWavePlan& plan, Vec4* point, int32_t index, float* shade, float* tint_keep,
                       Vec4* tint_add, uint8_t* tinted) {
  return grid_wave_apply(plan.list, point, index, shade, tint_keep, tint_add, tinted);
}

template <int32_t kMode, bool kUnit>
VANTOR_FMA_TARGET int32_t planned_one_fused(const GridWavePlan& plan, Vec4* point, int32_t index, float* shade,
                                            float* tint_keep, Vec4* tint_add, uint8_t* tinted) {
  return planned_one<kMode, kUnit>(plan, point, index, shade, tint_keep, tint_add, tinted);
}

template <int32_t kMode, bool kUnit>
int32_t planned_one_plain(const GridWavePlan& plan, Vec4* point, int32_t index, float* shade, float* tint_keep,
                          Vec4* tint_add, uint8_t* tinted) {
  return planned_one<kMode, kUnit>(plan, point, index, shade, tint_keep, tint_add, tinted);
}

// wave_find's walk without a point: the first running mode 0 or 1 wave
// past its delay answers for every point; before it, or without it, a
// running ring makes each point search.
VANTOR_FMA_BODY void plan_of(const GridWaveList& list, GridWavePlan* plan, bool fused) {
  plan->list = list;
  plan->wave = nullptr;
  plan->fade = 0.0f;
  plan->same_push = false;
  plan->apply = &planned_none;
  GridWavePlanApply search = nullptr;
  for (int32_t i = 0; i < list.count; ++i) {
    const GridWave* w = list.waves[i];
    if (!w || !usable_of(w)) continue;
    if ((w->mode == 0 || w->mode == 1) && w->active && w->age > 0.0f) {
      plan->wave = w;
      plan->fade = time_fade(w);
      plan->same_push = std::bit_cast<uint32_t>(w->push_width) == std::bit_cast<uint32_t>(w->falloff_width) &&
                        std::bit_cast<uint32_t>(w->push_power) == std::bit_cast<uint32_t>(w->falloff_power);
      // Both powers must be 1, as one kUnit serves the shade and the push. A falloff power of 1
      // with a push power of 2 takes the general version.
      const bool unit = w->falloff_power == 1.0f && w->push_power == 1.0f;
      static constexpr GridWavePlanApply kFused[2][2] = {{&planned_one_fused<0, false>, &planned_one_fused<0, true>},
                                                        {&planned_one_fused<1, false>, &planned_one_fused<1, true>}};
      static constexpr GridWavePlanApply kPlain[2][2] = {{&planned_one_plain<0, false>, &planned_one_plain<0, true>},
                                                        {&planned_one_plain<1, false>, &planned_one_plain<1, true>}};
      // The mode is 0 or 1 here, so it can index the table. Any ring met earlier in the list is
      // dropped, just as wave_find returns an ordinary wave over a ring it already holds.
      plan->apply = (fused ? kFused : kPlain)[w->mode][unit ? 1 : 0];
      return;
    }
    if (!w->active || w->age < 0.0f) continue;
    search = &planned_search;
  }
  if (search) plan->apply = search;
}

VANTOR_FMA_TARGET void plan_fused(const GridWaveList& list, GridWavePlan* plan) { plan_of(list, plan, true); }
void plan_plain(const GridWaveList& list, GridWavePlan* plan) { plan_of(list, plan, false); }

}  // namespace

// The path is fixed in the plan's function pointer, so turning fma_paths_allowed off later does
// not change a plan that already has its wave. An empty list yields planned_none, which means
// callers can call apply without a test.
void grid_wave_plan(const GridWaveList& list, GridWavePlan* plan) {
  if (fma_fused())
    plan_fused(list, plan);
  else
    plan_plain(list, plan);
}

}  // namespace vantor
