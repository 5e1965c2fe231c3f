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

// Tests: true (the default) lets the entities' fill take its wide form
// where the processor has it; false keeps it on the plain one.
void main_field_pass_wide_fill(bool allow);

}  // namespace vantor
