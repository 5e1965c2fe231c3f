// The item grid's insertion whole, for a caller with many items a frame
// to take in: item_grid_insert is this routine out of line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "render/sim/item_grid.h"
#include "render/sim/sim_constants.h"

namespace vantor {
namespace item_grid_detail {

namespace sc = sim_constants;

#if !defined(__SSE2__)
// floor(v) as s32, saturating; NaN gives the lowest value. Inside the
// 32-bit range the value truncates exactly and steps down when it lay
// below its truncation; outside it (or NaN) so does its floor.
inline int32_t cell_floor(float v) {
  if (!(v > -2147483648.0f)) return INT32_MIN;
  if (v >= 2147483648.0f) return INT32_MAX;
  const int32_t t = int32_t(v);
  return float(t) > v ? t - 1 : t;
}
#endif

// The cells, unclamped, of the low and high corners of the sphere's box on
// each axis (the fourth lane is not used). Single sums: the exact sum of
// two singles rounds to the same single whether or not it is first rounded
// to double.
#if defined(__SSE2__)
// The ends of the 32-bit range as singles.
constexpr float kFloorLow = -2147483648.0f, kFloorHigh = 2147483520.0f;
// floor four lanes at a time. The value is first held inside the 32-bit
// range (NaN to its low end): a cell past either end of the range lies as
// far outside the grid as the saturated one. Then the truncation and a
// step down where it lay above the value. The range's ends come in lanes:
// a caller with many items keeps them at hand.
[[gnu::always_inline]] inline __m128i cell_floor4(__m128 v, __m128 low, __m128 high) {
  // max answers its second operand for a NaN.
  const __m128 held = _mm_min_ps(_mm_max_ps(v, low), high);
  const __m128i t = _mm_cvttps_epi32(held);
  return _mm_add_epi32(t, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(t), held)));
}
inline __m128i cell_floor4(__m128 v) {
  return cell_floor4(v, _mm_set1_ps(kFloorLow), _mm_set1_ps(kFloorHigh));
}

// The box's corners' cells, the fourth lane left over from the positions',
// from the radius, the grid's corner, the resolution and the floor's range
// in lanes.
[[gnu::always_inline]] inline void box_cells4(const Vec4* p, __m128 radius, __m128 corner, __m128 resolution,
                                              __m128 low, __m128 high, __m128i* lo, __m128i* hi) {
  const __m128 centre = _mm_loadu_ps(&p->x);
  *lo = cell_floor4(_mm_mul_ps(_mm_sub_ps(_mm_sub_ps(centre, radius), corner), resolution), low, high);
  *hi = cell_floor4(_mm_mul_ps(_mm_sub_ps(_mm_add_ps(centre, radius), corner), resolution), low, high);
}
[[gnu::always_inline]] inline void box_cells4(const Vec4* p, float r, const Vec4* origin, __m128i* lo, __m128i* hi) {
  box_cells4(p, _mm_set1_ps(r), _mm_loadu_ps(&origin->x), _mm_set1_ps(sc::kGridResolution),
             _mm_set1_ps(kFloorLow), _mm_set1_ps(kFloorHigh), lo, hi);
}
#else
inline void box_cells(const Vec4* p, float r, const Vec4* origin, int32_t* lo, int32_t* hi) {
  const float centre[3] = {p->x, p->y, p->z};
  const float corner[3] = {origin->x, origin->y, origin->z};
  for (int axis = 0; axis < 3; ++axis) {
    lo[axis] = cell_floor(((centre[axis] - r) - corner[axis]) * sc::kGridResolution);
    hi[axis] = cell_floor(((centre[axis] + r) - corner[axis]) * sc::kGridResolution);
  }
}
#endif

constexpr uint32_t kCountMask = 0x00FFFFFFu;
constexpr int kClassShift = 24;
// A cell's first block holds four items.
constexpr uint32_t kFirstClass = 3;

// The lane groups of n items.
inline uint32_t lane_groups(uint32_t n) { return (n + 7) / 8; }

// The per-cell arrays an insertion writes, read once for all its cells.
struct CellArrays {
  uint32_t* headers;
  GridItemLanes** blocks;
  uint8_t* reach;
};

inline CellArrays cell_arrays(ItemGrid* g) { return {g->cell_headers.data, g->cell_blocks.data, g->cell_reach.data}; }

// A group's first slot asks for the next group to be written: the workers
// read the blocks last frame, and an object's next item mostly goes to a
// cell that another object has just filled.
[[gnu::always_inline]] inline void prefetch_next_group(const GridItemLanes* lanes, uint32_t n, uint32_t size) {
  if ((n & 7) == 0 && n + 8 < size) {
    const char* next = reinterpret_cast<const char*>(&lanes[n / 8 + 1]);
    // Unrolled: the group's four lines asked for without a loop.
#pragma GCC unroll 4
    for (size_t line = 0; line < sizeof(GridItemLanes); line += 64) __builtin_prefetch(next + line, 1);
  }
}

// The cell takes a block: the frame's first item one of the class the cell
// last reached, so that a cell as full as before fills without growing; a
// full block grows, the old one counted as used until the next frame.
// Answers the block, its header counting the item, or null when no block
// could be had (the cell then unchanged). Out of line: the copies' loop
// keeps fewer registers for it.
[[gnu::noinline]] GridItemLanes* cell_take_block(ItemGrid* g, int32_t cell);

// False when no block could be had (the slot is then not written).
[[gnu::always_inline]] inline bool cell_append(ItemGrid* g, const CellArrays& at, std::ptrdiff_t cell,
                                               GridItemSlot* slot) {
  uint32_t& header = at.headers[cell];
  const uint32_t h = header;
  const uint32_t c = h >> kClassShift;
  const uint32_t n = h & kCountMask;
  // The block's size. A cell that never held an item has class 0 and no
  // count: its shift, masked as the processor does, does not matter.
  const uint32_t size = 1u << ((c - 1) & 31);
  GridItemLanes* lanes;
  // One test for both, no count yet or a full block: a count never passes
  // its block's size, so these are its only multiples of it. The size lies
  // below the class bits.
  if ((h & (size - 1)) == 0) [[unlikely]] {
    lanes = cell_take_block(g, int32_t(cell));
    if (!lanes) return false;
  } else {
    // Below the block's size the count never reaches the class bits.
    header = h + 1;
    lanes = at.blocks[cell];
    prefetch_next_group(lanes, n, size);
  }
  *slot = GridItemSlot{&lanes[n / 8], n & 7};
  return true;
}

// The box's first and last cells on each axis, clamped to the grid; false
// when it lies wholly outside the grid on some axis.
#if defined(__SSE2__)
[[gnu::always_inline]] inline bool box_span(const ItemGrid* g, const Vec4* p, float r, int32_t* first,
                                            int32_t* last) {
  __m128i lo, hi;
  box_cells4(p, r, &g->origin, &lo, &hi);
  // The three counts in one load; the fourth lane (the origin's x) is not used.
  static_assert(offsetof(ItemGrid, cells_y) == offsetof(ItemGrid, cells_x) + 4 &&
                offsetof(ItemGrid, cells_z) == offsetof(ItemGrid, cells_x) + 8 &&
                offsetof(ItemGrid, origin) == offsetof(ItemGrid, cells_x) + 12);
  const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&g->cells_x));
  const __m128i top = _mm_sub_epi32(cells, _mm_set1_epi32(1));
  // Past the grid: the low cell at or above the count, or the high one below 0.
  const __m128i inside = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_setzero_si128(), hi), _mm_cmpgt_epi32(cells, lo));
  if ((_mm_movemask_ps(_mm_castsi128_ps(inside)) & 7) != 7) return false;
  const __m128i low_end = _mm_andnot_si128(_mm_srai_epi32(lo, 31), lo);
  const __m128i above = _mm_cmpgt_epi32(hi, top);
  const __m128i high_end = _mm_or_si128(_mm_andnot_si128(above, hi), _mm_and_si128(above, top));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(first), low_end);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(last), high_end);
  return true;
}
#else
inline bool box_span(const ItemGrid* g, const Vec4* p, float r, int32_t* first, int32_t* last) {
  const int32_t cells[3] = {g->cells_x, g->cells_y, g->cells_z};
  int32_t lo[4], hi[4];
  box_cells(p, r, &g->origin, lo, hi);
  for (int axis = 0; axis < 3; ++axis) {
    if (lo[axis] >= cells[axis] || hi[axis] < 0) return false;
    first[axis] = lo[axis] > 0 ? lo[axis] : 0;
    last[axis] = hi[axis] < cells[axis] - 1 ? hi[axis] : cells[axis] - 1;
  }
  return true;
}
#endif

// A copy's lanes in its cell: what the node pass reads (the place, the
// strength and the reach) and the item's index.
// The place, the strength and the reach, from v in that order.
[[gnu::always_inline]] inline void lanes_store_values(GridItemLanes& lanes, uint32_t i, const float* v) {
  lanes.x[i] = v[0];
  lanes.y[i] = v[1];
  lanes.z[i] = v[2];
  lanes.w[i] = v[3];
  lanes.strength[i] = v[4];
  lanes.reach[i] = v[5];
}
[[gnu::always_inline]] inline void lanes_store(const GridItemSlot& slot, const float* v, uint32_t kind,
                                               uint32_t index) {
  GridItemLanes& lanes = *slot.lanes;
  const uint32_t i = slot.lane;
  lanes_store_values(lanes, i, v);
  lanes.kind[i] = kind;
  lanes.item[i] = index;
}

// An item's colour, from memory or from lanes.
[[gnu::always_inline]] inline void colour_store(Vec4* to, const Vec4* from) { *to = *from; }
#if defined(__SSE2__)
[[gnu::always_inline]] inline void colour_store(Vec4* to, __m128 from) { _mm_storeu_ps(&to->x, from); }
#endif

// The item whole, as the frame's list keeps it.
template <class Colour>
[[gnu::always_inline]] inline void item_write(GridItem* item, uint32_t kind, const Vec4* p, float r, float s, Colour a,
                                              Colour b, float pa, float pb, uint32_t tag) {
  item->position = *p;
  item->param_a = pa;
  item->param_b = pb;
  colour_store(&item->colour_a, a);
  colour_store(&item->colour_b, b);
  item->strength = s;
  item->kind = kind;
  item->tag = tag;
  item->radius_sq = r * r;
}

// How the box's walk steps from cell to cell.
struct CopySteps {
  int32_t span_x, span_y, row_step, layer_step;
};

// The item's copies into the box's cells from its first, row by row;
// answers how many were stored, fewer than asked when a block could not be
// had.
template <bool Reach>
[[gnu::always_inline]] inline uint32_t store_copies(ItemGrid* g, const CellArrays& at, int32_t cell, uint32_t copies,
                                                    const CopySteps& steps, const float* v, uint32_t kind,
                                                    uint32_t index) {
  // A negative radius can leave the box without cells.
  if (copies == 0) return 0;
  uint32_t left = copies;
  int32_t y_left = steps.span_y;
  for (;;) {
    // A row's cells follow one another.
    const int32_t row_end = cell + steps.span_x;
    for (;; ++cell) {
      GridItemSlot slot;
      if (!cell_append(g, at, cell, &slot)) [[unlikely]]
        return copies - left;
      if constexpr (Reach) at.reach[cell] = 1;
      lanes_store(slot, v, kind, index);
      if (--left == 0) return copies;
      if (cell == row_end) break;
    }
    // The next row's first cell, or the next layer's.
    const bool next_layer = y_left == 0;
    cell += next_layer ? steps.layer_step : steps.row_step;
    y_left = next_layer ? steps.span_y : y_left - 1;
  }
}

// item_grid_insert's work, taken in where it is called.
[[gnu::always_inline]] inline int32_t insert(ItemGrid* g, uint32_t kind, const Vec4* p, float r, float s,
                                             const Vec4* a, const Vec4* b, float pa, float pb, uint32_t tag) {
  const uint32_t held = g->item_count;
  if (held >= sc::kGridItemLimit) return kItemGridFull;
  int32_t first[4], last[4];
  if (!box_span(g, p, r, first, last)) return kItemGridOutside;
  // The item goes whole into the frame's list once, when the grid keeps
  // it; each cell's lanes take what the node pass reads and the item's
  // index there. The count below the limit leaves the list room, and it
  // counts the item once stored.
  const uint32_t index = uint32_t(g->items.count);
  if (g->keep_items) [[unlikely]]
    item_write(&g->items.data[index], kind, p, r, s, a, b, pa, pb, tag);
  // The box's cells in z, y, x order: the cell's index steps by one along
  // a row, then to the next row's or layer's first cell.
  const int32_t row = g->cells_x, layer = g->cells_x * g->cells_y;
  const int32_t span_x = last[0] - first[0], span_y = last[1] - first[1], span_z = last[2] - first[2];
  // A negative radius can turn the box inside out: it then holds no cell,
  // and its spans must not reach the count below as huge unsigned ones.
  if ((span_x | span_y | span_z) < 0) return kItemGridStored;
  // A box within the grid holds no more cells than the grid: 32 bits hold it.
  const uint32_t total = uint32_t(span_x + 1) * uint32_t(span_y + 1) * uint32_t(span_z + 1);
  const int32_t row_step = row - span_x, layer_step = layer - row * span_y - span_x;
  // The copies the frame's limit leaves room for: the one that reaches it
  // is stored, then the grid is full. The counts are written once, after.
  const uint32_t room = sc::kGridItemLimit - held;
  const bool fills = total >= room;
  const uint32_t copies = fills ? room : total;
  const CellArrays at = cell_arrays(g);
  const int32_t cell = first[0] + row * first[1] + layer * first[2];
  const float lane_values[6] = {p->x, p->y, p->z, p->w, s, pa};
  // Few items have a reach: the others leave the cells' flags alone, in a
  // loop of their own.
  const CopySteps steps{span_x, span_y, row_step, layer_step};
  const uint32_t stored = pa > 0.0f ? store_copies<true>(g, at, cell, copies, steps, lane_values, kind, index)
                                    : store_copies<false>(g, at, cell, copies, steps, lane_values, kind, index);
  if (stored > 0) {
    g->items.count = int32_t(index) + 1;
    g->item_count = held + stored;
  }
  if (stored < copies) return kItemGridFull;
  return fills ? kItemGridFull : kItemGridStored;
}

#if defined(__SSE2__)
// A sphere no wider than a cell (nearly every entity's) spans one or two
// cells an axis: its cells are its first plus the offsets of the axes it
// spans two on, in the order of their bits (x 1, y 2, z 4), which is the
// z, y, x order of the walk above. Made once a fill, not once an item.
// The box's lanes too, the grid's and the floor's, which are the same for
// every item of a fill: each item loads them instead of building them.
// Eight lanes, for both corners of a box at once.
typedef float Lanes8 __attribute__((vector_size(32)));
typedef int32_t IntLanes8 __attribute__((vector_size(32)));
typedef int32_t IntLanes4 __attribute__((vector_size(16)));
typedef uint32_t UintLanes4 __attribute__((vector_size(16)));

struct NearCells {
  // As wide as a pointer: the copies' loop adds them to the first cell
  // without widening each.
  std::ptrdiff_t offset[8];
  __m128 origin, resolution, low, high;
  __m128i cells, top;
  // The box's lanes twice over, for the corners in eight lanes.
  Lanes8 origin8, resolution8, low8, high8;
};

inline NearCells near_cells(const ItemGrid* g) {
  const int32_t row = g->cells_x, layer = g->cells_x * g->cells_y;
  const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&g->cells_x));
  const Vec4& o = g->origin;
  const float res = sc::kGridResolution;
  return {{0, 1, row, row + 1, layer, layer + 1, layer + row, layer + row + 1},
          _mm_loadu_ps(&o.x),
          _mm_set1_ps(res),
          _mm_set1_ps(kFloorLow),
          _mm_set1_ps(kFloorHigh),
          cells,
          _mm_sub_epi32(cells, _mm_set1_epi32(1)),
          Lanes8{o.x, o.y, o.z, o.w, o.x, o.y, o.z, o.w},
          Lanes8{res, res, res, res, res, res, res, res},
          Lanes8{kFloorLow, kFloorLow, kFloorLow, kFloorLow, kFloorLow, kFloorLow, kFloorLow, kFloorLow},
          Lanes8{kFloorHigh, kFloorHigh, kFloorHigh, kFloorHigh, kFloorHigh, kFloorHigh, kFloorHigh, kFloorHigh}};
}

// A radius for box_cells8: its negation in the low corner's four lanes,
// itself in the high one's. Adding the negation is the subtraction.
// Made in place, never handed back by value: eight lanes come back in a
// register from code built for eight lanes and through memory from code
// that is not, and an unoptimised build calls across the two.
struct NearReach {
  explicit NearReach(float r) : lanes{-r, -r, -r, -r, r, r, r, r} {}
  Lanes8 lanes;
};

// box_cells4's corners in one pass of eight lanes, the low corner's in the
// first four: the same operations, operand for operand (max's and min's
// written out as the instructions answer, the second operand for a NaN).
// A processor with eight lanes makes both corners at once.
[[gnu::always_inline]] inline void box_cells8(const NearCells& near, const Vec4* p, const NearReach& reach,
                                              __m128i* lo, __m128i* hi) {
  const __m128 centre = _mm_loadu_ps(&p->x);
  const Lanes8 both = __builtin_shufflevector(centre, centre, 0, 1, 2, 3, 0, 1, 2, 3);
  const Lanes8 v = ((both + reach.lanes) - near.origin8) * near.resolution8;
  const Lanes8 above_low = v > near.low8 ? v : near.low8;
  const Lanes8 held = above_low < near.high8 ? above_low : near.high8;
  const IntLanes8 t = __builtin_convertvector(held, IntLanes8);
  const IntLanes8 cells = t + (__builtin_convertvector(t, Lanes8) > held);
  *lo = __m128i(__builtin_shufflevector(cells, cells, 0, 1, 2, 3));
  *hi = __m128i(__builtin_shufflevector(cells, cells, 4, 5, 6, 7));
}

// The box's corners' cells from the centre, the radius in every lane,
[[gnu::always_inline]] inline void box_corners4(const NearCells& near, const Vec4* p, const __m128& radius,
                                                __m128i* lo, __m128i* hi) {
  box_cells4(p, radius, near.origin, near.resolution, near.low, near.high, lo, hi);
}
// or the radius as NearReach holds it.
[[gnu::always_inline]] inline void box_corners4(const NearCells& near, const Vec4* p, const NearReach& reach,
                                                __m128i* lo, __m128i* hi) {
  box_cells8(near, p, reach, lo, hi);
}

// The cells of a box spanning two on the axes of the bits: two to the
// power of their number, at most eight.
constexpr uint32_t kNearMostCells = 8;
inline uint32_t near_cell_count(uint32_t spans) { return (0x84424221u >> (spans * 4)) & 15; }

// A row's value at the lane: every row reached from the first's lane, one
// address for all eight stores.
template <class T>
[[gnu::always_inline]] inline void lane_put(char* lane, std::size_t row, T value) {
  std::memcpy(lane + row, &value, sizeof value);
}

// A copy's lanes as lanes_store writes them, the kind and index from the
// first lanes of a vector each.
[[gnu::always_inline]] inline void lanes_store4(const GridItemSlot& slot, const float* v, __m128i kind,
                                                __m128i index) {
  char* lane = reinterpret_cast<char*>(slot.lanes) + std::size_t(slot.lane) * sizeof(float);
  lane_put(lane, offsetof(GridItemLanes, x), v[0]);
  lane_put(lane, offsetof(GridItemLanes, y), v[1]);
  lane_put(lane, offsetof(GridItemLanes, z), v[2]);
  lane_put(lane, offsetof(GridItemLanes, w), v[3]);
  lane_put(lane, offsetof(GridItemLanes, strength), v[4]);
  lane_put(lane, offsetof(GridItemLanes, reach), v[5]);
  lane_put(lane, offsetof(GridItemLanes, kind), uint32_t(_mm_cvtsi128_si32(kind)));
  lane_put(lane, offsetof(GridItemLanes, item), uint32_t(_mm_cvtsi128_si32(index)));
}

// The counts as the copies before the one at step j of the spans left
// them, written first as if all went in: none stored leaves them as they
// were before the item. Out of line: it is met only when memory runs out.
[[gnu::noinline]] void near_copies_failed(ItemGrid* g, std::size_t spans, std::size_t j);

// The item's copies into the box's cells, every one of them, and the
// counts: the item's answer. A block that cannot be had ends the copies
// there, the counts taking those stored.
// The counts are written first, as if every copy went in: nothing the
// copies call reads them, and the loop then keeps none of them in a
// register. The rare failure puts back what the copies did not store.
template <bool Reach>
[[gnu::always_inline]] inline int32_t store_near_copies(ItemGrid* g, const CellArrays& at, const NearCells& near,
                                                        int32_t first, std::size_t spans, uint32_t held_after,
                                                        const float* v, uint32_t kind, uint32_t index) {
  const __m128i kind_lane = _mm_cvtsi32_si128(int32_t(kind)), index_lane = _mm_cvtsi32_si128(int32_t(index));
  g->items.count = int32_t(index) + 1;
  g->item_count = held_after;
  // The spanned axes' bits counted up, each step the next set of them,
  // back to none after the last.
  std::size_t j = 0;
  do {
    const std::ptrdiff_t cell = first + near.offset[j];
    GridItemSlot slot;
    if (!cell_append(g, at, cell, &slot)) [[unlikely]] {
      near_copies_failed(g, spans, j);
      return kItemGridFull;
    }
    if constexpr (Reach) at.reach[cell] = 1;
    lanes_store4(slot, v, kind_lane, index_lane);
    j = (j - spans) & spans;
  } while (j != 0);
  return kItemGridStored;
}

// insert's work for a caller with the grid's near cells at hand, the
// radius also in lanes (in every lane, or as NearReach holds it) and the
// colours in lanes (a caller with many items keeps them at hand): the same
// items, copies and answers. A box
// wider than two cells on some axis (or turned inside out), or one that
// reaches the frame's limit, goes to item_grid_insert before anything is
// written.
template <class Radius>
[[gnu::always_inline]] inline int32_t insert_near4(ItemGrid* g, const NearCells& near, uint32_t kind, const Vec4* p,
                                                   float r, const Radius& radius, float s, __m128 a, __m128 b,
                                                   float pa, float pb, uint32_t tag) {
  const uint32_t held = g->item_count;
  __m128i lo, hi;
  box_corners4(near, p, radius, &lo, &hi);
  // Clamped as box_span clamps, in lanes: the same values, which a
  // processor with the instructions takes as a maximum and a minimum.
  const IntLanes4 low = IntLanes4(lo), high = IntLanes4(hi), zero = {0, 0, 0, 0};
  const IntLanes4 cells = IntLanes4(near.cells), top = IntLanes4(near.top);
  const IntLanes4 inside = (high >= zero) & (low < cells);
  const IntLanes4 first = low > zero ? low : zero;
  const IntLanes4 last = high > top ? top : high;
  const IntLanes4 span = last - first;
  // 0 or 1: nothing left after the lowest bit.
  const IntLanes4 narrow = (UintLanes4(span) >> 1) == 0;
  // The axes spanning two cells, and their cells.
  const uint32_t spans = uint32_t(_mm_movemask_ps(_mm_castsi128_ps(__m128i(UintLanes4(span) << 31)))) & 7;
  const uint32_t total = near_cell_count(spans);
  // One test for the usual item, inside the grid, narrow and far enough
  // from the frame's limit that no box of these reaches it; any other
  // takes the tests one by one, in their order.
  if ((_mm_movemask_ps(_mm_castsi128_ps(__m128i(inside & narrow))) & 7) != 7 ||
      held >= sc::kGridItemLimit - kNearMostCells) [[unlikely]] {
    if (held >= sc::kGridItemLimit) return kItemGridFull;
    if ((_mm_movemask_ps(_mm_castsi128_ps(__m128i(inside))) & 7) != 7) return kItemGridOutside;
    if ((_mm_movemask_ps(_mm_castsi128_ps(__m128i(narrow))) & 7) != 7 || total >= sc::kGridItemLimit - held) {
      Vec4 colour_a, colour_b;
      _mm_storeu_ps(&colour_a.x, a);
      _mm_storeu_ps(&colour_b.x, b);
      return item_grid_insert(g, kind, p, r, s, &colour_a, &colour_b, pa, pb, tag);
    }
  }
  const uint32_t index = uint32_t(g->items.count);
  if (g->keep_items) [[unlikely]]
    item_write(&g->items.data[index], kind, p, r, s, a, b, pa, pb, tag);
  // The table's second and fourth offsets are a row's and a layer's.
  const int32_t row = int32_t(near.offset[2]), layer = int32_t(near.offset[4]);
  const int32_t cell = first[0] + row * first[1] + layer * first[2];
  const CellArrays at = cell_arrays(g);
  const float lane_values[6] = {p->x, p->y, p->z, p->w, s, pa};
  const uint32_t held_after = held + total;
  return pa > 0.0f ? store_near_copies<true>(g, at, near, cell, spans, held_after, lane_values, kind, index)
                   : store_near_copies<false>(g, at, near, cell, spans, held_after, lane_values, kind, index);
}

// The same, the radius and colours as the ordinary insertion takes them.
[[gnu::always_inline]] inline int32_t insert_near(ItemGrid* g, const NearCells& near, uint32_t kind, const Vec4* p,
                                                  float r, float s, const Vec4* a, const Vec4* b, float pa, float pb,
                                                  uint32_t tag) {
  return insert_near4(g, near, kind, p, r, _mm_set1_ps(r), s, _mm_loadu_ps(&a->x), _mm_loadu_ps(&b->x), pa, pb, tag);
}
// The same, the box's corners made in eight lanes.
[[gnu::always_inline]] inline int32_t insert_near8(ItemGrid* g, const NearCells& near, uint32_t kind, const Vec4* p,
                                                   float r, float s, const Vec4* a, const Vec4* b, float pa, float pb,
                                                   uint32_t tag) {
  return insert_near4(g, near, kind, p, r, NearReach(r), s, _mm_loadu_ps(&a->x), _mm_loadu_ps(&b->x), pa, pb, tag);
}
#else
struct NearCells {};
inline NearCells near_cells(const ItemGrid*) { return {}; }
inline int32_t insert_near(ItemGrid* g, const NearCells&, uint32_t kind, const Vec4* p, float r, float s,
                           const Vec4* a, const Vec4* b, float pa, float pb, uint32_t tag) {
  return insert(g, kind, p, r, s, a, b, pa, pb, tag);
}
#endif

}  // namespace item_grid_detail
}  // namespace vantor
