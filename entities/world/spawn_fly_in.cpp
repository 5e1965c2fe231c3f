/*
 * Draws queued objects as separate parts that travel from random starts to the object's position.
 * spawn_piece_update walks the queue, gives an object's parts their random start while
 * spawn_pieces_ready is 0, then has piece_frame_step work out position, spin and colours from the
 * spawn time and push the draw records. The queue holds plain pointers, so a queued object must
 * stay alive until the update has run.
 */
#include "entities/world/spawn_fly_in.h"

#include <cmath>

#include "core/bases/object_definition.h"
#include "entities/world/constants.h"
#include "entities/world/entity_drawing.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "render/batches/shape_drawing.h"

namespace vantor {

namespace wc = world_constants;

namespace {

// Copies the resolved tuning, or takes all four constants together when it does not resolve; the
// two sources are not mixed.
PieceTuning piece_tuning() {
  if (const PieceTuning* t = params_piece_tuning_get()) return *t;
  return {wc::kPieceSpreadDefault, wc::kPieceDepthDefault, wc::kPieceSpinRangeDefault,
          wc::kPieceFadeExponentDefault};
}

float uniform_fraction() { return float(mt19937_next(&game_random())) * wc::kPieceUniformScale; }
// Scaled and lowered by 1 with a single rounding, so a draw of 0 gives exactly -1.
float signed_fraction() { return std::fma(float(mt19937_next(&game_random())), wc::kPieceSignedScale, -1.0f); }

float clamp_fraction(float v) {
  // The negated test also catches NaN, such as 0 / 0 from a zero duration, and gives it the low
  // value.
  if (!(v > 0.0f)) return wc::kPieceClampLow;
  if (!(v - 1.0f < 0.0f)) return wc::kPieceClampHigh;
  return v;
}

// Seven draws: depth, then the two sideways offsets, the axis, the angle.
void piece_setup(const WorldObject* object, ObjectPart* part) {
  // The order of these statements decides which random number feeds which axis: z first, then y,
  // then x.
  const float d = uniform_fraction() * piece_tuning().piece_spread * piece_tuning().piece_depth;
  const float b = signed_fraction() * piece_tuning().piece_spread;
  const float a = signed_fraction() * piece_tuning().piece_spread;
  // The fourth row is the part's own offset. It has to be read before piece_frame_step rebuilds
  // spin_matrix as a rotation.
  const float* base = part->spin_matrix.m[3];
  const Vec4 p{base[0] + a, base[1] + b, base[2] + d, 1.0f};
  // Transformed once, so the start stays where it is if the object moves later, while the end
  // point is read again each frame.
  vec4_transform_mat4(&part->piece_start, &p, &object->local_matrix);
  Vec4 axis;
  random_vector(&axis, &game_random(), 1.0f);
  const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z + axis.w * axis.w);
  // A very short axis is left as drawn rather than divided by a length near zero.
  if (length > wc::kPieceAxisThreshold) axis = v4_mul(axis, 1.0f / length);
  part->piece_axis = axis;
  part->piece_spin = wc::kPieceAngleUnit * (piece_tuning().piece_spin_range * signed_fraction());
}

void piece_frame_step(WorldObject* object) {
  const auto* kind = static_cast<const KindParamRecord*>(data_handle_resolve(object->kind_params));
  const PieceDrawParams* draw = piece_draw_params_find(kind);
  const float t = clamp_fraction(object->spawn_time / object->spawn_duration);
  Vec4 tint = v4_from(object->colour_c);
  if (wc::kPieceTintSwitch == 0) tint = v4_mul(tint, wc::kPieceTint);
  const float* at = object->local_matrix.m[3];
  for (ObjectPart& part : object->secondary_parts) {
    if (part.definition_part == nullptr) continue;
    // A straight blend towards the object's position: from 10 to 2 at t = 0.25 this gives 10 + (2
    // - 10) * 0.25 = 8.
    part.piece_position.x = part.piece_start.x + (at[0] - part.piece_start.x) * t;
    part.piece_position.y = part.piece_start.y + (at[1] - part.piece_start.y) * t;
    part.piece_position.z = part.piece_start.z + (at[2] - part.piece_start.z) * t;
    // The spin unwinds: the full angle at t = 0, three quarters of it at t = 0.25 and none at t =
    // 1.
    rotation_from_axis_angle(&part.spin_matrix, &part.piece_axis, part.piece_spin * (1.0f - t));
    // The exponent bends the fade: with an exponent of 2, t = 0.5 gives f = 0.25. A part with its
    // own colour skips this factor below.
    const float f = clamp_fraction(float(std::pow(double(t), double(piece_tuning().piece_fade_exponent))));
    RenderParamBlock block;
    xform_block_init(&block);
    Mat44 turned;
    matrix_multiply(&turned, &part.spin_matrix, &object->local_matrix);
    // Only the turned and oriented axes are taken from the product; the fourth row comes from the
    // blended position instead.
    for (int row = 0; row < 3; ++row)
      for (int c = 0; c < 4; ++c) block.transform.m[row][c] = turned.m[row][c];
    const Vec4& q = part.piece_position;
    block.transform.m[3][0] = q.x, block.transform.m[3][1] = q.y, block.transform.m[3][2] = q.z;
    block.transform.m[3][3] = q.w;
    block.scale[0] = object->scale_x;
    block.scale[1] = object->scale_y;
    block.scale[2] = object->scale_z;
    block.colour = v4_from(object->colour);
    block.colour2 = part.own_colour_d ? v4_from(part.part_colour_d) : v4_mul(v4_from(object->colour_d), f);
    block.colour3 = part.own_colour_c ? v4_from(part.part_colour_c) : v4_mul(tint, f);
    shape_geometry_words(&block, part.definition_part);
    if (draw != nullptr) {
      block.extra[0] = draw->draw_param_1;
      block.extra[1] = draw->draw_param_0;
      block.extra[2] = draw->draw_param_2;
    }
    PieceDrawRecord record;
    record.kind_record = kind;
    // The record points at the part itself, so secondary_parts must not be reallocated before the
    // record is used.
    record.part = &part;
    xform_block_init(&record.block);
    xform_block_copy(&record.block, &block);
    piece_draw_list_push(&piece_draw_list, &record);
  }
}

}  // namespace

const PieceTuning* params_piece_tuning_get() {
  const EntityParamLinks* links = world_services().entity_param_links();
  const auto* defaults = links ? static_cast<const EntityDefaults*>(data_handle_resolve(links->entity_defaults)) : nullptr;
  return defaults ? static_cast<const PieceTuning*>(data_handle_resolve(defaults->piece_tuning)) : nullptr;
}

void piece_draw_list_push(std::vector<PieceDrawRecord>* list, const PieceDrawRecord* record) {
  PieceDrawRecord copy;
  copy.kind_record = record->kind_record;
  copy.part = record->part;
  xform_block_copy(&copy.block, &record->block);
  list->push_back(copy);
}

void queue_spawn_pieces(WorldObject* object) { spawn_piece_queue.push_back(object); }

void spawn_piece_update() {
  for (size_t i = 0; i < spawn_piece_queue.size(); ++i) {
    WorldObject* object = spawn_piece_queue[i];
    if (object->spawn_pieces_ready == 0) {
      for (ObjectPart& part : object->secondary_parts)
        if (part.definition_part != nullptr) piece_setup(object, &part);
      // Without this flag the starts would be drawn anew each frame and the pieces would jump
      // about.
      object->spawn_pieces_ready = 1;
    }
    piece_frame_step(object);
  }
  // Emptied each time, so an object must be queued again for every frame in which its pieces
  // should show.
  spawn_piece_queue.clear();
}

void spawn_piece_step() { spawn_piece_update(); }

}  // namespace vantor
