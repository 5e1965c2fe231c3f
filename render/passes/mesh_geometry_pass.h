// The mesh geometry pass: tasks 3, 4 and 5 of the render-pass workers turn
// the stepped play-field mesh into its vertex streams, written straight
// into the vertex memory the launch locked: a ribbon quad per link, a pulsing
// sprite quad per anchor and a quad per face, four 56-byte vertices each.
#pragma once

#include <atomic>
#include <cstdint>

namespace vantor {

struct MeshPassParams;

// One vertex of the three streams, as fourteen 32-bit words.
struct MeshVertex {
  float words[14];
};
static_assert(sizeof(MeshVertex) == 56);

// The mesh's fade: the draw eases it every frame on the main thread while
// a phase may run; the launch copies it into the pass's parameters before
// the phase opens, and the link pass widens the ribbons by colour block B's
// ribbon_width times that copy, so the draw's change reaches the next
// frame's ribbons.
extern std::atomic<float> ribbon_width_scale;

// Does the share of the task (-1: tasks 3, 4 and 5 in turn; 0 to 2: nothing).
void mesh_geometry_pass(MeshPassParams* params, int32_t task);

// Whether the fused ribbons and faces may go eight at a time (the default);
// returns whether this processor has that path at all.
bool mesh_geometry_allow_lanes(bool allowed);

// destination[i] = a[i] x (1 - t) + b[i] x t on words 0-2 and 6-13 of each
// vertex (the _x4 form leaves word 6 too); the other words stay.
void pass_vertices_blend(MeshVertex* destination, const MeshVertex* a, const MeshVertex* b, int32_t count, float t);
void pass_vertices_blend_x4(MeshVertex* destination, const MeshVertex* a, const MeshVertex* b, int32_t count,
                            float t);

}  // namespace vantor
