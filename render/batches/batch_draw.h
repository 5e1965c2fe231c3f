// The three draws of a primitive batch: every filled buffer in one draw
// call, with whatever shader and states the caller has set.
#pragma once

#include "render/batches/primitive_batches.h"

namespace vantor {

// Nothing unless the batch is set up, switched on this frame and has
// opened buffers; buffers with no vertices are skipped.
void batch_draw_quads32(PrimitiveBatch* batch);  // quad lists, 32-byte vertices
void batch_draw_quads44(PrimitiveBatch* batch);  // quad lists, 44-byte vertices
void batch_draw_triangles64(PrimitiveBatch* batch);  // triangle lists, 64-byte vertices
// The 32-byte quads of the buffers from first_entry on: what a batch took
// since that buffer was opened.
void batch_draw_quads32_from(PrimitiveBatch* batch, int32_t first_entry);

// Reached only through function pointers.
void draw_hook_noop();

}  // namespace vantor
