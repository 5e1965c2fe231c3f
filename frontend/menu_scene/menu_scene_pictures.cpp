/*
 * Collects one user picture per open grid item into the scene's texture list, sorts the list by
 * texture, and writes one quad per entry in that same order. Drawing starts with such a rebuild,
 * so list index i and quad i in texture_quad_buffer belong together, and neighbours with equal
 * textures can share a draw call. Both halves cap their work at the quads the buffer holds. The
 * item's transform is applied while filling, so the draw uploads an identity matrix.
 */
#include "frontend/menu_scene/menu_scene_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/menu_scene/menu_scene_quads.h"
#include "frontend/model/menu_object.h"
#include "platform/system/user_slot.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/textures.h"
#include "render/api/view_constants.h"
#include "render/device/shader_object.h"
#include "ui/elements/user_picture_cache.h"

namespace vantor {
namespace mc = menu_scene_constants;

namespace {

// Position 3, texture coordinates 2, colour 4: nine floats make the 36-byte stride given to
// draw_quads.
constexpr int32_t kVertexFloats = 9;

bool shown_kind(const MenuGridItem* g) { return g->kind == kSingleCell || g->kind == kBlockAnchor; }

// The request of an item's player: its identity, and the signed-in user
// who has it (-1 for none).
UserIdItem picture_request(const MenuGridItem& g) {
  UserIdItem item;
  const uint32_t n = std::min<uint32_t>(g.data_length, sizeof item.identity.block);
  std::copy(g.data, g.data + n, item.identity.block);
  item.identity.length = g.data_length;
  item.user_number = find_user_index_by_identity(item.identity);
  return item;
}

void destroy_pictures(MenuScene* s) {
  menu_scene_release_textures(s);
  s->textures.clear();
}

}  // namespace

// std::less gives a total order even for unrelated pointers, where the plain < operator promises
// none. What matters is that equal textures stand together, not which comes first.
bool picture_entry_less(const SceneTextureEntry& a, const SceneTextureEntry& b) {
  return std::less<const Texture*>()(a.texture, b.texture);
}

void menu_scene_build_pictures(MenuScene* s) {
  if (s->texture_quad_buffer == nullptr) return;
  destroy_pictures(s);
  MenuObject* m = menu_object;
  if (m == nullptr) return;
  for (int32_t r = 0; r < m->row_count; ++r)
    for (int32_t c = 0; c < m->column_count; ++c) {
      if (!grid_item_unlocked(m, c, r)) continue;
      const MenuGridItem* g = grid_item_at(m, c, r);
      if (g == nullptr || g->data_length == 0 || !shown_kind(g)) continue;
      Texture* t = user_picture_get(user_picture_cache_get(), picture_request(*g), mc::kPicturePlaceholder, true);
      if (t != nullptr) s->textures.push_back({t, {uint32_t(c), uint32_t(r)}});
    }
  // Has to come before the fill: quad i is written for entry i, and the draw finds its runs by
  // comparing neighbours.
  std::sort(s->textures.begin(), s->textures.end(), picture_entry_less);
  const bool state3 = m->mode == 3;
  const float base = state3 ? mc::kPictureDepthBaseState3 : mc::kPictureDepthBase;
  auto* out = static_cast<float*>(vertex_buffer_lock(s->texture_quad_buffer, 0, 0));
  if (out == nullptr) return;
  // The buffer was sized for the grid at the last enter; a grid grown since
  // shows the pictures that fit.
  const size_t room = size_t(object_word16_get(s->texture_quad_buffer) / mc::kQuadBytes);
  const float cb = mc::kPictureBrightness, hs = mc::kPictureHalfSize;
  for (size_t i = 0; i < s->textures.size() && i < room; ++i) {
    const SceneTextureEntry& e = s->textures[i];
    const int32_t c = int32_t(e.words[0]), r = int32_t(e.words[1]);
    float a = 1.0f;
    if (!state3) {
      const MenuCell* cell = grid_cell_record(s, c, r);
      float p = std::sin((cell != nullptr ? cell->phase : 0.0f) * mc::kPicturePulseRate);
      p = p <= mc::kPicturePulseFloor ? mc::kPicturePulseFloor : (p >= 1.0f ? 1.0f : p);
      // With p held between kPicturePulseFloor and 1, alpha moves between cb * (1 + floor) and 2 *
      // cb; in mode 3 it is a steady 1.
      a = cb * p + cb;
    }
    Mat44 T;
    grid_item_transform(&T, s, c, r);
    const MenuGridItem* g = grid_item_at(m, c, r);
    const float d = (g != nullptr && g->kind == kSingleCell ? cb : 1.0f) - base;
    float w = 1.0f, h = 1.0f;
    texture_pixel_size(e.texture, &w, &h);
    // The height is fixed and the width follows the picture's proportions: a 128 by 64 texture
    // gives a half width of 2 * hs.
    const float half = hs * w / h;
    const float corners[4][4] = {
        {-half, d - hs, 0.0f, 0.0f}, {half, d - hs, 1.0f, 0.0f}, {half, d + hs, 1.0f, 1.0f}, {-half, d + hs, 0.0f, 1.0f}};
    float* v = out + i * 4 * kVertexFloats;
    for (const auto& k : corners) {
      // Row 3 is the item's origin; the corner moves along rows 0 and 2, and the lift goes against
      // row 1.
      for (int j = 0; j < 3; ++j) *v++ = T.m[3][j] + k[0] * T.m[0][j] + k[1] * T.m[2][j] - mc::kPictureLift * T.m[1][j];
      *v++ = k[2], *v++ = k[3];
      *v++ = 1.0f, *v++ = 1.0f, *v++ = 1.0f, *v++ = a;
    }
  }
  vertex_buffer_unlock(s->texture_quad_buffer);
}

void menu_scene_draw_pictures(MenuScene* s) {
  menu_scene_build_pictures(s);
  // The pictures share the flat quads' program and vertex layout.
  shader_object_bind(&built_in_shader_objects()[mc::kMenuQuadProgram], 1, 1, 1);
  render_set_cull_mode(0);
  render_set_depth_mode(2);
  render_set_filter_mode(0, 15);
  render_set_blend_mode(0, mc::kPictureBlendMode, nullptr);
  Mat44 id;
  mat44_identity(&id);
  shader_constants_set(0, 10, &id.m[0][0], 16);
  if (s->texture_quad_buffer == nullptr) return;
  const size_t room = size_t(object_word16_get(s->texture_quad_buffer) / mc::kQuadBytes);
  const size_t n = std::min(s->textures.size(), room);
  // Textures A, A, B give two calls: 8 vertices from vertex 0, then 4 from vertex 8.
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && s->textures[j].texture == s->textures[i].texture) ++j;
    render_set_texture(0, s->textures[i].texture);
    render_set_filter_mode(0, 15);
    draw_quads(s->texture_quad_buffer, 36, int32_t(4 * (j - i)), int32_t(4 * i));
    i = j;
  }
}

}  // namespace vantor
