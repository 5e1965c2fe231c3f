/*
 * Runs the contested zones: their set-up, ownership, colours, glow and marker. On each step a zone
 * looks for locally controlled participants inside it and sends a remote push for each; the
 * balance changes in the push handler, not where the touch is found. The side is derived from the
 * ratio of balance to limit, and the step then blends the colours toward that side's set and
 * brings the marker up to date. Drawing colours jump at a push and drift back over the following
 * steps. A zone works without its marker or glow, so code that uses them tests for null first.
 */
#include "entities/capture/capture_zone.h"

#include <cmath>
#include <new>

#include <spdlog/spdlog.h>

#include "core/objects/hashes.h"
#include "core/session/session_clock.h"
#include "core/session/session_manager.h"
#include "core/shared/object_flags.h"
#include "core/shared/remote_methods.h"
#include "core/shared/value_binding.h"
#include "entities/capture/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/script_objects/direction_marker.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "core/bases/shaped_kind.h"
#include "platform/maths/vec4_ops.h"
#include "render/random/point_list_effect.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace cc = capture_constants;

OwningObjectList& capture_zone_list() {
  static OwningObjectList list;
  return list;
}

void capture_zone_list_clear() { owning_list_clear(&capture_zone_list()); }

namespace {

// The key is the inverted CRC of the method's key text, computed at first use and kept for later
// zones.
const uint32_t& push_key() {
  static const uint32_t key = ~crc32_string(cc::kPushKey);
  return key;
}
const uint32_t& neutralise_key() {
  static const uint32_t key = ~crc32_string(cc::kNeutraliseKey);
  return key;
}

// A stale zone-colour block is told once a run of the program.
bool g_stale_colours_logged = false;

// Covers the fraction f of what remains on each call: with f = 0.25, a channel going from 0 to 1
// passes 0.25 and then 0.4375.
void blend(float* c, const Vec4& t, float f) {
  c[0] += f * (t.x - c[0]);
  c[1] += f * (t.y - c[1]);
  c[2] += f * (t.z - c[2]);
  c[3] += f * (t.w - c[3]);
}

// The first participant controlled here, null when none.
WorldObject* local_participant() {
  for (ObjectListNode* n = target_list().next; n->owner; n = n->next) {
    auto* p = dynamic_cast<Participant*>(n->owner);
    if (p && object_flag_bit11(&p->shared)) return p;
  }
  return nullptr;
}

// A cross-cast from the shared object's side of the class to the zone; it gives null for an object
// of another class, which the callers test for.
CaptureZone* as_zone(Destructible* d) { return dynamic_cast<CaptureZone*>(d); }

}  // namespace

CaptureZone::CaptureZone(const Vec4* at, float limit) : Entity(at, cc::kZoneType, cc::kZoneDataName) {
  object_list_append(&capture_zone_list(), &zone_link);
  balance = 0.0f;
  balance_limit = limit;
  owner_side = -1;
  for (float& f : setup_floats) f = 1.0f;
  definition_vector_a = definition_vector_b = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  // White defaults stand in until the colour table is read below, so the zone has usable colours
  // when that fails.
  for (ZoneColourSet& s : side_colours) s.colour0 = s.colour1 = s.colour2 = s.colour3 = definition_vector_a;
  ring_start_segment = 0;
  status_word |= cc::kZoneStatusFlag;
  flash = 0.0f;
  zone_index = 0;
  // The index is the number of other zones on the list: the first zone gets 0, and a third beside
  // two others gets 2. It must be known before the shared object is registered under it.
  for (ObjectListNode* n = capture_zone_list().next; n->owner; n = n->next)
    if (n->owner != this) zone_index += 1;
  flags |= cc::kZoneFlags;
  // The zone's own step sends the pushes of the participants in it; the
  // world's touch rule would make the zone a hitter of every participant
  // that enters it.
  flags |= kObjectNoTouch;
  scale_x = scale_y = scale_z = 1.0f;
  radius = cc::kZoneRadius;
  setup_constant = cc::kZoneSetUpConstant;
  sound_trigger_at(cc::kZoneSetUpSound, &position);
  entity_apply_kind_params(this);
  WorldServices& services = world_services();
  float sets[3][4][4];
  if (services.zone_colours(sets)) {
    for (int r = 0; r < 3; ++r) {
      side_colours[r].colour0 = v4_from(sets[r][0]);
      side_colours[r].colour1 = v4_from(sets[r][1]);
      side_colours[r].colour2 = v4_from(sets[r][2]);
      side_colours[r].colour3 = v4_from(sets[r][3]);
    }
  } else if (!g_stale_colours_logged) {
    g_stale_colours_logged = true;
    spdlog::warn("capture zone: the zone colours are not loaded; the zone keeps its default colours");
  }
  // Set 2 is the unowned one, matching the owner_side of -1 set above. capture_zone_update uses
  // the same pairing of set colours and drawing colours.
  const ZoneColourSet& neutral = side_colours[2];
  v4_store(colour_c, neutral.colour0);
  v4_store(colour_d, neutral.colour1);
  v4_store(colour_b, neutral.colour2);
  v4_store(colour, neutral.colour3);
  local_side_flag = services.inverse_sides_flag();
  MethodTypeMap* map = static_map_get();
  remote_method3_register(map, &capture_zone_on_push, &push_key(), 0, cc::kPushName, 1);
  remote_method0_register(map, &capture_zone_neutralise, &neutralise_key(), 0, cc::kNeutraliseName, 1);
  // If this allocation fails, the zone goes on without a binding for its balance.
  if (auto* binding = new (std::nothrow) ValueBindingFloat(&balance, true)) object_attach_child(&shared, binding);
  object_register_named(&shared, static_cast<Destructible*>(this), cc::kZoneBaseName, 0, uint32_t(zone_index), true);
  if (const auto* block = static_cast<const KindParamRecord*>(data_handle_resolve(kind_params))) {
    definition_vector_a = v4_from(block->colour_c);
    // colour_d already holds the neutral set's second colour here, so this must stay below the
    // colour stores.
    definition_vector_b = v4_from(colour_d);
  }
  if (void* storage = world_storage_take(sizeof(DirectionMarker), std::nothrow)) {
    marker = direction_marker_init(storage, &position, nullptr, this, 0);
    direction_marker_set_colours(marker, -1);
  }
  glow_effect = new (std::nothrow) PointListEffect;
  if (glow_effect) capture_zone_glow_setup(this);
}

// Also called from the constructor, which has to set colour_c and the glow pointer first.
void capture_zone_glow_setup(CaptureZone* z) {
  PointListEffect* glow = z->glow_effect;
  if (!glow) return;
  if (ShapedKind* field = world_services().play_field_shape()) {
    Vec4 scratch{};
    // Settling may change position and direction, so it comes before the matrix that the glow is
    // laid out from.
    field->place_on_surface(&z->position, &z->direction, &scratch, nullptr, &z->surface_index, z->surface_param);
  }
  Mat44 m;
  object_world_matrix_build(&m, z);
  glow->placement = m;
  const Vec4 base{m.m[3][0], m.m[3][1], m.m[3][2], m.m[3][3]};
  const Vec4 axis{m.m[2][0], m.m[2][1], m.m[2][2], m.m[2][3]};
  const Vec4 tip = v4_add(base, v4_mul(axis, cc::kGlowLength));
  // The points start at the far end of the axis and run back toward the zone: k = 0 is the tip,
  // and each further k moves kGlowStep of the length inward.
  const Vec4 in = v4_sub(base, tip);
  int32_t k = 0;
  do {
    Vec4 point = v4_add(tip, v4_mul(in, float(k) * cc::kGlowStep));
    // The arithmetic above may have changed w; it is set back to 1 so that the entry stands for a
    // position.
    point.w = 1.0f;
    glow->add_point(point, cc::kGlowPointSize);
  } while (++k < cc::kGlowPointCount);
  glow->close();
  glow->set_mode(cc::kGlowMode);
  glow->attach_image(cc::kGlowImageA, cc::kGlowImageASize[0], cc::kGlowImageASize[1]);
  glow->attach_image(cc::kGlowImageB, cc::kGlowImageBSize[0], cc::kGlowImageBSize[1]);
  for (int i = 0; i < 4; ++i) glow->colour[i] = z->colour_c[i];
}

CaptureZone* capture_zone_setup(void* storage, const Vec4* position, float balance_limit) {
  return new (storage) CaptureZone(position, balance_limit);
}

namespace {
// A clear of every marker (the world's exit) may have taken the zone's.
bool marker_listed(const DirectionMarker* marker) {
  // Compares addresses only and never reads through the marker pointer, which may refer to a
  // marker that is already gone.
  for (ObjectListNode* n = direction_markers().next; n->owner; n = n->next)
    if (n->owner == marker) return true;
  return false;
}
}  // namespace

CaptureZone::~CaptureZone() {
  if (glow_effect) {
    glow_effect->release();
    delete glow_effect;
    glow_effect = nullptr;
  }
  if (marker && marker_listed(marker)) {
    // The marker's target is cleared before it is queued, so it doesn't go on pointing at a zone
    // that is being destroyed.
    direction_marker_set_target(marker, nullptr);
    world_services().entity_queue_removal(marker);
    marker = nullptr;
  }
  std::vector<uint32_t>().swap(spare_vector);
  object_list_unlink(&zone_link);
}

void capture_zone_delete_via_shared(SharedObject* shared, uint32_t flags) {
  if (!shared) return;
  CaptureZone* zone = as_zone(shared->owner);
  if (!zone) return;
  // Bit 0 asks for the memory to be freed as well; without it only the destructor runs and the
  // storage stays with whoever provided it.
  if (flags & 1) delete zone;
  else zone->~CaptureZone();
}

CaptureZone* capture_zone_find(int32_t index) {
  for (ObjectListNode* n = capture_zone_list().next; n->owner; n = n->next) {
    // The static casts rely on the list holding nothing but zones, which add themselves in their
    // constructor.
    auto* z = static_cast<CaptureZone*>(static_cast<Entity*>(n->owner));
    if (z->zone_index == index) return z;
  }
  return nullptr;
}

// Pushes clamp the balance, so the ratio runs from -1 to 1: a balance of -15 with a limit of 30
// gives -0.5. The limit must not be zero.
float capture_zone_balance_ratio(const CaptureZone* z) { return z->balance / z->balance_limit; }

uint8_t capture_zone_is_undecided(const CaptureZone* z) {
  return std::fabs(capture_zone_balance_ratio(z)) < cc::kDecidedThreshold ? 1 : 0;
}

// Not a plain read: it recomputes owner_side, stores it and returns it. Positive balances belong
// to side 0, negative ones to side 1, and a ratio below the threshold to nobody (-1).
int32_t capture_zone_side(CaptureZone* z) {
  const float r = capture_zone_balance_ratio(z);
  if (cc::kDecidedThreshold > std::fabs(r)) z->owner_side = -1;
  else z->owner_side = r > 0.0f ? 0 : 1;
  return z->owner_side;
}

void capture_zone_side_changed(CaptureZone* z) {
  if (z->marker) direction_marker_set_colours(z->marker, capture_zone_side(z));
  WorldObject* p = local_participant();
  // With no local participant there is no team to compare, and the flag keeps its last value.
  if (!p) return;
  const int32_t t = world_services().participant_team(p);
  const bool same = z->owner_side == t;
  // The flag says whether the local team owns the zone, turned round when the inverse setting is
  // on. An unowned zone (-1) equals neither team, so it gives 0 normally and 1 when inverted.
  z->local_side_flag = world_services().inverse_sides_flag() == 0 ? same : !same;
}

void capture_zone_check_halt(CaptureZone* z) {
  if (world_services().spawn_halt_flag()) world_services().entity_queue_removal(z);
}

uint32_t capture_zone_clock(CaptureZone*) { return session_clock_ms(session_manager_get()); }

void capture_zone_hide_body(CaptureZone* z) { z->body_enabled = 0; }

void capture_zone_compose_matrix(CaptureZone*, Mat44* result, const Vec4 rows[6]) {
  // Picks four of the six input rows: 3, 5 and 4 become the first three rows of the result and 0
  // the last. Rows 1 and 2 are not used.
  const Vec4* order[4] = {&rows[3], &rows[5], &rows[4], &rows[0]};
  for (int r = 0; r < 4; ++r) v4_store(result->m[r], *order[r]);
}

void capture_zone_nop_a(CaptureZone*) {}
void capture_zone_nop_b(CaptureZone*) {}

void capture_zone_update(CaptureZone* z) {
  WorldServices& services = world_services();
  const float f = z->flash - services.step_length() * cc::kFlashRate;
  z->flash = f < 0.0f ? 0.0f : f;
  z->base_float_a = 1.0f;
  // colour_b restarts from colour_c on every step, so its blend below is a single step away from
  // colour_c and doesn't build up. The copy and the glow take colour_c before this step's blend.
  colour_set(z->colour_b, z->colour_c);
  if (z->glow_effect) {
    z->glow_effect->enabled = 1;
    for (int i = 0; i < 4; ++i) z->glow_effect->colour[i] = z->colour_c[i];
  }
  const int32_t s = capture_zone_side(z);
  const ZoneColourSet& set = z->side_colours[s == 0 ? 0 : s == 1 ? 1 : 2];
  blend(z->colour_c, set.colour0, cc::kMainBlend);
  blend(z->colour_d, set.colour1, cc::kSideBlend);
  blend(z->colour, set.colour3, cc::kSideBlend);
  blend(z->colour_b, set.colour2, cc::kSideBlend);
  // Not a one-time event: the script function is called on each step for as long as the zone is
  // decided and the flag is 0.
  if (std::fabs(capture_zone_balance_ratio(z)) >= cc::kDecidedThreshold && z->local_side_flag == 0)
    services.script_list_call_number(cc::kZoneDecidedFunction, z->zone_index);
  const int32_t now = capture_zone_side(z);
  // The marker's colour index serves as the record of the last side shown, so a difference from
  // the current side means that ownership has changed.
  if (z->marker && z->marker->colour_index != now) {
    capture_zone_side_changed(z);
    direction_marker_set_colours(z->marker, capture_zone_side(z));
  }
}

void capture_zone_on_push(Destructible* target, uint32_t team_word, uint32_t, uint32_t) {
  CaptureZone* z = as_zone(target);
  const int32_t team = int32_t(team_word);
  // The team arrives from a peer: only the two teams push.
  if (!z || (team != 0 && team != 1)) return;
  WorldServices& services = world_services();
  float step = team == 0 ? 1.0f : cc::kSecondPushStep;
  // Read before the balance moves, so that the comparison further down can tell a change of state
  // from a continuing one.
  const bool was_decided = std::fabs(capture_zone_balance_ratio(z)) >= cc::kDecidedThreshold;
  const int32_t counts[2] = {services.play_team_member_count(0), services.play_team_member_count(1)};
  const int32_t m = counts[0] < counts[1] ? counts[0] : counts[1];
  // Evens out unequal teams. With 4 against 2, each push of the larger team counts 2/4 = 0.5 and
  // each of the smaller 1, so one push from every member adds up to 2 on both sides. When a team
  // is empty, m is 0 and the step stays whole; m >= 1 also rules out dividing by zero.
  if (m >= 1) step = step * (float(m) / float(counts[team]));
  z->balance += step;
  // With a limit of 30, a balance of 29.5 pushed by 1 becomes 30.5 and is set to 30. The second
  // push step also serves as the sign for the other end, so changing it affects this clamp.
  if (std::fabs(z->balance) >= z->balance_limit)
    z->balance = z->balance_limit * (z->balance > 0.0f ? 1.0f : cc::kSecondPushStep);
  Vec4 c3{1.0f, 1.0f, 1.0f, cc::kSideBlend};
  // owner_side is still the side from before this push, because capture_zone_side hasn't been
  // called since the balance moved.
  if (z->owner_side == 0 || z->owner_side == 1) c3 = v4_mul(z->side_colours[z->owner_side].colour3, cc::kColourScale);
  z->flash = 1.0f;
  const bool decided = std::fabs(capture_zone_balance_ratio(z)) >= cc::kDecidedThreshold;
  // The flag also predates this push: a zone that stops being decided sounds when it is 0, and one
  // that becomes decided sounds when it is set.
  if (!decided && was_decided && z->local_side_flag == 0) sound_trigger_at(cc::kZoneUndecidedSound, &z->position);
  if (decided && !was_decided && z->local_side_flag != 0) sound_trigger_at(cc::kZoneDecidedSound, &z->position);
  const float g = cc::kSideBlend;
  const float grey[4] = {g, g, g, g};
  colour_set(z->colour_d, grey);
  v4_store(z->colour_c, c3);
  if (WorldObject* p = local_participant()) {
    const int32_t t = services.participant_team(p);
    // Alerts only a local player whose own team still holds the zone while the other team pushes
    // it. The flash takes the grey just stored in colour_d.
    if (t != team && z->marker && capture_zone_side(z) == t) {
      const Vec4 flash_colour = v4_from(z->colour_d);
      direction_marker_flash(z->marker, &flash_colour);
    }
  }
}

// Touches neither the drawing colours nor local_side_flag; the following steps blend the colours
// on from where they are.
void capture_zone_neutralise(Destructible* target) {
  CaptureZone* z = as_zone(target);
  if (!z) return;
  if (z->marker) direction_marker_set_colours(z->marker, -1);
  z->owner_side = -1;
  z->base_float_b = 1.0f;
  z->balance = 0.0f;
}

void capture_zone_on_touch(CaptureZone* z, WorldObject* toucher) {
  auto* p = dynamic_cast<Participant*>(toucher);
  if (!p || p->type_number != cc::kPlayerType) return;
  if (object_flag_bit11(&p->shared)) sound_trigger(cc::kZoneTouchSound);
  const uint32_t clock = session_clock_ms(session_manager_get());
  const uint32_t value = uint32_t(object_value_or_override(&p->shared));
  const uint32_t team = uint32_t(world_services().participant_team(p));
  // Only sends the push: the balance is left alone here and changes when capture_zone_on_push
  // runs. The arguments must keep the order team, value, clock that the handler declares.
  RemoteCall3 call;
  remote_call3_init(&call, &z->shared, static_cast<Destructible*>(z), &capture_zone_on_push);
  (void)remote_call3_send(&call, team, value, clock);
}

void capture_zone_send_neutralise(CaptureZone* z) {
  RemoteCall0 call;
  remote_call0_init(&call, &z->shared, static_cast<Destructible*>(z), &capture_zone_neutralise);
  (void)remote_call0_send(&call);
}

void CaptureZone::update() {
  // This only queues the zone for removal, so the rest of the step still runs.
  capture_zone_check_halt(this);
  capture_zone_update(this);
  // The participants controlled here push the zone they stand in; each
  // machine sends only its own participants' pushes.
  for (ObjectListNode* n = target_list().next; n->owner; n = n->next) {
    auto* p = dynamic_cast<Participant*>(n->owner);
    if (!p || (p->flags & kObjectQueued) || !object_flag_bit11(&p->shared)) continue;
    const Vec4 d = v4_sub(p->position, position);
    const float r = p->radius + radius;
    // Squares are compared to avoid a root, and touching edges count: radii of 2 and 10 at
    // distance 12 give 144 <= 144. A participant who stays inside sends a push on each step.
    if (v4_dot(d, d) <= r * r) capture_zone_on_touch(this, p);
  }
}

void CaptureZone::on_contact(const Vec4* n) {
  // d is the speed along the normal, which should have unit length. With a factor of 2 this is a
  // mirror bounce: velocity (3, -4) on normal (0, 1) has d = -4 and becomes (3, 4).
  const float d = v4_dot(velocity, *n);
  velocity = v4_sub(velocity, v4_mul(v4_mul(*n, cc::kBounceFactor), d));
}

}  // namespace vantor
