// The main side of the render passes: before each phase opens it gathers
// what the worker passes need of the world into the pass parameters and the
// item grid.
#pragma once

namespace vantor {

struct MeshPassParams;

// Main thread only, between phases, while a play field exists.
// pending: the world's sources, focus points and grid items arrive with the
// objects that provide them; until then only the skip flag and the link
// colours are set and every count is 0.
void main_field_pass(MeshPassParams* params);

}  // namespace vantor
