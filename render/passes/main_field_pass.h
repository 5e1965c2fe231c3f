// The main side of the render passes: before each phase opens it gathers
// what the worker passes need of the world into the pass parameters (the
// skip flag, link colours, push sources, wave source, focus points and push
// source) and refills the item grid with a sphere per qualifying object.
#pragma once

namespace vantor {

struct MeshPassParams;

// Main thread only, between phases, while a play field exists. Reads the
// world through the render play source and changes nothing of it.
void main_field_pass(MeshPassParams* params);

}  // namespace vantor
