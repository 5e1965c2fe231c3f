// Drawing a shape instance: its resource's render settings, then every mesh
// of its set as an indexed triangle list of 64-byte vertices, each with the
// transform, colour and stage values its parameters give at the playhead.
#pragma once

namespace vantor {

struct ShapeInstance;
struct ShapeMesh;

// A colour that multiplies every shape instance's colour; set outside the
// shape drawing.
extern float shape_tint[4];

// Nothing for an invisible instance, a set that is not loaded, or settings
// without a shader.
void shape_instance_draw(ShapeInstance* instance);
// Evaluates the mesh's parameters (a looping instance past its keys starts
// over, another one finishes) and uploads the mesh's four constants.
void shape_mesh_set_constants(ShapeInstance* instance, const ShapeMesh* mesh);

}  // namespace vantor
