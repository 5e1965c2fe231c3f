// Dynamic vertex and index buffers: appends reserve the next stretch of one
// GPU buffer under a no-overwrite lock and wrap to its start when full.
#pragma once

#include <cstdint>

#include "kiln/gfx/gfx.h"

namespace vantor {

struct DynamicBuffer {
  uint8_t locked = 0;
  uint32_t write_offset = 0;
  uint32_t length = 0;
  kiln::gfx::GpuBuffer* buffer = nullptr;
};

void dynamic_vertex_buffer_create(DynamicBuffer* record, uint32_t length);
void dynamic_vertex_buffer_release(DynamicBuffer* record);
bool dynamic_vertex_buffer_append(DynamicBuffer* record, uint32_t size, void** out_pointer, uint32_t* out_offset);
void dynamic_vertex_buffer_unlock(DynamicBuffer* record);

void dynamic_index_buffer_create(DynamicBuffer* record, uint32_t length);
void dynamic_index_buffer_release(DynamicBuffer* record);
bool dynamic_index_buffer_append(DynamicBuffer* record, uint32_t size, void** out_pointer, uint32_t* out_offset);
void dynamic_index_buffer_unlock(DynamicBuffer* record);

}  // namespace vantor
