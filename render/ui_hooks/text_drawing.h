// The text code's drawing over the render layer: line batches, draw-command
// pools, render states and the camera block.
#pragma once

#include "core/text/text_drawing.h"

namespace vantor {

// Holds no data of its own: the transform and sort key set through it are kept by the render
// layer, so they outlast the call that set them.
class RenderTextDrawing final : public TextDrawing {
 public:
  void batch_add_screen_line(float x0, float y0, float x1, float y1, const Vec4* colour) override;
  void batch_add_screen_line_gradient_b(float x0, float y0, float x1, float y1, const Vec4* start_colour,
                                        const Vec4* end_colour) override;
  void batch_add_line_extended(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                               float half_width, float extension) override;
  void batch_add_shape(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour, float side_sign,
                       float half_width) override;
  // Answers the address of the render layer's own matrix, not a copy, so later camera changes show
  // through a kept pointer.
  const Mat44* camera_axes_block() override;
  void draw_set_transform(const Mat44* matrix) override;
  // Lets a caller read the current key before changing it and put it back afterwards.
  int32_t draw_get_sort_key() override;
  void draw_set_sort_key(int32_t key) override;
  void draw_pool_append_command(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                                const Vec4* colour0, const Vec4* colour1, const void* state) override;
  const void* render_state_default() override;
  // The storage must stay in place while the answer is in use, and each copy is ended with
  // render_state_destroy.
  void* render_state_copy_construct(RenderStateStorage* storage, const void* source) override;
  // Takes a state that may be written, so the const default has to be copied first.
  void render_state_set_texture(void* state, void* texture) override;
  void render_state_destroy(void* state) override;
  void draw_glyph_quads(const TextGlyphQuads& quads, const Mat44* transform, const void* render_state,
                        void* texture) override;
  void draw_glyph_run(const KeptGlyphQuads* glyphs, size_t count, const Vec4* colour0, const Vec4* colour1,
                      const Vec4* outline_colour, const Mat44* transform, const void* render_state) override;
};

// The one instance, installed by the title at start-up.
RenderTextDrawing& render_text_drawing();

}  // namespace vantor
