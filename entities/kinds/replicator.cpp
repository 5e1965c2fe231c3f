/*
 * Runs creatures that live in pairs and multiply by splitting. Each update pulls a member towards
 * its partner, and towards its owner_link if it has one, then pulses its size from split_timer.
 * When that timer passes 1 and the population allows, the pair becomes two pairs tied crosswise by
 * owner_link. Partner pointers must stay mutual: the destructor clears the survivor's pointer, an
 * update without a partner asks for removal, and a kill is passed on to the partner. The
 * constructor and destructor keep the live count and the shared list in step.
 */
#include "entities/kinds/replicator.h"

#include <cmath>
#include <new>

#include "core/bases/model_record.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "render/batches/post_params.h"
#include "render/batches/shape_outline.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

int32_t replicator_live_count = 0;
float replicator_outline[24][3] = {};
uint8_t replicator_outline_built = 0;

OwningObjectList& replicator_list() {
  static OwningObjectList list;
  return list;
}

namespace {

void build_outline() {
  kind_circle_outline(replicator_outline, kc::kReplicatorOutlineSegments, kc::kReplicatorAngleStep,
                      kc::kReplicatorAngleFactor, kc::kReplicatorRadius);
  replicator_outline_built = 1;
}

// v += (to.position - v's position) x gain, then v += (to.velocity - v) x gain.
void spring(WorldObject* self, const WorldObject* to, float gain) {
  float* v = &self->velocity.x;
  const float* p = &self->position.x;
  const float* q = &to->position.x;
  // The pull is applied per call with no step length, so its strength depends on how often updates
  // run.
  for (int c = 0; c < 4; ++c) v[c] += (q[c] - p[c]) * gain;
  const float* u = &to->velocity.x;
  // This reads the velocity the first loop has just changed. With a gain of 0.1, a gap of 10 and
  // both at rest, v becomes 1 and then 1 + (0 - 1) x 0.1 = 0.9.
  for (int c = 0; c < 4; ++c) v[c] += (u[c] - v[c]) * gain;
}


ReplicatorEntity* make_near(const Vec4& at) {
  void* storage = world_storage_take(sizeof(ReplicatorEntity));
  Vec4 offset;
  // kReplicatorSpread also scales the grid query radius in replicator_update and shapes the spawn
  // pulse in replicator_draw, so changing it alters all three.
  random_vector(&offset, &game_random(), kc::kReplicatorSpread);
  const Vec4 p = v4_add(at, offset);
  return replicator_setup(storage, &p);
}

void set_colour(WorldObject* object, const Vec4& c) {
  object->colour[0] = c.x;
  object->colour[1] = c.y;
  object->colour[2] = c.z;
  object->colour[3] = c.w;
}

}  // namespace

ReplicatorEntity::ReplicatorEntity(const Vec4* at) : Entity(at, kc::kReplicatorType, kc::kReplicatorDataName) {
  // The newest member is the list's first node: walking back from the last
  // one visits the members oldest first.
  OwningObjectList& list = replicator_list();
  list_link.previous = &list;
  list_link.next = list.next;
  // The former newest node is reached through list.next, so it must be redirected before list.next
  // is overwritten.
  list.next->previous = &list_link;
  list.next = &list_link;
  flags |= kc::kReplicatorFlags;
  const float start[4] = {kc::kReplicatorStartRed, 1.0f, 0.0f, 1.0f};
  for (int i = 0; i < 4; ++i) colour[i] = start[i];
  radius = kc::kReplicatorRadius;
  if (replicator_outline_built == 0) build_outline();
  outline_point_count = kc::kReplicatorOutlinePoints;
  // All members share this one static array, so no member may free or alter it for itself.
  outline_points = replicator_outline;
  // The entity drawing hands the member to its own draw.
  draw_options |= kc::kReplicatorOwnDraw;
  entity_mark_active(this);
  replicator_live_count += 1;
  entity_apply_kind_params(this);
  burst_scale = kc::kReplicatorLink;
}

ReplicatorEntity* replicator_setup(void* storage, const Vec4* position) {
  return new (storage) ReplicatorEntity(position);
}

ReplicatorEntity::~ReplicatorEntity() {
  // The survivor finds a null partner on its next update and queues its own removal, instead of
  // following a dead pointer.
  if (partner) partner->partner = nullptr;
  replicator_live_count -= 1;
  object_list_unlink(&list_link);
}

void replicator_link_pair(Entity* first, Entity* second) {
  auto* f = static_cast<ReplicatorEntity*>(first);
  auto* g = static_cast<ReplicatorEntity*>(second);
  f->partner = g;
  f->cosine_pulse = 1;
  g->partner = f;
}

void replicator_delete(ReplicatorEntity* member, uint32_t flags) { world_object_delete(member, flags); }

void replicator_list_delete_all() {
  OwningObjectList& list = replicator_list();
  ObjectListNode* node = list.previous;
  // The head node's null owner ends the walk, which runs from the oldest member to the newest.
  while (node->owner) {
    ObjectListNode* older_next = node->previous;  // the destructor unlinks node
    world_object_delete(node->owner, 1);
    node = older_next;
  }
}

void replicator_update(ReplicatorEntity* t) {
  WorldServices& services = world_services();
  // This return must stay ahead of the split and the spring, which both use the partner unchecked.
  if (!t->partner) {
    services.entity_queue_removal(t);
    return;
  }
  t->split_timer += services.step_length();
  if (t->split_timer > 1.0f) {
    // The limit is tested before a split adds two members, so the count can end one above it: with
    // a limit of 10, a count of 9 passes and becomes 11.
    if (replicator_live_count < kc::kReplicatorPopulationLimit) replicator_split(t, t->partner);
    else t->split_timer = float(std::fmod(double(t->split_timer), kc::kReplicatorTimerWrap));
  }
  // After a split t->partner is already the new member, so the pull goes there and no longer to
  // the old partner.
  spring(t, t->partner, kc::kReplicatorLink);
  if (t->owner_link) spring(t, t->owner_link, kc::kReplicatorOwnerGain);
  float* v = &t->velocity.x;
  for (int c = 0; c < 4; ++c) v[c] *= kc::kReplicatorDamping;
  const float phase = t->split_timer * kc::kReplicatorSizeRate;
  // Sine and cosine are a quarter turn apart: at phase 0 a sine member has size 1 and a cosine
  // member 1 + kReplicatorSizeDepth.
  const float w = t->cosine_pulse == 0 ? std::sin(phase) : std::cos(phase);
  const float s = std::fma(w, kc::kReplicatorSizeDepth, 1.0f);
  t->scale_x = t->scale_y = t->scale_z = s;
  // Worked out from the constant, not from the last radius, so the pulse does not build up. The
  // query below needs this new value.
  t->radius = s * kc::kReplicatorRadius;
  entity_grid_query_job(t, t->radius * kc::kReplicatorSpread, kc::kReplicatorQueryStrength);
}

void replicator_split(ReplicatorEntity* t, ReplicatorEntity* p) {
  // The same constant sets the range of the new timers, the hue step, the spring gain and
  // burst_scale, so tuning one tunes them all.
  const float l = kc::kReplicatorLink;
  t->split_timer = l * kind_unit_draw();
  p->split_timer = l * kind_unit_draw();
  // Both old members now lead a pair of their own, which also decides the kill value
  // replicator_kill uses for each.
  t->cosine_pulse = 1;
  p->cosine_pulse = 1;
  ReplicatorEntity* a = make_near(t->position);
  ReplicatorEntity* b = make_near(p->position);
  b->flags |= kObjectHidden;
  // Pair t-p becomes t-a and p-b, while a is also drawn to p and b to t, so the two new pairs stay
  // tied together.
  a->owner_link = p;
  b->owner_link = t;
  t->partner = a;
  a->partner = t;
  a->split_timer = l * kind_unit_draw();
  p->partner = b;
  b->partner = p;
  b->split_timer = l * kind_unit_draw();
  // The new members must copy the hues before the old ones move on; each then shows its parent's
  // former colour.
  a->hue = t->hue;
  b->hue = p->hue;
  t->hue = float(std::fmod(double(t->hue + l), kc::kReplicatorHueWrap));
  p->hue = float(std::fmod(double(p->hue + l), kc::kReplicatorHueWrap));
  for (ReplicatorEntity* m : {t, p, a, b}) {
    Vec4 c;
    replicator_colour_ramp(&c, double(m->hue));
    set_colour(m, c);
  }
  const float h = kc::kReplicatorMiddle;
  const Vec4 at{h * (t->position.x + p->position.x), h * (t->position.y + p->position.y),
                h * (t->position.z + p->position.z), h * (t->position.w + p->position.w)};
  sound_trigger_at(kc::kReplicatorSplitSound, &at);
}

void replicator_kill(ReplicatorEntity* t, const HitRecord* record) {
  // Only the pair's leader pays a reward.
  entity_kill(t, record, t->cosine_pulse != 0 ? kc::kReplicatorLeaderKill : kc::kReplicatorFollowerKill);
  // The partner's kill comes back here with the roles swapped. The queued flag is what stops that
  // recursion, so entity_kill must run on t first.
  if (t->partner && !(t->partner->flags & kObjectQueued)) t->partner->kill(record);
}

void replicator_draw(ReplicatorEntity* t, const Mat44* placement) {
  if (!data_handle_resolve(t->kind_data)) return;
  const ModelRecord* shape = entity_kind_shape(t);
  const Vec4 c{t->colour[0], t->colour[1], t->colour[2], t->colour[3]};
  if (!(t->flags & kSpawning)) {
    line_part_submit(placement, shape, &c, 0);
    return;
  }
  // Two copies pulsing in size while the member spawns in.
  const float x0 = float(std::fmod(double(t->spawn_time * kc::kReplicatorPulseRate), kc::kReplicatorPulseWrap));
  for (int i = 0; i < 2; ++i) {
    const float x = x0 + float(i);
    // a rises with x below 1 and falls after it, and serves as both opacity and size. With x0 =
    // 0.25 the first copy has a = 0.25, while the second has x = 1.25 and takes the falling
    // branch.
    const float a = x < 1.0f ? x : kc::kReplicatorSpread - x;
    if (kc::kReplicatorPulseFloor > a) continue;
    const float s = std::fma(a, kc::kReplicatorPulseSlope, kc::kReplicatorPulseBase);
    Mat44 q;
    entity_pulse_matrix(&q, placement, s);
    const Vec4 tint{c.x, c.y, c.z, a};
    line_part_submit(&q, shape, &tint, 0);
  }
}

void replicator_colour_ramp(Vec4* out, double t) {
  const float a = kc::kReplicatorRampA, b = kc::kReplicatorRampB, c = kc::kReplicatorRampC;
  // Red and green swap roles between the halves: t = 0 gives (a, 1, 0, 1), and t = 1 takes the
  // second half with u = 0 and gives (1, a, 0, 1).
  if (1.0 > t) {
    const float z = float(0.0 * t);
    *out = Vec4{a + float(t * double(b)), 1.0f + float(t * double(c)), z, 1.0f + z};
    return;
  }
  const float u = float(t - 1.0);
  const float z = 0.0f * u;
  *out = Vec4{1.0f + u * c, a + u * b, z, 1.0f + z};
}

void ReplicatorEntity::update() { replicator_update(this); }
void ReplicatorEntity::prepare_draw(const Mat44* placement) { replicator_draw(this, placement); }
void ReplicatorEntity::kill(const HitRecord* record) { replicator_kill(this, record); }
void ReplicatorEntity::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void ReplicatorEntity::colour_wave() {
  const Vec4 in{position.x, position.y, 0.0f, 1.0f};
  Vec4 w;
  // The hue shifts the phase, so members at one place but with different hues get different waves.
  // The result replaces all four colour components, opacity included, until something sets the
  // colour again.
  world_services().wave_vectors_compute(&w, &in, hue * kc::kReplicatorWavePhase, 0, 1.0f);
  const float k = kc::kReplicatorWaveColour;
  const Vec4 c = v4_mul(w, k);
  set_colour(this, c);
  entity_hook_noop();
}

void ReplicatorEntity::sounds() {
  sound_trigger_at(kc::kReplicatorFirstSound, &position);
  sound_trigger_at(kc::kReplicatorSplitSound, &position);
}

}  // namespace vantor
