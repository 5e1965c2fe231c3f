/*
 * Creates the textures and vertex buffers the scene draws from and writes the grid's geometry into
 * them. menu_scene_setup_a and menu_scene_setup_b make what does not depend on the grid, such as
 * the drum wall and the overlay. When a mode is entered, menu_scene_build_item_meshes counts the
 * quads the grid needs, sizes the buffers and creates one record per drawn item. menu_grid_fill
 * later writes the vertices, taking each box's height from its record. Counting, records and
 * filling all walk the grid from the last row to the first, and that order must stay the same
 * because records are matched by position.
 */
#include "frontend/menu_scene/menu_scene_meshes.h"

#include <cmath>
#include <cstring>

#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/menu_object.h"
#include "render/api/buffers.h"
#include "render/api/textures.h"
#include "render/camera/keyframe_camera.h"
#include "render/loader/resource_loader.h"

namespace vantor {
namespace mc = menu_scene_constants;

namespace {

// Every item with a definition shares the built-in model record until the
// level records carry their own.
struct ModelRecord {
  const float* material;
  const float* second;
};
// Its address serves as the key in kind_batches, so items with a record all land in one batch.
const ModelRecord kDefaultModel{mc::kItemMaterial, mc::kItemSecond};

// The colour of a record at byte offset 4 (red, green, blue, alpha); the
// loud magenta marks a missing record.
void record_colour(const void* record, float* rgba) {
  if (record == nullptr) {
    rgba[0] = 1.0f, rgba[1] = 0.0f, rgba[2] = 1.0f, rgba[3] = 1.0f;
    return;
  }
  // Reads byte offsets 4, 8, 12 and 16, which are floats 1 to 4 of the record.
  for (int i = 0; i < 4; ++i) rgba[i] = record_float(record, 4 + 4 * i);
}

void put(float*& p, float a, float b, float c) { *p++ = a, *p++ = b, *p++ = c; }

// Sizes a buffer to `bytes` with the given creation arguments; a buffer of
// the right size stays with its contents.
void size_buffer(VertexBuffer** field, int32_t bytes, uint32_t format, uint32_t usage) {
  // Only an exact size match keeps the buffer, so a smaller grid also gets a new one. Format and
  // usage are not compared; a field must be given the same ones each time.
  if (*field != nullptr && object_word16_get(*field) == bytes) return;
  vertex_buffer_destroy(field);
  *field = vertex_buffer_create(bytes, format, usage);
}

// Available single and anchor items of the grid.
template <typename Visit>
void counted_items(Visit visit) {
  for (int32_t r = 0; menu_object != nullptr && r < menu_object->row_count; ++r)
    for (int32_t c = 0; menu_object != nullptr && c < menu_object->column_count; ++c) {
      MenuGridItem* g = grid_item_at(menu_object, c, r);
      // Other kinds of cell are passed over, so an item that covers several cells counts once, at
      // its anchor.
      if (g == nullptr || (g->kind != kSingleCell && g->kind != kBlockAnchor)) continue;
      if (!grid_item_unlocked(menu_object, c, r)) continue;
      visit(g, c, r);
    }
}

int32_t counted_item_total() {
  int32_t n = 0;
  counted_items([&n](MenuGridItem*, int32_t, int32_t) { ++n; });
  return n;
}

ResourceLoader* loader() { return resource_loader_get(); }

// Without a loader the result is null, and replace_texture then leaves the field empty.
Texture* request(const char* name) {
  ResourceLoader* l = loader();
  return l ? resource_request(l, name, 0) : nullptr;
}

// The caller has already obtained the new texture when the old one is released, so running the
// setup again swaps textures instead of piling them up.
void replace_texture(Texture** field, Texture* t) {
  texture_release(field);
  *field = t;
}

}  // namespace

// The offset is in bytes and must be a multiple of 4: offset 24 reads float 6.
float record_float(const void* record, int32_t byte_offset) {
  return static_cast<const float*>(record)[byte_offset / 4];
}

// The result is an opaque handle and a batch key. The two accessors below cast it back, so they
// may be given only this pointer or null.
const void* grid_item_model_record(const MenuGridItem* item) {
  return item != nullptr && item->record != nullptr ? &kDefaultModel : nullptr;
}

const void* model_record_material(const void* model) {
  return model ? static_cast<const ModelRecord*>(model)->material : nullptr;
}

const void* model_record_second(const void* model) {
  return model ? static_cast<const ModelRecord*>(model)->second : nullptr;
}

// ----- resources

uint8_t noise_ramp_byte(int32_t i, int32_t c) {
  // Each channel samples its own stretch of the noise, 256 positions after the one before: i = 10
  // in channel 2 samples position 522.
  const float x = float(256 * c + i) * mc::kRampStep;
  const float v = noise_1d(x) * mc::kRampGain;
  if (std::isnan(v)) return 0;
  // Converting an out-of-range float or a NaN to an integer is undefined, so both are dealt with
  // before the cast. After it, 300.7 becomes 300 and then 255, and -3.2 becomes -3 and then 0.
  const int32_t n = v >= 2147483647.0f ? 2147483647 : (v <= -2147483648.0f ? INT32_MIN : int32_t(v));
  return n < 0 ? 0 : (n >= 256 ? 255 : uint8_t(n));
}

void menu_scene_resources_setup(MenuScene* s) {
  SceneBatch& tube = s->batches[0];
  SceneBatch& rows = s->batches[1];
  tube.material = rows.material = mc::kDrumMaterial;
  tube.second_resource = rows.second_resource = mc::kDrumSecond;
  // Batch 3, the marked box, is given no material here.
  s->batches[2].material = s->batches[4].material = mc::kDrumMaterial;
  s->batches[2].second_resource = s->batches[4].second_resource = mc::kDrumSecond;
  replace_texture(&s->tube_texture, request(mc::kTubeTextureName));
  for (int i = 0; i < 3; ++i) replace_texture(&s->glow_textures[i], request(mc::kGlowTextureNames[i]));
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = float(mc::kRampWidth);
  d.height.factor = 1.0f;
  d.format = 2;
  d.word_d = 12;
  replace_texture(&s->item_textures[2], texture_create(d));
  if (s->item_textures[2] != nullptr) {
    TextureLock lock;
    // Writes one row of 256 texels, 4 bytes each. If the texture or the lock fails, the ramp is
    // skipped and the rest of the setup goes on.
    if (texture_lock(&lock, s->item_textures[2], 0)) {
      for (int32_t i = 0; i < 256; ++i)
        for (int32_t c = 0; c < 4; ++c) lock.bits[4 * i + c] = noise_ramp_byte(i, c);
      texture_unlock(s->item_textures[2]);
    }
  }
  // Reads its vertex colour from batch 0's material, so the materials above must already be set.
  menu_tube_mesh_build(s);
  overlay_mesh_build(s);
  glyph_textures_request(s);
}

// Fills slots 0 and 1 only; slot 2 holds the noise ramp made by menu_scene_resources_setup. The
// two setups differ just in the names passed here.
static void request_marks(MenuScene* s, const char* const* names) {
  replace_texture(&s->item_textures[0], request(names[0]));
  replace_texture(&s->item_textures[1], request(names[1]));
}

void menu_scene_setup_a(MenuScene* s) {
  menu_scene_resources_setup(s);
  request_marks(s, mc::kTierMarkNamesA);
}

void menu_scene_setup_b(MenuScene* s) {
  menu_scene_resources_setup(s);
  request_marks(s, mc::kTierMarkNamesB);
}

void glyph_textures_request(MenuScene* s) {
  for (GlyphBatch& g : s->glyph_batches) {
    g.write_position = nullptr;
    g.quad_count = 0;
  }
  for (int k = 0; k < 12; ++k) replace_texture(&s->glyph_batches[k].texture, request(mc::kGlyphNames[k]));
}

void glyph_buffers_release(MenuScene* s) {
  for (GlyphBatch& g : s->glyph_batches) vertex_buffer_destroy(&g.vertex_buffer);
}

// ----- fixed meshes

void menu_tube_mesh_build(MenuScene* s) {
  SceneBatch& b = s->batches[0];
  vertex_buffer_destroy(&b.vertex_buffer);
  b.quad_count = mc::kTubeQuads;
  b.vertex_buffer = vertex_buffer_create(mc::kTubeQuads * mc::kTubeQuadBytes, 2, 256);
  auto* out = static_cast<float*>(vertex_buffer_lock(b.vertex_buffer, 0, 0));
  if (out == nullptr) return;
  const float step = grid_row_angle_step();
  const float R = grid_drum_radius();
  float colour[4];
  record_colour(b.material, colour);
  float v = 0.0f;
  // One quad per row step, so the wall's facets line up with the grid's rows. v grows by 1 with
  // each quad: the third runs from 2 to 3.
  for (int32_t k = 0; k < mc::kTubeQuads; ++k) {
    const float a0 = float(k) * step, a1 = float(k + 1) * step;
    const float mid = (a0 + a1) * mc::kHalfCell;
    const float c0 = float(std::cos(double(a0))), s0 = float(std::sin(double(a0)));
    const float c1 = float(std::cos(double(a1))), s1 = float(std::sin(double(a1)));
    // Points from the wall to the drum's axis, because the wall is seen from inside. All four
    // corners share it, which keeps the facet flat.
    const float ny = -float(std::cos(double(mid))), nz = -float(std::sin(double(mid)));
    const struct {
      float x, y, z, u, v;
    } verts[4] = {{mc::kTubeNearX, R * c1, R * s1, mc::kTubeNearU, v + 1.0f},
                  {mc::kTubeNearX, R * c0, R * s0, mc::kTubeNearU, v},
                  {mc::kTubeFarX, R * c0, R * s0, 0.0f, v},
                  {mc::kTubeFarX, R * c1, R * s1, 0.0f, v + 1.0f}};
    for (const auto& q : verts) {
      // A vertex is 14 floats: position, normal, two texture coordinate pairs and colour. Four of
      // them make 56 floats a quad, which kTubeQuadBytes has to match.
      put(out, q.x, q.y, q.z);
      put(out, 0.0f, ny, nz);
      *out++ = q.u, *out++ = q.v, *out++ = q.u, *out++ = q.v;
      for (float f : colour) *out++ = f;
    }
    v += 1.0f;
  }
  vertex_buffer_unlock(b.vertex_buffer);
}

void overlay_mesh_build(MenuScene* s) {
  // Nothing in this mesh depends on the grid, so it is built once and kept until
  // menu_scene_release_gpu clears the field.
  if (s->overlay_buffer != nullptr) return;
  const double w = mc::kOverlayHalfWidth;
  const float* rgb = mc::kOverlayColour;
  vertex_buffer_destroy(&s->overlay_buffer);
  // Exactly filled: 2 outlines of 16 quads, 4 corners each, 8 floats a corner, is 4096 bytes.
  // Adding a quad or a vertex field means raising this size.
  s->overlay_buffer = vertex_buffer_create(4096, 13, 256);
  auto* out = static_cast<float*>(vertex_buffer_lock(s->overlay_buffer, 0, 0));
  if (out == nullptr) return;
  // M is the alpha in the middle of each side. The first eight quads below are the four sides,
  // each split in two so the line goes from alpha 1 at the corners to M halfway. The last eight
  // close the corners and fade to 0 outwards.
  const double U = mc::kDrumAxisX, M = mc::kOverlayMidAlpha;
  for (int n = 0; n < 2; ++n) {
    // The first outline frames a single cell and the second a block, so the block's quads start at
    // quad 16.
    const double h = n == 0 ? mc::kHalfCell : double(float(mc::kHalfCell * mc::kBlockScale));
    // (x, z, u, alpha) of each quad's four corners.
    const double q[16][4][4] = {
        {{-h - w, -h, 1, 1}, {w - h, -h, U, 1}, {w - h, 0, U, M}, {-h - w, 0, 1, M}},
        {{-h - w, 0, 1, M}, {w - h, 0, U, M}, {w - h, h, U, 1}, {-h - w, h, 1, 1}},
        {{h - w, -h, 1, 1}, {h + w, -h, U, 1}, {h + w, 0, U, M}, {h - w, 0, 1, M}},
        {{h - w, 0, 1, M}, {h + w, 0, U, M}, {h + w, h, U, 1}, {h - w, h, 1, 1}},
        {{-h, h - w, 1, 1}, {0, h - w, 1, M}, {0, h + w, U, M}, {-h, h + w, U, 1}},
        {{0, h - w, 1, M}, {h, h - w, 1, 1}, {h, h + w, U, 1}, {0, h + w, U, M}},
        {{-h, -h - w, 1, 1}, {0, -h - w, 1, M}, {0, w - h, U, M}, {-h, w - h, U, 1}},
        {{0, -h - w, 1, M}, {h, -h - w, 1, 1}, {h, w - h, U, 1}, {0, w - h, U, M}},
        {{-h - w, h, 1, 1}, {w - h, h, U, 1}, {w - h, h + w, U, 0}, {-h - w, h + w, 1, 0}},
        {{-h - w, -h - w, 1, 0}, {w - h, -h - w, U, 0}, {w - h, -h, U, 1}, {-h - w, -h, 1, 1}},
        {{h - w, h, 1, 1}, {h + w, h, U, 1}, {h + w, h + w, U, 0}, {h - w, h + w, 1, 0}},
        {{h - w, -h - w, 1, 0}, {h + w, -h - w, U, 0}, {h + w, -h, U, 1}, {h - w, -h, 1, 1}},
        {{-h - w, h - w, 1, 0}, {-h, h - w, 1, 1}, {-h, h + w, U, 1}, {-h - w, h + w, U, 0}},
        {{h, h - w, 1, 1}, {h + w, h - w, 1, 0}, {h + w, h + w, U, 0}, {h, h + w, U, 1}},
        {{-h - w, -h - w, 1, 0}, {-h, -h - w, 1, 1}, {-h, w - h, U, 1}, {-h - w, w - h, U, 0}},
        {{h, -h - w, 1, 1}, {h + w, -h - w, 1, 0}, {h + w, w - h, U, 0}, {h, w - h, U, 1}},
    };
    for (const auto& quad : q)
      for (const auto& v : quad) {
        // Laid out flat at y = 0, centred on the origin, so drawing has to move it to its cell.
        put(out, float(v[0]), 0.0f, float(v[1]));
        *out++ = float(v[2]);
        put(out, rgb[0], rgb[1], rgb[2]);
        *out++ = float(v[3]);
      }
  }
  vertex_buffer_unlock(s->overlay_buffer);
}

// Writes the two vertices of one edge across a row and returns the position after them. flag sets
// their order: a pair with flag 1 followed by one with flag 0 goes round the quad's outline, where
// two equal flags would cross it.
float* strip_vertex_pair_write(float* out, uint8_t flag, const float* ys, const float* zs, const float* cosines,
                               const float* sines, float x, float u) {
  const float ny = -(cosines[0] + cosines[1]) * mc::kHalfCell;
  const float nz = -(sines[0] + sines[1]) * mc::kHalfCell;
  float colour[4];
  // The drum's colour comes from the global scene, as no scene is passed in; without one the
  // built-in material stands in.
  record_colour(menu_scene ? menu_scene->batches[0].material : mc::kDrumMaterial, colour);
  auto vertex = [&](float* p, int i, float v) {
    put(p, x, ys[i], zs[i]);
    put(p, 0.0f, ny, nz);
    *p++ = u, *p++ = v, *p++ = u, *p++ = v;
    for (float f : colour) *p++ = f;
  };
  vertex(flag ? out : out + 14, 0, 0.0f);
  vertex(flag ? out + 14 : out, 1, 1.0f);
  return out + 28;
}

// ----- per-item buffers

void tier_marks_buffer_prepare(MenuScene* s) {
  const int32_t n = counted_item_total();
  // Three quads are reserved for each available item: 4 items give 12 quads in the buffer.
  s->item_quad_count = 3 * n;
  size_buffer(&s->item_buffer, mc::kQuadBytes * 3 * n, 3, 512);
}

void glow_buffers_prepare(MenuScene* s) {
  const int32_t n = counted_item_total();
  for (VertexBuffer*& b : s->glow_buffers) size_buffer(&b, mc::kQuadBytes * n, 3, 512);
}

// At most one picture per cell.
void texture_list_buffer_prepare(MenuScene* s) {
  const int32_t cells = menu_object != nullptr ? menu_object->row_count * menu_object->column_count : 0;
  size_buffer(&s->texture_quad_buffer, mc::kQuadBytes * cells, 3, 512);
}

void glyph_buffers_prepare(MenuScene* s) {
  // quad_count serves as a tally here: first all batches go to 0, then each label character adds
  // one to its glyph's batch.
  for (GlyphBatch& g : s->glyph_batches) g.quad_count = 0;
  counted_items([s](MenuGridItem* g, int32_t, int32_t) {
    for (char ch : g->label) {
      const int32_t k = tag_glyph_index(int8_t(ch));
      // Characters without a glyph return -1 and must be skipped, or they would index before the
      // first batch.
      if (k != -1) ++s->glyph_batches[k].quad_count;
    }
  });
  for (GlyphBatch& g : s->glyph_batches) {
    if (g.quad_count > 0) {
      size_buffer(&g.vertex_buffer, mc::kQuadBytes * g.quad_count, 3, 512);
      // The tally has done its work once the buffer is sized, so the batch goes back to holding no
      // quads. A glyph that no label uses loses its buffer.
      g.quad_count = 0;
    } else {
      vertex_buffer_destroy(&g.vertex_buffer);
    }
  }
}

// Maps '0' to '9' to 0 to 9, 'P' to 10 and 'X' to 11. The limit of 40 is just 'X' (88 - 48), so it
// must grow if a later character is added. 'A' gives 17, passes the range check and still ends as
// -1.
int32_t tag_glyph_index(int8_t ch) {
  const int32_t i = int32_t(ch) - 48;
  if (i < 0 || i > 40) return -1;
  if (i <= 9) return i;
  if (ch == 'P') return 10;
  if (ch == 'X') return 11;
  return -1;
}

// ----- grid batches

void menu_scene_build_item_meshes(MenuScene* s) {
  MenuObject* m = menu_object;
  if (m == nullptr) return;
  for (const auto& [key, g] : m->item_map) {
    const void* model = grid_item_model_record(&g);
    // Existing entries are kept from one enter to the next, so their buffers can be used again
    // when the size has not changed.
    if (model != nullptr && s->kind_batches.find(model) == s->kind_batches.end()) {
      SceneBatch b;
      b.material = model_record_material(model);
      b.second_resource = model_record_second(model);
      s->kind_batches.emplace(model, b);
    }
  }
  s->batches[1].quad_count = s->batches[2].quad_count = s->batches[4].quad_count = 0;
  for (auto& [key, b] : s->kind_batches) b.quad_count = 0;
  int32_t n = 0;
  for (int32_t r = m->row_count - 1; r >= 0; --r) {
    // Counts the wall strips beside and between the items: one for the row's start, then one after
    // each run of items. With items in columns 1, 2 and 4 of 5, that is 1, plus 1 at column 3,
    // plus 1 after the last column, so 3.
    s->batches[1].quad_count += 1;
    bool empty_before = true;
    for (int32_t c = 0; c < m->column_count; ++c) {
      MenuGridItem* g = grid_item_at(m, c, r);
      if (g != nullptr) {
        if (g->kind == kSingleCell || g->kind == kBlockAnchor) {
          ++n;
          // These tests must pick the same batch as menu_grid_fill, or its boxes find no room and
          // are left out. Six quads is the most a box in a model batch needs; the other batches
          // get five.
          if (grid_item_unlocked(m, c, r) && g->record != nullptr) {
            auto it = s->kind_batches.find(grid_item_model_record(g));
            if (it != s->kind_batches.end()) it->second.quad_count += 6;
          } else {
            s->batches[g->decoration ? 4 : 2].quad_count += 5;
          }
        }
        empty_before = false;
      } else {
        if (!empty_before) s->batches[1].quad_count += 1;
        empty_before = true;
      }
    }
    if (m->column_count > 0 && grid_item_at(m, m->column_count - 1, r) != nullptr) s->batches[1].quad_count += 1;
  }
  auto size = [](SceneBatch& b) {
    // An empty batch has its buffer destroyed, and menu_grid_fill then finds no write position and
    // writes nothing to it.
    const int32_t wanted = b.quad_count * mc::kTubeQuadBytes;
    if (wanted == 0)
      vertex_buffer_destroy(&b.vertex_buffer);
    else
      size_buffer(&b.vertex_buffer, wanted, 2, 512);
  };
  size(s->batches[1]);
  size(s->batches[2]);
  // Only one cell can be marked, so this buffer has a fixed size and outlives grid changes.
  if (s->batches[3].vertex_buffer == nullptr)
    s->batches[3].vertex_buffer = vertex_buffer_create(mc::kMarkedBoxBytes, 2, 512);
  size(s->batches[4]);
  for (auto& [key, b] : s->kind_batches) size(b);
  // Clearing first makes resize create fresh records; on its own it would keep the old heights and
  // timers.
  s->cells.clear();
  s->cells.resize(size_t(n));
  menu_scene_fill_cells(s);
}

void menu_scene_fill_cells(MenuScene* s) {
  MenuObject* m = menu_object;
  // The fixed seed gives the same grid the same rest heights at every rebuild. It also restarts
  // the sequence for anyone else drawing from the scene's generator.
  mt19937_seed(&s->generator, mc::kCellSeed);
  if (m == nullptr) return;
  size_t k = 0;
  for (int32_t r = m->row_count - 1; r >= 0; --r)
    for (int32_t c = 0; c < m->column_count; ++c) {
      const MenuGridItem* g = grid_item_at(m, c, r);
      if (g == nullptr || (g->kind != kSingleCell && g->kind != kBlockAnchor)) continue;
      if (k >= s->cells.size()) return;
      MenuCell& cell = s->cells[k++];
      cell.rest_value = 0.0f;
      // The index counts from row 0, while the records start with the last row. In a full grid of
      // 3 rows and 5 columns, the first record has index 10.
      cell.cell_index = uint32_t(r * m->column_count + c);
      // Decorations rest at 0 and draw no random number, so adding one does not shift the values
      // of the items after it.
      if (g->decoration == 0) {
        const float w = float(std::sin(double(float(g->element_index) * mc::kRestWaveRate)));
        const float a = std::fma(w, mc::kRestWaveAmplitude, mc::kRestBase);
        const float u = float(mt19937_next(&s->generator));
        const float b = std::fma(u, mc::kRandomScale, -1.0f);
        // The rest height is a sine wave over element_index plus a random part. A draw of 0 makes
        // b -1, which puts the cell at a - kRestSpread.
        cell.rest_value = std::fma(b, mc::kRestSpread, a);
      }
      cell.appear_timer = cell.appear = cell.highlight = 0.0f;
    }
}

namespace {

struct BoxColour {
  float rgba[4];
};

// Blends all four channels, alpha included. t = 0.25 gives three quarters of a and one quarter of
// b; t is not clamped.
BoxColour mix(const float* a, const float* b, float t) {
  BoxColour c;
  const float u = 1.0f - t;
  for (int i = 0; i < 4; ++i) c.rgba[i] = a[i] * u + b[i] * t;
  return c;
}

struct AngleCS {
  float c, s;
};
AngleCS angle_cs(float theta) { return {float(std::cos(double(theta))), float(std::sin(double(theta)))}; }

// A box of 5 or 6 quads between the drum and h closer to the axis.
float* write_box(float* out, int32_t quads, float xl, float w, float ts, float te, float tb, float h,
                 const BoxColour& colour) {
  // ts and te are the angles where the box begins and ends, and tb is where the shaded band stops.
  // Five quads make a top and four sides, with no face against the drum's wall. The caller must
  // have checked the room with has_room, since nothing is checked here.
  const float R = grid_drum_radius();
  const float hc = mc::kHalfCell, f = mc::kBandFraction;
  const float xr = xl + w;
  const AngleCS cs = angle_cs(ts), ce = angle_cs(te), cb = angle_cs(tb);
  struct P3 {
    float x, y, z;
  };
  auto out_p = [R](float x, AngleCS a) { return P3{x, R * a.c, R * a.s}; };
  // Moves the point towards the axis: with R = 10 and h = 2 it lies at radius 8.
  auto in_p = [R, h](float x, AngleCS a) { return P3{x, R * a.c - h * a.c, R * a.s - h * a.s}; };
  auto vert = [&](P3 p, float u, float v, float v1, const float* n, bool band) {
    put(out, p.x, p.y, p.z);
    // The first coordinate pair stretches over the whole face, while the second grows with the
    // box's width. A box two cells wide runs to 2 there, so that texture keeps its scale.
    put(out, n[0], n[1], n[2]);
    *out++ = u, *out++ = v, *out++ = u * w, *out++ = v1;
    // Darkens the colour of the band but not its alpha.
    const float k = band ? mc::kBandShade : 1.0f;
    *out++ = colour.rgba[0] * k, *out++ = colour.rgba[1] * k, *out++ = colour.rgba[2] * k, *out++ = colour.rgba[3];
  };
  const float top[3] = {0.0f, -hc * (cs.c + ce.c), -hc * (cs.s + ce.s)};
  // The sixth quad comes from splitting the top at tb, so that its first part can be shaded.
  if (quads == 6) {
    vert(in_p(xl, cs), 0, 0, 0, top, true);
    vert(in_p(xl, cb), 0, f, f, top, true);
    vert(in_p(xr, cb), 1, f, f, top, true);
    vert(in_p(xr, cs), 1, 0, 0, top, true);
    vert(in_p(xl, cb), 0, f, f, top, false);
    vert(in_p(xl, ce), 0, 1, w, top, false);
    vert(in_p(xr, ce), 1, 1, w, top, false);
    vert(in_p(xr, cb), 1, f, f, top, false);
  } else {
    vert(in_p(xl, cs), 0, 0, 0, top, false);
    vert(in_p(xl, ce), 0, 1, w, top, false);
    vert(in_p(xr, ce), 1, 1, w, top, false);
    vert(in_p(xr, cs), 1, 0, 0, top, false);
  }
  // The two row-facing sides point along the drum's curve, side_s towards smaller angles and
  // side_e towards larger ones.
  const float side_s[3] = {0.0f, hc * (cs.s + ce.s), -hc * (cs.c + ce.c)};
  const float side_e[3] = {0.0f, -hc * (cs.s + ce.s), hc * (cs.c + ce.c)};
  const float end_l[3] = {mc::kDrumAxisX, 0.0f, 0.0f};
  const float end_r[3] = {1.0f, 0.0f, 0.0f};
  vert(out_p(xl, cs), 0, 0, 0, side_s, false);
  vert(in_p(xl, cs), 0, 1, w, side_s, false);
  vert(in_p(xr, cs), 1, 1, w, side_s, false);
  vert(out_p(xr, cs), 1, 0, 0, side_s, false);
  vert(out_p(xr, ce), 1, 0, 0, side_e, false);
  vert(in_p(xr, ce), 1, 1, w, side_e, false);
  vert(in_p(xl, ce), 0, 1, w, side_e, false);
  vert(out_p(xl, ce), 0, 0, 0, side_e, false);
  vert(out_p(xl, ce), 1, 0, 0, end_l, false);
  vert(in_p(xl, ce), 1, 1, w, end_l, false);
  vert(in_p(xl, cs), 0, 1, w, end_l, false);
  vert(out_p(xl, cs), 0, 0, 0, end_l, false);
  vert(out_p(xr, cs), 0, 0, 0, end_r, false);
  vert(in_p(xr, cs), 0, 1, w, end_r, false);
  vert(in_p(xr, ce), 1, 1, w, end_r, false);
  vert(out_p(xr, ce), 1, 0, 0, end_r, false);
  return out;
}

// Room for `quads` more quads in a batch's buffer.
bool has_room(const SceneBatch& b, int32_t quads) {
  // The capacity comes from the buffer itself, not from the counts, so a grid that changed since
  // the last enter cannot write past the end. With room for 10 quads, two boxes of 5 fit and a
  // third is refused.
  return b.write_position != nullptr &&
         (b.quad_count + quads) * mc::kTubeQuadBytes <= object_word16_get(b.vertex_buffer);
}

float* batch_at(SceneBatch& b) {
  // The write position stays at the start of the buffer and quad_count says how far to move. The
  // division by 4 turns bytes into floats.
  return static_cast<float*>(b.write_position) + size_t(b.quad_count) * (mc::kTubeQuadBytes / 4);
}

}  // namespace

// Rewrites the grid's geometry from the current cell heights. marked is the cell index of the item
// drawn apart in batch 3, and -1 matches none. level1 sets how far the boxes have moved from the
// drum's colour to their own; level2 does so for the marked box.
void menu_grid_fill(MenuScene* s, uint32_t, int32_t marked, float level1, float level2) {
  MenuObject* m = menu_object;
  if (m == nullptr) return;
  for (int i : {2, 3, 4}) {
    SceneBatch& b = s->batches[i];
    b.write_position = b.vertex_buffer ? vertex_buffer_lock(b.vertex_buffer, 0, 0) : nullptr;
    // Set back to 0 because the count now serves as the write cursor and ends as the number of
    // quads written.
    b.quad_count = 0;
  }
  for (auto& [key, b] : s->kind_batches) {
    b.write_position = b.vertex_buffer ? vertex_buffer_lock(b.vertex_buffer, 0, 0) : nullptr;
    b.quad_count = 0;
  }
  const float step = grid_row_angle_step();
  const float R = grid_drum_radius();
  // Centres the grid in 39 columns: 9 columns start at 15, and 10 start at 14 because the division
  // rounds down.
  const int32_t x0 = (39 - m->column_count) / 2;
  auto x_of = [x0](int32_t c) { return (float(x0) - mc::kTubeNearX) + float(c); };
  auto u_of = [x0](int32_t c) { return float(x0 + c); };
  SceneBatch& strips = s->batches[1];
  if (strips.vertex_buffer != nullptr) {
    auto* out = static_cast<float*>(vertex_buffer_lock(strips.vertex_buffer, 0, 0));
    // Strips stop at the buffer the grid was sized for at the last enter.
    const int32_t capacity = object_word16_get(strips.vertex_buffer) / mc::kTubeQuadBytes;
    int32_t pairs_room = out ? capacity + m->row_count : 0;
    float* end = out;
    for (int32_t i = 0; out && i < m->row_count; ++i) {
      const int32_t r = m->row_count - 1 - i;
      const AngleCS a = angle_cs(float(i) * step), b = angle_cs(float(i + 1) * step);
      const float ys[2] = {R * a.c, R * b.c}, zs[2] = {R * a.s, R * b.s};
      const float cosines[2] = {a.c, b.c}, sines[2] = {a.s, b.s};
      auto pair = [&](float x, float u, uint8_t flag) {
        if (pairs_room <= 0) return;
        end = strip_vertex_pair_write(end, flag, ys, zs, cosines, sines, x, u);
        --pairs_room;
      };
      pair(mc::kTubeFarX, 0.0f, 1);
      bool gap = true;
      for (int32_t c = 0; c < m->column_count; ++c) {
        const bool present = grid_item_at(m, c, r) != nullptr;
        // A strip closes where a run of items begins and a new one opens where the run ends, so
        // the wall is left out behind the items.
        if (present && gap) {
          pair(x_of(c), u_of(c), 0);
          gap = false;
        } else if (!present && !gap) {
          pair(x_of(c), u_of(c), 1);
          gap = true;
        }
      }
      if (!gap) pair(x_of(m->column_count), u_of(m->column_count), 1);
      pair(mc::kTubeNearX, mc::kTubeNearU, 0);
    }
    vertex_buffer_unlock(strips.vertex_buffer);
  }
  size_t cursor = 0;
  int32_t hidden = 0;
  for (int32_t i = 0; i < m->row_count; ++i) {
    const int32_t r = m->row_count - 1 - i;
    for (int32_t c = 0; c < m->column_count; ++c) {
      const MenuGridItem* g = grid_item_at(m, c, r);
      if (g == nullptr || (g->kind != kSingleCell && g->kind != kBlockAnchor)) continue;
      // Records are matched by order alone, so the cursor moves on for each anchor or single cell,
      // even one that is then skipped. An item beyond the records gets height 0.
      const float h = cursor < s->cells.size() ? s->cells[cursor].height : 0.0f;
      ++cursor;
      const int32_t w = g->kind == kSingleCell ? 1 : 2;
      const float ts = float(i) * step, te = float(i + w) * step;
      // The band is a fraction of one row, also for a block that spans two.
      const float tb = std::fma(float(i + 1) * step - ts, mc::kBandFraction, ts);
      const float xl = x_of(c);
      const float* A = &mc::kDrumMaterial[6];
      const float* B = &mc::kDrumMaterial[11];
      const float* D = &mc::kDrumMaterial[21];
      // Colours come from the drum's current material when one is set. Each pointer leads to four
      // floats of it: A is the colour the other boxes start from, B that of locked items and D
      // that of decorations.
      if (s->batches[0].material != nullptr) {
        const auto* mat = static_cast<const float*>(s->batches[0].material);
        A = mat + 6, B = mat + 11, D = mat + 21;
      }
      const void* model = grid_item_model_record(g);
      auto kind = model ? s->kind_batches.find(model) : s->kind_batches.end();
      if (g->decoration == 0 && c + r * m->column_count == marked) {
        // A marked item without a model record gets no box at all, since its target colour comes
        // from that record's batch.
        if (kind == s->kind_batches.end()) continue;
        float K[4];
        record_colour(kind->second.material, K);
        SceneBatch& b = s->batches[3];
        b.quad_count = 0;
        if (has_room(b, 5)) {
          write_box(batch_at(b), 5, xl, float(w), ts, te, tb, h, mix(B, K, level2));
          // Assigned rather than added, as this batch holds a single box.
          b.quad_count = 5;
        }
      } else if (grid_item_unlocked(m, c, r) && g->record != nullptr) {
        if (kind == s->kind_batches.end()) continue;
        float K[4];
        record_colour(kind->second.material, K);
        SceneBatch& b = kind->second;
        // When the menu object's mode is 4 the boxes have no shaded band, so one of the six quads
        // counted for them stays unused.
        const int32_t quads = m->mode != 4 ? 6 : 5;
        if (has_room(b, quads)) {
          write_box(batch_at(b), quads, xl, float(w), ts, te, tb, h, mix(A, K, level1));
          b.quad_count += quads;
        }
      } else if (g->decoration != 0) {
        // Each further decoration takes on more of D. The first has hidden = 0 and keeps A; the
        // third is blended by 2 * kHiddenStep * level1.
        const float k = mc::kHiddenStep * (level1 * float(hidden));
        SceneBatch& b = s->batches[4];
        if (has_room(b, 5)) {
          write_box(batch_at(b), 5, xl, float(w), ts, te, tb, h, mix(A, D, k));
          b.quad_count += 5;
        }
        // Counted even when the box did not fit, so the shades of later decorations do not depend
        // on the room left.
        ++hidden;
      } else {
        SceneBatch& b = s->batches[2];
        if (has_room(b, 5)) {
          write_box(batch_at(b), 5, xl, float(w), ts, te, tb, h, mix(A, B, level1));
          b.quad_count += 5;
        }
      }
    }
  }
  for (int i : {2, 3, 4}) {
    SceneBatch& b = s->batches[i];
    if (b.vertex_buffer) vertex_buffer_unlock(b.vertex_buffer);
    // The pointer is not valid after the unlock. Clearing it makes has_room refuse any write until
    // the next lock.
    b.write_position = nullptr;
  }
  for (auto& [key, b] : s->kind_batches) {
    if (b.vertex_buffer) vertex_buffer_unlock(b.vertex_buffer);
    b.write_position = nullptr;
  }
}

}  // namespace vantor
