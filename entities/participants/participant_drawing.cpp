/*
 * Works out where a participant stands, how it is tinted and which shapes are submitted for it.
 * participant_draw first settles the look of a remote participant, then stores the world matrix in
 * local_matrix, copies it to the followers and submits the shapes. participant_draw_shape turns a
 * given matrix into one solid shape, or into two fading copies while the participant is spawning.
 * The colour it uses is the one participant_colour_and_glow derives from the kind data, apart from
 * the changes drawing makes to it.
 */
#include <cmath>

#include "core/bases/model_record.h"
#include "core/bases/shaped_kind.h"
#include "core/shared/shared_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_records.h"
#include "entities/world/entity_drawing.h"
#include "entities/world_services.h"
#include "render/api/render_objects.h"
#include "render/resources/drawables.h"
#include "render/batches/post_params.h"
#include "render/batches/shape_outline.h"

namespace vantor {

namespace pc = participant_constants;

namespace {

const ParticipantKindData* kind_block(const DataHandle& handle) {
  return static_cast<const ParticipantKindData*>(data_handle_resolve_typed(handle, kParticipantKindDataType));
}

const ModelRecord* shape_of(const ParticipantKindData* k) {
  return static_cast<const ModelRecord*>(data_handle_resolve(k->block.shape));
}

// A sawtooth: it climbs from 0 towards kAnimPhasePeriod as spawn_time grows, then starts again at
// 0.
float pulse_phase(const Participant* p) {
  return std::fmod(p->spawn_time * pc::kAnimPhaseRate, pc::kAnimPhasePeriod);
}

void add_shape(const Mat44* m, const ModelRecord* shape, const Vec4* colour, bool protection) {
  line_part_submit(m, shape, colour, 0);
  // Protection adds a second submission of the same shape, with 1 as the last argument, and never
  // replaces the first.
  if (protection) line_part_submit(m, shape, colour, 1);
}

}  // namespace

void participant_colour_and_glow(Participant* p) {
  const ParticipantKindData* k = kind_block(p->kind_data_copy);
  // An unresolved kind record leaves the previous colour in place.
  if (!k) return;
  p->colour[0] = k->red * k->intensity;
  p->colour[1] = k->green * k->intensity;
  p->colour[2] = k->blue * k->intensity;
  p->colour[3] = 1.0f;
  float g = k->glow_intensity;
  if (p->flags & kSpawning) g *= 1.0f + pulse_phase(p) * pc::kGlowPulseDepth;
  const Vec4 glow{k->glow_red * g, k->glow_green * g, k->glow_blue * g, 1.0f};
  const Vec4 point{p->position.x, p->position.y, 0.0f, 1.0f};
  // The entities' light hook takes the glow light and draws nothing here.
  (void)glow, (void)point;
  entity_hook_noop();
}

void participant_draw_shape(Participant* p, const Mat44* matrix) {
  const ParticipantKindData* k = kind_block(p->kind_data);
  if (!k) return;
  const ModelRecord* shape = shape_of(k);
  Mat44 w = *matrix;
  Vec4 c{p->colour[0], p->colour[1], p->colour[2], p->colour[3]};
  const bool protection = p->protection_visible != 0;
  if (!(p->flags & kSpawning)) {
    const float pulse = p->timers.slots[pc::kScalePulseSlot];
    // The pulse applies only while its timer is above 0; the factor then swings around 1 by at
    // most kScalePulseDepth either way.
    if (pulse > 0.0f) {
      const float s = 1.0f + std::sin(pc::kRingTurn * pulse * pc::kScalePulseFrequency) * pc::kScalePulseDepth;
      Mat44 scale;
      mat44_identity(&scale);
      const Vec4 k3{s, s, s, 1.0f};
      matrix_scale(&scale, &scale, &k3);
      // w is both a factor and the result, so matrix_multiply has to cope with an output that
      // aliases its input.
      matrix_multiply(&w, &scale, &w);
    }
    // The frozen grey replaces the whole colour, alpha included, so the alpha that
    // participant_draw gave a remote participant is lost while the timer runs.
    if (p->timers.slots[kFreezeTimerSlot] > 0.0f) c = Vec4{pc::kFrozenGrey, pc::kFrozenGrey, pc::kFrozenGrey, 1.0f};
    add_shape(&w, shape, &c, protection);
    return;
  }
  // The two copies run one unit of phase apart and cross-fade. At phase 0.25 the first has
  // strength 0.25 and the second kPairPeak - 1.25; the strength sets both alpha and size, and a
  // copy below kPairMin is skipped.
  for (int pass = 0; pass < 2; ++pass) {
    const float t = pulse_phase(p) + float(pass);
    const float a = t < 1.0f ? t : pc::kPairPeak - t;
    if (a < pc::kPairMin) continue;
    const Vec4 colour{c.x, c.y, c.z, c.w * a};
    const float s = a * pc::kPairScaleSlope + pc::kPairScaleBase;
    Mat44 scaled = w;
    for (auto& row : scaled.m)
      for (float& v : row) v *= s;
    add_shape(&scaled, shape, &colour, protection);
  }
}

Mat44* participant_world_matrix(Mat44* result, Participant* p) {
  // Without a play field the surface axis stays +z.
  Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  if (ShapedKind* field = world_services().play_field_shape()) field->surface_normal_at(&axis, &p->position, &p->surface_index);
  const Vec4& d = p->direction;
  // Cross product of direction and axis: direction (1, 0, 0) with axis (0, 0, 1) gives (0, -1, 0).
  // The direction must not be parallel to the axis, or the product has no length to normalise.
  Vec4 side{d.y * axis.z - d.z * axis.y, d.z * axis.x - d.x * axis.z, d.x * axis.y - d.y * axis.x, 0.0f};
  vec4_normalize(&side);
  // The floor is written back to the participant, so computing the matrix also changes its state.
  if (p->heading_angle < pc::kHeadingAngleFloor) p->heading_angle = pc::kHeadingAngleFloor;
  Mat44 roll;
  const Vec4 x_axis{1.0f, 0.0f, 0.0f, 0.0f};
  rotation_from_axis_angle(&roll, &x_axis, p->heading_angle * pc::kRollFactor);
  Mat44 frame;
  const Vec4 rows[4] = {d, side, axis, Vec4{p->position.x, p->position.y, p->position.z, 1.0f}};
  for (int r = 0; r < 4; ++r) {
    frame.m[r][0] = rows[r].x;
    frame.m[r][1] = rows[r].y;
    frame.m[r][2] = rows[r].z;
    frame.m[r][3] = rows[r].w;
  }
  matrix_multiply(result, &roll, &frame);
  return result;
}

void participant_draw(Participant* p) {
  if (!object_is_local(&p->shared)) {
    p->colour_c[3] = pc::kRemoteAlphaA;
    p->colour_d[3] = pc::kRemoteAlphaB;
    // fired_flag has to be read here, before the end of this function clears it; a shot therefore
    // shows for a single draw.
    p->colour[3] = p->fired_flag ? pc::kFiringAlpha : pc::kIdleAlpha;
    const float grey = p->fired_flag ? pc::kFiringGrey : pc::kIdleGrey;
    // The parts take the first colour set; the grey level sizes their
    // sprites (the drawable's four values are its size).
    const float size[4] = {grey, grey, grey, 1.0f};
    for (RenderObject* part : p->drawable_parts) {
      if (!part) continue;
      for (int i = 0; i < 4; ++i) part->colour[i] = p->colour[i];
      drawable_set_scale(part, size);
    }
  }
  // The matrix must be computed before the followers copy it, or they would trail by one draw.
  p->compute_matrix(&p->local_matrix);
  for (Mat44* follower : p->matrix_followers) {
    if (follower) *follower = p->local_matrix;
  }
  entity_submit_shapes(p);
  p->fired_flag = 0;
}

void diamond_outline_draw(const Vec4* colour, float x, float y) {
  const float h = pc::kDiamondHalfSize;
  const Vec4 l{x - h, y, 0.0f, 1.0f}, b{x, y - h, 0.0f, 1.0f}, r{x + h, y, 0.0f, 1.0f}, t{x, y + h, 0.0f, 1.0f};
  const Vec4 normal{0.0f, 0.0f, 1.0f, 0.0f};
  // The left point is repeated at the end, so that four point pairs close the outline: left to
  // bottom, bottom to right, right to top, top to left.
  const Vec4* points[5] = {&l, &b, &r, &t, &l};
  for (int i = 0; i < 4; ++i)
    batch_add_shape(points[i], points[i + 1], &normal, colour, pc::kDiamondSideSign, pc::kDiamondHalfWidth);
}

void Participant::submit_shapes() { participant_draw(this); }
void Participant::prepare_draw(const Mat44* local) { participant_draw_shape(this, local); }
Mat44* Participant::compute_matrix(Mat44* result) { return participant_world_matrix(result, this); }
void Participant::glow() { participant_colour_and_glow(this); }

}  // namespace vantor
