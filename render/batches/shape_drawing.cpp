#include "render/batches/shape_drawing.h"

#include "render/api/frame_step.h"
#include "render/play/play_source.h"

namespace vantor {

float shape_emit_stored_value = 0.0f;

float frame_step_get() { return render_play_source().play_is_suspended(1) ? 0.0f : step_length; }

const Mat44* active_view_matrix_get() {
  if (render_play_source().play_phase_is_running(0)) return &free_camera_matrix;
  if (pass_view) return &pass_view->world;
  static const Mat44 identity = [] {
    Mat44 m;
    mat44_identity(&m);
    return m;
  }();
  return &identity;
}

PassView render_front_view;

void view_draw_a(PassView*) {}
void view_draw_b(PassView*) {}

}  // namespace vantor
