/*
 * Rebuilds and draws the menu's textured quads in world space: glow, tag glyphs and named labels.
 * Each draw function first runs its fill, which walks the grid or the cells, locks vertex buffers,
 * appends quads and leaves a quad count; the draw then sets the shared pass states and issues one
 * call per buffer from that count. Label batches have to be built before they are filled, because
 * the build requests the textures and sizes the buffers by counting uses. A full buffer takes no
 * further quads, and a batch without a buffer takes none.
 */
#include "frontend/menu_scene/menu_scene_quads.h"

#include <cmath>

#include "core/bases/shaped_kind.h"
#include "core/objects/hashes.h"
#include "core/text/message_texts.h"
#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/menu_scene/menu_scene_meshes.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "game/data/data_records.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/textures.h"
#include "render/api/view_constants.h"
#include "render/device/shader_object.h"
#include "render/loader/resource_loader.h"
#include "shapes/constants.h"
#include "shapes/kind_definitions.h"

namespace vantor {
namespace mc = menu_scene_constants;

namespace {

// Floats per vertex: position, texture coordinates, then colour with alpha. Nine floats are the 36
// bytes passed to draw_quads, and flat_quad and the glow fill both depend on this order.
constexpr int32_t kVertexFloats = 9;

ShaderProgram* quad_program() { return &built_in_shader_objects()[mc::kMenuQuadProgram]; }

bool shown_kind(const MenuGridItem* g) { return g != nullptr && (g->kind == kSingleCell || g->kind == kBlockAnchor); }

// Quads the batch's buffer holds; 0 without one.
int32_t batch_room(const GlyphBatch& b) {
  return b.vertex_buffer != nullptr ? object_word16_get(b.vertex_buffer) / mc::kQuadBytes : 0;
}

// The count restarts at 0 even without a buffer, so a draw can't reuse the last frame's number. A
// lock that returns null leaves write_position null, which batch_next_quad turns into no quad.
void batch_open(GlyphBatch& b) {
  b.write_position = b.vertex_buffer != nullptr ? vertex_buffer_lock(b.vertex_buffer, 0, 0) : nullptr;
  b.quad_count = 0;
}

void batch_close(GlyphBatch& b) {
  if (b.vertex_buffer != nullptr) vertex_buffer_unlock(b.vertex_buffer);
  b.write_position = nullptr;
}

// The next quad of a locked batch, null when the buffer is full: the grid
// opened more items than it was sized for at the last enter.
float* batch_next_quad(GlyphBatch& b) {
  if (b.write_position == nullptr || b.quad_count >= batch_room(b)) return nullptr;
  // write_position stays at the buffer's start; the place comes from the count, so quad 3 begins
  // at float 108.
  return static_cast<float*>(b.write_position) + size_t(b.quad_count) * 4 * kVertexFloats;
}

void vertex(float*& out, const float* p, float s, float t, float r, float g, float b, float a) {
  *out++ = p[0], *out++ = p[1], *out++ = p[2];
  *out++ = s, *out++ = t;
  *out++ = r, *out++ = g, *out++ = b, *out++ = a;
}

// The quad at frame coordinates (u, -L, v) with corners (u0, v0)-(u1, v1).
void flat_quad(GlyphBatch& b, const Mat44& M, float u0, float u1, float v0, float v1, float L, float alpha) {
  float* out = batch_next_quad(b);
  if (out == nullptr) return;
  const float corners[4][4] = {{u0, v0, 0.0f, 0.0f}, {u1, v0, 1.0f, 0.0f}, {u1, v1, 1.0f, 1.0f}, {u0, v1, 0.0f, 1.0f}};
  for (const auto& k : corners) {
    float p[3];
    // Row 3 of M is the origin, rows 0 and 2 span the quad, and a positive L moves it against row
    // 1.
    for (int i = 0; i < 3; ++i) p[i] = std::fma(k[0], M.m[0][i], std::fma(k[1], M.m[2][i], std::fma(-L, M.m[1][i], M.m[3][i])));
    vertex(out, p, k[2], k[3], 1.0f, 1.0f, 1.0f, alpha);
  }
  b.quad_count += 1;
}

// The flat quads' pass: the menu quad program, no culling, the depth test
// without writes, a filtered texture, the quads given in world space.
void quad_pass_begin() {
  shader_object_bind(quad_program(), 1, 1, 1);
  render_set_cull_mode(0);
  render_set_depth_mode(2);
  render_set_filter_mode(0, 15);
  Mat44 id;
  mat44_identity(&id);
  // Identity, because flat_quad and the glow fill already applied the item's transform. Blend mode
  // and texture are left for the caller to set.
  shader_constants_set(0, 10, &id.m[0][0], 16);
}

Vec4 cross(const Vec4& a, const Vec4& b) {
  auto part = [](float p, float q, float r, float s) { return std::fma(p, q, -(r * s)); };
  return {part(a.y, b.z, a.z, b.y), part(a.z, b.x, a.x, b.z), part(a.x, b.y, a.y, b.x), 0.0f};
}

Vec4 row(const Mat44& M, int r) { return {M.m[r][0], M.m[r][1], M.m[r][2], 0.0f}; }

// The five label names of an item in the fixed order: three of its kind,
// the plain and the localised name of its label id (the level's mode).
struct LabelNames {
  const char* name[5] = {};
};
LabelNames label_names(const MenuScene* s, const PlayItemRecord* level, const KindDefinition* kd) {
  LabelNames n;
  // A text the file never named keeps the construct's default name, which
  // is no picture: it gets no label.
  for (int i = 0; i < 3; ++i) n.name[i] = kd->texts[i] != shape_constants::kDefaultNameText ? kd->texts[i] : nullptr;
  // mode_id becomes unsigned here, so -1 turns into 4294967295 and fails the range checks in both
  // lookups.
  n.name[3] = kind_label_text(s, uint32_t(level->mode_id));
  n.name[4] = localized_label_text(s, uint32_t(level->mode_id));
  return n;
}

}  // namespace

const PlayItemRecord* grid_item_level_record(const MenuObject* m, const MenuGridItem* g) {
  if (m == nullptr || g == nullptr || m->mode == 4) return nullptr;
  return static_cast<const PlayItemRecord*>(g->record);
}

const KindDefinition* grid_item_kind_definition(const PlayItemRecord* level) {
  return level != nullptr && level->field_kind != nullptr ? kind_def_find(level->field_kind) : nullptr;
}

// ----- label tables

const char* kind_label_text(const MenuScene*, uint32_t id) {
  return id < 18 ? mc::kKindLabelNames[id] : nullptr;
}

const char* localized_label_text(const MenuScene*, uint32_t id) {
  const uint32_t language = uint32_t(text_language_get());
  if (language > 4 || id > 6 || id == 3 || id == 4) return nullptr;
  // Each language's row leaves out ids 3 and 4, so 0, 1 and 2 keep their slot while 5 and 6 move
  // to 3 and 4.
  const uint32_t slot = id < 3 ? id : id - 2;
  return mc::kLocalizedLabelNames[language][slot];
}

// ----- appenders

void texture_pixel_size(const Texture* t, float* w, float* h) {
  if (t == nullptr) {
    *w = *h = 1.0f;
    return;
  }
  TextureDesc d;
  texture_get_desc(&d, t);
  *w = float(surface_size_resolve(d.width));
  *h = float(surface_size_resolve(d.height));
}

float tag_glyph_append(MenuScene*, GlyphBatch* b, const Mat44& M, bool block, float x, float alpha) {
  float w, h;
  texture_pixel_size(b->texture, &w, &h);
  const float advance = w * mc::kGlyphWidthScale;
  // Centre line of the glyph along the item's row 2 axis: it lies 1 from the origin for blocks and
  // kHalfCell for other items, less the inset.
  const float c = (block ? 1.0f : mc::kHalfCell) - mc::kGlyphLineInset;
  const float hv = h * mc::kGlyphHeightScale;
  flat_quad(*b, M, x, x + advance, c - hv, c + hv, mc::kQuadLift, alpha);
  // The advance is returned even if the batch had no room, so later glyphs keep their places.
  return advance;
}

void label_quad_append(MenuScene*, GlyphBatch* b, const Mat44& M, float size, float lift, float alpha) {
  float w, h;
  texture_pixel_size(b->texture, &w, &h);
  const int32_t state = menu_object ? menu_object->mode : 0;
  const float divisor = state == 3 || state == 4 ? mc::kLabelSizeDivisorWide : mc::kLabelSizeDivisor;
  // Label size scales with the texture's pixels: q is the length per pixel in the item's frame, so
  // twice the pixels gives twice the quad. The half extents then centre it on the item.
  const float q = size / divisor;
  const float hu = mc::kHalfCell * (q * w), hv = mc::kHalfCell * (q * h);
  flat_quad(*b, M, -hu, hu, -hv, hv, mc::kQuadLift + lift, alpha);
}

int32_t grid_item_emphasis_count(MenuObject* m, int32_t c, int32_t r) {
  if (m == nullptr || !grid_item_unlocked(m, c, r)) return 0;
  return grid_item_tier(m, c, r) == 0 ? 1 : 0;
}

// ----- glow

int32_t menu_scene_fill_glow(MenuScene* s) {
  float size[3][2];
  for (int k = 0; k < 3; ++k) texture_pixel_size(s->glow_textures[k], &size[k][0], &size[k][1]);
  float* out[3];
  // All three layers take one quad per cell, so the smallest buffer sets the limit: room for 40,
  // 40 and 32 quads gives 32. A missing buffer or a null lock makes it 0, and the loop breaks
  // before writing through a null pointer.
  int32_t room = INT32_MAX;
  for (int k = 0; k < 3; ++k) {
    VertexBuffer* b = s->glow_buffers[k];
    out[k] = b ? static_cast<float*>(vertex_buffer_lock(b, 0, 0)) : nullptr;
    const int32_t n = out[k] ? object_word16_get(b) / mc::kQuadBytes : 0;
    room = n < room ? n : room;
  }
  Vec4 E{};
  if (menu_camera != nullptr) E = row(menu_camera->world, 3);
  s->glow_quad_count = 0;
  // As long as cell_seed stays the same, each fill repeats the random sequence, so the flicker
  // moves with mode_timer rather than jumping between frames. Each cell that gets quads takes
  // three numbers, one per layer; skipped cells take none.
  mt19937_seed(&s->generator, s->cell_seed);
  MenuObject* m = menu_object;
  // A grid without columns has no cell to place.
  const int32_t columns = m ? m->column_count : 0;
  for (const MenuCell& cell : s->cells) {
    if (columns <= 0) break;
    if (!(cell.appear > 0.0f || cell.highlight > 0.0f)) continue;
    const int32_t r = int32_t(cell.cell_index) / columns, c = int32_t(cell.cell_index) % columns;
    if (!grid_item_unlocked(m, c, r)) continue;
    // Items opened since the buffers were sized wait for the next enter.
    if (s->glow_quad_count >= room) break;
    Mat44 M;
    grid_item_transform(&M, s, c, r);
    const Vec4 P = row(M, 3), A0 = row(M, 0), A1 = row(M, 1);
    const Vec4 D{P.x - E.x, P.y - E.y, P.z - E.z, 0.0f};
    // Each normal is at right angles to the eye-to-cell direction and to one item axis, so quads
    // spanned by N1 and A1, or by N2 and A0, turn about that axis to face the camera.
    Vec4 N1 = cross(D, A1), N2 = cross(D, A0);
    vec4_normalize_to(&N1, &N1);
    vec4_normalize_to(&N2, &N2);
    const float a = cell.appear, h = cell.highlight;
    const float hs = h * mc::kGlowHighlightSize;
    // appear can rise above 1 during the pop. S1 follows that overshoot while S stops at 1: with h
    // = 0 and a = 1.2, S1 is 1.2 and S is 1 times kGlowAppearSize. At h = 1 both equal
    // kGlowHighlightSize.
    const float S1 = std::fma((1.0f - h) * a, mc::kGlowAppearSize, hs);
    const float S = std::fma((1.0f - h) * (a < 1.0f ? a : 1.0f), mc::kGlowAppearSize, hs);
    const float U1 = mc::kHalfCell * (size[0][0] * S), V1 = size[0][1] * S1;
    const float U2 = mc::kHalfCell * (size[1][0] * S), V2 = size[1][1] * S;
    const float W3 = mc::kHalfCell * (size[2][0] * S1), H3 = mc::kHalfCell * (size[2][1] * S);
    Vec4 T{1.0f, 1.0f, 1.0f, 0.0f};
    if (const void* material = model_record_material(grid_item_model_record(grid_item_at(m, c, r))))
      T = {record_float(material, 4), record_float(material, 8), record_float(material, 12), 0.0f};
    vec3_normalize_eps(&T);
    // Takes one random number per call, so the order of the calls decides which layer gets which
    // number.
    auto flicker = [&]() {
      const float rnd = float(mt19937_next(&s->generator)) * mc::kRandomScale;
      const float x = mc::kPulseRate * (s->mode_timer + mc::kGlowTimeSpread * rnd);
      const float alpha = cell.entrance + mc::kHalfCell * noise_1d(x);
      return alpha >= 1.0f ? float(mc::kFadeHigh) : (alpha <= 0.0f ? float(mc::kFadeLow) : alpha);
    };
    auto at = [](const Vec4& p, float a1, const Vec4& v1, float a2, const Vec4& v2) {
      return Vec4{std::fma(a2, v2.x, std::fma(a1, v1.x, p.x)), std::fma(a2, v2.y, std::fma(a1, v1.y, p.y)),
                  std::fma(a2, v2.z, std::fma(a1, v1.z, p.z)), 0.0f};
    };
    auto put = [](float*& o, const Vec4& p, float s0, float t0, float r, float g, float b, float al) {
      const float q[3] = {p.x, p.y, p.z};
      vertex(o, q, s0, t0, r, g, b, al);
    };
    // The first two layers start at the cell's origin and run V along negative A1, white at the
    // origin and tinted with T at the far end.
    for (int k = 0; k < 2; ++k) {
      const float U = k == 0 ? U1 : U2, V = k == 0 ? V1 : V2;
      const float alpha = flicker();
      float*& o = out[k];
      put(o, at(P, -U, N1, 0.0f, A1), 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, alpha);
      put(o, at(P, U, N1, 0.0f, A1), 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, alpha);
      put(o, at(P, U, N1, -V, A1), 1.0f, 0.0f, T.x, T.y, T.z, alpha);
      put(o, at(P, -U, N1, -V, A1), 0.0f, 0.0f, T.x, T.y, T.z, alpha);
    }
    const float alpha3 = flicker();
    // The third layer lies across A0 and N2 around a point H3 out along negative A1, and stays
    // white.
    const Vec4 C = at(P, -H3, A1, 0.0f, A0);
    float*& o = out[2];
    put(o, at(C, -W3, A0, H3, N2), 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, alpha3);
    put(o, at(C, W3, A0, H3, N2), 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, alpha3);
    put(o, at(C, W3, A0, -H3, N2), 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, alpha3);
    put(o, at(C, -W3, A0, -H3, N2), 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, alpha3);
    s->glow_quad_count += 1;
  }
  for (int k = 0; k < 3; ++k)
    if (out[k] != nullptr) vertex_buffer_unlock(s->glow_buffers[k]);
  return s->glow_quad_count;
}

void menu_scene_draw_glow(MenuScene* s) {
  menu_scene_fill_glow(s);
  quad_pass_begin();
  render_set_blend_mode(0, 11, nullptr);
  for (int k = 0; k < 3; ++k) {
    render_set_texture(0, s->glow_textures[k]);
    render_set_filter_mode(0, 15);
    if (s->glow_buffers[k] != nullptr) draw_quads(s->glow_buffers[k], 36, 4 * s->glow_quad_count, 0);
  }
}

// ----- tags

void menu_scene_fill_tags(MenuScene* s) {
  for (GlyphBatch& b : s->glyph_batches) batch_open(b);
  MenuObject* m = menu_object;
  for (int32_t r = 0; m != nullptr && r < m->row_count; ++r)
    for (int32_t c = 0; c < m->column_count; ++c) {
      const MenuGridItem* g = grid_item_at(m, c, r);
      if (!shown_kind(g) || !grid_item_unlocked(m, c, r)) continue;
      const MenuCell* cell = grid_cell_record(s, c, r);
      const float pulse = 1.0f - menu_pulse(s, cell ? cell->phase : 0.0f);
      Mat44 M;
      grid_item_transform(&M, s, c, r);
      // First pass over the tag: its full width has to be known before the first glyph can be
      // placed. The width formula must match the advance in tag_glyph_append, or the tag drifts
      // off its alignment.
      float total = 0.0f;
      for (char ch : g->label) {
        const int32_t k = tag_glyph_index(int8_t(ch));
        if (k < 0) continue;
        float w, h;
        texture_pixel_size(s->glyph_batches[k].texture, &w, &h);
        total = std::fma(w, mc::kGlyphWidthScale, total);
      }
      float x = mc::kTagAlignment * total;
      const float alpha = grid_item_emphasis_count(m, c, r) <= 0 ? 1.0f : pulse;
      for (char ch : g->label) {
        const int32_t k = tag_glyph_index(int8_t(ch));
        if (k < 0) continue;
        x += tag_glyph_append(s, &s->glyph_batches[k], M, g->kind == kBlockAnchor, x, alpha);
      }
    }
  for (GlyphBatch& b : s->glyph_batches) batch_close(b);
}

void menu_scene_draw_tags(MenuScene* s) {
  menu_scene_fill_tags(s);
  quad_pass_begin();
  render_set_blend_mode(0, 11, nullptr);
  for (GlyphBatch& b : s->glyph_batches) {
    render_set_texture(0, b.texture);
    if (b.vertex_buffer != nullptr) draw_quads(b.vertex_buffer, 36, 4 * b.quad_count, 0);
  }
}

// ----- labels

namespace {

// Every shown and unlocked cell of the grid whose item has a kind, row by
// row: visit(column, row, level, kind).
template <typename Visit>
void for_each_labelled_cell(MenuObject* m, Visit visit) {
  for (int32_t r = 0; m != nullptr && r < m->row_count; ++r)
    for (int32_t c = 0; c < m->column_count; ++c) {
      const MenuGridItem* g = grid_item_at(m, c, r);
      const PlayItemRecord* level = grid_item_level_record(m, g);
      const KindDefinition* kd = grid_item_kind_definition(level);
      if (kd == nullptr || !shown_kind(g) || !grid_item_unlocked(m, c, r)) continue;
      visit(c, r, level, kd);
    }
}

}  // namespace

// quad_count first serves as a use counter, then sizes each buffer, and goes back to 0 for the
// fill. A name used by three open items gets three quads of room. After the grid gains labelled
// items this has to run again before the fill, or the new quads find no room.
void menu_scene_build_labels(MenuScene* s) {
  for (auto& [key, e] : s->labels) e.quad_count = 0;
  // The texture names' layers and blend modes: the plain label over the
  // rest, the third kind name and the localised one added.
  static constexpr int32_t kLayer[5] = {0, 0, 0, 1, 0};
  static constexpr int32_t kBlend[5] = {5, 5, 11, 5, 11};
  for_each_labelled_cell(menu_object, [s](int32_t, int32_t, const PlayItemRecord* level, const KindDefinition* kd) {
    const LabelNames names = label_names(s, level, kd);
    for (int i = 0; i < 5; ++i) {
      const uint32_t hash = string_hash31(names.name[i]);
      // Hash 0 counts as a missing name, so this loop makes no entry with key 0.
      if (hash == 0) continue;
      auto it = s->labels.find(hash);
      if (it == s->labels.end()) {
        // Layer and blend mode are fixed by the slot in which a name first turns up; a later use
        // in another slot shares the batch as it is.
        LabelBatch e;
        ResourceLoader* loader = resource_loader_get();
        e.texture = loader ? resource_request(loader, names.name[i], 0) : nullptr;
        e.layer = kLayer[i];
        e.blend_mode = kBlend[i];
        it = s->labels.emplace(hash, e).first;
      }
      it->second.quad_count += 1;
    }
  });
  for (auto& [key, e] : s->labels) {
    if (e.quad_count > 0) {
      const int32_t wanted = mc::kQuadBytes * e.quad_count;
      if (e.vertex_buffer == nullptr || object_word16_get(e.vertex_buffer) != wanted) {
        vertex_buffer_destroy(&e.vertex_buffer);
        e.vertex_buffer = vertex_buffer_create(wanted, 3, 512);
      }
    } else {
      vertex_buffer_destroy(&e.vertex_buffer);
    }
    e.quad_count = 0;
  }
}

void menu_scene_fill_labels(MenuScene* s) {
  for (auto& [key, e] : s->labels) batch_open(e);
  MenuObject* m = menu_object;
  for_each_labelled_cell(m, [s, m](int32_t c, int32_t r, const PlayItemRecord* level, const KindDefinition* kd) {
    const MenuCell* cell = grid_cell_record(s, c, r);
    const float e = cell ? cell->entrance : 0.0f;
    Mat44 T;
    grid_item_transform(&T, s, c, r);
    const bool emphasis = grid_item_emphasis_count(m, c, r) > 0;
    const LabelNames n = label_names(s, level, kd);
    auto label = [&](const char* name, const Mat44& M, float size, float lift) {
      auto it = s->labels.find(string_hash31(name));
      if (it != s->labels.end()) label_quad_append(s, &it->second, M, size, lift, 1.0f);
    };
    // entrance scales every size, so labels grow from nothing as their cell comes in. Items
    // without emphasis leave out the first name.
    if (emphasis) label(n.name[0], T, mc::kGridFraction * e, 0.0f);
    label(n.name[1], T, mc::kGridFraction * e, 0.0f);
    label(n.name[2], T, (emphasis ? 1.0f : mc::kGridFraction) * e, 0.0f);
    // label_quad_append adds its own kQuadLift, so this name sits at twice kQuadLift, farther out
    // than the first three.
    label(n.name[3], T, (emphasis ? mc::kHalfCell : mc::kGridFraction) * e, mc::kQuadLift);
    if (m->mode == 3) {
      // The localised name uses a copy of the frame with scaled axes and an origin moved along the
      // unscaled row 2; the scaled row 1 changes the lift too. The build counts this name in every
      // mode, so its room is there when mode 3 begins.
      Mat44 L = T;
      for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 4; ++k) L.m[i][k] = mc::kLocalizedScale * T.m[i][k];
        L.m[3][i] = std::fma(mc::kLocalizedLift, T.m[2][i], T.m[3][i]);
      }
      label(n.name[4], L, (emphasis ? mc::kLargeTextSize : mc::kHalfCell) * e, mc::kQuadLift);
    }
  });
  for (auto& [key, e] : s->labels) batch_close(e);
}

void menu_scene_draw_labels(MenuScene* s) {
  menu_scene_fill_labels(s);
  quad_pass_begin();
  int32_t t = 0;
  for (;;) {
    // Each round draws layer t and looks for the lowest layer above it. With layers 0 and 1, the
    // first round draws 0 and finds 1; the second draws 1, finds none and ends.
    int32_t next = mc::kLabelLayerEnd;
    for (auto& [key, e] : s->labels) {
      if (e.layer == t && e.quad_count > 0 && e.vertex_buffer != nullptr) {
        render_set_blend_mode(0, e.blend_mode, nullptr);
        render_set_texture(0, e.texture);
        draw_quads(e.vertex_buffer, 36, 4 * e.quad_count, 0);
      }
      if (e.layer > t && e.layer < next) next = e.layer;
    }
    if (next <= t || next == mc::kLabelLayerEnd) break;
    t = next;
  }
}

}  // namespace vantor
