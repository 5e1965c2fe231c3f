// The scene's overlay quad (a flat textured rectangle from the scene's
// overlay parameters, drawn facing the camera), the scene view's fade
// envelope, and the front end's fade quad over the scene.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

struct SceneView;
struct VertexBuffer;

// While non-zero the update rewrites the overlay quad every frame.
extern uint8_t scene_overlay_refresh_enabled;

// Nothing without overlay parameters; otherwise the buffer made anew, the
// texture requested and the six vertices written once.
void scene_overlay_build(SceneView* view);
// The six vertices from the view's centre and size, white and opaque.
void scene_overlay_vertices_write(const SceneView* view, void* at);
// The quad rewritten from the current parameters (or the stored centre and
// size when there are none).
void scene_overlay_refresh(SceneView* view);
// Advances a running envelope by dt and writes its output; the state
// becomes 5 once the time passes its three phases.
void scene_envelope_step(SceneView* view, float dt);

// The overlay quad drawn facing the camera; nothing without a quad style
// or a buffer.
void scene_camera_quad_draw(SceneView* view);
// Scene draw handler: the overlay quad of the scene view; 1.
uint32_t scene_overlay_draw_handler(uint32_t argument);

// The fade over the front end's scene: a quad in front of the camera with
// a colour, an alpha within 0 and the ceiling, and a rate per second.
struct FadeQuad {
  VertexBuffer* buffer = nullptr;
  float colour[3] = {};
  float alpha = 0.0f;
  float rate = 0.0f;
};
extern FadeQuad fade_quad;

void fade_quad_init(FadeQuad* quad);
void fade_quad_release(FadeQuad* quad);
void fade_quad_ensure_buffer(FadeQuad* quad);
void fade_quad_set_alpha(FadeQuad* quad, float a);
void fade_quad_set_rate(FadeQuad* quad, float r);
void fade_quad_set_colour(FadeQuad* quad, const float rgb[3]);
void fade_quad_update(FadeQuad* quad, float dt);
// Nothing without a buffer or at alpha 0; the transform places the quad.
void overlay_fade_draw(FadeQuad* quad, const Mat44* transform);
// The start-up table's entry: the quad's state and its exit release.
void fade_quad_start();

}  // namespace vantor
