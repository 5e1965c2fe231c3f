/*
 * Prepares the scene once and then drives it frame by frame. The set-up stores the detail levels
 * first, because the templates, the field mesh and the props built after them depend on those
 * values, and writes the parameter defaults last. The update works through the scene's parts in a
 * fixed order and serves the one-shot request bytes, which other code raises and the update
 * clears. Leaving a scene goes through scene_reset, which empties the queues and releases the
 * effect objects and items but does not undo the set-up.
 */
#include "render/api/scene_setup.h"

#include <cmath>

#include "data/records/player_record_wallet.h"
#include "render/api/constants.h"
#include "render/api/effect_objects.h"
#include "render/api/effect_templates.h"
#include "render/api/render_objects.h"
#include "render/api/ribbon_pools.h"
#include "render/api/scene_items.h"
#include "render/api/scene_meshes.h"
#include "render/api/scene_overlay.h"
#include "render/api/scene_props.h"
#include "render/api/scene_shape_build.h"
#include "render/api/scene_view.h"
#include "render/batches/effect_requests.h"
#include "render/hub/hub_item.h"
#include "render/hub/item_styles.h"
#include "render/hub/item_collector.h"
#include "render/loader/draw_pools.h"
#include "render/passes/named_record.h"
#include "render/play/play_source.h"
#include "render/random/point_list_effect.h"
#include "render/resources/field_mesh.h"
#include "render/resources/field_mesh_draw.h"
#include "render/scene/render_scene.h"
#include "render/scene/sim_effects.h"
#include "render/sim/sim_mesh.h"
#include "render/strips/strip_ring.h"

namespace vantor {

namespace rac = render_api_constants;

float scene_level_setting = 0.0f;
float scene_level_scaled = 0.0f;
float sim_detail_level = rac::kSimDetailLevel;
uint8_t scene_request_mesh_rebuild = 0;
uint8_t scene_last_running = 0;
uint8_t scene_request_void = 0;
uint8_t scene_request_emit_13 = 0;
uint8_t scene_request_hub_marker = 0;
uint8_t scene_request_emit_11 = 0;
uint8_t scene_request_target_burst = 0;
uint8_t scene_request_emit_6 = 0;

namespace {

// One row of the registration table. The fields value, mode and kind take the table's Key, Pass
// and Mask constants, and kind ends up in the record's set_mask.
struct SceneHandler {
  const char* name;
  int32_t value;
  int32_t mode;
  uint8_t kind;
  NamedRecordHandler handler;
};

// The scene's draw handlers that exist, in the order they are registered.
constexpr SceneHandler kSceneHandlers[] = {
    {rac::kFieldMeshHandlerName, rac::kFieldMeshHandlerKey, rac::kFieldMeshHandlerPass, rac::kFieldMeshHandlerMask,
     &field_mesh_draw_handler},
    {rac::kOverlayHandlerName, rac::kOverlayHandlerKey, rac::kOverlayHandlerPass, rac::kOverlayHandlerMask,
     &scene_overlay_draw_handler},
    {rac::kProps0HandlerName, rac::kPropsHandlerKey, rac::kPropsHandlerPass, rac::kProps0HandlerMask,
     &scene_props0_draw_handler},
    {rac::kProps1HandlerName, rac::kPropsHandlerKey, rac::kPropsHandlerPass, rac::kProps1HandlerMask,
     &scene_props1_draw_handler},
    {rac::kSimJobHandlerName, rac::kSimJobHandlerKey, rac::kSimJobHandlerPass, rac::kSimJobHandlerMask,
     &sim_job_block_draw_handler},
    {rac::kEffectBuffersHandlerName, rac::kEffectBuffersHandlerKey, rac::kEffectBuffersHandlerPass,
     rac::kEffectBuffersHandlerMask, &effect_buffers_draw_handler},
    {rac::kSimMeshesHandlerName, rac::kSimMeshesHandlerKey, rac::kSimMeshesHandlerPass,
     rac::kSimMeshesHandlerMask, &sim_effects_draw_handler},
    {rac::kRenderObjectsHandlerName, rac::kRenderObjectsHandlerKey, rac::kRenderObjectsHandlerPass,
     rac::kRenderObjectsHandlerMask, &render_objects_draw_handler},
    {rac::kRibbonsHandlerName, rac::kRibbonsHandlerKey, rac::kRibbonsHandlerPass, rac::kRibbonsHandlerMask,
     &ribbons_draw_handler},
    {rac::kPointListEffectsHandlerName, rac::kPointListEffectsHandlerKey, rac::kPointListEffectsHandlerPass,
     rac::kPointListEffectsHandlerMask, &point_list_effects_draw_handler},
};

// Sends a command that carries nothing but its kind; the other fields keep what SceneCommand
// starts with.
void emit(SceneView* view, int32_t kind) {
  SceneCommand c;
  c.kind = kind;
  scene_command_apply(view, &c);
}

void hub_marker(RenderPlaySource& play) {
  // A pulse descriptor: base defaults and its six floats 0 until set here.
  PulseItemStyle marker;
  marker.size[0] = rac::kHubMarkerScale[0];
  marker.size[1] = rac::kHubMarkerScale[1];
  marker.lifetime = rac::kHubMarkerLifetime;
  marker.pulse_param = rac::kHubMarkerPulse[0];
  marker.ramp_rate = rac::kHubMarkerPulse[1];
  marker.wobble_rate = rac::kHubMarkerPulse[2];
  marker.ramp_start = rac::kHubMarkerRampStart[0] * rac::kHubMarkerRampStart[1];
  marker.ramp_end = rac::kHubMarkerRampEnd[0] * rac::kHubMarkerRampEnd[1];
  marker.wobble_amplitude = rac::kHubMarkerPulse[3];
  PlayEntryView entry;
  play.play_entry_get(0, &entry);
  // Without an object in play entry 0 the marker goes to the origin, with w 0 as well.
  const Vec4 place = entry.has_object ? entry.object.position : Vec4{0.0f, 0.0f, 0.0f, 0.0f};
  hub_add_item(&place, &marker, 1, 1);
}

}  // namespace

float* scene_param_float(SceneView* view, int32_t n) {
  if (n == 9) return &view->parameter_9;
  if (n < 10 || n > 29) return nullptr;
  // Twenty numbers map onto four slots of five floats. For n = 17, 7 / 5 picks slot 1 and 7 % 5 =
  // 2 picks rest[0]; n = 29 is the last one, slot 3 and rest[2]. Changing the size of
  // SceneCommandSlot or the number of slots means changing the range test above too.
  SceneCommandSlot& slot = view->command_slots[(n - 10) / 5];
  const int32_t at = (n - 10) % 5;
  return at == 0 ? &slot.value : at == 1 ? &slot.reset_value : &slot.rest[at - 2];
}

int32_t scene_setup(SceneView* view) {
  // The two accessors answer fixed values; the player's settings block they
  // belong to is not read.
  scene_mesh_detail = const_float_b();
  const float level = const_float_a();
  scene_level_setting = level;
  // The level times the scale plus the offset, rounded once instead of twice.
  scene_level_scaled = std::fma(level, rac::kSceneLevelScale, rac::kSceneLevelOffset);
  // The templates' node counts follow the level just stored.
  effect_templates_release();
  effect_templates_build();

  // Without a drawing hub no handler is registered, but the rest of the set-up still runs.
  if (drawing_hub) {
    NamedRecord record;
    named_record_init(&record, rac::kScenePlaceholderName);
    for (const SceneHandler& h : kSceneHandlers) {
      NamedRecord fresh;
      named_record_init(&fresh, h.name);
      // Replaces all that the previous row left in the record, so no key, mask or handler carries
      // over from one row to the next.
      record = fresh;
      named_record_noop(&fresh);
      named_record_store_value(&record, h.value);
      named_record_set_mode(&record, h.mode);
      record.set_mask = h.kind;
      record.handler = h.handler;
      // A second set-up finds its records registered already.
      (void)named_record_create(drawing_hub, record);
    }
    named_record_noop(&record);
  }
  // A set-up run before left its arrays: they go first, or they are lost.
  field_mesh_release();
  scene_shape_mesh_build(&field_mesh_owner);
  // The menu side's strips draw from this ring.
  strip_ring_init();
  // Before world objects make their parts.
  render_batch_table_build();
  // Has to come before scene_props_create, which ends a list at the first shape that is not built.
  // The builds run in the background, so a list may still come out short here.
  prop_item_resources_request(view);
  // The mode switch may have placed them already: placed twice, each prop
  // would be drawn twice in one place.
  scene_props_release(view);
  scene_props_create(view);
  // The job mesh is emptied so that scene_meshes_create does not add to what an earlier run left.
  // The rebuild request in scene_update uses the same pair in the same order.
  sim_mesh_clear(&sim_job_mesh);
  scene_meshes_create();
  scene_overlay_build(view);
  // After the builds, which see the view's previous values.
  const struct {
    // The numbers are those of scene_param_float. 10, 15, 20 and 25, the current values of the
    // four slots, are not listed and keep what they hold, as does 29; 11, 16, 21 and 26 are the
    // slots' reset values.
    int32_t n;
    float value;
  } defaults[] = {{9, 0.0f},  {11, rac::kSceneParamP1}, {12, rac::kSceneParamP2}, {13, rac::kSceneParamP3},
                  {14, 0.0f}, {16, 1.0f},               {17, rac::kSceneParamP4}, {18, rac::kSceneParamP5},
                  {19, 0.0f}, {21, rac::kSceneParamP6}, {22, rac::kSceneLevelScale}, {23, rac::kSceneParamP1},
                  {24, 0.0f}, {26, rac::kSceneParamP7}, {27, rac::kSceneParamP8}, {28, rac::kSceneParamP1}};
  // The pointer is used without a test because the numbers in the table all lie between 9 and 29.
  // A number outside that range would yield null here.
  for (const auto& d : defaults) *scene_param_float(view, d.n) = d.value;
  return 1;
}

void scene_update(SceneView* view, float frame_time) {
  RenderPlaySource& play = render_play_source();
  // Two clocks run through this function: dt stands still while play is suspended, and frame_time
  // does not. A new step has to choose one of them on purpose.
  const float dt = play.play_is_suspended(1) ? 0.0f : frame_time;
  // The job mesh is advanced by the frame's own post, not here.
  sim_effects_update(view, dt);
  const uint8_t running = play.play_phase_is_running(0) ? 1 : 0;
  if (running != scene_last_running) scene_last_running = running;
  if (scene_request_void) scene_request_void = 0;
  // One prop list moves per frame: list 0 while play is running, list 1 otherwise. The attachments
  // move in both cases.
  scene_props_update(view, dt, running ? 0 : 1);
  effect_objects_update(dt);
  field_mesh_fill(&field_mesh_owner, false);
  if (scene_request_emit_13) {
    // The byte is cleared before the work is done, so a request raised during the emission
    // survives to the next frame. The other requests follow the same order.
    scene_request_emit_13 = 0;
    emit(view, 13);
  }
  if (scene_request_mesh_rebuild) {
    scene_request_mesh_rebuild = 0;
    sim_mesh_clear(&sim_job_mesh);
    scene_meshes_create();
  }
  sim_geometry_update(&sim_mesh_scene, 0, dt);
  // The pooled ribbons take the frame time as it is: each kind decides what
  // a suspended play stops.
  ribbon_pools_update(frame_time);
  if (scene_request_hub_marker) {
    scene_request_hub_marker = 0;
    hub_marker(play);
  }
  // Equals effect_boost - dt * rate with a single rounding. With a boost of 3, a dt of 0.5 and a
  // rate of 2, the result would be 2. The next line stops the fall at 1, and a dt of 0 leaves a
  // boost above 1 as it is.
  effect_boost = -std::fma(dt, rac::kSceneDecayRate, -effect_boost);
  if (effect_boost < 1.0f) effect_boost = 1.0f;
  if (scene_request_emit_11) {
    scene_request_emit_11 = 0;
    emit(view, 11);
  }
  if (scene_request_target_burst) {
    scene_request_target_burst = 0;
    Mat44 m;
    // Gives the burst a valid transform even if target_transform_last writes nothing into the
    // matrix.
    mat44_identity(&m);
    play.target_transform_last(&m);
    play.effect_burst_at(&m, rac::kSceneBurstCount, rac::kSceneBurstSize);
  }
  if (scene_request_emit_6) {
    scene_request_emit_6 = 0;
    emit(view, 6);
  }
  scene_envelope_step(view, dt);
  if (scene_overlay_refresh_enabled) scene_overlay_refresh(view);
  scene_items_update(view, dt);
}

void scene_reset() {
  RenderPlaySource& play = render_play_source();
  play.entity_lists_reset();
  draw_command_collector_reset();
  batch_effect_requests_reset();
  effect_objects_release_all();
  // Asks for the existing view so that a reset does not create one just to empty it.
  if (SceneView* view = scene_view_existing()) scene_items_release_all(view);
}

}  // namespace vantor
