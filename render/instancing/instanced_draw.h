// The frame's instanced draw: the edges of every instance set in use, then
// their faces, then the edges again for the sets that repeat them; one draw
// per batch and pass, the batch's current half giving the instance
// constants.
#pragma once

#include <vector>

namespace vantor {

struct InstanceBatch;
struct InstanceSet;

// The render-parameter record of the shared parameter block, as the passes
// read it.
struct InstancedRenderParams {
  float values[4];         // values[3]: the face light's strength
  float face_fade_tail[2];  // the face pass's rim strength and power
  float edge_fade[4];       // width, brightness, depth-fade start and length
};

// The render parameters an instance's tag leads to: their second and third
// floats are the face pass's pair.
struct InstanceTagParams {
  float values[3];
};

// The sets with batches in use this frame, in key order.
extern std::vector<InstanceSet*> instance_set_draw_list;

void instanced_draw_frame();
void instanced_edge_pass_begin(int pass);
void instanced_face_pass_begin();
void instance_batch_draw_edges(const InstanceBatch* batch);
void instance_batch_draw_faces(const InstanceBatch* batch);
void instance_set_draw_faces(const InstanceSet* set, float* cached_x, float* cached_y);

}  // namespace vantor
