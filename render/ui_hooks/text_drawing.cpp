/*
 * Carries the text code's drawing calls to the free functions of the render layer. Render states
 * and textures cross the interface as void pointers and are cast back here. A caller that needs
 * its own state takes render_state_default, copies it into its storage, sets a texture, passes the
 * result to the append calls and ends it with render_state_destroy. Glyphs have two shorter paths,
 * which hand whole quads with their outlines to the draw pools.
 */
#include "render/ui_hooks/text_drawing.h"

#include <new>

#include "render/camera/projection.h"
#include "render/loader/draw_pools.h"
#include "render/batches/line_appenders.h"
#include "render/device/render_state.h"
#include "render/batches/shape_outline.h"

namespace vantor {

// Guards the placement new in render_state_copy_construct: if RenderState outgrows the storage
// type, the build stops instead of the constructor writing past the bytes.
static_assert(sizeof(RenderState) <= sizeof(RenderStateStorage::bytes) &&
              alignof(RenderState) <= alignof(RenderStateStorage));

void RenderTextDrawing::batch_add_screen_line(float x0, float y0, float x1, float y1, const Vec4* colour) {
  // The namespace qualifier is needed in these forwarders. Without it the name would find the
  // member itself, and the call would recurse without end.
  vantor::batch_add_screen_line(x0, y0, x1, y1, colour);
}
void RenderTextDrawing::batch_add_screen_line_gradient_b(float x0, float y0, float x1, float y1,
                                                         const Vec4* start_colour, const Vec4* end_colour) {
  vantor::batch_add_screen_line_gradient_b(x0, y0, x1, y1, start_colour, end_colour);
}
void RenderTextDrawing::batch_add_line_extended(const Vec4* start, const Vec4* end, const Vec4* axis,
                                                const Vec4* colour, float half_width, float extension) {
  vantor::batch_add_line_extended(start, end, axis, colour, half_width, extension);
}
void RenderTextDrawing::batch_add_shape(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                                        float side_sign, float half_width) {
  vantor::batch_add_shape(start, end, axis, colour, side_sign, half_width);
}
const Mat44* RenderTextDrawing::camera_axes_block() { return &free_camera_matrix; }
void RenderTextDrawing::draw_set_transform(const Mat44* matrix) { vantor::draw_set_transform(matrix); }
int32_t RenderTextDrawing::draw_get_sort_key() { return vantor::draw_get_sort_key(); }
void RenderTextDrawing::draw_set_sort_key(int32_t key) { vantor::draw_set_sort_key(key); }
void RenderTextDrawing::draw_pool_append_command(float x, float y, float width, float height, float u0, float v0,
                                                 float u1, float v1, const Vec4* colour0, const Vec4* colour1,
                                                 const void* state) {
  // The cast is unchecked, so the pointer must really be a RenderState, such as one from
  // render_state_default or render_state_copy_construct.
  vantor::draw_pool_append_command(x, y, width, height, u0, v0, u1, v1, colour0, colour1,
                                   static_cast<const RenderState*>(state));
}
const void* RenderTextDrawing::render_state_default() { return &render_state_defaults()[1]; }
void* RenderTextDrawing::render_state_copy_construct(RenderStateStorage* storage, const void* source) {
  // An object is constructed in the caller's bytes first, so that the copy works on a live
  // RenderState. The returned pointer points into that storage and is valid only as long as it is.
  auto* state = new (storage->bytes) RenderState();
  vantor::render_state_copy_construct(state, static_cast<const RenderState*>(source));
  return state;
}
void RenderTextDrawing::render_state_set_texture(void* state, void* texture) {
  vantor::render_state_set_texture(static_cast<RenderState*>(state), static_cast<Texture*>(texture));
}
void RenderTextDrawing::render_state_destroy(void* state) {
  auto* s = static_cast<RenderState*>(state);
  vantor::render_state_destroy(s);
  // Ends the object that placement new began. The bytes belong to the caller, so nothing is
  // deleted.
  s->~RenderState();
}

void RenderTextDrawing::draw_glyph_quads(const TextGlyphQuads& q, const Mat44* transform, const void* render_state,
                                         void* texture) {
  // The copy render_state_copy_construct and render_state_set_texture make,
  // made in place: its flag is the source's and nothing else of its flags
  // reaches a command. Its end does nothing.
  const auto* source = static_cast<const RenderState*>(render_state);
  RenderState state(RenderState::Unset{});
  state.program = source->program;
  state.mode = source->mode;
  // A null texture means the source state's own texture is kept.
  state.texture = texture != nullptr ? static_cast<Texture*>(texture) : source->texture;
  state.flags = source->flags & kRenderStateFlag;
  // The state lives on this stack frame, so its address is good only until the call returns.
  draw_pool_append_outlined(q.quad, q.outline, q.uv, q.colour0, q.colour1, q.outline_colour, &state, transform);
}

void RenderTextDrawing::draw_glyph_run(const KeptGlyphQuads* glyphs, size_t count, const Vec4* colour0,
                                       const Vec4* colour1, const Vec4* outline_colour, const Mat44* transform,
                                       const void* render_state) {
  // One set of colours, one state and one transform serve the whole run. The state is passed on as
  // it is, with no texture argument to replace the one it carries.
  draw_pool_append_outlined_run(glyphs, count, colour0, colour1, outline_colour,
                                static_cast<const RenderState*>(render_state), transform);
}

RenderTextDrawing& render_text_drawing() {
  // Constructed on the first call; every later call answers the same object.
  static RenderTextDrawing drawing;
  return drawing;
}

}  // namespace vantor
