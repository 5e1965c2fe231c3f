// What the text code draws through: the line batches, the draw-command
// pools with their transform and draw order, the render state (opaque here)
// and the camera block. render/ implements it over its own functions and
// the title installs that at start-up; tests install a recorder. With
// nothing installed every call does nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// Room for one copy of the render layer's render state, so a text call can
// keep one on its stack without knowing the type.
struct RenderStateStorage {
  alignas(16) unsigned char bytes[48];
};

// A glyph's two quads, each x, y, width and height: the glyph itself and
// its outline behind it, both with the same texture coordinates.
struct TextGlyphQuads {
  float quad[4];
  float outline[4];
  float uv[4];
  const Vec4* colour0;
  const Vec4* colour1;
  const Vec4* outline_colour;  // both of the outline's colours
};

// A glyph's two quads as a draw keeps them for the next: the quads and
// texture coordinates of TextGlyphQuads and the texture it is drawn with.
// The quads lie in the text's own space; the transform applies at each draw.
struct KeptGlyphQuads {
  float quad[4];
  float outline[4];
  float uv[4];
  void* texture;
};

class TextDrawing {
 public:
  virtual ~TextDrawing() = default;

  // Primitive batches: screen lines (switch 25), screen gradient lines
  // (switch 27), 3-D extended lines and outline shapes.
  virtual void batch_add_screen_line(float x0, float y0, float x1, float y1, const Vec4* colour) = 0;
  virtual void batch_add_screen_line_gradient_b(float x0, float y0, float x1, float y1, const Vec4* start_colour,
                                                const Vec4* end_colour) = 0;
  virtual void batch_add_line_extended(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                                       float half_width, float extension) = 0;
  virtual void batch_add_shape(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                               float side_sign, float half_width) = 0;

  // The camera block's first matrix: rows right, up and forward of the view.
  virtual const Mat44* camera_axes_block() = 0;

  // Draw-command pools: the transform copied into each command (null is
  // identity), the draw order and one textured quad.
  virtual void draw_set_transform(const Mat44* matrix) = 0;
  virtual int32_t draw_get_sort_key() = 0;
  virtual void draw_set_sort_key(int32_t key) = 0;
  virtual void draw_pool_append_command(float x, float y, float width, float height, float u0, float v0, float u1,
                                        float v1, const Vec4* colour0, const Vec4* colour1, const void* state) = 0;

  // Render states. The copy lives in caller storage and is ended with
  // render_state_destroy; the default is the interface's default state.
  virtual const void* render_state_default() = 0;
  virtual void* render_state_copy_construct(RenderStateStorage* storage, const void* source) = 0;
  virtual void render_state_set_texture(void* state, void* texture) = 0;
  virtual void render_state_destroy(void* state) = 0;

  // One glyph in one call: a copy of render_state given texture, the quad
  // under transform, the outline one draw order below, then the order put
  // back and the transform cleared. By default the calls above, in that
  // order; the render layer makes the same without going through them.
  virtual void draw_glyph_quads(const TextGlyphQuads& quads, const Mat44* transform, const void* render_state,
                                void* texture);
  // Kept glyphs drawn again with one set of colours, transform and render
  // state, each with its own texture: by default draw_glyph_quads for each
  // in turn; the render layer makes the same with the state read once.
  virtual void draw_glyph_run(const KeptGlyphQuads* glyphs, size_t count, const Vec4* colour0, const Vec4* colour1,
                              const Vec4* outline_colour, const Mat44* transform, const void* render_state);
};

// The installed drawing (a do-nothing one when none is installed).
TextDrawing& text_drawing();
// Installs drawing (null restores the do-nothing one); not owned.
void text_drawing_set(TextDrawing* drawing);

}  // namespace vantor
