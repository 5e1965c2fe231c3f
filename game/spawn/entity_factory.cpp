/*
 * Turns a kind id and a position into one or two world entities. Registration fills a table with
 * each kind's type number, maker and optional pair link; create_entity reads the row, sets the
 * arguments that kind needs and either calls the maker or hands over to a helper that scatters,
 * pairs or moves the placement. Registration has to run first, since a kind without a maker yields
 * null. A separate set of flags remembers which kinds have already played their first-spawn sound.
 */
#include "game/spawn/entity_factory.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "entities/kind_modules/alert_object.h"
#include "entities/kind_modules/charges.h"
#include "entities/kind_modules/constants.h"
#include "entities/kind_modules/drifting_burst.h"
#include "entities/kind_modules/spinning_seeker.h"
#include "entities/kind_modules/turn_traveller.h"
#include "entities/kinds/bouncer.h"
#include "entities/kinds/linked/charger.h"
#include "entities/kinds/chain.h"
#include "entities/kinds/clinger.h"
#include "entities/kinds/linked/crawler.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/linked/dasher.h"
#include "entities/kinds/linked/disguised_splitter.h"
#include "entities/kinds/seekers/drifting_seeker.h"
#include "entities/kinds/dropper.h"
#include "entities/kinds/fuse.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/kinds/homing_turner.h"
#include "entities/kinds/interceptor.h"
#include "entities/kinds/linked/linked_node.h"
#include "entities/kinds/reward_taker.h"
#include "entities/kinds/linked/pusher.h"
#include "entities/kinds/replicator.h"
#include "entities/kinds/linked/ring_spawner.h"
#include "entities/kinds/linked/rolling_pair.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/kinds/seekers/shielded_ring.h"
#include "entities/kinds/seekers/spiked_seeker.h"
#include "entities/kinds/seekers/spinning_shard.h"
#include "entities/kinds/seekers/spiral_orbiter.h"
#include "entities/kinds/seekers/splitting_chaser.h"
#include "entities/kinds/seekers/swerving_seeker.h"
#include "entities/kinds/seekers/timed_dart.h"
#include "entities/kinds/seekers/wanderer.h"
#include "entities/kinds/spinner.h"
#include "entities/kinds/splitter.h"
#include "entities/kinds/swarm.h"
#include "entities/kinds/stun_seeker.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/kinds/tumbler.h"
#include "entities/kinds/linked/tumbling_block.h"
#include "entities/kinds/wobbling_chaser.h"
#include "game/spawn/spawn_constants.h"
#include "game/spawn/spawn_support.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "script/script_game_vars.h"
#include "sound/sound_layer.h"

namespace vantor {

namespace sc = spawn_constants;

// Indexed by the kind id itself, so row 0 stays unused. A null maker marks a kind that cannot be
// made.
EntityKindRow entity_kind_table[kEntityKindIds] = {};
EntityType54Maker entity_type_54_maker = nullptr;
// Kept apart from the kind table: clearing or refilling that table does not make a kind sound
// again.
uint8_t first_spawn_seen[kEntityKindIds] = {};

namespace {

namespace kc = kind_constants;
namespace mc = kind_module_constants;
namespace sk = seeker_constants;

// The makers share one signature so that the table can hold them; those that need no arguments
// leave the second parameter unnamed. The size requested has to be that of the type the set-up
// builds in the storage.
Entity* make_dropper(const Vec4* at, const EntityMakeArgs&) {
  return dropper_setup(world_storage_take(sizeof(DropperEntity)), at);
}
Entity* make_replicator(const Vec4* at, const EntityMakeArgs&) {
  return replicator_setup(world_storage_take(sizeof(ReplicatorEntity)), at);
}
// The kinds whose set-up takes the position alone.
template <typename Kind, Kind* (*Setup)(void*, const Vec4*)>
Entity* make_plain(const Vec4* at, const EntityMakeArgs&) {
  // The size and the set-up's return type both come from Kind, so pairing a set-up with another
  // type's size does not compile.
  return Setup(world_storage_take(sizeof(Kind)), at);
}
Entity* make_charge(const Vec4* at, const EntityMakeArgs& args) {
  return kind36_init(world_storage_take(sizeof(Kind36)), at, args.variant);
}
// Both roller registrations use this maker and the same type number, so only the variant tells
// them apart at set-up.
Entity* make_roller(const Vec4* at, const EntityMakeArgs& args) {
  return entity_kind12_setup(world_storage_take(sizeof(EntityKind12)), at, uint8_t(args.variant), args.heading);
}
// The factory's spawners ring nothing: no kind, no count.
Entity* make_ring_spawner(const Vec4* at, const EntityMakeArgs& args) {
  return entity_kind34_setup(world_storage_take(sizeof(EntityKind34)), at, args.integers[0], args.integers[1],
                             args.value);
}
Entity* make_shell(const Vec4* at, const EntityMakeArgs& args) {
  return entity_kind48_setup(world_storage_take(sizeof(EntityKind48)), at, args.integers[0], args.integers[1]);
}
Entity* make_drifter(const Vec4* at, const EntityMakeArgs& args) {
  // This kind has an allocator of its own in place of world_storage_take.
  return entity_kind14_setup(entity_kind14_allocate(), at, args.heading, args.speed);
}
Entity* make_shard(const Vec4* at, const EntityMakeArgs& args) {
  // Stands in when no vector is given. It exists only until this function returns, so the set-up
  // may read it but not keep its address.
  const Vec4 still{};
  return entity_kind35_setup(world_storage_take(sizeof(EntityKind35)), at, args.vector ? args.vector : &still,
                             args.floats[0], args.floats[1]);
}
Entity* make_chain_head(const Vec4* at, const EntityMakeArgs& args) {
  return chain_head_setup(world_storage_take(sizeof(ChainHead)), at, args.heading);
}

// The registration list: {kind id, type number, maker, pair link} of every
// kind the factory makes. Each kind's module adds its line.
struct KindRegistration {
  int32_t kind;
  int32_t type_number;
  EntityKindMaker maker;
  // Null for kinds whose two entities need no tie; link() then leaves them separate.
  EntityPairLink link_pair;
};
const std::vector<KindRegistration>& kind_registrations() {
  // Built on the first call and reused, so it does not depend on the order in which static objects
  // are initialised.
  static const std::vector<KindRegistration> list = {
      {kc::kReplicatorKind, kc::kReplicatorType, make_replicator, replicator_link_pair},
      {kc::kDropperKind, kc::kDropperType, make_dropper, nullptr},
      {kc::kPairKind, kc::kPairType, make_plain<EntityKind16, entity_kind16_setup>, kind16_link_pair},
      {kc::kTakerKind, kc::kTakerType, make_plain<EntityKind26, entity_kind26_setup>, nullptr},
      {kc::kRingKind, kc::kRingType, make_plain<EntityKind5, entity_kind5_setup>, nullptr},
      {kc::kChaserKind, kc::kChaserType, make_plain<EntityKind2, entity_kind2_setup>, nullptr},
      {kc::kInterceptorKind, kc::kInterceptorType, make_plain<EntityKind10, entity_kind10_setup>, nullptr},
      {kc::kHomerKind, kc::kHomerType, make_plain<EntityKind32, entity_kind32_setup>, nullptr},
      {kc::kChainKind, kc::kChainHeadType, make_chain_head, nullptr},
      {kc::kSpinnerKind, kc::kSpinnerType, make_plain<Spinner, spinner_setup>, nullptr},
      {kc::kSplitterKind, kc::kSplitterType, make_plain<Splitter, splitter_setup>, nullptr},
      {kc::kTumblerKind, kc::kTumblerType, make_plain<Tumbler, tumbler_setup>, nullptr},
      {kc::kSwarmCarrierKind, kc::kSwarmCarrierType, make_plain<SwarmCarrier, swarm_carrier_setup>, nullptr},
      {kc::kFuseKind, kc::kFuseType, make_plain<FuseEntity, fuse_setup>, nullptr},
      {kc::kBouncerKind, kc::kBouncerType, make_plain<BouncerEntity, bouncer_setup>, nullptr},
      {mc::kSeekerKind, mc::kSeekerType, make_plain<Kind7, kind7_init>, nullptr},
      {mc::kAlertKind, mc::kAlertType, make_plain<Kind20, kind20_init>, nullptr},
      {mc::kChargeKind, mc::kChargeType, make_charge, nullptr},
      {mc::kChargeDropperKind, mc::kChargeDropperType, make_plain<Kind39, kind39_init>, nullptr},
      {mc::kTravellerKind, mc::kTravellerType, make_plain<Kind47, kind47_init>, nullptr},
      {kc::kSeekerKind, kc::kSeekerType, make_plain<StunSeeker, stun_seeker_init>, nullptr},
      {kc::kClingerKind, kc::kClingerType, make_plain<Clinger, clinger_init>, nullptr},
      {kc::kCrawlerKind, kc::kCrawlerType, make_plain<EntityKind8, entity_kind8_setup>, nullptr},
      {kc::kBlockKind, kc::kBlockType, make_plain<EntityKind33, entity_kind33_setup>, nullptr},
      {kc::kChargerKind, kc::kChargerType, make_plain<EntityKind6, entity_kind6_setup>, nullptr},
      {kc::kRollerKind, kc::kRollerType, make_roller, nullptr},
      {kc::kRollerKindB, kc::kRollerType, make_roller, nullptr},
      {kc::kPusherKind, kc::kPusherType, make_plain<EntityKind17, entity_kind17_setup>, nullptr},
      {kc::kShooterKind, kc::kShooterType, make_plain<EntityKind18, entity_kind18_setup>, nullptr},
      {kc::kRingSpawnerKind, kc::kRingSpawnerType, make_ring_spawner, nullptr},
      {kc::kDasherKind, kc::kDasherType, make_plain<EntityKind27, entity_kind27_setup>, nullptr},
      {kc::kShellKind, kc::kShellType, make_shell, nullptr},
      {kc::kLinkedKind, kc::kLinkedType, make_plain<EntityKind43, entity_kind43_setup>, kind43_link_pair},
      {sk::kWandererKind, sk::kWandererType, make_plain<EntityKind1, entity_kind1_setup>, nullptr},
      {sk::kSwerverKind, sk::kSwerverType, make_plain<EntityKind3, entity_kind3_setup>, nullptr},
      {sk::kSplitterKind, sk::kSplitterType, make_plain<EntityKind4, entity_kind4_setup>, nullptr},
      {sk::kDrifterKind, sk::kDrifterType, make_drifter, nullptr},
      {sk::kOrbiterKind, sk::kOrbiterType, make_plain<EntityKind15, entity_kind15_setup>, nullptr},
      {sk::kSpikedKind, sk::kSpikedType, make_plain<EntityKind21, entity_kind21_setup>, nullptr},
      {sk::kRingKind, sk::kRingType, make_plain<EntityKind25, entity_kind25_setup>, nullptr},
      {sk::kShardKind, sk::kShardType, make_shard, nullptr},
      {sk::kDartKind, sk::kDartType, make_plain<EntityKind38, entity_kind38_setup>, nullptr},
  };
  return list;
}

// The maker is not tested here; create_entity has already refused rows without one.
Entity* make(const EntityKindRow& row, const Vec4& at, const EntityMakeArgs& args) { return row.maker(&at, args); }

// Two of the kind, each at its own random offset; the second is hidden and
// returned.
Entity* scatter_group(const EntityKindRow& row, const Vec4& p, const EntityMakeArgs& args) {
  // Only the last entity made is returned, so the first stands in the world without the caller
  // hearing of it. A null result means that the second failed, not that nothing was made.
  Entity* e = nullptr;
  for (int i = 0; i < 2; ++i) {
    Vec4 offset;
    random_vector(&offset, &game_random(), sc::kGroupScatterRadius);
    e = make(row, v4_add(p, offset), args);
  }
  if (e) e->flags |= kEntityHiddenFlag;
  return e;
}

void link(const EntityKindRow& row, Entity* first, Entity* second) {
  // A failed maker leaves the other entity standing alone and unlinked.
  if (first && second && row.link_pair) row.link_pair(first, second);
}

// The first at P, the second at a random offset; linked, the second hidden.
Entity* offset_pair(const EntityKindRow& row, const Vec4& p, const EntityMakeArgs& args) {
  Entity* first = make(row, p, args);
  Vec4 offset;
  random_vector(&offset, &game_random(), sc::kPairScatterRadius);
  Entity* second = make(row, v4_add(p, offset), args);
  link(row, first, second);
  // The flags go on after the link, so link_pair sees both entities as their set-up left them.
  // Unlike scatter_group, this returns the visible first entity.
  if (first) first->flags |= kSpawning;
  if (second) second->flags |= kSpawning | kEntityHiddenFlag;
  return first;
}

// On both sides of P along a random tangent of the play field.
Entity* tangent_pair(const EntityKindRow& row, const Vec4& p, const EntityMakeArgs& args) {
  int32_t hint = -1;
  const Vec4 n = spawn_detail::field_normal(&p, &hint);
  // A vector perpendicular to the field's normal lies in the tangent plane, and turning it about
  // that normal by a random angle keeps it there while making the pair's direction random.
  Vec4 t = perpendicular_of(n);
  vec4_normalize(&t);
  const float a = random_float_upto(&game_random(), sc::kFullTurnAngle);
  Mat44 turn;
  rotation_from_axis_angle(&turn, &n, a);
  Vec4 d;
  vec4_transform_mat4(&d, &t, &turn);
  // A direction too short to trust is replaced by the x axis; otherwise both entities could land
  // on nearly the same spot.
  if (vec4_normalize(&d) < sc::kTangentMinLength) d = Vec4{1.0f, 0.0f, 0.0f, 0.0f};
  const float s = sc::kPairSpacingBase * sc::kPairSpacingScale;
  // Each entity stands s away from P, so the two are 2 * s apart. With s = 3, P at x = 10 and d
  // along x, they stand at x = 7 and x = 13.
  const Vec4 first_at{p.x - s * d.x, p.y - s * d.y, p.z - s * d.z, p.w - s * d.w};
  const Vec4 second_at{p.x + s * d.x, p.y + s * d.y, p.z + s * d.z, p.w + s * d.w};
  Entity* first = make(row, first_at, args);
  Entity* second = make(row, second_at, args);
  link(row, first, second);
  return first;
}

// P moved onto the nearer edge of the play field, facing that edge's way.
Entity* edge_placement(const EntityKindRow& row, Vec4 p, EntityMakeArgs args) {
  const Vec4 h = spawn_detail::field_extents();
  // Nearness is measured as a share of the field's extent on each axis, so both extents must be
  // non-zero. With extents 100 and 50, the point (60, 40) gives 0.6 and 0.8, so it moves to the y
  // edge at (60, 50). Equal shares go to a y edge, and the centre goes to the positive one.
  const float rx = p.x / h.x, ry = p.y / h.y;
  if (std::fabs(rx) > std::fabs(ry)) {
    if (rx < 0.0f) {
      p.x = -h.x;
      // The edge decides the heading in all four cases, replacing the one the caller asked for. P
      // and the arguments are copies, so the caller's own are unchanged.
      args.heading = 0.0f;
    } else {
      p.x = h.x;
      args.heading = sc::kEdgeHeadingPosX;
    }
  } else if (ry < 0.0f) {
    p.y = -h.y;
    args.heading = sc::kEdgeHeadingNegY;
  } else {
    p.y = h.y;
    args.heading = sc::kEdgeHeadingPosY;
  }
  return make(row, p, args);
}

}  // namespace

void entity_kind_register(int32_t kind, int32_t type_number, EntityKindMaker maker, EntityPairLink link_pair) {
  // An id outside 1 to 50 is ignored without notice, and registering an id again replaces its row.
  if (kind < 1 || kind > 50) return;
  entity_kind_table[kind] = EntityKindRow{type_number, maker, link_pair};
}

void entity_kinds_register() {
  for (const KindRegistration& r : kind_registrations())
    entity_kind_register(r.kind, r.type_number, r.maker, r.link_pair);
  // The burst spawn makes its type-54 objects itself.
  entity_type_54_maker = &kind37_make;
}

// After this create_entity returns null for all kinds until they are registered again.
void entity_kind_table_clear() {
  for (EntityKindRow& row : entity_kind_table) row = EntityKindRow{};
  entity_type_54_maker = nullptr;
}

const char* entity_kind_name(int32_t id) {
  // Names are looked up for ids 0 to 49 only; id 50 can be registered and made, but gets the
  // general name.
  return id >= 0 && id < 50 ? sc::kEntityKindNames[id] : sc::kEntityKindOther;
}

// Lets the next spawn of each kind play its first-spawn sound once more.
void first_spawn_flags_clear() { std::memset(first_spawn_seen, 0, sizeof first_spawn_seen); }

Entity* create_entity(int32_t kind, const Vec4* position, float heading) {
  // This comes before the sound, so a request made after the round is over does not use up the
  // kind's first-spawn flag.
  if (script_game_vars.round_over != 0) return nullptr;
  // The fourth component is forced to 1, whatever the caller left in it, and the helpers offset
  // from this copy.
  const Vec4 p{position->x, position->y, position->z, 1.0f};
  // Before the range test: ids 0 and 51 still sound once.
  if (kind >= 0 && kind < kEntityKindIds && first_spawn_seen[kind] == 0) {
    sound_trigger_at(int32_t(sc::kFirstSpawnSound), &p);
    // The flag is set even if no entity follows: an id in range but without a maker sounds once
    // and then gives null below.
    first_spawn_seen[kind] = 1;
  }
  // Has to stay ahead of the table read, which would otherwise go out of bounds for a negative or
  // large id.
  if (kind < 1 || kind > 50) return nullptr;
  const EntityKindRow& row = entity_kind_table[kind];
  if (row.maker == nullptr) return nullptr;
  EntityMakeArgs args;
  args.heading = heading;
  // Declared outside the switch because args.vector may point to it, and the maker reads it only
  // after the switch has ended.
  const Vec4 zero{};
  // Kinds with a placement of their own return from inside the switch. The others only adjust the
  // arguments and go on to the single make at the end, and a kind not listed keeps the default
  // arguments with the caller's heading.
  switch (kind) {
    case 7: return scatter_group(row, p, args);
    case 9: return offset_pair(row, p, args);
    case 16:
    case 43: return tangent_pair(row, p, args);
    case 19: return edge_placement(row, p, args);
    case 12: args.variant = 0; break;
    case 13: args.variant = 1; break;
    case 14: {
      // The start speed must be set before the maker runs, while the spawning flag can only go on
      // the finished entity.
      args.speed = sc::kType4StartSpeed;
      Entity* e = make(row, p, args);
      if (e) e->flags |= kSpawning;
      return e;
    }
    case 34: args.value = 1.0f; break;
    case 35: args.vector = &zero; break;
    case 36: args.variant = 1; break;
    case 48: args.integers[0] = 2; break;
    default: break;
  }
  return make(row, p, args);
}

// Gives the cross product of d with the x or the y axis, choosing the one that cannot vanish for a
// non-zero direction. For (1, 0, 0), a is 0 and b is 1, so the result is (0, 0, 1), where the
// other formula would give zero. For (0, 1, 0), a is -1 and b is 0, so the result is (0, 0, -1).
// The length is not 1 in general, so tangent_pair normalises it.
Vec4 perpendicular_of(const Vec4& d) {
  const float a = d.z - d.y;
  const float b = d.x - d.z;
  if (std::fabs(a) > std::fabs(b)) return Vec4{0.0f, d.z, -d.y, 0.0f};
  return Vec4{-d.z, 0.0f, d.x, 0.0f};
}

}  // namespace vantor
