/*
 * Brings the UI up and down, frames each fixed step and draws the UI layers. ui_setup builds the
 * manager, main stage and panel host and hands the render layer a table of entry points; from then
 * on the render side calls the three layer passes, which draw the layers whose flag bytes are set.
 * Elements can leave one mesh in ui_deferred_mesh, which the pass draws after the layer and
 * clears. ui_teardown first takes the entry points back and then ends the objects, so that
 * ui_setup can run again.
 */
#include "ui/toolkit/ui_toolkit.h"

#include <cstring>

#include "render/api/draws.h"
#include "ui/elements/user_picture_cache.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/batches/world_batches.h"
#include "render/camera/projection.h"
#include "render/loader/draw_pools.h"
#include "render/device/render_state.h"
#include "render/device/shader_object.h"
#include "render/floating_messages/floating_messages.h"
#include "render/hub/item_collector.h"
#include "render/ui_hooks/ui_draw_hooks.h"
#include "ui/dialogs/notice_queue.h"
#include "ui/dialogs/play_notice.h"
#include "ui/elements/persistent_overlay.h"
#include "ui/text/immediate_text.h"
#include "ui/text/ui_fonts.h"
#include "core/objects/element_registry.h"
#include "ui/elements/ui_radial_wipe.h"
#include "ui/notices/notice_page.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_focus_holder.h"
#include "ui/widgets/ui_frame.h"
#include "ui/toolkit/ui_input.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace uc = ui_constants;

UiLayerFlags ui_layer_flags_a = {};
UiLayerFlags ui_layer_flags_b = {};
UiLayerFlags ui_layer_flags_c = {};

namespace {
UiElementListObject* g_element_list = nullptr;
}  // namespace

UiDeferredMesh& ui_deferred_mesh() {
  static UiDeferredMesh mesh;
  return mesh;
}

void ui_setup() {
  UiGameServices& game = ui_game_services();
  UiScreenRects* rects = ui_screen_rects_get();
  for (int32_t n = 0; n < 3; ++n) {
    float r[4];
    game.screen_rect(n, r);
    UiScreenRect& out = rects->rects[n];
    // screen_rect answers left, top, right, bottom, so 10, 20, 110, 70 is stored as width 100 and
    // height 50.
    out.left = r[0];
    out.right = r[2];
    out.top = r[1];
    out.bottom = r[3];
    out.width = r[2] - r[0];
    out.height = r[3] - r[1];
  }
  ui_colour_palette_refresh();
  ui_fonts_load_first();
  // The manager comes before the main stage, whose host is the manager's stage parent.
  ui_manager_create();
  ui_stage_create_main();
  ui_element_list_create();
  auto* host = new UiPanelHost;
  ui_panel_host_construct(host);
  ui_panel_host_set(host);
  ui_panel_host_setup(host);
  ui_notice_queue_init();
  ui_manager_start_hook();
  // The UI itself hosts the notice pages while it is up.
  notice_host_active = 1;

  // The render layer reaches the UI's draws through these.
  UiDrawHooks hooks;
  hooks.render_layers_a = &ui_render_layers_a;
  hooks.render_layers_b = &ui_render_layers_b;
  hooks.render_layers_c = &ui_render_layers_c;
  hooks.layer_draw = &ui_layer_draw_callback;
  hooks.floating_messages_draw = &ui_floating_messages_draw_callback;
  // The text panel's lines go into the UI batches while they are open.
  hooks.batch_producer = &ui_text_panel_draw_current;
  hooks.project_to_screen = &ui_project_to_screen;
  hooks.draw_text_at = &ui_floating_text_draw;
  hooks.palette = ui_colour_palette;
  ui_draw_hooks_set(hooks);
  render_set_frame_counter_source(ui_frame_counter_address());
}

void ui_setup_fonts_and_persistent_element() {
  ui_fonts_load_rest();
  // The fonts load on every call, but the overlay is made only once and only while a manager
  // exists.
  if (ui_persistent_element_get() != nullptr || ui_manager_get() == nullptr) return;
  auto* overlay = new UiPersistentOverlay;
  ui_persistent_element_set(overlay);
  ui_overlay_setup(overlay);
}

// The stage list's exit thunk frees only its nodes, so the stages end here,
// in the teardown's order: their other holders (the panel host) first.
void ui_shutdown() { ui_teardown(); }

void ui_teardown() {
  element_registry_visit_all();
  notice_host_active = 0;
  // The render layer gets an empty table before the panel host, the stages and the element tree
  // behind the old one go.
  ui_draw_hooks_set(UiDrawHooks{});
  floating_texts_reset();
  render_set_frame_counter_source(nullptr);
  ui_text_panel_reset();
  ui_focus_holder_init(&ui_focus_holder, &ui_focus_none_target);
  ui_pointer_router_reset();
  if (UiPanelHost* host = ui_panel_host_get()) {
    ui_panel_host_destruct(host);
    ui_panel_host_set(nullptr);
    delete host;
  }
  // The notices give their stages back before the stages end.
  ui_play_notice_shutdown();
  ui_notice_queue_shutdown();
  ui_notice_pages_shutdown();
  ui_stages_clear();
  if (UiManager* m = ui_manager_get()) {
    // The pages go with the tree.
    for (UiModalEntry& e : m->modal_stack) e = UiModalEntry{};
    m->modal_count = 0;
    // The root is kept in a local and the manager's pointers are cleared first, so nothing that
    // looks them up during the release finds an element on its way out.
    UiElement* root = m->root;
    m->root = m->modal_parent = m->overlay = nullptr;
    m->spare = nullptr;
    m->stage_parent = m->screen_parent = m->group = m->menu_parent = nullptr;
    m->rebuild_needed = 1;
    ui_element_release(root);
    // A released element's deletion can come later than its release; this pass, run with no time
    // step, comes while the manager still stands and before the pictures and fonts are let go.
    ui_manager_frame_pass(1, 0.0f);
    ui_manager_destroy();
  }
  // The elements are gone: the gamer pictures they showed go with them.
  user_picture_cache_release();
  ui_persistent_element_set(nullptr);
  ui_focus_base_clear();
  ui_font_records_clear();
  delete g_element_list;
  g_element_list = nullptr;
  ui_deferred_mesh() = UiDeferredMesh{};
  std::memset(ui_layer_flags_a, 0, sizeof(ui_layer_flags_a));
  std::memset(ui_layer_flags_b, 0, sizeof(ui_layer_flags_b));
  std::memset(ui_layer_flags_c, 0, sizeof(ui_layer_flags_c));
}

void ui_step_begin() { ui_rebuild_count_reset(); }

void ui_step_end() {
  ui_route_layers();
  ui_manager_step_hook();
}

void ui_deferred_mesh_draw() {
  UiDeferredMesh& mesh = ui_deferred_mesh();
  if (mesh.vertex_buffer == nullptr) return;
  // The mesh gets either the built-in shader with each mode set by hand, or a copy of a default
  // state with its own texture and blend bits, applied only if that state has a program.
  if (mesh.additive == 0) {
    shader_object_bind(&built_in_shader_objects()[uc::kMeshShaderObject], 1, 1, 1);
    render_set_cull_mode(0);
    render_set_texture(0, mesh.texture);
    view_select_screen();
    render_set_filter_mode(0, uc::kMeshFilterMode);
    render_set_depth_mode(uc::kMeshDepthMode);
  } else {
    RenderState state;
    render_state_copy_construct(&state, &render_state_defaults()[0]);
    render_state_set_texture(&state, mesh.texture);
    render_state_set_blend_bits(&state, uc::kMeshBlendMode);
    if (state.program != nullptr) render_state_apply(&state);
    render_state_destroy(&state);
  }
  // The matrix is uploaded transposed as 16 floats; without a world matrix the identity leaves the
  // vertices where they are.
  Mat44 transposed;
  if (mesh.world_matrix != nullptr)
    matrix4_transpose(&transposed, mesh.world_matrix);
  else
    mat44_identity(&transposed);
  shader_constants_set(0, uc::kMeshMatrixRegister, &transposed.m[0][0], 16);
  draw_triangles(mesh.vertex_buffer, uc::kMeshStride, int32_t(3 * mesh.triangle_count));
  // The buffer pointer marks a pending mesh, so clearing it keeps the next layer from drawing the
  // same mesh again.
  mesh.vertex_buffer = nullptr;
  mesh.texture = nullptr;
  mesh.world_matrix = nullptr;
}

void ui_render_model_views(int32_t layer) { ui_game_services().model_views_draw_layer(layer); }

void ui_render_layers(const uint8_t* flags) {
  render_caching_set(1);
  RenderState working;
  render_state_copy_construct(&working, &render_state_defaults()[1]);
  render_state_set_cull_bits(&working, 0);
  const bool can_apply = working.program != nullptr;
  if (can_apply) render_state_apply(&working);
  for (int32_t layer = uc::kFirstDrawnLayer; layer <= uc::kLastDrawnLayer; ++layer) {
    if (flags[layer] == 0) continue;
    for (int32_t view_layer : uc::kModelViewLayers) {
      if (layer != view_layer) continue;
      // The layers before this one may have left other states set, so the models start from the
      // working state again.
      if (can_apply) render_state_apply(&working);
      ui_game_services().effect_group_draw(layer);
      ui_render_model_views(layer);
      // The hub's items of the screen's styles in this group (an effect
      // emitter's round its anchor), over the group's models.
      (void)hub_screen_items_draw(layer);
    }
    // The layer's screen lines (line text, bands, outlines) go over its
    // quads.
    const ScreenBatchScope lines = screen_batches_open();
    // The layer's draws are recorded first; draw_pools_render then renders them, followed by the
    // screen lines, the radial wipes and the deferred mesh, in that order.
    draw_recording_begin();
    view_select_screen();
    ui_manager_draw_layer(layer);
    draw_recording_end();
    draw_pools_render();
    screen_batches_close_and_draw(lines);
    radial_wipe_draw_recorded();
    ui_deferred_mesh_draw();
  }
  if (can_apply) render_state_apply(&working);
  render_caching_set(0);
  render_state_destroy(&working);
}

void ui_render_layers_a() { ui_render_layers(ui_layer_flags_a); }
void ui_render_layers_b() { ui_render_layers(ui_layer_flags_b); }
void ui_render_layers_c() { ui_render_layers(ui_layer_flags_c); }

bool ui_project_to_screen(Vec4* out, const Vec4* in) {
  // The transform goes to a local, so writing out cannot disturb in when both are the same vector.
  Vec4 p;
  vec4_transform_mat4(&p, in, &game_camera_view_projection);
  const float w = p.w;
  // On or behind the eye plane the divide gives no point on the screen.
  if (!(w > 0.0f)) {
    *out = {0.0f, 0.0f, 0.0f, 0.0f};
    return false;
  }
  const float c = uc::kProjectCentring;
  // x / w of -1 gives 0, the left edge. y is flipped, since screen y grows downwards: y / w of -1
  // gives the full reference height.
  out->x = (p.x / w + 1.0f) * c * uc::kReferenceWidth;
  out->y = (1.0f - (p.y / w + 1.0f) * c) * uc::kReferenceHeight;
  out->z = 0.0f;
  out->w = w / w;
  return true;
}

void ui_preset_pair_select(float* out) {
  // out must hold two floats: the display flag picks the first, and the second is the default
  // either way.
  out[0] = ui_game_services().display_flag() == 0 ? uc::kLayoutPresetA : uc::kLayoutPresetB;
  out[1] = uc::kPairDefault;
}

void ui_float_pair_init(float* out) { out[0] = out[1] = uc::kPairDefault; }

void ui_element_list_create() {
  // A second call keeps the existing object; ui_teardown nulls the pointer, so the next set-up
  // makes a new one.
  if (g_element_list == nullptr) g_element_list = new UiElementListObject;
}

UiElementListObject* ui_element_list_get() { return g_element_list; }

}  // namespace vantor
