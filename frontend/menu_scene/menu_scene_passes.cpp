// The scene's drawing passes: the drum's lit and textured passes over the
// tube and the grid batches, the selected cell's overlay, the tier marks
// and the per-mode draws that chain them.
#include "frontend/menu_scene/menu_scene_passes.h"

#include <cmath>
#include <iterator>

#include "core/bases/shaped_kind.h"
#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/menu_scene/menu_scene_enters.h"
#include "frontend/menu_scene/menu_scene_meshes.h"
#include "frontend/menu_scene/menu_scene_pictures.h"
#include "frontend/menu_scene/menu_scene_quads.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/textures.h"
#include "render/api/view_constants.h"
#include "render/device/shader_object.h"

namespace vantor {
namespace mc = menu_scene_constants;

namespace {

ShaderProgram* program(int k) { return &built_in_shader_objects()[k]; }

// Matrices here act on row vectors, with the translation in row 3, so the transpose puts each
// output component's four factors next to each other. The count of 16 is in floats.
void upload_transposed(int32_t stage, int32_t handle, const Mat44& m) {
  Mat44 t;
  matrix4_transpose(&t, &m);
  shader_constants_set(stage, handle, &t.m[0][0], 16);
}

// Both drum passes and the tier marks upload this again before they draw, because the overlay puts
// its own matrix in the same constant, handle 10 of stage 0.
void drum_rotation_upload(const MenuScene* s) {
  Mat44 r;
  const Vec4 axis{mc::kDrumAxisX, 0.0f, 0.0f, 0.0f};
  rotation_from_axis_angle(&r, &axis, s->scroll_angle);
  upload_transposed(0, 10, r);
}

// The front end's track transform and its near depth.
Mat44 track_transform() {
  // With no camera, the identity leaves record positions untransformed and track_depth falls back
  // to 1, so the passes still run.
  if (menu_camera != nullptr) return menu_camera->world;
  Mat44 m;
  mat44_identity(&m);
  return m;
}

float track_depth() { return menu_camera != nullptr ? menu_camera->view_depth : 1.0f; }

// Offsets are in bytes, so 112 is float 28 of the record. A null record reads as zero in every
// field.
float A(const void* r, int32_t offset) { return r ? record_float(r, offset) : 0.0f; }

// The quad count is capped by what the vertex buffer holds, so a draw never runs past its end: 12
// quads counted in a buffer with room for 10 give 10. A missing buffer gives 0.
int32_t written_quads(const SceneBatch& b) {
  const int32_t room = b.vertex_buffer ? object_word16_get(b.vertex_buffer) / mc::kTubeQuadBytes : 0;
  return b.quad_count < room ? b.quad_count : room;
}

// A layer's two looks: the lit pass's record and the textured pass's.
struct LayerLooks {
  // The blended records take the length of their fallback tables, yet the passes read them by byte
  // offset. The lit pass reads up to offset 132, so its table needs at least 34 floats; the
  // textured pass reads up to 44, so its table needs at least 12.
  float lit[std::size(mc::kDrumMaterial)];
  float textured[std::size(mc::kDrumSecond)];
};

// Blends two records float by float, t = 0 giving the first and t = 1 the second; a null one is
// replaced by the fallback. Element 0 is set to zero instead of blended, and neither pass reads
// offset 0. A record that is given must hold at least N floats.
template <size_t N>
void looks_lerp(float (&out)[N], const void* first, const void* second, const float (&fallback)[N], float t) {
  const float* a = first ? static_cast<const float*>(first) : fallback;
  const float* b = second ? static_cast<const float*>(second) : fallback;
  out[0] = 0.0f;
  for (size_t i = 1; i < N; ++i) out[i] = a[i] * (1.0f - t) + b[i] * t;
}

LayerLooks layer_looks(const SceneBatch& from, const SceneBatch& to, float t) {
  LayerLooks l;
  looks_lerp(l.lit, from.material, to.material, mc::kDrumMaterial, t);
  looks_lerp(l.textured, from.second_resource, to.second_resource, mc::kDrumSecond, t);
  return l;
}

// Both drum passes over quads [first, first + quads) of a layer.
void draw_layer(MenuScene* s, const SceneBatch& b, int32_t first, int32_t quads, const LayerLooks& looks,
                float alpha) {
  // Each pass call only binds the program, states and constants, so the draw has to follow
  // directly, before the next pass replaces them. Quads become vertices by a factor of four: 5
  // quads from quad 10 are 20 vertices from vertex 40.
  tube_lit_pass(s, looks.lit);
  draw_quads(b.vertex_buffer, 56, 4 * quads, 4 * first);
  tube_textured_pass(s, looks.textured, s->tube_texture, alpha);
  draw_quads(b.vertex_buffer, 56, 4 * quads, 4 * first);
}

}  // namespace

void tube_lit_pass(MenuScene* s, const void* a) {
  const Mat44 T = track_transform();
  // The absolute value makes the fade the same whichever way the track's third axis points along
  // z. The result is clamped below, at t of 0 and of 1.
  const float t = mc::kViewFadeScale * (std::fabs(T.m[2][2]) - mc::kViewFadeOffset);
  const float f = t - 1.0f >= 0.0f ? float(mc::kFadeHigh) : (t <= 0.0f ? float(mc::kFadeLow) : t);
  shader_object_bind(program(mc::kTubeLitProgram), 1, 1, 1);
  render_set_texture(0, nullptr);
  render_set_blend_mode(0, 3, nullptr);
  render_set_cull_mode(1);
  render_set_depth_mode(0);
  render_set_filter_mode(0, 3);
  drum_rotation_upload(s);
  // Transforms a position as a row vector and returns component c, adding the translation from row
  // 3.
  auto point = [&T](float x, float y, float z, int c) {
    return std::fma(x, T.m[0][c], std::fma(y, T.m[1][c], std::fma(z, T.m[2][c], T.m[3][c])));
  };
  // Two positions stored in the record, at offsets 112 and 124, are moved by the track transform
  // before upload.
  const float P[3] = {point(A(a, 112), A(a, 116), A(a, 120), 0), point(A(a, 112), A(a, 116), A(a, 120), 1),
                      point(A(a, 112), A(a, 116), A(a, 120), 2)};
  const float Q[3] = {point(A(a, 124), A(a, 128), A(a, 132), 0), point(A(a, 124), A(a, 128), A(a, 132), 1),
                      point(A(a, 124), A(a, 128), A(a, 132), 2)};
  const float c4[4] = {A(a, 20), A(a, 24), A(a, 72), A(a, 76)};
  const float c5[4] = {T.m[3][0], T.m[3][1], T.m[3][2], A(a, 80)};
  const float c6[4] = {A(a, 56), A(a, 60), A(a, 64), A(a, 72)};
  // Four groups of four: the first three carry x, y and z of P and Q in their last two places. The
  // last group splits the field at 104 by the fade, so f = 0.25 sends three quarters and one
  // quarter of it, and the two shares add up to the whole.
  const float c7[16] = {A(a, 28), A(a, 84),  P[0], Q[0], A(a, 32), A(a, 88), P[1], Q[1],
                        A(a, 36), A(a, 92),  P[2], Q[2], A(a, 44), A(a, 108), (1.0f - f) * A(a, 104),
                        f * A(a, 104)};
  const float c8[4] = {s->effect_time, A(a, 100), A(a, 48), A(a, 52)};
  shader_constants_set(1, 4, c4, 4);
  shader_constants_set(1, 5, c5, 4);
  shader_constants_set(1, 6, c6, 4);
  shader_constants_set(1, 7, c7, 16);
  shader_constants_set(1, 8, c8, 4);
}

void tube_textured_pass(MenuScene* s, const void* b, Texture* texture, float level) {
  const Mat44 T = track_transform();
  shader_object_bind(program(mc::kTubeTexturedProgram), 1, 1, 1);
  render_set_texture(0, texture);
  render_set_blend_mode(0, 2, nullptr);
  render_set_cull_mode(1);
  render_set_depth_mode(1);
  render_set_filter_mode(0, 3);
  drum_rotation_upload(s);
  // The field at 36 is sent relative to the camera's depth, so it must be worked out again
  // whenever the camera moves.
  const float v3[4] = {0.0f, 0.0f, A(b, 36) - track_depth(), A(b, 40)};
  shader_constants_set(0, 3, v3, 4);
  const float c4[4] = {T.m[3][0], T.m[3][1], T.m[3][2], 1.0f};
  const float c5[4] = {A(b, 4), A(b, 8), A(b, 12), A(b, 16)};
  const float c6[4] = {A(b, 20), A(b, 24), A(b, 44), 0.0f};
  const float c8[4] = {s->effect_time, mc::kEffectValue, level, 0.0f};
  shader_constants_set(1, 4, c4, 4);
  shader_constants_set(1, 5, c5, 4);
  shader_constants_set(1, 6, c6, 4);
  shader_constants_set(1, 8, c8, 4);
}

// The first n quads are left out because the grid's rows take their place; with n = 3 drawing
// starts at vertex 12. Callers pass the row count.
void menu_tube_draw(MenuScene* s, int32_t n) {
  SceneBatch& tube = s->batches[0];
  if (tube.vertex_buffer == nullptr) return;
  // A grid as long as the tube leaves none of it to draw (the passes still
  // run); a negative first quad would start before the mesh.
  if (n < 0) n = 0;
  if (n > mc::kTubeQuads) n = mc::kTubeQuads;
  // The tube uses the looks of batch 1, not of its own batch 0, which keeps it matched to the
  // first grid layer drawn beside it.
  tube_lit_pass(s, s->batches[1].material);
  draw_quads(tube.vertex_buffer, 56, 4 * (mc::kTubeQuads - n), 4 * n);
  tube_textured_pass(s, s->batches[1].second_resource, s->tube_texture, 0.0f);
  draw_quads(tube.vertex_buffer, 56, 4 * (mc::kTubeQuads - n), 4 * n);
}

void selected_cell_overlay_draw(MenuScene* s, const Mat44* M) {
  shader_object_bind(program(mc::kOverlayProgram), 1, 1, 1);
  render_set_blend_mode(0, 2, nullptr);
  render_set_cull_mode(0);
  render_set_depth_mode(2);
  upload_transposed(0, 10, *M);
  const float c4[4] = {s->entrance_fade, 0.0f, 0.0f, 0.0f};
  shader_constants_set(1, 4, c4, 4);
  // Without a menu object or a selected item the single-cell form is drawn.
  const MenuGridItem* item = menu_object ? grid_selected_item(menu_object) : nullptr;
  const bool block = item != nullptr && item->kind != kSingleCell;
  // One buffer holds both outlines, 64 vertices each: the single cell from vertex 0, the block
  // from vertex 64.
  draw_quads(s->overlay_buffer, 32, 64, block ? 64 : 0);
}

void menu_scene_drop_preview_shape(MenuScene* s) {
  if (s->preview_shape == nullptr) return;
  // The item preview lets go of the shape before it goes.
  PreviewMesh* view = front_preview_mesh_peek();
  if (view != nullptr && view->shape == s->preview_shape) preview_mesh_release(view);
  delete s->preview_shape;
  // Clearing the pointer makes a second call return at the null test instead of deleting twice.
  s->preview_shape = nullptr;
}

// ----- tier marks

int32_t grid_tier_marks_fill(MenuScene* s) {
  // Seeding on each fill repeats the same random sequence, so a mark keeps its value from frame to
  // frame while the set of marked items stays the same. The generator belongs to the scene, so
  // this also resets it for any other user.
  mt19937_seed(&s->generator, mc::kMarkSeed);
  MenuObject* m = menu_object;
  if (s->item_buffer == nullptr || m == nullptr) return 0;
  auto* out = static_cast<float*>(vertex_buffer_lock(s->item_buffer, 0, 0));
  if (out == nullptr) return 0;
  // The buffer was sized at the last enter: items made available since
  // then wait for the next one.
  const int32_t room = object_word16_get(s->item_buffer) / mc::kQuadBytes;
  int32_t written = 0;
  for (int32_t r = 0; r < m->row_count; ++r)
    for (int32_t c = 0; c < m->column_count; ++c) {
      const MenuGridItem* g = grid_item_at(m, c, r);
      // A block is marked once, at its anchor, and its other cells are skipped. Locked items draw
      // no random numbers, so unlocking one shifts the values of the items after it.
      if (g == nullptr || (g->kind != kSingleCell && g->kind != kBlockAnchor) || !grid_item_unlocked(m, c, r))
        continue;
      // An item gets all three quads or none: with room for 7, two items use 6 and the third is
      // skipped. The result is therefore a multiple of three.
      if (written + 3 > room) continue;
      Mat44 M;
      grid_item_transform(&M, s, c, r);
      const int32_t tier = grid_item_tier(m, c, r);
      const float S = g->kind == kSingleCell ? mc::kHalfCell : 1.0f;
      // T minus H equals u1 minus u0, both kGridFraction, so each mark is square in the item's own
      // plane.
      const float H = mc::kMarkEdge - S, T = mc::kGridFraction + H;
      for (int32_t q = 0; q < 3; ++q) {
        // Drawn once per mark, outside the corner loop, so its four vertices share the value.
        const float value = float(mt19937_next(&s->generator)) * mc::kRandomScale;
        const float u0 = std::fma(float(q), mc::kMarkSpacing, -mc::kMarkStart);
        const float u1 = mc::kGridFraction + u0;
        const float corners[4][4] = {{u0, T, 0.0f, 1.0f}, {u0, H, 0.0f, 0.0f}, {u1, H, 1.0f, 0.0f}, {u1, T, 1.0f, 1.0f}};
        for (const auto& k : corners) {
          // A vertex is 9 floats: position, texture coordinates, the lit flag, two zeros and the
          // random value. That makes the 36 bytes used as stride in the draw. With tier 2 the flag
          // is 1 on marks 0 and 1 and 0 on mark 2.
          for (int i = 0; i < 3; ++i)
            *out++ = k[0] * M.m[0][i] + mc::kMarkHeight * M.m[1][i] + k[1] * M.m[2][i] + M.m[3][i];
          *out++ = k[2];
          *out++ = k[3];
          *out++ = q < tier ? 1.0f : 0.0f;
          *out++ = 0.0f;
          *out++ = 0.0f;
          *out++ = value;
        }
      }
      written += 3;
    }
  vertex_buffer_unlock(s->item_buffer);
  return written;
}

void grid_tier_marks_draw(MenuScene* s) {
  // The fill comes first because it locks and unlocks the buffer that the draw reads.
  const int32_t quads = grid_tier_marks_fill(s);
  shader_object_bind(program(mc::kTierMarksProgram), 1, 1, 1);
  render_set_blend_mode(0, 11, nullptr);
  render_set_cull_mode(0);
  render_set_depth_mode(2);
  drum_rotation_upload(s);
  for (int i = 0; i < 3; ++i) {
    render_set_texture(i, s->item_textures[i]);
    render_set_filter_mode(i, 15);
  }
  const float c4[4] = {mc::kMarkTimeRate * s->mode_timer, mc::kMarkShade, 1.0f, 0.0f};
  shader_constants_set(1, 4, c4, 4);
  // Only the quads this fill wrote: marks of items no longer available
  // are not drawn again.
  if (quads > 0) draw_quads(s->item_buffer, 36, 4 * quads, 0);
}

// ----- the grid pass and the per-mode draws

void menu_grid_pass(MenuScene* s, int32_t marked, float alpha, float beta) {
  // The vertex data is rebuilt before any layer is drawn from it.
  menu_grid_fill(s, 0, marked, alpha, beta);
  const SceneBatch &L1 = s->batches[1], &L2 = s->batches[2], &L3 = s->batches[3], &L4 = s->batches[4];
  if (L1.vertex_buffer != nullptr) draw_layer(s, L1, 0, written_quads(L1), layer_looks(L1, L1, 0.0f), alpha);
  // At alpha 0 this layer looks like batch 1 and at 1 like itself; the kind batches below blend
  // the same way. Batch 3 instead goes from batch 2's looks to its own by beta.
  if (L2.vertex_buffer != nullptr) draw_layer(s, L2, 0, written_quads(L2), layer_looks(L1, L2, alpha), alpha);
  if (L3.vertex_buffer != nullptr && written_quads(L3) > 0)
    draw_layer(s, L3, 0, written_quads(L3), layer_looks(L2, L3, beta), alpha);
  // The hidden items in groups of five, each a step further from the
  // drum's looks; only the whole groups the fill wrote.
  if (L4.vertex_buffer != nullptr)
    for (int32_t k = 0; k < written_quads(L4) / 5; ++k)
      draw_layer(s, L4, 5 * k, 5, layer_looks(L1, L4, (alpha * float(k)) * mc::kHiddenStep), alpha);
  for (const auto& [key, b] : s->kind_batches)
    if (b.vertex_buffer != nullptr && written_quads(b) > 0)
      draw_layer(s, b, 0, written_quads(b), layer_looks(L1, b, alpha), alpha);
}

// Zero rows without a menu object, so the whole tube is drawn.
static int32_t row_count() { return menu_object ? menu_object->row_count : 0; }

void menu_scene_draw_grid_selected(MenuScene* s) {
  menu_tube_draw(s, row_count());
  menu_grid_pass(s, -1, 1.0f, 0.0f);
  MenuObject* m = menu_object;
  if (m == nullptr) return;
  // An unlocked item of tier 0 already gets lift 1, which sets it apart from a locked one at 0;
  // tier 2 gives 3.
  const int32_t lift = grid_selected_item_unlocked(m) ? grid_selected_item_tier(m) + 1 : 0;
  Mat44 t;
  grid_selected_item_transform(&t, s, lift);
  selected_cell_overlay_draw(s, &t);
}

void menu_scene_draw_grid_reveal(MenuScene* s) {
  menu_tube_draw(s, row_count());
  menu_grid_pass(s, -1, s->reveal_level, 0.0f);
}

void menu_scene_draw_marked(MenuScene* s) {
  menu_tube_draw(s, row_count());
  // A beta of 1 shows batch 3 in its own looks, where the other draws pass 0.
  menu_grid_pass(s, s->next_item_cell, 1.0f, 1.0f);
  Mat44 t;
  grid_selected_item_transform(&t, s, s->result_lift_level);
  selected_cell_overlay_draw(s, &t);
  grid_tier_marks_draw(s);
}

void menu_scene_draw(MenuScene* s) {
  MenuObject* m = menu_object;
  menu_tube_draw(s, row_count());
  menu_grid_pass(s, -1, 1.0f, 0.0f);
  if (m == nullptr) return;
  Mat44 t;
  grid_item_transform(&t, s, m->selected_column, m->selected_row);
  selected_cell_overlay_draw(s, &t);
  if (m->mode == 1 || m->mode == 2) grid_tier_marks_draw(s);
  menu_scene_draw_labels(s);
  menu_scene_draw_glow(s);
  if (m->mode != 3) menu_scene_draw_pictures(s);
  menu_scene_draw_tags(s);
  // The rest runs only when the selection has moved since the last draw, so the preview and cell
  // targets are not reset each frame.
  if (s->last_drawn_column == m->selected_column && s->last_drawn_row == m->selected_row) return;
  menu_scene_update_preview(s);
  const int32_t columns = m->column_count;
  // Cell indices run row by row: with 3 columns, index 7 is column 1, row 2.
  if (m->mode == 3) {
    // A grid without columns has no cells to retarget.
    if (columns > 0)
      for (MenuCell& c : s->cells)
        c.target = grid_cell_target_height(int32_t(c.cell_index) % columns, int32_t(c.cell_index) / columns, 0.0f);
  } else {
    // The cell left behind returns to its resting target before the new one is raised, so if both
    // lookups give the same record the raised target stands.
    if (MenuCell* old = grid_cell_record(s, s->last_drawn_column, s->last_drawn_row))
      old->target = grid_cell_target_height(s->last_drawn_column, s->last_drawn_row, old->rest_value);
    MenuCell* now = grid_cell_record(s, m->selected_column, m->selected_row);
    // A locked cell keeps its target and is not raised.
    if (now != nullptr && grid_item_unlocked(m, m->selected_column, m->selected_row)) now->target = 1.0f;
  }
  // Stored last, because the steps above still need the previous selection.
  s->last_drawn_column = m->selected_column;
  s->last_drawn_row = m->selected_row;
}

}  // namespace vantor
