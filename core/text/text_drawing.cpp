#include "core/text/text_drawing.h"

#include <cstring>

namespace vantor {

namespace {
TextDrawing g_no_drawing;
TextDrawing* g_drawing = &g_no_drawing;
}  // namespace

const Mat44* TextDrawing::camera_axes_block() {
  static const Mat44 identity = [] {
    Mat44 m;
    mat44_identity(&m);
    return m;
  }();
  return &identity;
}

void TextDrawing::draw_glyph_quads(const TextGlyphQuads& q, const Mat44* transform, const void* render_state,
                                   void* texture) {
  RenderStateStorage storage;
  void* state = render_state_copy_construct(&storage, render_state);
  render_state_set_texture(state, texture);
  draw_set_transform(transform);
  draw_pool_append_command(q.quad[0], q.quad[1], q.quad[2], q.quad[3], q.uv[0], q.uv[1], q.uv[2], q.uv[3], q.colour0,
                           q.colour1, state);
  const int32_t order = draw_get_sort_key();
  draw_set_sort_key(order - 1);
  draw_pool_append_command(q.outline[0], q.outline[1], q.outline[2], q.outline[3], q.uv[0], q.uv[1], q.uv[2],
                           q.uv[3], q.outline_colour, q.outline_colour, state);
  draw_set_sort_key(order);
  draw_set_transform(nullptr);
  render_state_destroy(state);
}

void TextDrawing::draw_glyph_run(const KeptGlyphQuads* glyphs, size_t count, const Vec4* colour0,
                                 const Vec4* colour1, const Vec4* outline_colour, const Mat44* transform,
                                 const void* render_state) {
  TextGlyphQuads q{{}, {}, {}, colour0, colour1, outline_colour};
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(q.quad, glyphs[i].quad, sizeof q.quad);
    std::memcpy(q.outline, glyphs[i].outline, sizeof q.outline);
    std::memcpy(q.uv, glyphs[i].uv, sizeof q.uv);
    draw_glyph_quads(q, transform, render_state, glyphs[i].texture);
  }
}

TextDrawing& text_drawing() { return *g_drawing; }
void text_drawing_set(TextDrawing* drawing) { g_drawing = drawing ? drawing : &g_no_drawing; }

}  // namespace vantor
