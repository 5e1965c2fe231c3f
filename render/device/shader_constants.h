// Shader constants addressed by handle: per stage, the first register each
// handle occupies, and uploads of whole four-float registers.
#pragma once

#include <cstdint>
#include <map>

namespace vantor {

using ShaderConstantMap = std::map<uint32_t, int32_t>;

ShaderConstantMap& vertex_constant_map();
ShaderConstantMap& pixel_constant_map();
extern int32_t next_pixel_register;
// Fixed first registers of the vertex handles.
int32_t vertex_register_table(uint32_t handle);

int32_t& constant_map_get(ShaderConstantMap& map, uint32_t handle);
void shader_constant_register(uint32_t stage, uint32_t handle, const char* name, uint32_t float_count);
void vertex_constant_register(uint32_t handle);
void pixel_constant_register(uint32_t handle, uint32_t float_count);
void shader_constants_upload(uint32_t stage, uint32_t handle, const float* data, uint32_t float_count);
void vertex_constants_upload(uint32_t handle, const float* data, uint32_t float_count);
void pixel_constants_upload(uint32_t handle, const float* data, uint32_t float_count);
// Forgets every registration (a fresh device).
void shader_constants_reset();

}  // namespace vantor
