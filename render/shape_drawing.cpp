/*
 * Holds shape-drawing globals and a frame step that reads as zero while the play source reports
 * play suspended.
 */
#include "render/shape_drawing.h"

#include "render/api/frame_step.h"
#include "render/play_source.h"

namespace vantor {

float shape_emit_stored_value = 0.0f;

float frame_step_get() { return render_play_source().play_is_suspended(1) ? 0.0f : step_length; }

PassView render_front_view;

void view_draw_a(PassView*) {}
void view_draw_b(PassView*) {}

}  // namespace vantor
