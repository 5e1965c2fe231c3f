// The scene behind the front end: its set-up (the display settings, the
// field mesh's draw-handler record and the mesh build) and its per-frame
// update (the frame step and the field mesh's fill).
#pragma once

#include <cstdint>

namespace vantor {

struct SceneView;

// The display settings the set-up takes from the local player's settings;
// scene_mesh_detail (render/api/scene_shape_build.h) is the other one.
extern float scene_level_setting;
extern float scene_level_scaled;
// The simulated meshes' detail: the play field's ambient mesh wanders and
// pulses only above its thresholds.
extern float sim_detail_level;

// One-shot requests the update serves once each, in this order: the
// shape-tree emission of kind 13, the animated meshes' rebuild, a hub
// marker at the first participant, the emission of kind 11, an effect
// burst at the last target's transform and the emission of kind 6. The
// void request is only cleared.
extern uint8_t scene_request_mesh_rebuild;
extern uint8_t scene_request_void;
extern uint8_t scene_request_emit_13;
extern uint8_t scene_request_hub_marker;
extern uint8_t scene_request_emit_11;
extern uint8_t scene_request_target_burst;
extern uint8_t scene_request_emit_6;
// The play-running answer the update saw last.
extern uint8_t scene_last_running;

// The view's parameter float n (9 to 29: parameter 9 and the command
// slots), or null.
float* scene_param_float(SceneView* view, int32_t n);

// Takes the settings, builds the effect templates anew, registers the
// scene's draw-handler records with the drawing hub (the field mesh, the
// overlay quad, the two prop lists, the job mesh, the effect buffers, the
// scene view's attachments, the listed simulated meshes, the render objects
// and the pooled ribbons), builds the field mesh (a mesh built before is released first),
// the render batches, the props, the scene's animated meshes into the
// cleared job mesh and the overlay quad, then writes the view's parameter
// defaults. 1.
int32_t scene_setup(SceneView* view);
// Once per frame from the variable update: the simulated effects, the
// props and attachments, the effect objects' pass, the field mesh's fill,
// the one-shot requests, the scene's own simulated mesh, the boost's decay,
// the fade envelope, the overlay's refresh, the scene items and the pooled
// ribbons. The frame time counts as 0 while play is suspended.
void scene_update(SceneView* view, float frame_time);
// When a scene is left: the entity lists emptied, the queued draw commands
// and spark requests dropped, every effect object and every scene item
// released.
void scene_reset();

}  // namespace vantor
