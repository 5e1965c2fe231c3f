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

// Takes the settings, registers the field mesh's record with the drawing
// hub (order key 1, pass 2, both play states) and builds the field mesh
// (a mesh built before is released first). 1.
int32_t scene_setup(SceneView* view);
// Once per frame from the variable update: the field mesh's fill. The
// frame time counts as 0 while play is suspended.
void scene_update(SceneView* view, float frame_time);

}  // namespace vantor
