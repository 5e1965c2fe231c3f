/*
 * Supplies the animation step and the matrix for camera-facing quads, and turns a parameter block
 * plus a model part into an instance of the set registered under the part's name hash.
 */
#include "render/batches/shape_drawing.h"

#include "core/bases/object_definition.h"
#include "render/api/frame_step.h"
#include "render/batches/constants.h"
#include "render/instancing/instance_sets.h"
#include "render/play/play_source.h"

namespace vantor {

float shape_emit_stored_value = 0.0f;

float frame_step_get() { return render_play_source().play_is_suspended(1) ? 0.0f : step_length; }

const Mat44* active_view_matrix_get() {
  // This test comes first, so a pass view does not replace the free camera's matrix while the
  // phase is running.
  if (render_play_source().play_phase_is_running(0)) return &free_camera_matrix;
  if (pass_view) return &pass_view->world;
  // Built once, on the first call that gets here; being static, it outlives the call and the
  // returned pointer stays valid.
  static const Mat44 identity = [] {
    Mat44 m;
    mat44_identity(&m);
    return m;
  }();
  return &identity;
}

void shape_instance_from_block(const RenderParamBlock* block, const DefinitionPart* part, const void* tag) {
  if (part == nullptr) return;
  InstanceSet* set = instance_set_find(&part->name_hash);
  if (set == nullptr) return;
  // The record is a local that ends with this call, while part and tag go into it as bare
  // pointers.
  InstanceRecord r;
  r.part = part;
  r.tag = tag;
  r.scale = Vec4{block->scale[0], block->scale[1], block->scale[2], 1.0f};
  r.width_factor = block->extra[1] * batch_constants::kShapeWidthScale;
  r.edge_vector = block->colour3;
  r.face_vector = block->colour2;
  r.matrix = block->transform;
  instance_set_add(set, &r);
}

void shape_geometry_words(RenderParamBlock* block, const DefinitionPart* part) {
  if (part == nullptr) return;
  block->params[4] = 0;
  block->params[5] = part->triangle_count;
  block->params[6] = 0;
  block->params[7] = part->line_count;
  block->style_a = part->part_value;
}

void shape_draw_with_block(const RenderParamBlock* block, const DefinitionPart* geometry) {
  shape_instance_from_block(block, geometry, nullptr);
}

PassView render_front_view;

void view_draw_a(PassView*) {}
void view_draw_b(PassView*) {}

}  // namespace vantor
