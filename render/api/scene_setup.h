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

// One-shot: the update rebuilds the scene's animated meshes.
extern uint8_t scene_request_mesh_rebuild;

// Takes the settings, builds the effect templates anew, registers the
// scene's draw-handler records with the drawing hub (the field mesh, the job
// mesh, the effect buffers, the scene view's attachments, the listed
// simulated meshes and the render objects), builds the field mesh (a mesh
// built before is released first), the render batches and the scene's
// animated meshes into the cleared job mesh. 1.
int32_t scene_setup(SceneView* view);
// Once per frame from the variable update: the simulated effects, the
// effect objects' pass, the field mesh's fill, a requested rebuild of the
// animated meshes and the scene's own simulated mesh. The frame time counts as 0 while play is suspended.
void scene_update(SceneView* view, float frame_time);

}  // namespace vantor
