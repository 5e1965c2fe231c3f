// The game's side of the render play source: the world pass record of the
// loaded shared parameter block reaches the world batch draw, and a record
// that stops resolving leaves the draw on its cached copy.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/shared/object_flags.h"
#include "entities/entity/entity.h"
#include "entities/world/kind_params.h"
#include "entities/entity/fade_objects.h"
#include "entities/entity/radius_objects.h"
#include "entities/exit_clear.h"
#include "entities/kind_modules/turn_traveller.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_services.h"
#include "entities/rewards/reward_object.h"
#include "entities/world/world_submit.h"
#include "entities/collectibles/pickup.h"
#include "entities/hit_wave/hit_wave.h"
#include "game/services/participant_services_game.h"
#include "game/spawn/entity_factory.h"
#include "game/world/removal_queue.h"
#include "game/world/camera_framing.h"
#include "platform/maths/random.h"
#include "tests/game/data/sample_core_fixture.h"
#include "game/data/data_lookup.h"
#include "game/data/data_params.h"
#include "game/flow/game_object.h"
#include "game/play/play_state.h"
#include "game/services/render_play.h"
#include "kiln/gfx/null_backend.h"
#include "render/batches/world_batches.h"
#include "render/camera/projection.h"
#include "render/instancing/instanced_draw.h"
#include "render/play/field_object_runs.h"
#include "render/api/scene_props.h"
#include "render/api/scene_view.h"
#include "render/resources/scene_params.h"
#include "render/resources/shape_cache.h"
#include "script/script_game_vars.h"
#include "support/game_root.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor {
namespace {

class GameRenderPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::game_root_mount(dir.path()));
    render_play_source_set(&game_render_play_source());
    pass_params_changed = 0;
    for (float& p : pass_params) p = -1.0f;
  }
  void TearDown() override {
    data_stop();
    test::game_root_unmount();
    render_play_source_set(nullptr);
    pass_params_changed = 0;
  }
  void start(const tools::FlskWriter& core) {
    const std::vector<uint8_t> bytes = core.write();
    dir.write("data/core.flsk", bytes);
    ASSERT_TRUE(data_start());
  }
  void draw() {
    projection_mode = ProjectionMode::None;
    world_batches_draw();
  }
  test::TempDir dir;
  kiln::gfx::ScopedNullBackend gfx;
};

TEST_F(GameRenderPlay, TheLoadedRecordRefreshesTheCachedCopyOfTheWorldPass) {
  start(tools::core_file());
  EXPECT_EQ(pass_params_changed, 1) << "loading the record marks the copy stale";
  const WorldPassParams* r = world_pass_params_resolve();
  ASSERT_NE(r, nullptr);
  const float* f = tools::kSampleWorldPass;
  EXPECT_EQ(r->lit_vertex_z, f[0]);
  EXPECT_EQ(r->light_w, f[2]);
  EXPECT_EQ(r->wide_second[1], f[6]);
  draw();
  // Floats at 24, 28, 32, 36, 12, 4 and 8.
  const float want[7] = {f[3], f[4], f[5], f[6], f[2], f[0], f[1]};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(pass_params[i], want[i]) << i;

  // Unloaded: nothing resolves any more and the copy stays as it was.
  data_stop();
  EXPECT_EQ(world_pass_params_resolve(), nullptr);
  draw();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(pass_params[i], want[i]) << i;
}

// The world draw submits the spawn pieces the world update queued and
// empties their list; the scene's reset empties both spawn-piece lists.
TEST_F(GameRenderPlay, TheWorldDrawTakesTheSpawnPiecesAndTheResetEmptiesTheLists) {
  piece_draw_list.resize(2);
  game_render_play_source().world_objects_submit();
  EXPECT_EQ(piece_draw_list.size(), 2u) << "the pieces are the draw's";
  draw();
  EXPECT_TRUE(piece_draw_list.empty());
  WorldObject* queued = nullptr;
  spawn_piece_queue.push_back(queued);
  piece_draw_list.resize(1);
  game_render_play_source().entity_lists_reset();
  EXPECT_TRUE(spawn_piece_queue.empty());
  EXPECT_TRUE(piece_draw_list.empty());
}

// The world walk's order: what each member drew, by its name.
std::vector<std::string> drawn;

// A plain world object standing in a list of its own kind.
class ListedProbe : public WorldObject {
 public:
  ListedProbe(OwningObjectList& list, std::string name, uint32_t flag_bits)
      : WorldObject(&kAt, 1, nullptr), name(std::move(name)) {
    flags |= flag_bits;
    object_list_append(&list, &node);
  }
  ~ListedProbe() override { object_list_unlink(&node); }
  void submit_shapes() override { drawn.push_back(name); }
  std::string name;
  ObjectListNode node{this};
  static constexpr Vec4 kAt{0.0f, 0.0f, 0.0f, 1.0f};
};

// An entity; with a list given, also a member of it (a participant).
class EntityProbe : public Entity {
 public:
  EntityProbe(std::string name, uint32_t flag_bits, OwningObjectList* list = nullptr)
      : Entity(&ListedProbe::kAt, 1, nullptr), name(std::move(name)) {
    flags |= flag_bits;
    if (list != nullptr) object_list_append(list, &node);
  }
  ~EntityProbe() override { object_list_unlink(&node); }
  void submit_shapes() override { drawn.push_back(name); }
  std::string name;
  ObjectListNode node{this};
};

class FadeProbe : public FadeObject {
 public:
  FadeProbe(std::string name, uint32_t flag_bits)
      : FadeObject(&ListedProbe::kAt, &ListedProbe::kAt, kWhite), name(std::move(name)) {
    flags |= flag_bits;
  }
  void submit_shapes() override { drawn.push_back(name); }
  std::string name;
  static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

class RewardProbe : public RewardObject {
 public:
  RewardProbe(std::string name, uint32_t flag_bits) : RewardObject(&ListedProbe::kAt, 1), name(std::move(name)) {
    flags |= flag_bits;
  }
  void submit_shapes() override { drawn.push_back(name); }
  std::string name;
};

// The lists in their drawing order: the pickups, the entities, the hit
// waves, the large objects, the fade objects, the participants and the
// rewards. A queued member is left out of every list; an entity left out
// of the per-frame walks is not drawn as an entity, while a member of the
// other lists with that bit is drawn (a participant carries it).
TEST_F(GameRenderPlay, TheWorldWalkDrawsItsListsInOrderAndSkipsTheQueued) {
  constexpr uint32_t q = kObjectQueued, left_out = kObjectParticipant;
  std::vector<std::unique_ptr<WorldObject>> made;
  // Made against the drawing order, so that no list's order follows the making.
  made.emplace_back(new RewardProbe("reward", left_out));
  made.emplace_back(new RewardProbe("queued reward", q));
  made.emplace_back(new EntityProbe("participant", left_out, &target_list()));
  made.emplace_back(new EntityProbe("queued participant", left_out | q, &target_list()));
  made.emplace_back(new FadeProbe("fade", left_out));
  made.emplace_back(new FadeProbe("queued fade", q));
  made.emplace_back(new ListedProbe(large_object_list(), "large", left_out));
  made.emplace_back(new ListedProbe(large_object_list(), "queued large", q));
  made.emplace_back(new ListedProbe(hit_wave_list, "hit wave", left_out));
  made.emplace_back(new ListedProbe(hit_wave_list, "queued hit wave", q));
  made.emplace_back(new EntityProbe("entity", 0));
  made.emplace_back(new EntityProbe("queued entity", q));
  made.emplace_back(new EntityProbe("left-out entity", left_out));
  made.emplace_back(new ListedProbe(pickups(), "pickup", left_out));
  made.emplace_back(new ListedProbe(pickups(), "queued pickup", q));
  drawn.clear();
  game_render_play_source().world_objects_submit();
  const std::vector<std::string> want = {"pickup", "entity", "hit wave", "large", "fade", "participant", "reward"};
  EXPECT_EQ(drawn, want);
  made.clear();
  drawn.clear();
}

TEST_F(GameRenderPlay, AParameterBlockWithoutTheRecordLeavesTheCopyAlone) {
  tools::FlskWriter core = tools::core_file();
  std::vector<uint8_t>& shared = core.instances.front().fixed;  // the shared parameter block
  for (size_t i = 108; i < 112; ++i) shared[i] = 0xFF;  // the world pass handle
  start(core);
  EXPECT_EQ(world_pass_params_resolve(), nullptr);
  pass_params_changed = 1;
  draw();
  for (float p : pass_params) EXPECT_EQ(p, -1.0f);
}

// An instance's tag is its kind's parameter record: its draw parameters
// give the face pass its pair; a kind without them (or no tag) falls back on
// the shared block's render parameters.
TEST_F(GameRenderPlay, AnInstanceTagLeadsToItsKindsDrawParameters) {
  start(tools::core_file());
  RenderPlaySource& play = game_render_play_source();
  DataHandle h;
  data_handle_find(&h, tools::kSampleSpinner);
  const auto* spinner = static_cast<const KindParamRecord*>(data_handle_resolve(h));
  ASSERT_NE(spinner, nullptr);
  const DataHandle* tagged = play.instance_tag_params_handle(spinner);
  ASSERT_NE(tagged, nullptr);
  const auto* params = static_cast<const InstanceTagParams*>(data_handle_resolve(*tagged));
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->values[1], tools::kSampleDrawParams[1]);
  EXPECT_EQ(params->values[2], tools::kSampleDrawParams[2]);
  data_handle_find(&h, tools::kSampleDrone);
  const auto* drone = static_cast<const KindParamRecord*>(data_handle_resolve(h));
  ASSERT_NE(drone, nullptr);
  ASSERT_EQ(data_handle_resolve(drone->piece_draw_params), nullptr);
  EXPECT_EQ(play.instance_tag_params_handle(drone), play.instanced_params_handle());
  EXPECT_EQ(play.instance_tag_params_handle(nullptr), play.instanced_params_handle());
}

// The sample's kinds name their fixed scenery by prop definitions, so the
// scene's resource requests reach them after the scene's own props.
TEST_F(GameRenderPlay, TheKindsSceneryIsRequestedWithTheScenesProps) {
  start(tools::core_file());
  std::vector<DataHandle> defs;
  game_render_play_source().registry_prop_item_defs(&defs);
  ASSERT_FALSE(defs.empty());
  const auto* def = static_cast<const PropItemDef*>(data_handle_resolve_typed(defs.front(), "PropItemDef"));
  ASSERT_NE(def, nullptr);
  for (int i = 0; i < 4; ++i) {
    const char* texts[4] = {def->resource_name, def->resource_file, def->first_texture, def->second_texture};
    EXPECT_STREQ(texts[i], tools::kSampleResourceTexts[i]) << i;
  }
  ShapeResourceCache& cache = shape_resource_cache();
  shape_resource_cache_reset(&cache);
  prop_item_resources_request(scene_view());
  EXPECT_EQ(cache.files.count(tools::kSamplePropResource), 1u) << "the scene's own prop";
  ASSERT_EQ(cache.files.count(tools::kSampleResourceName), 1u) << "the drone's entry";
  EXPECT_EQ(cache.files.at(tools::kSampleResourceName), tools::kSamplePropFile);
  shape_resource_cache_reset(&cache);
}

TEST_F(GameRenderPlay, TheCameraReadsTheGamesVariables) {
  RenderPlaySource& play = game_render_play_source();
  play_state().entries_in_play = 2;
  script_game_vars.shared_screen = 1;
  camera_framing.centre_x = 3.0f;
  camera_framing.centre_y = 4.0f;
  const uint32_t variant = game_object_get()->variant_word;
  game_object_get()->variant_word = 2;
  play_state().records[0].team = 1;
  float x = 0, y = 0;
  play.frame_point(&x, &y);
  EXPECT_EQ(play.participant_count(), 2);
  EXPECT_EQ(play.framing_mode(), 1);
  EXPECT_EQ(x, 3.0f);
  EXPECT_EQ(y, 4.0f);
  EXPECT_EQ(play.run_mode(), 2);
  EXPECT_EQ(play.record_team(), 1);
  script_game_vars = ScriptGameVars{};
  camera_framing = CameraFraming{};
  game_object_get()->variant_word = variant;
  play_state().records[0].team = 0;
  play_state().entries_in_play = 0;
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// What the field pass reads of each object of every list it walks: the
// entity type and the participant's status bit, as the casts give them, for
// a crowd of the factory's kinds and participants (the second walk reads
// the classes already seen).
class FieldObjectViews : public test::SampleCoreTest {
 protected:
  void TearDown() override {
    world_exit_clear();
    participant_services_set(nullptr);
    render_play_source_set(nullptr);
    test::SampleCoreTest::TearDown();
  }
};

struct ViewSeen {
  int32_t entity_type;
  uint8_t status_bit11;
  bool operator==(const ViewSeen&) const = default;
};

class Collect : public FieldObjectVisitor {
 public:
  bool visit(const FieldObjectView& o) override {
    seen.push_back({o.entity_type, o.status_bit11});
    return true;
  }
  std::vector<ViewSeen> seen;
};

std::vector<ViewSeen> cast_views(const ObjectListNode& list) {
  std::vector<ViewSeen> out;
  for (ObjectListNode* n = list.next; n->owner; n = n->next) {
    ViewSeen v{0, 0};
    if (const auto* e = dynamic_cast<const Entity*>(n->owner)) v.entity_type = e->entity_type;
    if (const auto* p = dynamic_cast<const Participant*>(n->owner)) v.status_bit11 = object_flag_bit11(&p->shared);
    out.push_back(v);
  }
  return out;
}

TEST_F(FieldObjectViews, EveryListsViewsCarryWhatTheCastsGive) {
  participant_services_set(&game_participant_services());
  render_play_source_set(&game_render_play_source());
  mt19937_seed(&game_random(), 5);
  const int32_t kinds[] = {2, 3, 5, 6, 8, 10, 12, 13, 17, 18, 19, 22, 26, 27, 30, 32, 33, 34, 48, 50};
  for (int round = 0; round < 3; ++round)
    for (int32_t kind : kinds) {
      const Vec4 at{float(kind) - 20.0f, float(round) * 5.0f, 0.0f, 1.0f};
      (void)create_entity(kind, &at, 0.0f);
    }
  for (int i = 0; i < 2; ++i) {
    const ParticipantSpawnRecord spawn{Vec4{float(i), 0, 0, 1}};
    ParticipantInit init;
    init.spawn = &spawn;
    auto* p = new Participant(init);
    if (i == 1) p->shared.flags |= 0x0800;
  }
  ASSERT_FALSE(object_list_empty(entity_list()));
  ASSERT_FALSE(object_list_empty(target_list()));
  const std::pair<FieldObjectList, const ObjectListNode*> lists[] = {
      {FieldObjectList::Players, &target_list()},
      {FieldObjectList::Entities, &entity_list()},
      {FieldObjectList::LargeObjects, &large_object_list()},
      {FieldObjectList::RadiusObjects, &script_zone_list()},
  };
  for (int walk = 0; walk < 2; ++walk)
    for (const auto& [which, list] : lists) {
      Collect c;
      game_render_play_source().field_objects_walk(which, c);
      EXPECT_EQ(c.seen, cast_views(*list)) << int(which) << " walk " << walk;
    }
}

// The mesh's push sources are the gravity rings and its tint objects the
// turn travellers: a ring pushes once struck, holds while quieted, takes the
// fixed values while it pushes its neighbours and scales by its pulse.
TEST_F(FieldObjectViews, TheRingsPushTheMeshAndTheTravellersTintIt) {
  entity_kinds_register();
  const Vec4 at{4, 5, 0, 1}, at2{-6, 2, 0, 1};
  auto* ring = static_cast<EntityKind5*>(create_entity(5, &at, 0.0f));
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(create_entity(47, &at2, 0.0f), nullptr);
  struct Views : FieldObjectVisitor {
    bool visit(const FieldObjectView& o) override {
      views.push_back(o);
      return true;
    }
    std::vector<FieldObjectView> views;
  };
  struct Case {
    uint8_t struck, quiet, pushed;
    float pulse;
  };
  for (const Case c : {Case{0, 0, 0, 0.0f}, Case{1, 0, 1, 0.5f}, Case{1, 1, 0, -0.25f}}) {
    ring->struck = c.struck;
    ring->silent_death = c.quiet;
    ring->pushed = c.pushed;
    ring->pulse_value = c.pulse;
    Views sources;
    game_render_play_source().field_objects_walk(FieldObjectList::PushSources, sources);
    ASSERT_EQ(sources.views.size(), 1u);
    const FieldObjectView& v = sources.views.front();
    EXPECT_EQ(v.source_enable, c.struck);
    EXPECT_EQ(v.source_hold, c.quiet);
    EXPECT_EQ(v.source_variant, c.pushed);
    EXPECT_EQ(v.source_level, c.pulse);
    EXPECT_EQ(v.position.x, 4.0f);
  }
  Views tints;
  game_render_play_source().field_objects_walk(FieldObjectList::TintObjects, tints);
  ASSERT_EQ(tints.views.size(), 1u);
  EXPECT_EQ(tints.views[0].entity_type, 66);
  EXPECT_EQ(tints.views[0].position.x, -6.0f);
}

// The walk orders the draw walks for entity_list, the fade objects and the
// rewards: after kills, fade objects and rewards made and removed in a
// seeded order, and the draw's own walks, each holds its list's members in
// the list's order.
template <class Order>
std::vector<const WorldObject*> order_members(const Order& order) {
  std::vector<const WorldObject*> out;
  for (std::size_t slot = 0; slot < order.slot_count(); ++slot)
    if (const WorldObject* o = order.member_at(slot)) out.push_back(o);
  return out;
}

std::vector<const WorldObject*> list_members(const ObjectListNode& list) {
  std::vector<const WorldObject*> out;
  for (ObjectListNode* n = list.next; n->owner; n = n->next) out.push_back(n->owner);
  return out;
}

TEST_F(FieldObjectViews, TheDrawsWalkOrdersHoldTheListsMembersInOrder) {
  struct Case {
    uint32_t seed;
    int rounds, made_per_round, removed_percent;
  };
  const Case cases[] = {{1, 4, 10, 0}, {2, 6, 12, 30}, {3, 8, 8, 60}, {4, 5, 20, 90}};
  const int32_t kinds[] = {2, 3, 5, 6, 8, 12, 17, 18, 19, 22, 26, 32, 48};
  const float kTint[4] = {0.5f, 1.0f, 0.25f, 1.0f};
  participant_services_set(&game_participant_services());
  render_play_source_set(&game_render_play_source());
  entity_kinds_register();
  for (const Case& c : cases) {
    mt19937_seed(&game_random(), c.seed);
    std::mt19937 random(c.seed);
    std::size_t fades_made = 0;
    for (int round = 0; round < c.rounds; ++round) {
      for (int i = 0; i < c.made_per_round; ++i) {
        const Vec4 at{float(random() % 80) - 40.0f, float(random() % 60) - 30.0f, 0.0f, 1.0f};
        (void)create_entity(kinds[random() % std::size(kinds)], &at, 0.0f);
        if (random() % 3 == 0) (void)new RewardObject(&at, 1 + int(random() % 3));
      }
      // Some entities die into fade objects; some fade objects and rewards go.
      for (const WorldObject* o : list_members(entity_list()))
        if (int(random() % 100) < c.removed_percent / 2 + 10) {
          (void)new FadeObject(const_cast<WorldObject*>(o), kTint);
          entity_queue_removal(const_cast<WorldObject*>(o));
        }
      fades_made += list_members(fade_object_list()).size();
      for (const ObjectListNode* list : {&fade_object_list(), &reward_list()})
        for (const WorldObject* o : list_members(*list))
          if (int(random() % 100) < c.removed_percent) entity_queue_removal(const_cast<WorldObject*>(o));
      entity_removal_flush();
      if (round % 2) {
        Collect views;
        game_render_play_source().field_objects_walk(FieldObjectList::Entities, views);
        EXPECT_EQ(views.seen, cast_views(entity_list())) << c.seed << " " << round;
        int visited = 0;
        entity_walk_order().walk([&](Entity*) { ++visited; }, [](std::size_t) {});
        fade_walk_order().walk([&](FadeObject*) { ++visited; }, [](std::size_t) {});
        reward_walk_order().walk([&](RewardObject*) { ++visited; }, [](std::size_t) {});
        EXPECT_GT(visited, 0);
      }
      EXPECT_EQ(order_members(entity_walk_order()), list_members(entity_list())) << c.seed << " " << round;
      EXPECT_EQ(order_members(fade_walk_order()), list_members(fade_object_list())) << c.seed << " " << round;
      EXPECT_EQ(order_members(reward_walk_order()), list_members(reward_list())) << c.seed << " " << round;
    }
    EXPECT_GT(fades_made, 0u) << c.seed;
    world_exit_clear();
    EXPECT_EQ(entity_walk_order().member_at(0), nullptr);
    EXPECT_EQ(fade_walk_order().member_at(0), nullptr);
  }
  entity_kind_table_clear();
}

// The same for seeded runs of one class, broken by others and by
// participants at random: each object's parts are its own class's, whether
// it follows one of its class or not.
TEST_F(FieldObjectViews, RunsOfOneClassCarryWhatTheCastsGive) {
  participant_services_set(&game_participant_services());
  render_play_source_set(&game_render_play_source());
  entity_kinds_register();
  const int32_t kinds[] = {2, 3, 5, 6, 12, 17, 18, 19, 22, 26, 32, 48};
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    mt19937_seed(&game_random(), seed);
    std::mt19937 random(seed);
    for (int run = 0; run < 24; ++run) {
      const int length = 1 + int(random() % 6);
      if (random() % 4 == 0) {
        for (int i = 0; i < length % 3 + 1; ++i) {
          const ParticipantSpawnRecord spawn{Vec4{float(run), float(i), 0, 1}};
          ParticipantInit init;
          init.spawn = &spawn;
          auto* p = new Participant(init);
          if (random() % 2) p->shared.flags |= 0x0800;
        }
        continue;
      }
      const int32_t kind = kinds[random() % std::size(kinds)];
      for (int i = 0; i < length; ++i) {
        const Vec4 at{float(run) - 12.0f, float(i) * 3.0f, 0.0f, 1.0f};
        (void)create_entity(kind, &at, 0.0f);
      }
    }
    for (int walk = 0; walk < 2; ++walk)
      for (const auto& [which, list] : {std::pair{FieldObjectList::Entities, &entity_list()},
                                        std::pair{FieldObjectList::Players, &target_list()}}) {
        Collect c;
        game_render_play_source().field_objects_walk(which, c);
        EXPECT_EQ(c.seen, cast_views(*list)) << seed << " " << int(which) << " walk " << walk;
      }
    EXPECT_GT(list_members(entity_list()).size(), list_members(target_list()).size() + 24) << seed;
    world_exit_clear();
  }
  entity_kind_table_clear();
}

// A run visitor is handed the run views of the views the one-by-one walk
// hands (a source's radius and second colour, no other's), bit for bit and
// in order, in runs of at most the run length, and the walk ends where
// the one-by-one walk ends: over seeded crowds with participants and holes
// left by removals, stopped at run borders, inside runs or not at all.
std::vector<uint32_t> run_view_words(const FieldEntityView& v) {
  std::vector<uint32_t> out;
  auto put = [&](const auto& field) {
    uint32_t w = 0;
    static_assert(sizeof(field) <= sizeof(w));
    std::memcpy(&w, &field, sizeof(field));
    out.push_back(w);
  };
  for (float f : {v.position_copy.x, v.position_copy.y, v.position_copy.z, v.position_copy.w}) put(f);
  for (int i = 0; i < 3; ++i) put(v.colour[i]);
  put(v.object_flags), put(v.type_number), put(v.entity_type);
  if (v.type_number == kFieldRunSourceType) {
    put(v.radius);
    for (int i = 0; i < 3; ++i) put(v.colour2[i]);
  }
  return out;
}

class StopAt : public FieldObjectVisitor {
 public:
  explicit StopAt(std::size_t stop) : stop_(stop) {}
  bool visit(const FieldObjectView& o) override {
    seen.push_back(run_view_words(field_entity_view(o)));
    return seen.size() != stop_;
  }
  std::vector<std::vector<uint32_t>> seen;

 private:
  std::size_t stop_;
};

class RunsStopAt : public FieldObjectRunVisitor {
 public:
  explicit RunsStopAt(std::size_t stop) : stop_(stop) {}
  bool visit(const FieldObjectView& o) override {
    const FieldEntityView v = field_entity_view(o);
    return visit_run(&v, 1);
  }
  bool visit_run(const FieldEntityView* views, std::size_t count) override {
    runs.push_back(count);
    for (std::size_t i = 0; i < count; ++i) {
      seen.push_back(run_view_words(views[i]));
      if (seen.size() == stop_) return false;
    }
    return true;
  }
  std::vector<std::vector<uint32_t>> seen;
  std::vector<std::size_t> runs;

 private:
  std::size_t stop_;
};

TEST_F(FieldObjectViews, ARunVisitorSeesWhatTheOneByOneWalkSees) {
  participant_services_set(&game_participant_services());
  render_play_source_set(&game_render_play_source());
  entity_kinds_register();
  const int32_t kinds[] = {2, 3, 5, 6, 8, 12, 17, 18, 19, 22, 26, 32, 48};
  int sources = 0;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    mt19937_seed(&game_random(), seed);
    std::mt19937 random(seed);
    const int made = 10 + int(random() % 60);
    for (int i = 0; i < made; ++i) {
      if (random() % 8 == 0) {
        const ParticipantSpawnRecord spawn{Vec4{float(i), 1.0f, 0, 1}};
        ParticipantInit init;
        init.spawn = &spawn;
        auto* p = new Participant(init);
        if (random() % 2) p->shared.flags |= 0x0800;
        continue;
      }
      const Vec4 at{float(random() % 80) - 40.0f, float(random() % 60) - 30.0f, 0.0f, 1.0f};
      (void)create_entity(kinds[random() % std::size(kinds)], &at, 0.0f);
    }
    for (const WorldObject* o : list_members(entity_list()))
      if (random() % 4 == 0 && !(o->flags & kObjectParticipant)) entity_queue_removal(const_cast<WorldObject*>(o));
    entity_removal_flush();
    // Every field a view reads its own value, so that one read in another's
    // place shows.
    for (const WorldObject* member : list_members(entity_list())) {
      auto* o = const_cast<WorldObject*>(member);
      auto value = [&] { return float(random() % 1000) / 8.0f - 60.0f; };
      o->radius = value();
      o->position = Vec4{value(), value(), value(), value()};
      o->previous_position = Vec4{value(), value(), value(), value()};
      for (int i = 0; i < 4; ++i) o->colour[i] = value(), o->colour_b[i] = value();
      sources += o->type_number == kFieldRunSourceType;
    }
    const std::size_t members = list_members(entity_list()).size();
    ASSERT_GT(members, kFieldObjectRunLength) << seed;
    for (std::size_t stop : {std::size_t(0), std::size_t(1), kFieldObjectRunLength, kFieldObjectRunLength + 1,
                             std::size_t(1 + random() % members), members}) {
      StopAt plain(stop);
      RunsStopAt runs(stop);
      game_render_play_source().field_objects_walk(FieldObjectList::Entities, plain);
      game_render_play_source().field_objects_walk(FieldObjectList::Entities, runs);
      EXPECT_EQ(runs.seen, plain.seen) << seed << " stop " << stop;
      EXPECT_EQ(plain.seen.size(), stop == 0 ? members : stop) << seed << " stop " << stop;
      for (std::size_t n : runs.runs) EXPECT_TRUE(n >= 1 && n <= kFieldObjectRunLength) << seed;
    }
    world_exit_clear();
  }
  EXPECT_GT(sources, 0);
  entity_kind_table_clear();
}

// The sparks' force points are the gravity rings, oldest first: a ring bends
// them once struck, with the first weight while it pushes its neighbours and
// the second while it absorbs.
TEST_F(FieldObjectViews, TheForcePointsAreTheRingsInListOrder) {
  struct Ring {
    uint8_t struck, pushed, grew;
  };
  const Ring rings[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  entity_kinds_register();
  for (std::size_t i = 0; i < std::size(rings); ++i) {
    const Vec4 at{float(i) * 3.0f, -float(i), 0.5f * float(i), 1.0f};
    auto* r = static_cast<EntityKind5*>(create_entity(5, &at, 0.0f));
    ASSERT_NE(r, nullptr);
    r->struck = rings[i].struck;
    r->pushed = rings[i].pushed;
    r->grew = rings[i].grew;
  }
  std::vector<ForcePointView> seen;
  game_render_play_source().force_points_visit(
      [](void* context, const ForcePointView& point) { static_cast<std::vector<ForcePointView>*>(context)->push_back(point); },
      &seen);
  ASSERT_EQ(seen.size(), std::size(rings));
  std::size_t i = 0;
  for (const ObjectListNode* n = kind5_list().next; n->owner; n = n->next, ++i) {
    const WorldObject* ring = n->owner;
    EXPECT_EQ(seen[i].active, rings[i].struck) << i;
    EXPECT_EQ(seen[i].first_weight, rings[i].pushed) << i;
    EXPECT_EQ(seen[i].second_weight, rings[i].grew) << i;
    EXPECT_EQ(seen[i].position[0], ring->position.x) << i;
    EXPECT_EQ(seen[i].position[1], ring->position.y) << i;
    EXPECT_EQ(seen[i].position[2], ring->position.z) << i;
  }
  world_exit_clear();
  seen.clear();
  game_render_play_source().force_points_visit(
      [](void* context, const ForcePointView& point) { static_cast<std::vector<ForcePointView>*>(context)->push_back(point); },
      &seen);
  EXPECT_TRUE(seen.empty());
  entity_kind_table_clear();
}

}  // namespace
}  // namespace vantor
