// The toolkit's global frame: its start-up, the hooks around every fixed
// step, the render pass that draws the UI layers inside a frame, the
// projection of world points to UI screen coordinates and the globals these
// share.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "ui/constants.h"

namespace vantor {

struct Texture;
struct VertexBuffer;

// A mesh handed from an element's draw to the render pass, drawn after the
// next layer that is drawn and then cleared (count and additive stay).
struct UiDeferredMesh {
  VertexBuffer* vertex_buffer = nullptr;  // non-null: a mesh is pending
  uint32_t triangle_count = 0;
  Texture* texture = nullptr;
  const Mat44* world_matrix = nullptr;
  uint8_t additive = 0;  // 0: the mesh shader and explicit states; else blended
};
UiDeferredMesh& ui_deferred_mesh();

// The three pass layer sets: byte n set draws UI layer n (1 to 12 are read).
using UiLayerFlags = uint8_t[ui_constants::kLayerFlagSetSize];
extern UiLayerFlags ui_layer_flags_a;
extern UiLayerFlags ui_layer_flags_b;
extern UiLayerFlags ui_layer_flags_c;

// Brings the toolkit up: the screen rectangles, the palette, font 1, the UI
// manager, the main stage, the element list and the front-end panel host;
// registers the draw entry points with the render layer.
void ui_setup();
// What the loading state sets up when it starts: the fonts other than font 1
// and the persistent overlay, made once on the UI manager's top root.
void ui_setup_fonts_and_persistent_element();
// The title's end: ui_teardown, so every stage ends before the stage list's
// exit thunk frees the list.
void ui_shutdown();
// Ends every stage, destroys the whole tree and the manager and clears the
// globals, so a later ui_setup starts afresh (tests and tools).
void ui_teardown();
// Start of every fixed step: the rebuild count starts again.
void ui_step_begin();
// End of every fixed step: chooses the layers the next frame's passes draw.
void ui_step_end();

// The UI render pass over one flag set, and its three entry points.
void ui_render_layers(const uint8_t* flags);
void ui_render_layers_a();
void ui_render_layers_b();
void ui_render_layers_c();
void ui_render_model_views(int32_t layer);
// Draws the pending deferred mesh, if any, and clears it.
void ui_deferred_mesh_draw();

// World point to UI screen coordinates through the game camera; false (and
// out zero) when the point lies on or behind the eye plane. out may be in.
bool ui_project_to_screen(Vec4* out, const Vec4* in);
void ui_preset_pair_select(float* out);
void ui_float_pair_init(float* out);

// The toolkit's element list object.
struct UiElementListObject {
  uint32_t count = 0;
};
void ui_element_list_create();
UiElementListObject* ui_element_list_get();

}  // namespace vantor
