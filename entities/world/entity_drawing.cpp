#include "entities/world/entity_drawing.h"

#include <cmath>

#include "core/bases/object_definition.h"
#include "entities/world/constants.h"
#include "entities/world_services.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/shape_outline.h"
#include "render/instancing/instance_sets.h"
#include "render/batches/render_param_block.h"

namespace vantor {

namespace wc = world_constants;

namespace {

const KindParamRecord* kind_record(const WorldObject* object) {
  return static_cast<const KindParamRecord*>(data_handle_resolve(object->kind_params));
}

void copy4(Vec4* out, const float* c) { *out = Vec4{c[0], c[1], c[2], c[3]}; }

void scale4(Vec4* v, float k) {
  v->x *= k;
  v->y *= k;
  v->z *= k;
  v->w *= k;
}

}  // namespace

void entity_part_record(const WorldObject* object, const ObjectPart& part, const PieceDrawParams* draw,
                        InstanceRecord* out) {
  InstanceRecord& r = *out;
  r.scale = Vec4{object->scale_x, object->scale_y, object->scale_z, 1.0f};
  r.width_factor = draw->draw_param_0 * wc::kInstanceSizeScale;
  copy4(&r.edge_vector, part.own_colour_c ? part.part_colour_c : object->colour_c);
  copy4(&r.face_vector, part.own_colour_d ? part.part_colour_d : object->colour_d);
  // Not exactly 1.0, or not a number: the fade scales both colours.
  if (!(object->spawn_fraction == 1.0f)) {
    scale4(&r.edge_vector, object->spawn_fraction);
    scale4(&r.face_vector, object->spawn_fraction);
  }
  if (part.spinning) matrix_multiply(&r.matrix, &part.spin_matrix, &object->local_matrix);
  else matrix_copy(&r.matrix, &object->local_matrix);
}

namespace {

void submit_part(const WorldObject* object, const ObjectPart& part, const PieceDrawParams* draw) {
  InstanceRecord r;
  entity_part_record(object, part, draw, &r);
  model_instance_submit(kind_record(object), part, &r);
}

}  // namespace

void model_instance_submit(const KindParamRecord* kind_record, const ObjectPart& part, InstanceRecord* record) {
  record->part = part.definition_part;
  record->tag = kind_record;
  DefinitionPart* definition_part = const_cast<DefinitionPart*>(part.definition_part);
  if (definition_part->render_word_b == nullptr)
    definition_part->render_word_b = instance_set_find(&definition_part->name_hash);
  if (definition_part->render_word_b) instance_set_add(definition_part->render_word_b, record);
}

const PieceDrawParams* piece_draw_params_find(const KindParamRecord* record) {
  if (record) {
    if (const auto* p = static_cast<const PieceDrawParams*>(data_handle_resolve(record->piece_draw_params))) return p;
  }
  return piece_draw_params_default();
}

const PieceDrawParams* piece_draw_params_default() {
  const EntityParamLinks* links = world_services().entity_param_links();
  if (!links) return nullptr;
  const auto* defaults = static_cast<const EntityDefaults*>(data_handle_resolve(links->entity_defaults));
  if (!defaults) return nullptr;
  return static_cast<const PieceDrawParams*>(data_handle_resolve(defaults->piece_draw_params));
}

void entity_submit_shapes(WorldObject* object) {
  if (object->draw_disabled) return;
  const KindParamRecord* record = kind_record(object);
  if (!record) return;
  if (object->draw_options & 0x1) object->prepare_draw(&object->local_matrix);
  if ((object->flags & kSpawning) && object->no_secondary_parts == 0) return;
  // Neither record: nothing of the object this frame.
  const PieceDrawParams* draw = piece_draw_params_find(record);
  if (!draw) return;
  if (object->definition) {
    if (object->type_number == 5) first_part_flag = 1;
    for (const ObjectPart& part : object->primary_parts) {
      if (!part.definition_part || !part.part_visible) continue;
      submit_part(object, part, draw);
      if (object->type_number == 5) first_part_flag = 0;
    }
    if (!object->outline_points || object->outline_point_count <= 0) return;
  }
  RenderParamBlock block;
  xform_block_init(&block);
  matrix_copy(&block.transform, &object->local_matrix);
  block.scale[0] = object->scale_x;
  block.scale[1] = object->scale_y;
  block.scale[2] = object->scale_z;
  copy4(&block.colour, object->colour);
  copy4(&block.colour2, object->colour_d);
  static_assert(sizeof(Vec3) == sizeof(float[3]));
  block.points = reinterpret_cast<const Vec3*>(object->outline_points);
  block.point_count = object->outline_point_count > 0 ? uint32_t(object->outline_point_count) : 0;
  const bool defined = object->definition != nullptr;
  block.style_a = object->kind_value;
  block.style_b = defined ? object->block_value_a : 0.0f;
  block.style_c = defined ? object->block_value_b : 0.0f;
  block.extra[0] = draw->draw_param_1;
  block.extra[1] = draw->draw_param_0;
  block.extra[2] = draw->draw_param_2;
  RenderParamBlock copy;
  xform_block_copy(&copy, &block);
  const float scale[2] = {copy.scale[0], copy.scale[1]};
  segment_pairs_submit(&copy.transform, scale, &copy.colour, object->outline_points, int32_t(copy.point_count));
}

void small_record_reset(SmallRecord* r) {
  r->word_a = 0;
  r->byte_a = 0;
  r->value = 0.0f;
  r->words[0] = r->words[1] = r->words[2] = 0;
}

}  // namespace vantor
