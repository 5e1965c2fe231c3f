// The mesh node pass: the simulation of the play-field mesh's nodes, cut
// into tasks for the render-pass workers. Task 0 rebuilds the neighbour
// sums; tasks 1 and 2 step the nodes below and from node 1,000; task -1 does
// all of them in turn; tasks 3 to 5 belong to the geometry pass.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

struct PushSource {
  Vec4 position;
  float value_a = 0.0f;
  float value_b = 0.0f;
};

// What the main side gathers for the worker passes before each phase.
struct MeshPassParams {
  uint32_t skip = 0;  // non-zero: the node pass does nothing
  int32_t focus_count = 0;   // 0 to 4
  int32_t source_count = 0;  // 0 to 32
  uint32_t wave_enable = 0;
  uint32_t push_enable = 0;
  Vec4 wave_position;
  Vec4 push_position;
  Vec4 focus_points[4];
  PushSource sources[32];
  // Entry k: the colour of link colour index k - 1; entry 0 the zero vector.
  Vec4 link_colours[5];
  // The frame's step length, taken on the main thread before the phases:
  // the game's own goes on changing while the workers run.
  float step_length = 0.0f;
  // The mesh's fade (ribbon_width_scale) as the last draw left it, taken
  // with the step length: the draw eases it again while the phase runs, and
  // a pass reading it then would widen the ribbons by whichever value it
  // came upon.
  float ribbon_width_scale = 0.0f;
};

extern MeshPassParams mesh_pass_params;

// The parameters' first values: positions 0.0, the link colours 1.0; no
// other field is written.
void mesh_pass_params_init(MeshPassParams* params);
// The start-up table's entry: mesh_pass_params_init on mesh_pass_params
// and the ribbons' fade (ribbon_width_scale) at 0; its exit thunk puts the
// record back.
void mesh_pass_params_start();
// The step factor of this frame's passes (0.0 while play is suspended).
extern float mesh_step_scale;

void mesh_node_pass(MeshPassParams* params, int32_t task);
// The node steps of tasks 1 and 2 in chunks of kNodesPerChunk nodes, each
// chunk claimed from the counter, until none is left: the two workers share
// the nodes evenly whatever their count. Every node is stepped on its own,
// so any split steps them as task -1 does (after the neighbour sums).
void mesh_node_pass_chunks(MeshPassParams* params, std::atomic<int32_t>& next_chunk);

// Tests: false keeps the pass on its baseline path for the grid items even
// where the processor has AVX2; answers whether the AVX2 path exists here.
bool mesh_node_pass_allow_wide(bool allowed);
// Tests: false keeps the AVX2 path's sines off AVX-512 even where the
// processor has it; answers whether the AVX-512 sines exist here.
bool mesh_node_pass_allow_wider(bool allowed);

}  // namespace vantor
