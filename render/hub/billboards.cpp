#include "render/hub/billboards.h"

#include <cmath>
#include <limits>

#include <emmintrin.h>

#include "platform/system/exit_table.h"
#include "render/api/view_constants.h"
#include "render/camera/constants.h"
#include "render/camera/projection.h"
#include "render/hub/item_collector.h"

namespace vantor {

namespace cc = camera_constants;

ScreenGrid* current_screen_grid = nullptr;
uint8_t item_declutter_flag = 0;
uint8_t item_quad_rejected = 0;
int32_t display_width = int32_t(cc::kScreenOriginX);
int32_t display_height = int32_t(cc::kScreenOriginY);

void screen_grid_set_current(ScreenGrid* grid) { current_screen_grid = grid; }

namespace {
void screen_grid_globals_reset() {
  current_screen_grid = nullptr;
  item_declutter_flag = 0;
  item_quad_rejected = 0;
}
}  // namespace

void screen_grid_globals_init() {
  screen_grid_globals_reset();
  exit_thunk_register(&screen_grid_globals_reset, "screen_grid_globals");
}
void item_declutter_set(uint8_t flag) { item_declutter_flag = flag; }

namespace {
// Truncation toward zero that saturates (NaN gives the lowest value).
int32_t saturate_to_int(float v) {
  if (std::isnan(v) || v <= float(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (v >= float(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(v);
}
int32_t clamp_cell(int32_t v, int32_t count) {
  if (v < 0) return 0;
  return v > count - 1 ? count - 1 : v;
}
}  // namespace

GridCell screen_grid_cell_of(const ScreenGrid* grid, float x, float y) {
  const float k = cc::kGridCentreFactor;
  const float w = float(display_width), h = float(display_height);
  const float u = (x + k * w) / (2.0f * k * w);
  const float v = (y + k * h) / (2.0f * k * h);
  return {clamp_cell(saturate_to_int(u * float(grid->columns - 1)), grid->columns),
          clamp_cell(saturate_to_int(v * float(grid->rows - 1)), grid->rows)};
}

namespace {
// The placing of the cells from a to b, corners included.
inline bool grid_place_cells(ScreenGrid* grid, GridCell a, GridCell b, bool mark) {
  grid->touched_count = 0;
  for (int32_t x = a.x; x <= b.x; ++x) {
    for (int32_t y = a.y; y <= b.y; ++y) {
      int32_t* cell = &grid->cells[x * 100 + y];
      if (*cell >= grid->cell_limit) return false;
      grid->touched[grid->touched_count++] = cell;
    }
  }
  if (mark && grid->touched_count > 0) {
    const int32_t end = int32_t(grid->touched[grid->touched_count - 1] - grid->cells) + 1;
    if (end > grid->marked_end) grid->marked_end = end;
    if (b.y + 1 > grid->marked_rows) grid->marked_rows = b.y + 1;
    while (grid->touched_count > 0) ++*grid->touched[--grid->touched_count];
  }
  return true;
}
}  // namespace

bool screen_grid_place(ScreenGrid* grid, const float rect[4], bool mark) {
  const GridCell a = screen_grid_cell_of(grid, rect[0], rect[1]);
  const GridCell b = screen_grid_cell_of(grid, rect[2], rect[3]);
  return grid_place_cells(grid, a, b, mark);
}

bool screen_grid_try_place(const float rect[4], bool mark) {
  return current_screen_grid == nullptr || screen_grid_place(current_screen_grid, rect, mark);
}

namespace {
// Lane i of v, in every lane.
template <int i>
inline __m128 lane(__m128 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(i, i, i, i));
}

// v through the matrix whose rows are t: each lane's products added in the
// order vec4_transform_mat4 adds them.
inline __m128 transform_rows(__m128 v, const __m128 t[4]) {
  return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(lane<0>(v), t[0]), _mm_mul_ps(lane<1>(v), t[1])),
                               _mm_mul_ps(lane<2>(v), t[2])),
                    _mm_mul_ps(lane<3>(v), t[3]));
}

// screen_grid_cell_of for the rectangle's two corners at once.
inline void grid_cells_of(const ScreenGrid* grid, __m128 rect, GridCell* a, GridCell* b) {
  const float k = cc::kGridCentreFactor;
  const float w = float(display_width), h = float(display_height);
  const __m128 offset = _mm_setr_ps(k * w, k * h, k * w, k * h);
  const __m128 span = _mm_setr_ps(2.0f * k * w, 2.0f * k * h, 2.0f * k * w, 2.0f * k * h);
  const float columns = float(grid->columns - 1), rows = float(grid->rows - 1);
  const __m128 uv = _mm_mul_ps(_mm_div_ps(_mm_add_ps(rect, offset), span), _mm_setr_ps(columns, rows, columns, rows));
  // The truncation gives the lowest value for a NaN and for anything out of
  // range: those at or above the highest are given the highest.
  const __m128i high = _mm_castps_si128(_mm_cmpge_ps(uv, _mm_set1_ps(float(std::numeric_limits<int32_t>::max()))));
  const __m128i cut = _mm_cvttps_epi32(uv);
  const __m128i saturated =
      _mm_or_si128(_mm_andnot_si128(high, cut), _mm_and_si128(high, _mm_set1_epi32(std::numeric_limits<int32_t>::max())));
  alignas(16) int32_t cells[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(cells), saturated);
  *a = {clamp_cell(cells[0], grid->columns), clamp_cell(cells[1], grid->rows)};
  *b = {clamp_cell(cells[2], grid->columns), clamp_cell(cells[3], grid->rows)};
}
}  // namespace

void billboard_view_take(BillboardView* view) {
  __m128 t[4] = {_mm_loadu_ps(render_view_matrix.m[0]), _mm_loadu_ps(render_view_matrix.m[1]),
                 _mm_loadu_ps(render_view_matrix.m[2]), _mm_loadu_ps(render_view_matrix.m[3])};
  _MM_TRANSPOSE4_PS(t[0], t[1], t[2], t[3]);
  _mm_store_ps(view->right, _mm_loadu_ps(camera_world_matrix.m[0]));
  _mm_store_ps(view->up, _mm_loadu_ps(camera_world_matrix.m[1]));
  for (int i = 0; i < 4; ++i) _mm_store_ps(view->columns[i], t[i]);
  view->half_width = float(display_width) * 0.5f;
  view->half_height = float(display_height) * 0.5f;
}

bool billboard_quad_place(const BillboardItem* item, BillboardPlacing* placing, const BillboardView& view) {
  // Four lanes at a time, each lane the multiplies and adds of the plain
  // corner and transform in their order.
  const __m128 p = _mm_setr_ps(item->position[0], item->position[1], item->position[2], 1.0f);
  const float hw = item->params[0], hh = item->params[1];
  const __m128 r = _mm_load_ps(view.right);
  const __m128 u = _mm_load_ps(view.up);
  const __m128 t[4] = {_mm_load_ps(view.columns[0]), _mm_load_ps(view.columns[1]), _mm_load_ps(view.columns[2]),
                       _mm_load_ps(view.columns[3])};
  // The corners' signs are +-hw and +-hh: (-hw) * r is -(hw * r) and
  // adding it is subtracting hw * r, bit for bit, so each product is made
  // once and each side of p once.
  const __m128 across = _mm_mul_ps(_mm_set1_ps(hw), r), along = _mm_mul_ps(_mm_set1_ps(hh), u);
  const __m128 left = _mm_sub_ps(p, across), right = _mm_add_ps(p, across);
  const __m128 corner[4] = {_mm_add_ps(left, along), _mm_add_ps(right, along), _mm_sub_ps(right, along),
                            _mm_sub_ps(left, along)};
  // Corners 0 and 2 span the grid's rectangle; of 1 and 3 the grid asks only
  // their w, and the grid turns most quads away before their clips are used.
  const __m128 clip0 = transform_rows(corner[0], t), clip2 = transform_rows(corner[2], t);
  if (item_declutter_flag) {
    // Lane 3 of transform_rows for corners 1 and 3, its products added in
    // the same order.
    const __m128 w_row = _mm_movehl_ps(_mm_unpackhi_ps(t[2], t[3]), _mm_unpackhi_ps(t[0], t[1]));
    const __m128 m1 = _mm_mul_ps(corner[1], w_row), m3 = _mm_mul_ps(corner[3], w_row);
    const __m128 low = _mm_unpacklo_ps(m1, m3), high = _mm_unpackhi_ps(m1, m3);
    const __m128 w13 = _mm_add_ps(_mm_add_ps(_mm_add_ps(low, _mm_movehl_ps(low, low)), high), _mm_movehl_ps(high, high));
    // A corner on or behind the eye plane has no screen position: such a
    // quad is not placed on the grid.
    const __m128 w = _mm_shuffle_ps(w13, _mm_unpackhi_ps(clip0, clip2), _MM_SHUFFLE(3, 2, 1, 0));
    const bool in_front = _mm_movemask_ps(_mm_cmpgt_ps(w, _mm_setzero_ps())) == 0xF;
    if (in_front) {
      const float hx = view.half_width, hy = view.half_height;
      // x0, -y0, x2, -y2 over w0, w0, w2, w2, times the half sizes.
      const __m128 xy = _mm_xor_ps(_mm_movelh_ps(clip0, clip2), _mm_setr_ps(0.0f, -0.0f, 0.0f, -0.0f));
      const __m128 ww = _mm_shuffle_ps(clip0, clip2, _MM_SHUFFLE(3, 3, 3, 3));
      const __m128 rect = _mm_mul_ps(_mm_div_ps(xy, ww), _mm_setr_ps(hx, hy, hx, hy));
      if (ScreenGrid* grid = current_screen_grid) {
        GridCell a, b;
        grid_cells_of(grid, rect, &a, &b);
        if (!grid_place_cells(grid, a, b, true)) {
          item_quad_rejected = 1;
          return false;
        }
      }
    }
  }
  _mm_storeu_ps(&placing->clip[0].x, clip0);
  _mm_storeu_ps(&placing->clip[1].x, transform_rows(corner[1], t));
  _mm_storeu_ps(&placing->clip[2].x, clip2);
  _mm_storeu_ps(&placing->clip[3].x, transform_rows(corner[3], t));
  return true;
}

bool billboard_quad_place(const BillboardItem* item, BillboardPlacing* placing) {
  BillboardView view;
  billboard_view_take(&view);
  return billboard_quad_place(item, placing, view);
}

void billboard_quad_write(const BillboardItem* item, const BillboardPlacing* placing, BillboardVertex* out) {
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const Vec4* clip = placing->clip;
  const float h = 0.5f;
  float screen[4][2];
  for (int i = 0; i < 4; ++i) {
    const float inv = 1.0f / clip[i].w;
    screen[i][0] = h * (clip[i].x * inv + 1.0f);
    screen[i][1] = -(h * (clip[i].y * inv) - h);
  }
  for (int i = 0; i < 4; ++i) {
    BillboardVertex& v = out[i];
    v.clip[0] = clip[i].x;
    v.clip[1] = clip[i].y;
    v.clip[2] = clip[i].z;
    v.clip[3] = clip[i].w;
    for (int k = 0; k < 4; ++k) v.params[k] = item->params[k];
    v.uv[0] = uv[i][0];
    v.uv[1] = uv[i][1];
    v.screen[0] = screen[i][0];
    v.screen[1] = screen[i][1];
    v.rect[0] = screen[0][0];
    v.rect[1] = screen[0][1];
    v.rect[2] = screen[2][0];
    v.rect[3] = screen[2][1];
    for (int k = 0; k < 4; ++k) v.extra[k] = item->extra[k];
  }
}

void billboard_quad_build(const BillboardItem* item, BillboardVertex* out) {
  BillboardPlacing placing;
  if (billboard_quad_place(item, &placing)) billboard_quad_write(item, &placing, out);
}

BillboardItem billboard_of_extent(const ItemQuad& quad) {
  BillboardItem b;
  for (int i = 0; i < 3; ++i) b.position[i] = quad.position[i];
  b.params[0] = quad.size[0] * 0.5f;
  b.params[1] = quad.size[1] * 0.5f;
  b.params[3] = quad.size[2];
  return b;
}

void billboard_shading_set(BillboardItem* b, const ItemQuad& quad) {
  b->params[2] = quad.alpha;
  for (int i = 0; i < 4; ++i) b->extra[i] = quad.params[i];
}

void quad_emit(const ItemQuad& quad, BillboardVertex* out) {
  BillboardItem b = billboard_of_extent(quad);
  billboard_shading_set(&b, quad);
  billboard_quad_build(&b, out);
}

}  // namespace vantor
