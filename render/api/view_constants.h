// Shader constants by handle, the fixed-handle uploads and the view transform.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// Uploads float_count / 4 registers from data to the handle's registers of
// the stage (0 vertex, 1 pixel; any other stage uploads nothing).
void shader_constants_set(int32_t stage, int32_t handle, const float* data, int32_t float_count);
void shader_constant0_set(const float* data);  // vertex handle 0, a Mat44
void shader_constant0_set_indirect(const float* data);
extern void (*const shader_constant0_set_entry)(const float* data);
void shader_constant1_set(const float* data);  // vertex handle 1, a Vec4
void shader_constant2_set(const float* data);  // vertex handle 2, a Vec4

extern Mat44 render_view_matrix;
extern float render_view_depth_pair[2];
void view_matrix_set(const Mat44* matrix);
void view_depth_pair_set(float a, float b);

}  // namespace vantor
