// The scripted entity's geometry and drawing: the surface frame, its own
// two-circle ring, the facing test and the strength ring.
#include <cmath>

#include "core/bases/shaped_kind.h"
#include "entities/script_objects/direction_marker.h"
#include "core/bases/object_definition.h"
#include "core/bases/shaped_kind.h"
#include "entities/kinds/kind_common.h"
#include "entities/scripted/constants.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/world/entity_drawing.h"
#include "entities/world_services.h"
#include "render/instancing/instance_sets.h"
#include "render/batches/render_param_block.h"
#include "render/batches/shape_outline.h"
#include "render/camera/projection.h"

namespace vantor {

namespace sc = scripted_constants;

void scripted_surface_frame(Mat44* out, const ScriptedEntity* e) {
  Vec4 n{0.0f, 0.0f, 1.0f, 0.0f};
  int32_t hint = e->surface_index;
  if (ShapedKind* field = world_services().play_field_shape()) field->surface_normal_at(&n, &e->position, &hint);
  const Vec4& f = e->direction;
  Mat44 basis;
  mat44_identity(&basis);
  v4_store(basis.m[0], f);
  Vec4 side{f.y * n.z - f.z * n.y, f.z * n.x - f.x * n.z, f.x * n.y - f.y * n.x, 0.0f};
  vec4_normalize(&side);
  v4_store(basis.m[1], side);
  v4_store(basis.m[2], n);
  Mat44 r;
  const Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  rotation_from_axis_angle(&r, &axis, e->spin_angle);
  matrix_multiply(out, &r, &basis);
  v4_store(out->m[3], e->position);
}

void scripted_ring_build(ScriptedEntity* e) {
  for (int i = 0; i < 128; ++i) {
    const float theta = float(i) * sc::kRingAngleStep * sc::kAngleFactor;
    float* outer = e->ring_points[2 * i];
    float* inner = e->ring_points[2 * i + 1];
    outer[0] = std::cos(theta) * sc::kRingOuter;
    outer[1] = std::sin(theta) * sc::kRingOuter;
    outer[2] = sc::kRingOuterZ;
    inner[0] = std::cos(theta) * sc::kRingInner;
    inner[1] = std::sin(theta) * sc::kRingInner;
    inner[2] = 0.0f;
  }
}

// The byte this sets hides the body: the third row of the camera block's
// matrix is the camera's viewing axis, pointing away from the viewer, so an
// entity whose direction turns toward the camera gives a dot product below
// the threshold and stays drawn; one turned away (or a NaN) is hidden.
void scripted_facing_test(ScriptedEntity* e) {
  const float* c = camera_block.free_camera_matrix.m[2];
  const Vec4& v = e->direction;
  const float d = v.x * c[0] + v.y * c[1] + v.z * c[2] + 0.0f * c[3];
  e->draw_disabled = sc::kFacingThreshold > d ? 0 : 1;
}

void ScriptedEntity::transform_changed() { scripted_facing_test(this); }

int32_t scripted_ring_length(int32_t strength, int32_t full) {
  if (full <= 0 || strength <= 0) return 0;
  const int64_t n = int64_t(strength) * sc::kRingPoints / full;
  if (n > sc::kRingPoints) return sc::kRingPoints;
  // Whole segments only.
  return int32_t(n) & ~1;
}

void scripted_draw_ring(ScriptedEntity* e, const Mat44* matrix) {
  const int32_t n = scripted_ring_length(e->stage_strength, e->stage_strength_full);
  Vec4 c = v4_from(sc::kRingColour);
  if (e->spawn_timer > 0.0f)
    c = Vec4{sc::kPulseAmplitude * std::sin(sc::kPulseFrequency * e->spawn_timer) + sc::kPulseAmplitude, 0.0f, 0.0f,
             sc::kPulseAlpha};
  if (!e->finishing && n > 0) {
    RenderParamBlock block;
    xform_block_init(&block);
    block.transform = *matrix;
    block.scale[0] = e->scale_x;
    block.scale[1] = e->scale_y;
    block.scale[2] = e->scale_z;
    block.colour = c;
    block.colour2 = c;
    block.points = reinterpret_cast<const Vec3*>(e->ring_points);
    block.point_count = uint32_t(n);
    block.style_a = e->block_value_a;
    RenderParamBlock copy;
    xform_block_copy(&copy, &block);
    batch_add_transformed_shape_b(&copy);
  }
  if (e->companion) {
    v4_store(e->companion->colour_c, c);
    v4_store(e->companion->colour_d, c);
  }
}

Mat44* ScriptedEntity::compute_matrix(Mat44* result) {
  scripted_surface_frame(result, this);
  return result;
}

void scripted_part_brighten(Vec4* c, float glow) {
  for (float* v : {&c->x, &c->y, &c->z}) *v = *v + glow * ((glow * sc::kGlowFactor + 1.0f) * *v - *v);
}

namespace {

bool is_marked(const ScriptedEntity* e, const ObjectPart* part) {
  for (const ObjectPart* m : e->marked_parts)
    if (m == part) return true;
  return false;
}

void part_submit(const ScriptedEntity* e, const ObjectPart& part, const PieceDrawParams* draw,
                 const KindParamRecord* record, float alpha) {
  InstanceRecord r;
  entity_part_record(e, part, draw, &r);
  scripted_part_brighten(&r.edge_vector, part.part_float);
  scripted_part_brighten(&r.face_vector, part.part_float);
  r.edge_vector.w *= alpha;
  model_instance_submit(record, part, &r);
}

}  // namespace

// The ring, then the parts brightened by their glow: the marked ones last,
// fading in with the charge. Without its style records nothing is drawn,
// not even the ring.
void ScriptedEntity::submit_shapes() {
  if (draw_disabled) return;
  const auto* record = static_cast<const KindParamRecord*>(data_handle_resolve(kind_params));
  if (!record) return;
  const PieceDrawParams* draw = piece_draw_params_find(record);
  if (!draw) return;
  scripted_draw_ring(this, &local_matrix);
  if (flags & kSpawning) return;
  if (definition) {
    for (const ObjectPart& part : primary_parts)
      if (part.definition_part && part.part_visible && !is_marked(this, &part))
        part_submit(this, part, draw, record, 1.0f);
  }
  for (const ObjectPart* part : marked_parts)
    if (part->definition_part && part->part_visible) part_submit(this, *part, draw, record, charge_level);
}

}  // namespace vantor
