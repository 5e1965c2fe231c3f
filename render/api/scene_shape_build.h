// Building the scene's decorative shape mesh into the field mesh: a shape of
// the play-field family (the scene sphere, which the shapes register at
// start-up) gives the raw points, links and cells; the build sizes the
// buffers, roughens the points with random draws, gives every point a
// smoothed normal from the faces around it and fills the buffers once.
#pragma once

#include <cstdint>

namespace vantor {

class ShapedKind;
struct FieldMeshOwner;

// Makes the scene shape for a detail level (1 or 2) and a size; the build
// deletes it after its mesh is taken. The shape keeps its point and link
// storage, so the build copies them into the field mesh's own arrays.
using SceneShapeMaker = ShapedKind* (*)(int32_t detail_level, float size);
void scene_shape_maker_set(SceneShapeMaker make);

// Selects the scene shape's detail level (written by the scene set-up).
extern float scene_mesh_detail;

// Overwrites the field mesh's arrays without freeing them: callers that
// rebuild release the mesh first. Nothing without a style or a maker.
void scene_shape_mesh_build(FieldMeshOwner* owner);

}  // namespace vantor
