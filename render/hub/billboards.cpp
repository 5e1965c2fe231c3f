#include "render/hub/billboards.h"

#include <cmath>
#include <limits>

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

bool screen_grid_place(ScreenGrid* grid, const float rect[4], bool mark) {
  const GridCell a = screen_grid_cell_of(grid, rect[0], rect[1]);
  const GridCell b = screen_grid_cell_of(grid, rect[2], rect[3]);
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
    while (grid->touched_count > 0) ++*grid->touched[--grid->touched_count];
  }
  return true;
}

bool screen_grid_try_place(const float rect[4], bool mark) {
  return current_screen_grid == nullptr || screen_grid_place(current_screen_grid, rect, mark);
}

namespace {
// out = v through the transpose of m, as vec4_transform_mat4 with the
// transposed matrix gives it: the same products added in the same order.
inline void transform_transposed(Vec4* out, const Vec4& v, const Mat44& m) {
  float r[4];
  for (int c = 0; c < 4; ++c) {
    float a = v.x * m.m[c][0];
    a = a + v.y * m.m[c][1];
    a = a + v.z * m.m[c][2];
    a = a + v.w * m.m[c][3];
    r[c] = a;
  }
  *out = {r[0], r[1], r[2], r[3]};
}
}  // namespace

bool billboard_quad_place(const BillboardItem* item, BillboardPlacing* placing) {
  const Vec4 p{item->position[0], item->position[1], item->position[2], 1.0f};
  const float hw = item->params[0], hh = item->params[1];
  const float* r = camera_world_matrix.m[0];
  const float* u = camera_world_matrix.m[1];
  const float sx[4] = {-hw, hw, hw, -hw};
  const float sy[4] = {hh, hh, -hh, -hh};
  const Mat44& view = render_view_matrix;
  Vec4* corner = placing->corner;
  Vec4* clip = placing->clip;
  for (int i = 0; i < 4; ++i)
    corner[i] = {p.x + sx[i] * r[0] + sy[i] * u[0], p.y + sx[i] * r[1] + sy[i] * u[1],
                 p.z + sx[i] * r[2] + sy[i] * u[2], p.w + sx[i] * r[3] + sy[i] * u[3]};
  // The grid turns most quads of a busy frame away, and its test reads only
  // the diagonal corners and the others' depth: those first, the rest after.
  transform_transposed(&clip[0], corner[0], view);
  transform_transposed(&clip[2], corner[2], view);
  if (item_declutter_flag) {
    // The depth lane as the whole transform makes it.
    auto depth = [&view](const Vec4& c) {
      float a = c.x * view.m[3][0];
      a = a + c.y * view.m[3][1];
      a = a + c.z * view.m[3][2];
      a = a + c.w * view.m[3][3];
      return a;
    };
    // A corner on or behind the eye plane has no screen position: such a
    // quad is not placed on the grid.
    const bool in_front = clip[0].w > 0.0f && depth(corner[1]) > 0.0f && clip[2].w > 0.0f && depth(corner[3]) > 0.0f;
    if (in_front) {
      const float hx = float(display_width) * 0.5f, hy = float(display_height) * 0.5f;
      const float rect[4] = {clip[0].x / clip[0].w * hx, -clip[0].y / clip[0].w * hy, clip[2].x / clip[2].w * hx,
                             -clip[2].y / clip[2].w * hy};
      if (!screen_grid_try_place(rect, true)) {
        item_quad_rejected = 1;
        return false;
      }
    }
  }
  return true;
}

void billboard_quad_write(const BillboardItem* item, BillboardPlacing* placing, BillboardVertex* out) {
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Vec4* clip = placing->clip;
  transform_transposed(&clip[1], placing->corner[1], render_view_matrix);
  transform_transposed(&clip[3], placing->corner[3], render_view_matrix);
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
