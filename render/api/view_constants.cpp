/*
 * Sends shader constants to the vertex or pixel stage by handle, and keeps the current view matrix
 * and a pair of depth values for other code to read. The fixed-handle setters all pass through
 * shader_constants_set.
 */
#include "render/api/view_constants.h"

#include <cstring>

#include "render/device/shader_constants.h"

namespace vantor {

Mat44 render_view_matrix;
float render_view_depth_pair[2] = {};

void shader_constants_set(int32_t stage, int32_t handle, const float* data, int32_t float_count) {
  if (stage != 0 && stage != 1) return;
  // Fewer than four floats fill no register. Negative counts stop here too, before the cast below
  // could turn them into huge ones.
  if (float_count < 4) {
    // Still enters an unknown handle into the map.
    constant_map_get(stage == 0 ? vertex_constant_map() : pixel_constant_map(), uint32_t(handle));
    return;
  }
  shader_constants_upload(uint32_t(stage), uint32_t(handle), data, uint32_t(float_count));
}

void shader_constant0_set(const float* data) { shader_constants_set(0, 0, data, 16); }
void shader_constant0_set_indirect(const float* data) { shader_constants_set(0, 0, data, 16); }
void (*const shader_constant0_set_entry)(const float*) = &shader_constant0_set_indirect;
void shader_constant1_set(const float* data) { shader_constants_set(0, 1, data, 4); }
void shader_constant2_set(const float* data) { shader_constants_set(0, 2, data, 4); }

void view_matrix_set(const Mat44* matrix) {
  // A null matrix leaves both the stored copy and the uploaded constant as they were.
  if (matrix == nullptr) return;
  std::memcpy(render_view_matrix.m, matrix->m, sizeof(render_view_matrix.m));
  shader_constant0_set(&render_view_matrix.m[0][0]);
}

void view_depth_pair_set(float a, float b) {
  // Stored in reverse order: (1, 500) gives {500, 1}.
  render_view_depth_pair[0] = b;
  render_view_depth_pair[1] = a;
}

}  // namespace vantor
