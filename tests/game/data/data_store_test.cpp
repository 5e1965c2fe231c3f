/*
 * Exercises the data store from its entry lists up to whole data files, and compares the named
 * lookups with a plain scan. The file tests write a data file into a temporary game root, call
 * data_start, and follow handles to the loaded records until data_stop makes them resolve to null.
 * The store, the game object and the record services are global, so a test that changes them puts
 * them back for the next one. The randomised tests swap their own lists into the global store and
 * use fixed seeds, so a failing seed and step can be repeated.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "data/formats/data_source.h"
#include "data/records/player_record.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_wallet.h"
#include "data/formats/type_registry.h"
#include "game/data/data_constants.h"
#include "game/data/data_files.h"
#include "game/data/data_lookup.h"
#include "game/data/data_param_records.h"
#include "game/data/data_params.h"
#include "render/api/effect_records.h"
#include "game/data/data_records.h"
#include "game/flow/game_object.h"
#include "game/data/data_registration.h"
#include "game/data/data_store.h"
#include "game/flow/game_object.h"
#include "game/services/record_services.h"
#include "platform/system/file_layer.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor {
namespace {

// Notes each new capacity while 40 entries go in: the array starts at 12, grows by 12 up to 36,
// and then by 20 to 56. A list that is full at 20 goes to 32, so growth depends on the present
// capacity and not on a fixed series.
TEST(DataStore, EntryListsGrowAndEraseAsSpecified) {
  DataEntryList list;
  std::vector<int32_t> capacities;
  int dummy[40];
  for (int i = 0; i < 40; ++i) {
    ASSERT_NE(entry_list_append(&list, DataEntry{DataHandle{}, &dummy[i]}), nullptr);
    if (capacities.empty() || capacities.back() != list.capacity) capacities.push_back(list.capacity);
  }
  EXPECT_EQ(capacities, (std::vector<int32_t>{12, 24, 36, 56}));
  DataEntryList at20;
  ASSERT_TRUE(entry_list_reserve(&at20, 20));
  at20.count = 20;
  ASSERT_TRUE(entry_list_make_room(&at20, 1));
  EXPECT_EQ(at20.capacity, 32);
  delete[] at20.entries;

  // Erasing nothing at the end is accepted, but erasing one entry there runs out of range and is
  // refused. Taking two entries out at index 1 leaves 38 and moves the entry from index 3 down to
  // index 1.
  EXPECT_TRUE(entry_list_erase(&list, uint32_t(list.count), 0));
  EXPECT_FALSE(entry_list_erase(&list, uint32_t(list.count), 1));
  ASSERT_TRUE(entry_list_erase(&list, 1, 2));
  EXPECT_EQ(list.count, 38);
  EXPECT_EQ(list.entries[1].record, &dummy[3]);

  DataStore store;
  data_store_construct(&store);
  // The store's list now shares the array with the local one. Destroying the store gives it up and
  // clears pointer and count, so the test must not delete it again, as it did with at20.
  store.lists[4] = list;
  ASSERT_TRUE(handle_vector_push(&store.mode_block_list, DataHandle{}));
  data_store_destroy(&store);
  EXPECT_EQ(store.lists[4].entries, nullptr);
  EXPECT_EQ(store.lists[4].count, 0);
  EXPECT_EQ(store.mode_block_list.begin, nullptr);
}

// The length is passed along with the pointer, so zero bytes in the data do not cut the file
// short.
void write_file(const test::TempDir& dir, const char* rel, const std::vector<uint8_t>& bytes) {
  dir.write(rel, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The handler gets a message and no context pointer, so what it hears has to go into a global,
// which SetUp empties before each test.
std::vector<std::string> g_damaged;
void record_damaged(const char* message) { g_damaged.push_back(message); }

// Gives each test a game root of its own in a temporary directory. SetUp names the root before it
// adds the search root. TearDown stops the data first, while the files and roots are still there,
// and it also runs after a failed start or after a test that stopped the data itself. The
// directory is a member, so it outlives TearDown.
class DataStart : public ::testing::Test {
 protected:
  void SetUp() override {
    file_layer_set_game_root(dir.path().string());
    ASSERT_TRUE(search_root_add("game:\\"));
    file_set_subdir_a(0);
    file_set_subdir_b(1);
    data_start_set_damaged_disc_handler(record_damaged);
    g_damaged.clear();
  }
  void TearDown() override {
    data_stop();
    search_root_remove("game:\\");
    file_layer_set_game_root("");
  }
  test::TempDir dir;
};

// A failed start reports once and leaves the getters answering with null or 0, so callers can ask
// without knowing whether the data loaded.
TEST_F(DataStart, WithoutTheMainFileShowsTheDamagedDiscScreen) {
  EXPECT_FALSE(data_start());
  EXPECT_EQ(g_damaged.size(), 1u);
  EXPECT_EQ(global_params_get(), nullptr);
  EXPECT_EQ(params_table_get(0), nullptr);
  EXPECT_EQ(params_kind_value_get(0), 0u);
}

TEST_F(DataStart, LoadsTheCoreFileAndRegistersItsRecords) {
  write_file(dir, "data/core.flsk", tools::core_file().write());
  ASSERT_TRUE(data_start());
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  ASSERT_NE(params, nullptr);
  // A kind without a value gives 0, and so does -1, which becomes 0xFFFFFFFF as an unsigned index
  // and must not be used to reach into the table.
  EXPECT_EQ(params_kind_value_get(5), 105u);
  EXPECT_EQ(params_kind_value_get(6), 0u);
  EXPECT_EQ(params_kind_value_get(uint32_t(-1)), 0u);
  ASSERT_NE(award_set_get(), nullptr);
  EXPECT_STREQ(static_cast<const NamedDataRecord*>(award_set_get())->name, "alpha");
  EXPECT_EQ(params_extra_link_get(), nullptr);
  EXPECT_EQ(notice_block_get(), nullptr);  // the same link: none in the core file
  EXPECT_EQ(secondary_params_link_a_get(), nullptr);

  // Selector 1 reads table handle 2; selector 0 and 4 fall back to the default table.
  ParamsTable* t = params_table_get(1);
  ASSERT_NE(t, nullptr);
  // Selectors 0 and 0xFFFFFFFF lead to the same table as selector 1, while 2 and 3 lead to the
  // built-in one.
  EXPECT_EQ(params_table_get(0), t);
  EXPECT_EQ(params_table_get(uint32_t(-1)), t);
  EXPECT_EQ(params_table_get(3), params_table_builtin());
  EXPECT_EQ(params_table_get(2), params_table_builtin());
  ASSERT_EQ(t->item_vector.size(), 3u);
  DataHandle h;
  params_table_handle_at(&h, 1, 1);
  const auto* item_b = static_cast<const TableItem*>(data_handle_resolve(h));
  ASSERT_NE(item_b, nullptr);
  EXPECT_EQ(item_b->first_value, 40u);
  params_table_handle_at(&h, 1, 2);
  const auto* capture = static_cast<const PlayItemRecord*>(data_handle_resolve(h));
  ASSERT_NE(capture, nullptr);
  EXPECT_STREQ(capture->name, tools::kSampleCaptureItemName);
  // The table has three items, so index 3 is one past the end. The handle still holds item 2 from
  // the call before, which means that the failing call has to overwrite it.
  params_table_handle_at(&h, 1, 3);
  EXPECT_EQ(data_handle_resolve(h), nullptr);
  int32_t sel = 0, idx = 0;
  // The item was fetched through selector 1 but is reported under 0, since both lead to the same
  // table. Callers can't expect to get back the selector they started from.
  params_table_locate(item_b, &sel, &idx);
  EXPECT_EQ(sel, 0);
  EXPECT_EQ(idx, 1);
  params_table_find_by_id(&h, tools::kCoreItemA, &sel, &idx);
  EXPECT_EQ(idx, 0);

  // The mode slot put item A into slot 2 of the built-in table with its values.
  params_table_handle_at(&h, 3, 2);
  const auto* item_a = static_cast<const TableItem*>(data_handle_resolve(h));
  ASSERT_NE(item_a, nullptr);
  EXPECT_EQ(item_a->first_value, 5u);
  EXPECT_EQ(mode_block_count(), 2u);  // the mode slot and the item definition

  // Registries.
  data_handle_find(&h, "alpha");
  EXPECT_NE(data_handle_resolve(h), nullptr);
  // Again the handle holds the result of the find before it, so a find without a result must clear
  // it and not leave alpha behind.
  data_handle_find(&h, "beta");
  EXPECT_EQ(data_handle_resolve(h), nullptr);
  data_handle_find_by_id(&h, tools::kCoreItemB);
  EXPECT_EQ(data_handle_resolve(h), item_b);
  const NamedSet* set = named_block_cached_get();
  EXPECT_EQ(set->names.count, 1u);  // found by the first fallback name
  EXPECT_EQ(set->detail_mode, tools::kSampleDetailMode);
  // The effect links' parameter record and particle tuning.
  const EffectParams* effects = effect_params_get();
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->effect_brightness, tools::kSampleEffectParams[0]);
  EXPECT_EQ(effects->shatter_brightness, tools::kSampleEffectParams[4]);
  const ParticleTuning* particles = particle_tuning_get();
  ASSERT_NE(particles, nullptr);
  EXPECT_EQ(particles->retention, tools::kSampleParticleTuning[0]);
  EXPECT_EQ(particles->brightness, tools::kSampleParticleTuning[4]);

  // Unloading takes both global handle table entries out again, and the
  // singletons' handles with them (a handle left behind would resolve into
  // the next arena's block of its slot).
  data_stop();
  EXPECT_EQ(mode_block_count(), 0u);
  for (const DataHandle* h : {&data_store().global_params, &data_store().handler_table, &data_store().frontend_params})
    EXPECT_EQ(h->target | h->serial | h->offset, 0u);
  EXPECT_EQ(global_params_get(), nullptr);
  // A second start has to give the same count of 2. Blocks left over from the first load would
  // show up here as a higher number.
  ASSERT_TRUE(data_start());
  EXPECT_EQ(mode_block_count(), 2u);
}

// Writes its key into a log shared by several actions, which shows the order they fire in across
// objects. The contexts are kept per action.
class RankAction : public ThresholdAction {
 public:
  RankAction(std::vector<int32_t>* log, int32_t key) : log_(log), key_(key) {}
  void fire(void*, void* context) override {
    log_->push_back(key_);
    contexts.push_back(context);
  }
  std::vector<void*> contexts;

 private:
  std::vector<int32_t>* log_;
  int32_t key_;
};

// The player records over the sample data: parameter block, definitions,
// upgrade costs, item definitions and the rank table.
TEST_F(DataStart, PlayerRecordsReadTheSampleData) {
  write_file(dir, "data/core.flsk", tools::core_file().write());
  ASSERT_TRUE(data_start());
  // The services and the game object are set before any record is built, as the resets read the
  // option word and the run deadlines use the time. Both are put back at the end of the test.
  record_services_set(&game_record_services());
  *game_object_get() = GameObject{};
  game_object_get()->option_word = 1;

  PlayerRecordSet set;
  record_set_construct(set);
  profile_reset_all(set);
  const PlayerRecord& r = set.records[2];
  EXPECT_EQ(r.u32(rec::charges), tools::kSampleChargeCap);
  EXPECT_EQ(r.u32(rec::tokens), tools::kSampleInitialTokens);
  for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(r.u32(PlayerRecord::unlock(int(k))), tools::kSampleUnlockInitial(k)) << k;
  EXPECT_EQ(r.u8(rec::unlocks_changed), 1);
  // Game mode 1 assigns the definitions of mode byte 0: profile A owns entry 0.
  EXPECT_EQ(r.u32(PlayerRecord::profile(0) + rec::pe_definition_id), tools::kCoreProfileA);
  EXPECT_EQ(r.i32(PlayerRecord::profile(1) + rec::pe_definition_id), -1);
  EXPECT_EQ(r.u32(PlayerRecord::profile(0) + rec::pe_state), 0u);
  // The option word decides which profile entry gets a definition: 1 filled entry 0 with profile
  // A, and 2 fills entry 1 with profile B and leaves -1 in entry 0. The reference r points into
  // the set, so it shows slot 2 after the reset without being fetched again.
  game_object_get()->option_word = 2;
  profile_slot_reset(set, 2);
  EXPECT_EQ(r.i32(PlayerRecord::profile(0) + rec::pe_definition_id), -1);
  EXPECT_EQ(r.u32(PlayerRecord::profile(1) + rec::pe_definition_id), tools::kCoreProfileB);

  const uint32_t id = tools::kCoreProfileB, unknown = 999;
  const auto* def = static_cast<const ProfileDefinitionRecord*>(data_handle_get_by_id(&id));
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->run_minutes, 45u);
  // An unknown id and a null pointer both give null, so the lookup can be called before the id has
  // been checked.
  EXPECT_EQ(data_handle_get_by_id(&unknown), nullptr);
  EXPECT_EQ(data_handle_get_by_id(nullptr), nullptr);
  // Profile B's run takes 45 minutes; waiting for its level 2 takes 25.
  PlayerRecord p = r;
  uint8_t* entry = p.at(PlayerRecord::profile(1));
  // The clock may tick between the calls, so each deadline is held between the time before and the
  // time after: 45 * 60 = 2700 seconds for the run and 25 * 60 = 1500 for the wait. The wait
  // overwrites the run's deadline in the same field, so the run's has to be read first.
  const uint64_t before = record_services().time_now();
  profile_entry_start_run(entry);
  const uint64_t run_end = load_be64(entry + rec::pe_deadline);
  profile_entry_start_wait(entry);
  const uint64_t wait_end = load_be64(entry + rec::pe_deadline);
  const uint64_t after = record_services().time_now();
  EXPECT_GE(run_end, before + 45 * 60);
  EXPECT_LE(run_end, after + 45 * 60);
  EXPECT_GE(wait_end, before + 25 * 60);
  EXPECT_LE(wait_end, after + 25 * 60);
  EXPECT_EQ(load_be32(entry + rec::pe_state), 4u);

  // Upgrade prices by level; the unlock prices of the kind pairs.
  EXPECT_EQ(upgrade_entry_cost(p, 0), 100);  // level 1, not done: price of level 0
  p.set_u32(PlayerRecord::upgrade(0), 3);
  EXPECT_EQ(upgrade_entry_cost(p, 0), 250);
  p.set_u32(PlayerRecord::upgrade(2) + 4, 5);
  EXPECT_EQ(upgrade_entry_cost(p, 2), 0);  // beyond its prices
  EXPECT_EQ(upgrade_cost(52, 0), 0);
  // The price is exactly the 103 tokens held: a balance equal to the price is enough, and nothing
  // remains.
  p.set_u32(rec::tokens, 103);
  EXPECT_EQ(unlock_buy(p, 3), 1);
  EXPECT_EQ(p.u32(rec::tokens), 0u);

  // The item definition needs its bit of the item mask.
  EXPECT_EQ(any_item_available(p), 0);
  p.set_u32(rec::item_mask, 1u << tools::kSampleItemBit);
  EXPECT_EQ(any_item_available(p), 1);

  // Ranks: {1 at 0, 2 at 100, 3 at 250, 4 at 600}.
  struct Pick { int32_t points, key; };
  // A threshold counts as reached when the points equal it, so 99 still gives key 1 and 100 gives
  // key 2. Below the first threshold the key is 0, and past the last one the last key stays.
  for (Pick k : {Pick{-1, 0}, Pick{99, 1}, Pick{100, 2}, Pick{1000, 4}})
    EXPECT_EQ(params_pick_threshold_key(k.points), k.key) << k.points;
  // The table belongs to the loaded data, and the const is cast away so that the test can hang its
  // own actions on two entries.
  auto* table = const_cast<ThresholdTable*>(params_rank_table_get());
  ASSERT_NE(table, nullptr);
  std::vector<int32_t> fired;
  auto* entries = static_cast<ThresholdEntry*>(table->entries.data);
  RankAction a2(&fired, 2), a3(&fired, 3);
  entries[1].action = &a2;
  entries[2].action = &a3;
  uint32_t points = 0;
  // Going from 0 to 300 passes the thresholds at 100 and 250, so the result is 2 and keys 2 and 3
  // fire in rising order. Adding 0 passes none and fires nothing. The last argument reaches the
  // actions as their context.
  EXPECT_EQ(rank_points_add(&points, 300, &a2), 2);
  EXPECT_EQ(rank_points_add(&points, 0, &a2), 0);
  // The actions are local to this test, but the table lives until TearDown stops the data. The
  // pointers are cleared so that the table never refers to destroyed objects.
  entries[1].action = entries[2].action = nullptr;
  EXPECT_EQ(fired, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(a3.contexts, std::vector<void*>{&a2});

  record_services_set(nullptr);
  *game_object_get() = GameObject{};
}

// Walks an optional file through its life: absent, added, unchanged and removed. Each call of
// data_file_table_load compares the disk with what is loaded and acts on the difference, so it can
// be called again at no cost to loaded records.
TEST_F(DataStart, OptionalFilesFollowTheDataRoots) {
  write_file(dir, "data/core.flsk", tools::core_file().write());
  ASSERT_TRUE(data_start());
  OptionalDataFile* table = data_file_table();
  data_file_table_load();
  EXPECT_EQ(table[0].result, nullptr);
  tools::FlskWriter extra;
  const tools::CoreTypes types = tools::core_types(extra);
  const uint32_t key = tools::kCoreLastKey + 1;  // past the core file's keys
  extra.object_with_instance(key, types.table_item, {{types.table_item, 1, 0}}).fixed = {0, 0, 0, 1, 0, 0, 0, 2};
  write_file(dir, "data/extra.flsk", extra.write());
  data_file_table_load();
  ASSERT_NE(table[0].result, nullptr);
  DataHandle h;
  data_handle_find_by_id(&h, key);
  ASSERT_NE(data_handle_resolve(h), nullptr);
  // The same result pointer after another call shows that the file stayed loaded. A reload would
  // have made the handles already given out stale.
  FlskLoadResult* kept = table[0].result;
  data_file_table_load();  // nothing changed: no reload
  EXPECT_EQ(table[0].result, kept);
  // With the file gone the next pass unloads its records. The old handle then resolves to null,
  // and a new search by id finds nothing either.
  std::filesystem::remove(dir.path() / "data/extra.flsk");
  data_file_table_load();
  EXPECT_EQ(table[0].result, nullptr);
  EXPECT_EQ(data_handle_resolve(h), nullptr);
  data_handle_find_by_id(&h, key);
  EXPECT_EQ(data_handle_resolve(h), nullptr);

  // Empty and truncated files load nothing.
  write_file(dir, "empty.flsk", {});
  EXPECT_EQ(data_file_load("empty.flsk", data_file_report_noop, nullptr), nullptr);
  std::vector<uint8_t> core = tools::core_file().write();
  // Only the last byte is missing, so the loader has to notice even the smallest truncation and
  // give no partial result.
  core.resize(core.size() - 1);
  write_file(dir, "short.flsk", core);
  EXPECT_EQ(data_file_load("short.flsk", data_file_report_noop, nullptr), nullptr);

  // One past the limit (sparse here) is refused unread, with a report.
  write_file(dir, "huge.flsk", tools::core_file().write());
  // The file begins with valid core data and is stretched to 67108864 + 1 bytes, which leaves its
  // size as the reason for the refusal.
  std::filesystem::resize_file(dir.path() / "huge.flsk", game_data::kDataFileLimit + 1);
  std::vector<std::string> reports;
  // The lambda captures nothing, because it has to convert to a plain function pointer. The vector
  // reaches it through the context argument.
  const FlskReportFn keep = [](const char* const* message, void* context) {
    static_cast<std::vector<std::string>*>(context)->push_back(*message);
  };
  EXPECT_EQ(data_file_load("huge.flsk", keep, &reports), nullptr);
  EXPECT_EQ(reports, std::vector<std::string>{"data file huge.flsk is 67108865 bytes, more than the 67108864 one may have"});
}

TEST(DataStore, ModeSlotRegistrationFollowsTheModeMask) {
  // The game object's mode number, as game_main sets it.
  const uint32_t saved_mode = game_object_get()->display_mode;
  game_object_get()->display_mode = 7;
  ModeSlotRecord r{};
  r.slot = 4;
  const uint32_t before = mode_block_count();
  for (uint32_t mask : {0x2u, 0x100u}) {
    r.mode_mask = mask;
    mode_slot_register(kRegister, nullptr, &r, nullptr);
    EXPECT_EQ(mode_block_count(), before);
  }
  // In mode 7 the mask 0x80 matches, being 1 << 7, while 0x100 is bit 8 and 0x2 is bit 1. Bit 0 is
  // accepted here although the mode is 7, so a mask of 0x1 does not tie a slot to one mode.
  for (uint32_t mask : {0x1u, 0x80u}) {
    r.mode_mask = mask;
    mode_slot_register(kRegister, nullptr, &r, nullptr);
  }
  EXPECT_EQ(mode_block_count(), before + 2);
  EXPECT_EQ(mode_slot_table().size(), 20u);
  // One unregister call takes back one registration, so the two made above need two calls.
  mode_slot_register(kUnregister, nullptr, &r, nullptr);
  mode_slot_register(kUnregister, nullptr, &r, nullptr);
  EXPECT_EQ(mode_block_count(), before);
  EXPECT_EQ(mode_slot_table().size(), 20u);  // slots keep their numbers
  game_object_get()->display_mode = saved_mode;
}

class Fire : public ThresholdAction {
 public:
  std::vector<int> fired;
  int key = 0;
  void fire(void*, void*) override { fired.push_back(key); }
};

TEST(ParamRecords, ThresholdsElementsAndKinds) {
  Fire a, b, c;
  a.key = 3; b.key = 4; c.key = 5;
  ThresholdEntry entries[] = {{3, 0, &a}, {4, 10, &b}, {5, 10, &c}, {5, 10, nullptr}, {0, 0, nullptr}};
  // The count is 4, so the fifth entry lies outside the table. With 10 points the three entries at
  // 10 are reached, and the highest key, 5, wins. The first of the two with that key is taken.
  ThresholdTable t{{}, {entries, 4}};
  EXPECT_EQ(threshold_entry_pick(&t, 10), &entries[2]);  // ties keep the earlier
  EXPECT_EQ(threshold_entry_pick(&t, 5), &entries[0]);
  ThresholdEntry low[] = {{0, 0, nullptr}, {-1, 0, nullptr}};
  // Both thresholds are reached at 100 points, yet nothing is picked: a key has to be above 0 to
  // count.
  ThresholdTable lt{{}, {low, 2}};
  EXPECT_EQ(threshold_entry_pick(&lt, 100), nullptr);
  // The range leaves out its lower key and includes its upper one: from 3 to 5 the actions of 4
  // and 5 fire, and that of 3 does not. The second entry with key 5 has no action and is passed
  // over. From 5 to 5 the range is empty.
  threshold_entries_fire(&t, nullptr, 3, 5, nullptr);
  EXPECT_TRUE(a.fired.empty());
  EXPECT_EQ(b.fired.size(), 1u);
  EXPECT_EQ(c.fired.size(), 1u);
  threshold_entries_fire(&t, nullptr, 5, 5, nullptr);
  EXPECT_EQ(c.fired.size(), 1u);

  const uint32_t words[4] = {11, 12, 13, 14};
  ElementTable e{reinterpret_cast<const uint8_t*>(words), 2};
  // An element is two words long, so element 1 starts at words[2], which holds 13. Index 2 equals
  // the count and -1 lies before the table; both give 0.
  EXPECT_EQ(table_element8_get(&e, 1), 13u);
  EXPECT_EQ(table_element8_get(&e, 2), 0u);
  EXPECT_EQ(table_element8_get(&e, -1), 0u);
  KindRecord k{};
  k.pairs[5].value = 9;
  EXPECT_EQ(record_kind_value_get(&k, 5), 9u);
  EXPECT_EQ(record_kind_value_get(&k, 6), 0u);
  EXPECT_EQ(value_name_get(18), nullptr);
  EXPECT_NE(value_name_get(17), nullptr);
  TuningBlock tb;
  tuning_block_init(&tb);
  EXPECT_EQ(tb.words[9], 6u);
  EXPECT_EQ(tb.words[2], tb.words[6]);

  IdSetRecord ids{};
  // A repeated id is not stored twice, and a full set ignores further ones. After 7, 7, 1, 2, 3, 4
  // the set holds 7, 1, 2, 3.
  id_set4_add(&ids, 7);
  id_set4_add(&ids, 7);
  for (uint32_t id : {1u, 2u, 3u, 4u}) id_set4_add(&ids, id);
  EXPECT_EQ(ids.count, 4);
  EXPECT_EQ(ids.ids[0], 7u);
  EXPECT_EQ(ids.ids[3], 3u);

  // Keyed 16-byte records: the first with the key; a count of 0 or less
  // (signed) holds none.
  KeyedRecord16 records[] = {{5, {}}, {6, {}}, {6, {1}}};
  struct Case {
    uint32_t count, key;
    const KeyedRecord16* found;
  };
  // Key 6 occurs twice and the earlier record is returned. As signed numbers 0xFFFFFFFF is -1 and
  // 0x80000000 is the lowest value, so neither list is searched. An unsigned loop would run far
  // past the three records.
  const Case cases[] = {
      {3, 6, &records[1]}, {3, 7, nullptr}, {0, 5, nullptr}, {0xFFFFFFFFu, 5, nullptr}, {0x80000000u, 5, nullptr},
  };
  for (const Case& c : cases) {
    KeyedRecordList list{{records, c.count}};
    EXPECT_EQ(record16_find_by_id(&list, c.key), c.found) << c.count << " " << c.key;
  }
}

// After a stop the named handles lead nowhere, whatever arena comes next.
// The grid's levels carry what the item screens read; the played item,
// written without them, keeps the neutral values.
TEST_F(DataStart, TheSampleLevelsCarryTheItemScreenFields) {
  write_file(dir, "data/core.flsk", tools::sample_core_file().write());
  ASSERT_TRUE(data_start());
  DataHandle h;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    data_handle_find_by_id(&h, tools::kCoreLevels[i]);
    const auto* level = static_cast<const PlayItemRecord*>(data_handle_resolve(h));
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(level->description, tools::kSampleLevelDescription);
    EXPECT_EQ(level->row_a_limit, tools::kSampleLevelRowALimit);
    EXPECT_EQ(level->required_points, tools::kSampleLevelPoints[i]);
    // The count must be right before three ids are read through the untyped pointer, so this check
    // ends the test when it fails.
    ASSERT_EQ(level->consumables.count, 3u);
    const auto* ids = static_cast<const int32_t*>(level->consumables.data);
    EXPECT_EQ(std::vector<int32_t>(ids, ids + 3), (std::vector<int32_t>{-1, 2, -1}));
    EXPECT_EQ(level->option_byte, i == tools::kSampleItemBlockingLevel ? 1 : 0) << "one level blocks the items";
  }
  EXPECT_EQ(tools::kSampleLevelPoints[0], 0) << "a new player can open the first level";
  // A level's points come from the levels before it, each worth its top
  // award's 3 at most: a need beyond that would never open.
  for (int i = 1; i < 4; ++i) EXPECT_LE(tools::kSampleLevelPoints[i], 3 * i) << "level " << i;
  data_handle_find_by_id(&h, tools::kCoreItemA);
  const auto* item = static_cast<const PlayItemRecord*>(data_handle_resolve(h));
  ASSERT_NE(item, nullptr);
  // A description that is not in the data arrives as an empty string and not as null, so the
  // reader can use it directly.
  EXPECT_STREQ(item->description, "");
  EXPECT_EQ(item->required_points, 0);
  EXPECT_EQ(item->consumables.count, 0u);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// Compares the committed file with the writer's output byte for byte. A change to the sample
// writer that alters its bytes needs the file to be written again, and the writer must give the
// same bytes on each run.
TEST(SampleData, CommittedCoreFileIsTheToolsOutput) {
  const std::filesystem::path p = std::filesystem::path(VANTOR_SOURCE_DIR) / "sample/game/data/core.flsk";
  std::FILE* f = std::fopen(p.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<uint8_t> bytes(std::filesystem::file_size(p));
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  EXPECT_EQ(bytes, tools::sample_core_file().write());
}


// The named lookup as first written: strcmp on every named record (none
// for no name).
DataHandle plain_named_find(const DataEntryList& list, const char* name, bool test_flag) {
  DataHandle out{};
  for (int32_t i = 0; name && i < list.count; ++i) {
    const auto* r = static_cast<const NamedDataRecord*>(list.entries[i].record);
    // The first record with the name ends the search, even a disabled one. With a disabled "A"
    // before an enabled "A", a search that tests the flag returns an empty handle and does not go
    // on to the second, while one that ignores the flag returns the first.
    if (!r->name || std::strcmp(r->name, name) != 0) continue;
    if (!test_flag || !r->disabled) out = list.entries[i].handle;
    return out;
  }
  return out;
}

TEST(DataStore, NamedLookupsMatchAPlainScanOfTheNames) {
  DataStore& store = data_store();
  // Copies only the pointer and the counts, which is enough to put the real lists back after the
  // loop. The test's own lists point into vectors that end with each seed.
  const DataEntryList kept[2] = {store.lists[0], store.lists[1]};
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    // Short names over few letters: shared first letters and prefixes,
    // repeats, empty and missing names, disabled records.
    auto draw = [&] {
      std::string n;
      const uint32_t length = rng() % 5;
      // The fifth letter, 0xC3, is negative where char is signed, so a lookup that mixes signed
      // and unsigned characters would differ from strcmp.
      for (uint32_t k = 0; k < length; ++k) n += "AaBb\xc3"[rng() % 5];
      return n;
    };
    const int32_t count = 1 + int32_t(rng() % 50);
    // One block serves both lists: the first half is list 0 and the second half list 1. The
    // vectors get their full size at once, because records point at the names and entries at the
    // records, and growth would move them.
    std::vector<std::string> names(size_t(count) * 2);
    std::vector<NamedDataRecord> records(size_t(count) * 2);
    std::vector<DataEntry> entries(size_t(count) * 2);
    for (size_t i = 0; i < entries.size(); ++i) {
      names[i] = draw();
      records[i].name = (rng() % 9 == 0) ? nullptr : names[i].c_str();
      records[i].disabled = uint8_t(rng() % 3 == 0);
      entries[i].handle = DataHandle{uint32_t(i + 1), uint16_t(seed), 0};
      entries[i].record = &records[i];
    }
    store.lists[0] = DataEntryList{entries.data(), count, count};
    store.lists[1] = DataEntryList{entries.data() + count, count, count};
    for (int q = 0; q < 300; ++q) {
      const std::string name = draw();
      DataHandle a, b;
      data_handle_find(&a, name.c_str());
      data_handle_find_alt(&b, name.c_str());
      const DataHandle want_a = plain_named_find(store.lists[0], name.c_str(), true);
      const DataHandle want_b = plain_named_find(store.lists[1], name.c_str(), false);
      // The whole handle is compared, so a hit on another record with the same name counts as a
      // difference too. Only data_handle_find minds the disabled flag.
      ASSERT_EQ(std::memcmp(&a, &want_a, sizeof a), 0) << name;
      ASSERT_EQ(std::memcmp(&b, &want_b, sizeof b), 0) << name;
    }
  }
  store.lists[0] = kept[0];
  store.lists[1] = kept[1];
}

TEST(DataStore, KeptNamedLookupsMatchAPlainScanWhileTheListsChange) {
  static const char* const kFixed[] = {"A", "Ab", "", "ba", "Bb", "aA", "b", "missing"};
  DataStore& store = data_store();
  const DataEntryList kept[2] = {store.lists[0], store.lists[1]};
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto draw = [&] {
      std::string n;
      const uint32_t length = rng() % 4;
      for (uint32_t k = 0; k < length; ++k) n += "AaBb"[rng() % 4];
      return n;
    };
    // Stable addresses: records stay where they are while entries come and go.
    std::deque<std::string> names;
    std::deque<NamedDataRecord> records;
    uint16_t serial = uint16_t(seed * 1000);
    // Both lists start empty, so their arrays come from entry_list_append and are deleted at the
    // end of each seed.
    store.lists[0] = store.lists[1] = DataEntryList{};
    // A load adds a record at the end of its list; a reload of the same
    // name adds a new record with a new handle after the old one went.
    auto add = [&](int l) {
      names.push_back(draw());
      NamedDataRecord& r = records.emplace_back();
      r.name = (rng() % 9 == 0) ? nullptr : names.back().c_str();
      r.disabled = uint8_t(rng() % 3 == 0);
      // The serial rises with each record, so a stale answer from before a reload can't pass for
      // the new one.
      const DataHandle h{uint32_t(records.size()), ++serial, uint16_t(rng() % 4)};
      ASSERT_NE(entry_list_append(&store.lists[l], DataEntry{h, &r}), nullptr);
    };
    for (int l = 0; l < 2; ++l)
      for (uint32_t n = 1 + rng() % 30; n > 0; --n) add(l);
    // The buffer keeps its address while its text changes. A lookup that remembered answers by
    // address alone would return the handle of an earlier text. Drawn names have at most three
    // letters, so they fit with their end mark.
    char buffer[8] = {};
    for (int step = 0; step < 600; ++step) {
      const int l = int(rng() % 2);
      DataEntryList& list = store.lists[l];
      switch (rng() % 12) {
        case 0: add(l); break;
        case 1:
          if (list.count > 0) entry_list_erase(&list, rng() % uint32_t(list.count), 1);
          break;
        case 2:
          // Flips the flag in the record without touching the list, so a remembered answer must
          // still look at the flag when it is asked for.
          if (!records.empty()) records[rng() % records.size()].disabled ^= 1;
          break;
        default: {
          const char* name = nullptr;
          // The name comes from a constant, the reused buffer, the text of a record that may be
          // erased by now, or a record still in the list. The last two can be null, and the scan
          // then finds nothing.
          switch (rng() % 4) {
            case 0: name = kFixed[rng() % std::size(kFixed)]; break;
            case 1: {
              const std::string t = draw();
              std::memcpy(buffer, t.c_str(), t.size() + 1);
              name = buffer;
              break;
            }
            case 2: name = names.empty() || rng() % 8 == 0 ? nullptr : names[rng() % names.size()].c_str(); break;
            default:
              name = list.count > 0 ? static_cast<const NamedDataRecord*>(
                                          list.entries[rng() % uint32_t(list.count)].record)->name
                                    : "";
          }
          DataHandle a, b;
          data_handle_find(&a, name);
          data_handle_find_alt(&b, name);
          const DataHandle want_a = plain_named_find(store.lists[0], name, true);
          const DataHandle want_b = plain_named_find(store.lists[1], name, false);
          ASSERT_EQ(std::memcmp(&a, &want_a, sizeof a), 0) << step << ' ' << (name ? name : "(null)");
          ASSERT_EQ(std::memcmp(&b, &want_b, sizeof b), 0) << step << ' ' << (name ? name : "(null)");
        }
      }
    }
    delete[] store.lists[0].entries;
    delete[] store.lists[1].entries;
  }
  store.lists[0] = kept[0];
  store.lists[1] = kept[1];
}


TEST(DataStore, NamedLookupsOfManyKeptTextsMatchAPlainScan) {
  DataStore& store = data_store();
  const DataEntryList kept[2] = {store.lists[0], store.lists[1]};
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    // More asked texts than the kept slots, each at an address of its own, so
    // that texts share and take each other's slots; some texts are in both
    // lists, some in neither, some twice in one.
    std::deque<std::string> texts;
    // Drawing 700 texts from 400 numbers repeats some of them, so equal texts sit at different
    // addresses and must still give the same answer.
    for (int i = 0; i < 700; ++i) texts.push_back("t" + std::to_string(rng() % 400));
    std::deque<NamedDataRecord> records;
    uint16_t serial = uint16_t(seed * 1000);
    store.lists[0] = store.lists[1] = DataEntryList{};
    auto add = [&](int l) {
      NamedDataRecord& r = records.emplace_back();
      r.name = texts[rng() % texts.size()].c_str();
      r.disabled = uint8_t(rng() % 4 == 0);
      const DataHandle h{uint32_t(records.size()), ++serial, uint16_t(l)};
      ASSERT_NE(entry_list_append(&store.lists[l], DataEntry{h, &r}), nullptr);
    };
    // Half the seeds start both lists as long as each other.
    const uint32_t first = 40 + rng() % 120;
    // Even seeds give both lists the same length, from 40 to 159 entries, so a lookup that told
    // the lists apart by their length would fail. Odd seeds draw the second length separately.
    for (int l = 0; l < 2; ++l)
      for (uint32_t n = l == 0 || seed % 2 == 0 ? first : 40 + rng() % 120; n > 0; --n) add(l);
    for (int step = 0; step < 6000; ++step) {
      const int l = int(rng() % 2);
      DataEntryList& list = store.lists[l];
      // Changes are rare here, 3 steps in 60, so remembered answers are used many times before a
      // list or a flag changes under them.
      switch (rng() % 60) {
        case 0: add(l); break;
        case 1:
          if (list.count > 1) entry_list_erase(&list, rng() % uint32_t(list.count), 1);
          break;
        case 2: records[rng() % records.size()].disabled ^= 1; break;
        default: {
          // Mostly the few texts a play asks for again and again.
          // Asked of one list or of both.
          const char* name = texts[rng() % 8 == 0 ? rng() % texts.size() : rng() % 90].c_str();
          // The two low bits choose the lists: 1 asks the first, 2 the second and 3 both. An
          // answer remembered for one list must not be given for the other.
          const uint32_t lists = 1 + rng() % 3;
          if (lists & 1) {
            DataHandle a;
            data_handle_find(&a, name);
            const DataHandle want = plain_named_find(store.lists[0], name, true);
            ASSERT_EQ(std::memcmp(&a, &want, sizeof a), 0) << step << ' ' << name;
          }
          if (lists & 2) {
            DataHandle b;
            data_handle_find_alt(&b, name);
            const DataHandle want = plain_named_find(store.lists[1], name, false);
            ASSERT_EQ(std::memcmp(&b, &want, sizeof b), 0) << step << ' ' << name;
          }
        }
      }
    }
    delete[] store.lists[0].entries;
    delete[] store.lists[1].entries;
  }
  store.lists[0] = kept[0];
  store.lists[1] = kept[1];
}

}  // namespace
}  // namespace vantor
