// Globals and small services of the shape drawing that play, the world clear
// and the render passes reach.
#pragma once

#include "render/camera/projection.h"

namespace vantor {

// Written by the shape-tree emit; cleared when the world is cleared.
extern float shape_emit_stored_value;

// The frame step by which animations advance; 0.0 while play is suspended.
float frame_step_get();
// The matrix whose first rows span camera-facing quads: the camera block's
// first matrix while a game is in play (also paused), else the current pass
// view's world matrix (identity while there is none).
const Mat44* active_view_matrix_get();

// The render front end's own view, which the two view draws draw.
extern PassView render_front_view;
// pending: the named render resources and their shape trees; until they
// exist the views hold nothing to draw.
void view_draw_a(PassView* view);
void view_draw_b(PassView* view);

}  // namespace vantor
