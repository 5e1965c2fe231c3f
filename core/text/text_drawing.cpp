/*
 * Holds the one drawing pointer that text code draws through and supplies the glyph draws built
 * from the interface's smaller calls. g_drawing starts at a do-nothing object and text_drawing_set
 * never leaves it null, so text_drawing can answer a reference without a test. draw_glyph_run goes
 * through draw_glyph_quads for each kept glyph, which copies the state, sets texture and
 * transform, appends two quads and then restores what it changed.
 */
#include "core/text/text_drawing.h"

#include <cstring>

namespace vantor {

namespace {

// Before the render layer is installed: nothing drawn, an identity camera.
class NoDrawing final : public TextDrawing {
 public:
  void batch_add_screen_line(float x0, float y0, float x1, float y1, const Vec4* colour) override {}
  void batch_add_screen_line_gradient_b(float x0, float y0, float x1, float y1, const Vec4* start_colour,
                                        const Vec4* end_colour) override {}
  void batch_add_line_extended(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                               float half_width, float extension) override {}
  void batch_add_shape(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour, float side_sign,
                       float half_width) override {}
  void draw_set_transform(const Mat44* matrix) override {}
  int32_t draw_get_sort_key() override { return 0; }
  void draw_set_sort_key(int32_t key) override {}
  void draw_pool_append_command(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                                const Vec4* colour0, const Vec4* colour1, const void* state) override {}
  const void* render_state_default() override { return nullptr; }
  // Answers the caller's storage rather than null, so text code has a state pointer to hand back;
  // the bytes stay unset and the other calls here ignore them.
  void* render_state_copy_construct(RenderStateStorage* storage, const void* source) override { return storage; }
  void render_state_set_texture(void* state, void* texture) override {}
  void render_state_destroy(void* state) override {}
  const Mat44* camera_axes_block() override {
    static const Mat44 identity = [] {
      Mat44 m;
      mat44_identity(&m);
      return m;
    }();
    return &identity;
  }
};

NoDrawing g_no_drawing;
TextDrawing* g_drawing = &g_no_drawing;

}  // namespace

void TextDrawing::draw_glyph_quads(const TextGlyphQuads& q, const Mat44* transform, const void* render_state,
                                   void* texture) {
  RenderStateStorage storage;
  // The texture is set on a copy, so the caller's render state stays as it was for the next glyph.
  void* state = render_state_copy_construct(&storage, render_state);
  render_state_set_texture(state, texture);
  draw_set_transform(transform);
  draw_pool_append_command(q.quad[0], q.quad[1], q.quad[2], q.quad[3], q.uv[0], q.uv[1], q.uv[2], q.uv[3], q.colour0,
                           q.colour1, state);
  // With a key of 7 the glyph goes in at 7 and its outline at 6; putting 7 back keeps the key from
  // sinking by one with every glyph.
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
  // The three colour pointers serve the whole run; only the rectangles and the texture change from
  // glyph to glyph.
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
