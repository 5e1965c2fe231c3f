// Globals and small services of the shape drawing that play, the world clear
// and the render passes reach.
#pragma once

#include "render/batches/render_param_block.h"
#include "render/camera/projection.h"

namespace vantor {

struct DefinitionPart;

// Written by the shape-tree emit; cleared when the world is cleared.
extern float shape_emit_stored_value;

// The frame step by which animations advance; 0.0 while play is suspended.
float frame_step_get();
// The matrix whose first rows span camera-facing quads: the camera block's
// first matrix while a game is in play (also paused), else the current pass
// view's world matrix (identity while there is none).
const Mat44* active_view_matrix_get();

// One instance of the part's model through the block: its transform and
// scale, colour B (the third colour) on the edges, colour A (the second) on
// the faces and the width from the first of the block's two last floats,
// tagged for the face pass (tag may be null). Nothing for a null part or a
// part whose model is not registered.
void shape_instance_from_block(const RenderParamBlock* block, const DefinitionPart* part, const void* tag);
// The part's geometry words in the block: its triangle and line counts (the
// arrays stay with the part, which the instance renderer reads) and its part
// value.
void shape_geometry_words(RenderParamBlock* block, const DefinitionPart* part);
// The shatter fragments' drawing of a block: an untagged instance.
void shape_draw_with_block(const RenderParamBlock* block, const DefinitionPart* geometry);

// The render front end's own view, which the two view draws draw.
extern PassView render_front_view;
// The two passes' view draws; the front view holds nothing of its own to
// draw, and their callers use no result.
void view_draw_a(PassView* view);
void view_draw_b(PassView* view);

}  // namespace vantor
