// The start-up table and the exit-thunk table with recording entries: empty
// entries are skipped, thunks run last registered first, a thunk registered
// during the walk runs before the earlier ones, a refused registration leaves
// start-up going on and only its object unreleased.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/objects/element_registry.h"
#include "entities/entity/bound_objects.h"
#include "entities/entity/entity.h"
#include "entities/entity/participant_tracker.h"
#include "entities/kinds/linked/charger.h"
#include "entities/kinds/linked/crawler.h"
#include "entities/kinds/linked/disguised_splitter.h"
#include "entities/kind_modules/spinning_seeker.h"
#include "entities/kinds/replicator.h"
#include "entities/collectibles/pickup.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_ring.h"
#include "entities/script_objects/listed_entities.h"
#include "entities/world/world_object.h"
#include "core/text/message_texts.h"
#include "core/network/net_memory.h"
#include "core/shared/remote_methods.h"
#include "online/platform/pad_slots.h"
#include "online/platform/request_queue.h"
#include "online/platform/user_records.h"
#include "ui/toolkit/ui_palette.h"
#include "init/start_table.h"
#include "platform/maths/matrix_record_pool.h"
#include "platform/system/exit_table.h"
#include "platform/system/service_registry.h"
#include "platform/threads/thread_constants.h"
#include "platform/threads/timer.h"
#include "platform/threads/work_queue.h"
#include "render/ribbons/path_ribbon.h"
#include "render/api/constants.h"
#include "render/api/state_cache.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/batches/strip_batches.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/render_workers.h"
#include "render/constants.h"
#include "render/device/shader_constants.h"
#include "render/device/shader_object.h"
#include "render/instancing/instance_sets.h"
#include "render/instancing/instanced_mesh.h"
#include "render/shape_mesh/preview_mesh.h"
#include "script/script_game_vars.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {
namespace {

std::vector<std::string> g_events;

void record(const char* what) { g_events.push_back(what); }

void thunk_a() { record("exit a"); }
void thunk_b() { record("exit b"); }
void thunk_c() { record("exit c"); }
void thunk_late() { record("exit late"); }
void thunk_registering() {
  record("exit registering");
  exit_thunk_register(&thunk_late, "late");
}

void init_a() {
  record("init a");
  exit_thunk_register(&thunk_a, "a");
}
void init_b() {
  record("init b");
  exit_thunk_register(&thunk_b, "b");
}
void init_registering() {
  record("init registering");
  exit_thunk_register(&thunk_registering, "registering");
}
void init_refused() {
  record("init refused");
  exit_table_limit_set_for_testing(exit_thunks_pending());
  EXPECT_EQ(exit_thunk_register(&thunk_c, "c"), -1);
  exit_table_limit_set_for_testing(0);
}

// A function-local static that registers its thunk at its first use.
struct Local {
  Local() { record("local built"); }
};
Local* g_local = nullptr;
void local_exit() {
  delete g_local;
  g_local = nullptr;
  record("exit local");
}
Local& local_get() {
  static Local* local = [] {
    g_local = new Local;
    exit_thunk_register(&local_exit, "local");
    return g_local;
  }();
  return *local;
}

class StartTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exit_thunks_run();  // whatever earlier tests left
    g_events.clear();
  }
};

TEST_F(StartTableTest, WalksInOrderSkipsEmptiesAndExitsInReverse) {
  const InitialiserEntry table[] = {
      {"a", &init_a},
      {"empty zero", nullptr},
      {"registering", &init_registering},
      {"empty minus one", empty_initialiser()},
      {"refused", &init_refused},
      {"b", &init_b},
  };
  initialisers_run(table);
  EXPECT_EQ(g_events, (std::vector<std::string>{"init a", "init registering", "init refused", "init b"}));
  (void)local_get();  // at play time, after start-up
  EXPECT_EQ(exit_thunks_pending(), 4u);
  g_events.clear();
  exit_thunks_run();
  // The local static was registered last and goes first; the thunk that
  // registered another gets it run before the earlier entries; c never ran.
  EXPECT_EQ(g_events, (std::vector<std::string>{"exit local", "exit b", "exit registering", "exit late",
                                                "exit a"}));
  EXPECT_EQ(exit_thunks_pending(), 0u);
  g_events.clear();
  exit_thunks_run();  // each thunk runs once
  EXPECT_TRUE(g_events.empty());
}

TEST_F(StartTableTest, TitleTableHandsOutSlotIdsBeforeAnyRegistry) {
  ASSERT_EQ(service_registry, nullptr);
  title_globals_start();
  const uint32_t ids[] = {thread_data_slot,      game_service_slot,  play_rules_slot,
                          script_service_slot,   menu_service_slot, profile_store_slot,
                          resource_loader_slot,  ui_service_slot_a,    ui_service_slot_b};
  for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(ids[i], i);
  EXPECT_EQ(service_slot_count, 9u);
  EXPECT_EQ(sound_service_slot, thread_data_slot);
  service_registry_create();
  EXPECT_EQ(service_registry->slots.size(), 9u);
  delete service_registry;
  service_registry = nullptr;
  // The work queues' node pool: every node free, linked first to last.
  ASSERT_NE(work_node_pool.base, nullptr);
  EXPECT_EQ(work_node_pool.free_head, work_node_pool.base);
  EXPECT_EQ(work_node_pool.free_count, kWorkNodePoolSize);
  EXPECT_EQ(work_node_pool.base[0].prev, nullptr);
  int reachable = 0;
  const WorkNode* last = nullptr;
  for (const WorkNode* n = work_node_pool.free_head; n; n = n->next) last = n, ++reachable;
  EXPECT_EQ(reachable, kWorkNodePoolSize);
  EXPECT_EQ(last, &work_node_pool.base[kWorkNodePoolSize - 1]);
  // The clock base was set just now.
  const double since = clock_seconds_since_start();
  EXPECT_GE(since, 0.0);
  EXPECT_LT(since, 60.0);
  // The built-in shader objects exist with consecutive serials, and the exit
  // walk destroys every one of them.
  const ShaderProgram* objects = built_in_shader_objects();
  for (int k = 0; k < kBuiltInShaderCount; ++k) {
    EXPECT_TRUE(built_in_shader_object_live(k)) << k;
    EXPECT_EQ(objects[k].serial, uint16_t(objects[0].serial + k)) << k;
  }
  title_globals_exit();
  for (int k = 0; k < kBuiltInShaderCount; ++k) EXPECT_FALSE(built_in_shader_object_live(k)) << k;
  EXPECT_EQ(work_node_pool.base, nullptr);
  // A second start in the same process builds them again.
  title_globals_start();
  EXPECT_TRUE(built_in_shader_object_live(85));
  EXPECT_EQ(service_slot_count, 9u);
  title_globals_exit();
}

// The strip pass table, the strip point pool and the matrix pool follow the
// draw-command pools; before main both pass names of each row are composed
// and every pool record is free; the exit walk frees the pools' records.
TEST_F(StartTableTest, TheStripRowsAndTheMatrixPoolFollowTheDrawCommandPools) {
  std::vector<std::string> owners;
  for (const InitialiserEntry& e : title_initialiser_table()) owners.emplace_back(e.owner);
  auto at = [&](const char* owner) { return std::find(owners.begin(), owners.end(), owner) - owners.begin(); };
  EXPECT_EQ(at("strip pass table"), at("draw-command pools") + 1);
  EXPECT_EQ(at("strip point pool"), at("draw-command pools") + 2);
  EXPECT_EQ(at("matrix record pool"), at("draw-command pools") + 3);
  title_globals_start();
  for (const StripPassRecord& r : strip_pass_table) {
    EXPECT_EQ(std::string(r.build_pass_name), std::string(r.base_name) + " build");
    EXPECT_EQ(std::string(r.draw_pass_name), std::string(r.base_name) + " draw");
  }
  EXPECT_EQ(strip_pass_table[1].build_mode, 1);
  EXPECT_EQ(strip_pass_table[1].build_value, 0);
  EXPECT_EQ(strip_pass_table[1].draw_mode, 3);
  EXPECT_EQ(strip_pass_table[1].draw_value, 20);
  EXPECT_EQ(strip_pass_table[1].state, 1);
  EXPECT_EQ(strip_point_pool.free_count, 32768);
  EXPECT_EQ(matrix_record_pool.free_count, kMatrixRecordCount);
  EXPECT_EQ(matrix_record_pool.free_head, matrix_record_pool.base);
  title_globals_exit();
  EXPECT_EQ(matrix_record_pool.base, nullptr);
  EXPECT_EQ(strip_point_pool.base, nullptr);
}

// What a run hands out on the device goes with its exit: the instance sets
// and instanced meshes are dropped and the pixel registers are numbered from
// the first again, so a second run in the process builds its own.
TEST_F(StartTableTest, TheInstancingAndThePixelRegistersGoWithTheExit) {
  title_globals_start();
  pixel_constant_register(1, 8);
  EXPECT_NE(next_pixel_register, render_constants::kFirstPixelRegister);
  const uint32_t key = 7;
  instance_set_allocate_batches(instance_set_get_or_create(&key), 2, 4, 0, 1);
  instanced_mesh_lookup(&key)->built = 1;
  title_globals_exit();
  EXPECT_EQ(next_pixel_register, render_constants::kFirstPixelRegister);
  EXPECT_TRUE(instance_set_map().empty());
  EXPECT_TRUE(instanced_mesh_map().empty());
}

// A static built at first use registers its thunk then, once.
TEST_F(StartTableTest, AFirstUseStaticRegistersItsThunkOnce) {
  title_globals_start();
  const size_t at_start = exit_thunks_pending();
  MethodTypeMap* map = static_map_get();
  EXPECT_EQ(static_map_get(), map);
  EXPECT_EQ(exit_thunks_pending(), at_start + 1);
  title_globals_exit();
  EXPECT_EQ(exit_thunks_pending(), 0u);
}

// A request that counts its deletion.
class CountedRequest : public PlatformRequest {
 public:
  explicit CountedRequest(int* deleted) : deleted_(deleted) {}
  ~CountedRequest() override { ++*deleted_; }

 private:
  int* deleted_;
};

// The platform services' and the UI toolkit's globals hold their starting
// values after start-up; the exit walk deletes a request still queued and
// frees the controller state blocks, and the network tracker works across it.
// What the last run's scripts set (a team match's rules, its clock) is
// gone when the title starts again in the same process.
TEST_F(StartTableTest, TheScriptsGameVariablesStartAtTheirLoadValues) {
  script_game_vars.rule_kind_7_count = 2;
  script_game_vars.game_mode = 7;
  script_game_vars.play_time = 12.5f;
  script_game_vars.round_over = 1;
  script_game_vars.script_choice = 3;
  title_globals_start();
  const ScriptGameVars fresh;
  EXPECT_EQ(script_game_vars.rule_kind_7_count, fresh.rule_kind_7_count);
  EXPECT_EQ(script_game_vars.game_mode, fresh.game_mode);
  EXPECT_EQ(script_game_vars.play_time, fresh.play_time);
  EXPECT_EQ(script_game_vars.round_over, fresh.round_over);
  EXPECT_EQ(script_game_vars.script_choice, fresh.script_choice);
  title_globals_exit();
}

TEST_F(StartTableTest, PlatformAndUiGlobalsStartEmptyAndAreReleased) {
  title_globals_start();
  for (int32_t i = 0; i <= 3; ++i) {
    EXPECT_EQ(user_records[i].slot, -1) << i;
  }
  ASSERT_NE(get_user_record(0), nullptr);
  for (const PadSlot& slot : pad_slots) {
    EXPECT_EQ(slot.system_user_index, -1);
    EXPECT_EQ(slot.connected, 0);
    ASSERT_NE(slot.state, nullptr);
  }
  for (int32_t id : {0, 280, kMessageTextCount - 1}) EXPECT_STREQ(get_message_text(id), "") << id;
  EXPECT_EQ(element_registry_member_count(), 0);
  // The palette starts opaque white.
  EXPECT_EQ(ui_colour_palette[0].w, 1.0f);
  ASSERT_NE(session_request_queue.lock.record, nullptr);
  int deleted = 0;
  list_move_to_tail(&(new CountedRequest(&deleted))->node, &session_request_queue.pending);
  // The first tracked block after start-up counts as one.
  const NetBlockTotals before = net_block_totals();
  void* block = net_alloc(16);
  EXPECT_EQ(net_block_totals().blocks, before.blocks + 1);
  title_globals_exit();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(session_request_queue.lock.record, nullptr);
  EXPECT_EQ(session_request_queue.pending.next, &session_request_queue.pending);
  for (const PadSlot& slot : pad_slots) EXPECT_EQ(slot.state, nullptr);
  // After the tracker's mutex is closed the main thread still frees blocks.
  net_free(block);
  EXPECT_EQ(net_block_totals().blocks, before.blocks);
  EXPECT_EQ(exit_thunks_pending(), 0u);
}

// The render-pass gate and thread objects hold only constant values until
// the table builds them: after start-up the gate serves two and neither
// worker has started; the exit walk tears both down, so a later start builds
// them again. The render heap, frame ring, state cache and the UI's stage
// list are built by the table too, the stage list empty, and the play-field
// ribbons start faded out whatever an earlier run left.
TEST_F(StartTableTest, RenderPassAndRenderHeapGlobalsAreBuiltAndReleased) {
  ribbon_width_scale.store(1.0f);
  title_globals_start();
  EXPECT_EQ(ribbon_width_scale.load(), 0.0f);
  EXPECT_TRUE(phase_gate_ready(render_worker_ctl.gate));
  EXPECT_EQ(render_worker_ctl.gate.participants, 2);
  EXPECT_FALSE(phase_gate_is_open(render_worker_ctl.gate));
  for (const RenderWorkerThread& t : render_worker_threads) {
    ASSERT_NE(t.state, nullptr);
    EXPECT_EQ(t.worker_index, -1);
    EXPECT_EQ(t.state->handle, 0u);
    EXPECT_EQ(thread_is_running(t), 0);
  }
  EXPECT_EQ(gpu_frame_ring().ready, 0);
  EXPECT_EQ(gpu_heap().general, nullptr);
  EXPECT_EQ(render_state_cache().caching, render_api_constants::kRenderCachingInitial);
  EXPECT_EQ(render_state_cache().state.program, nullptr);
  EXPECT_TRUE(ui_stage_list().empty());
  title_globals_exit();
  EXPECT_FALSE(phase_gate_ready(render_worker_ctl.gate));
  for (const RenderWorkerThread& t : render_worker_threads) EXPECT_EQ(t.state, nullptr);
  EXPECT_EQ(exit_thunks_pending(), 0u);
  // Built again by the next start.
  title_globals_start();
  EXPECT_TRUE(phase_gate_ready(render_worker_ctl.gate));
  EXPECT_NE(render_worker_threads[1].state, nullptr);
  title_globals_exit();
}

// The ribbon path table and texture cache go with the exit, every entry
// with them (a missing file and a name without a loader still leave one).
TEST_F(StartTableTest, TheRibbonPathTableAndTextureCacheAreErasedAtExit) {
  title_globals_start();
  PathRibbon ribbon;
  EXPECT_EQ(ribbon_load_path_file(&ribbon, "ribbons/none.xml"), 0);
  ribbon_request_texture_1(&ribbon, "none");
  EXPECT_EQ(ribbon_path_table_size(), 1u);
  EXPECT_EQ(ribbon_texture_cache_size(), 1u);
  title_globals_exit();
  EXPECT_EQ(ribbon_path_table_size(), 0u);
  EXPECT_EQ(ribbon_texture_cache_size(), 0u);
  exit_thunks_run();
}

// The front end's preview mesh starts empty; the exit frees whatever mesh it
// then holds, and the next start has an empty one again.
TEST_F(StartTableTest, TheFrontEndPreviewMeshIsReleasedWithItsArrays) {
  title_globals_start();
  PreviewMesh& mesh = front_preview_mesh();
  EXPECT_EQ(mesh.records, nullptr);
  EXPECT_EQ(mesh.edge_buffer, nullptr);
  mesh.records = new ShapePartRecord[3];
  mesh.edges = new ShapeLinkRecord[2];
  mesh.faces = new ShapeQuadRecord[1];
  mesh.record_count = 3;
  title_globals_exit();
  title_globals_start();
  EXPECT_EQ(front_preview_mesh().records, nullptr);
  EXPECT_EQ(front_preview_mesh().record_count, 0);
  title_globals_exit();
}

// A member of one owning list that records its deletion.
class ListedMember : public WorldObject {
 public:
  ListedMember(OwningObjectList* list, const char* tag) : WorldObject(&kOrigin, 0, nullptr), tag_(tag) {
    object_list_append(list, &node_);
  }
  ~ListedMember() override {
    object_list_unlink(&node_);
    record(tag_);
  }

 private:
  static constexpr Vec4 kOrigin{};
  ObjectListNode node_{this};
  const char* tag_;
};

// Every owning list of the game's objects is emptied by its exit thunk,
// owner by owner in the reverse of their order: the kinds of the last part
// first, the world objects' list after the entity services' lists.
TEST_F(StartTableTest, EveryOwningListIsEmptiedAtExitOwnerByOwner) {
  title_globals_start();
  const struct {
    OwningObjectList* list;
    const char* tag;
  } lists[] = {
      {&target_list(), "target_list"},         {&ring_list(), "ring_list"},
      {&replicator_list(), "replicator_list"}, {&entity_list(), "entity_list"},
      {&pickups(), "pickups"},                 {&participant_bound_list(), "participant_bound_list"},
      {&tracker_list(), "tracker_list"},       {&kind7_list(), "kind7_list"},
      {&large_object_list(), "large_object_list"}, {&kind43_list(), "kind43_list"},
      {&listed_entity_list(), "listed_entity_list"}, {&kind6_list(), "kind6_list"},
      {&kind8_segment_list(), "kind8_segment_list"}, {&kind48_list(), "kind48_list"},
  };
  for (const auto& l : lists) new ListedMember(l.list, l.tag);
  g_events.clear();
  title_globals_exit();
  // The world list's thunk deletes every world object still left, oldest
  // first, before the kind modules' and the sound layer's lists are cleared.
  EXPECT_EQ(g_events, (std::vector<std::string>{"kind48_list", "kind8_segment_list", "kind6_list",
                                                "listed_entity_list", "kind43_list", "large_object_list",
                                                "kind7_list", "tracker_list", "participant_bound_list", "pickups",
                                                "entity_list", "target_list", "ring_list", "replicator_list"}));
  for (const auto& l : lists) {
    EXPECT_EQ(l.list->next, l.list) << l.tag;
    EXPECT_EQ(l.list->previous, l.list) << l.tag;
  }
  EXPECT_TRUE(object_list_empty(world_object_list()));
}

}  // namespace
}  // namespace vantor
