// The record catalogue: its reset and readiness, the pump's one call per
// step, deliveries, the per-entry lists (order, replacement by name, the
// refused tables), the queries and the display choice.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "online/catalogue/record_catalogue.h"
#include "online/leaderboards/leaderboard_tasks.h"
#include "online/platform/platform_services.h"
#include "online/services/online_game_services.h"
#include "online/services/online_services.h"
#include "platform/system/startup.h"
#include "support/fake_record_services.h"
#include "support/neutral_online_services.h"

namespace vantor {
namespace {

// The stamp defaults to 0, not to the kCatalogueNoTime of a fresh record. The display test relies
// on this: it knows a built record by the own flag together with kCatalogueNoTime, and an own row
// made here must not look like one.
CatalogueRecord record(const std::string& name, uint64_t value, uint8_t own = 0, uint64_t stamp = 0) {
  CatalogueRecord r;
  r.name = name;
  r.secondary_name = name;
  r.value = value;
  r.is_own_entry = own;
  r.timestamp = stamp;
  return r;
}

// A null list gives an empty vector, the same as a list without records, so a test that cares
// about the difference asserts the pointer first.
std::vector<uint64_t> values(const CatalogueResultList* list) {
  std::vector<uint64_t> out;
  if (list)
    for (const CatalogueRecord& r : list->records) out.push_back(r.value);
  return out;
}

// Counts its calls; its state after each call is scripted.
class ScriptedOperation : public CatalogueOperation {
 public:
  // The log is borrowed and must outlive the operation, because the destructor writes to it too.
  ScriptedOperation(std::vector<std::string>* log, std::string name, int32_t after_start, int32_t after_update)
      : log_(log), name_(std::move(name)), after_start_(after_start), after_update_(after_update) {}
  // The catalogue deletes the operations queued on it; this line in the log shows when.
  ~ScriptedOperation() override { log_->push_back(name_ + " destroyed"); }
  // The pump chooses its call by the state: 0 is started, 1 is updated, 2 is deleted. An operation
  // scripted to stay at 0 is therefore started again at the next step.
  void start() override {
    log_->push_back(name_ + " start");
    state = after_start_;
  }
  void update() override {
    log_->push_back(name_ + " update");
    state = after_update_;
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
  int32_t after_start_, after_update_;
};

// Stands in for the link. The tests change the public state between steps, and the pump sees the
// new value at its next step.
class ReadyState : public NetContextState {
 public:
  uint32_t net_context_state() const override { return state; }
  uint32_t state = kNetContextReady;
};

class RecordCatalogueTest : public ::testing::Test {
 protected:
  // Runs after the test body has ended and its locals are gone. A test that queues scripted
  // operations with a local log must therefore reset the catalogue itself before it returns, or
  // their destructors would write to a dead vector.
  void TearDown() override { record_catalogue_reset(&catalogue); }
  RecordCatalogue catalogue;
  test::FakeRecordServices services;
};

TEST_F(RecordCatalogueTest, ANewCatalogueAndItsReset) {
  EXPECT_EQ(catalogue.primary_results.request_id, -1);
  EXPECT_EQ(catalogue.secondary_results.request_id, -1);
  EXPECT_EQ(catalogue.current_request_id, -1);
  // An empty queue is settled, yet not done, since no results have come. Further down the opposite
  // case is not done either: results are flagged ready while operations still wait.
  EXPECT_EQ(record_catalogue_settled(&catalogue), 1);
  EXPECT_FALSE(record_catalogue_is_done(&catalogue));

  std::vector<std::string> log;
  for (const char* name : {"a", "b", "c"}) record_catalogue_queue(&catalogue, new ScriptedOperation(&log, name, 0, 0));
  catalogue.results_ready = 1;
  EXPECT_FALSE(record_catalogue_is_done(&catalogue));
  catalogue.store_record(2, 5, record("x", 10));
  catalogue.primary_results.records.push_back(record("y", 3));
  CatalogueRecord chosen = record("z", 40);
  chosen.position = 3;
  chosen.is_own_entry = 1;
  chosen.timestamp = 77;
  chosen.data[0] = 7;
  chosen.data_length = 1;
  catalogue.selected_record = chosen;
  record_catalogue_reset(&catalogue);
  EXPECT_EQ(log, (std::vector<std::string>{"a destroyed", "b destroyed", "c destroyed"}));
  EXPECT_TRUE(catalogue.operations.empty());
  EXPECT_TRUE(catalogue.primary_results.records.empty());
  // The reset empties the list of an entry but keeps the list itself, so the lookup still finds
  // it.
  const CatalogueResultList* kept = find_entry_list(&catalogue, 2, 5);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->records.empty());
  EXPECT_EQ(kept->request_id, -1);
  EXPECT_EQ(catalogue.records_changed, 0);
  EXPECT_EQ(catalogue.results_ready, 0);
  // The selected record loses its identity, value and stamp, not its block.
  const CatalogueRecord& selected = catalogue.selected_record;
  EXPECT_EQ(selected.position, 0u);
  EXPECT_TRUE(selected.name.empty() && selected.secondary_name.empty());
  EXPECT_EQ(selected.value, 0u);
  EXPECT_EQ(selected.is_own_entry, 0);
  EXPECT_EQ(selected.timestamp, kCatalogueNoTime);
  EXPECT_EQ(selected.data[0], 7);
  EXPECT_EQ(selected.data_length, 1u);
}

TEST_F(RecordCatalogueTest, ThePumpMakesOneCallPerStepWhileTheLinkIsUp) {
  ASSERT_TRUE(net_startup());
  OnlineServices* online = get_online_services();
  ReadyState ready;
  // The services only borrow this local object, so the pointer is taken back near the end of the
  // test, before the services are deleted.
  online->record.network.context = &ready;
  std::vector<std::string> log;
  record_catalogue_queue(&catalogue, new ScriptedOperation(&log, "a", 0, 0));
  record_catalogue_step(&catalogue);
  record_catalogue_step(&catalogue);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a start"}));
  log.clear();
  catalogue.operations.front()->state = 1;
  record_catalogue_queue(&catalogue, new ScriptedOperation(&log, "b", 2, 2));
  // This step updates "a", whose script puts its state back to 0. That is why the test then sets
  // the state to 2 by hand.
  record_catalogue_step(&catalogue);
  // Finished operations go one step later; the next starts a step after.
  catalogue.operations.front()->state = 2;
  // This step only deletes "a"; the one after starts "b", whose script leaves it at 2. Its
  // deletion is then due, but needs yet another step.
  record_catalogue_step(&catalogue);
  record_catalogue_step(&catalogue);
  // With the link down the queue waits, in order.
  ready.state = 1;
  // Even the deletion of the finished "b" waits for the link, so none of these five steps adds to
  // the log.
  for (int i = 0; i < 5; ++i) record_catalogue_step(&catalogue);
  ready.state = kNetContextReady;
  record_catalogue_step(&catalogue);
  EXPECT_EQ(log, (std::vector<std::string>{"a update", "a destroyed", "b start", "b destroyed"}));
  EXPECT_TRUE(catalogue.operations.empty());
  // A state outside the protocol blocks the queue.
  auto* stuck = new ScriptedOperation(&log, "c", 0, 0);
  stuck->state = 5;
  record_catalogue_queue(&catalogue, stuck);
  log.clear();
  record_catalogue_step(&catalogue);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(catalogue.operations.size(), 1u);
  EXPECT_EQ(record_catalogue_settled(&catalogue), 0);
  online->record.network.context = nullptr;
  // Deletes the stuck operation while the log it writes to is still alive.
  record_catalogue_reset(&catalogue);
  online_services_delete(online);
  net_shutdown();
}

TEST_F(RecordCatalogueTest, DeliveriesGoWhereTheirRequestAndFlagSay) {
  // The lists below carry request 9 first and 4 later, so only the last one answers the current
  // request.
  catalogue.current_request_id = 4;
  CatalogueResultList foreign;
  foreign.request_id = 9;
  foreign.status = 1;
  foreign.records = {record("a", 1)};
  catalogue.deliver_results(foreign, false);
  EXPECT_EQ(catalogue.primary_results.request_id, -1);
  // The foreign list was dropped, but the ready flag rises all the same.
  EXPECT_EQ(catalogue.results_ready, 1);
  // With the flag set the list goes to the secondary results, although its request is still not
  // the current one.
  catalogue.deliver_results(foreign, true);
  EXPECT_EQ(catalogue.secondary_results.request_id, 9);
  EXPECT_EQ(catalogue.secondary_ready, 1);
  EXPECT_EQ(catalogue.primary_results.request_id, -1);
  CatalogueResultList own = foreign;
  own.request_id = 4;
  catalogue.deliver_results(own, false);
  EXPECT_EQ(catalogue.primary_results.status, 1u);
  EXPECT_EQ(values(&catalogue.primary_results), std::vector<uint64_t>{1});
}

TEST_F(RecordCatalogueTest, EntryListsKeepOneRecordPerNameHighestFirst) {
  catalogue.store_record(1, 3, record("ann", 5));
  const CatalogueResultList* list = find_entry_list(&catalogue, 1, 3);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->request_id, -1);
  EXPECT_EQ(catalogue.records_changed, 1);
  // The record was not the local player's, which is what this flag notes.
  EXPECT_EQ(catalogue.has_other_records, 1);
  catalogue.store_record(1, 3, record("bob", 9));
  catalogue.store_record(1, 3, record("cat", 7));
  EXPECT_EQ(values(list), (std::vector<uint64_t>{9, 7, 5}));
  // The same name replaces, higher or lower; another case is another player.
  catalogue.store_record(1, 3, record("bob", 1));
  catalogue.store_record(1, 3, record("Ann", 6));
  // The top bit is set, so a signed comparison would sort this value last instead of first.
  catalogue.store_record(1, 3, record("top", 0x8000000000000000ull));
  EXPECT_EQ(values(list), (std::vector<uint64_t>{0x8000000000000000ull, 7, 6, 5, 1}));
  // Tables outside the ten are refused; lookups never make lists.
  for (int32_t table : {-1, 10}) {
    // Tables run from 0 to 9, so these two lie just outside at either end.
    catalogue.store_record(table, 3, record("x", 1));
    EXPECT_EQ(find_entry_list(&catalogue, table, 3), nullptr);
  }
  EXPECT_EQ(find_entry_list(&catalogue, 1, 4), nullptr);
  // The record shown for an entry is the best of its list; none without one.
  const CatalogueRecord* shown = nullptr;
  EXPECT_EQ(entry_display_record_find(&catalogue, 1, 4, &shown), 0);
  ASSERT_EQ(entry_display_record_find(&catalogue, 1, 3, &shown), 1);
  EXPECT_EQ(shown->secondary_name, "top");
  // Nobody in the list is the local player yet, and that reads as 0.
  EXPECT_EQ(entry_local_value(&catalogue, 1, 3), 0u);
  catalogue.store_record(1, 3, record("me", 4, 1));
  EXPECT_EQ(entry_local_value(&catalogue, 1, 3), 4u);
  // The lowest value in the list is bob's 1, so the floor follows the local player's record and
  // not the end of the list. An entry without a list gives all ones.
  EXPECT_EQ(catalogue_floor_value(&catalogue, 1, 3), 4u);
  EXPECT_EQ(catalogue_floor_value(&catalogue, 1, 9), ~0ull);
  // The worker's raise waits for the main thread's step.
  ASSERT_EQ(catalogue.pending_raises.size(), 1u);
  EXPECT_EQ(catalogue.pending_raises[0].value, 4u);
  record_catalogue_step(&catalogue);
  EXPECT_TRUE(catalogue.pending_raises.empty());
}

TEST_F(RecordCatalogueTest, ARecentBetterRecordCountsForAWeek) {
  const uint64_t day = 86400, now = 100 * day;
  services.now = now;
  const CatalogueRecord* out = nullptr;
  // The local record is itself older than a week, so it is the age of the other record that
  // decides.
  catalogue.store_record(0, 1, record("me", 100, 1, now - 10 * day));
  catalogue.store_record(0, 1, record("friend", 150, 0, now - day));
  EXPECT_TRUE(catalogue_recent_better_record(&catalogue, 0, 1, &out));
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->value, 150u);
  // The same name replaces the earlier record, so the list now holds the 150 at eight days old and
  // no recent copy of it.
  catalogue.store_record(0, 1, record("friend", 150, 0, now - 8 * day));
  // Set back to null to show that a failed query leaves the pointer as it was.
  out = nullptr;
  EXPECT_FALSE(catalogue_recent_better_record(&catalogue, 0, 1, &out));
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(catalogue_recent_better_record(&catalogue, 0, 2, &out));
}

TEST_F(RecordCatalogueTest, TheDisplayRecordIsTheOneJustAboveTheLocalPlayer) {
  // The last field tells whether a record is built instead of picked from the rows; the chosen
  // value is then not checked. A target below the own value changes nothing: with 600 against an
  // own 700 the answer is still 900, the row just above 700. A target of 800 also gives 900, while
  // 950 has no row above it, so a record is built.
  const struct {
    const char* name;
    std::vector<std::pair<uint64_t, uint8_t>> records;
    uint64_t target;
    uint64_t chosen;
    uint8_t built;
  } cases[] = {
      {"above the local", {{900, 0}, {700, 1}, {500, 0}}, kNoTargetValue, 900, 0},
      {"the local first", {{900, 1}, {700, 0}, {500, 0}}, kNoTargetValue, 900, 0},
      {"no local: the last", {{900, 0}, {700, 0}, {500, 0}}, kNoTargetValue, 500, 0},
      {"target below own", {{900, 0}, {700, 1}, {500, 0}}, 600, 900, 0},
      {"target between", {{900, 0}, {700, 1}, {500, 0}}, 800, 900, 0},
      {"target above all", {{900, 0}, {700, 1}, {500, 0}}, 950, 0, 1},
      {"local first, low target", {{900, 1}, {700, 0}}, 100, 900, 0},
      {"all ones never chosen", {{~0ull, 0}, {700, 1}}, 800, 0, 1},
  };
  for (const auto& c : cases) {
    // One catalogue serves all cases, so the rows of the case before must go first.
    catalogue.secondary_results.records.clear();
    int i = 0;
    for (const auto& [value, own] : c.records)
      catalogue.secondary_results.records.push_back(record("p" + std::to_string(i++), value, own));
    catalogue.secondary_ready = 1;
    CatalogueRecord* out = nullptr;
    EXPECT_TRUE(choose_display_record(&catalogue, 0, 0, &out, c.target)) << c.name;
    ASSERT_EQ(out, &catalogue.selected_record);
    // Rows from the helper have stamp 0, so the own row of 900 in "the local first" is not taken
    // for a built record.
    EXPECT_EQ(out->is_own_entry && out->timestamp == kCatalogueNoTime, c.built != 0) << c.name;
    if (!c.built) {
      EXPECT_EQ(out->value, c.chosen) << c.name;
    }
  }
  // The rows of the last case are still there; with the flag down they are ignored and a record is
  // built.
  catalogue.secondary_ready = 0;
  CatalogueRecord* out = nullptr;
  choose_display_record(&catalogue, 0, 0, &out, kNoTargetValue);
  EXPECT_EQ(out->is_own_entry, 1);
  EXPECT_EQ(out->position, 0u);
  EXPECT_EQ(out->name, out->secondary_name);
}

// The entry's board is its definition's value word; an entry of table 9 has
// no definition.
class BoardWords : public test::NeutralOnlineGameServices {
 public:
  // Hands out pointers into the deque, where adding at the end leaves earlier elements in place.
  // In a vector, growth could move them and leave the code under test with a dead pointer.
  const void* entry_definition(int32_t table, int32_t entry) override {
    ++resolved;
    if (table == 9) return nullptr;
    definitions.push_back(uint32_t(table * 1000 + entry + 7));
    return &definitions.back();
  }
  uint32_t definition_value_word(const void* definition) override {
    return *static_cast<const uint32_t*>(definition);
  }
  std::deque<uint32_t> definitions;
  int resolved = 0;
};

// At file scope so that the hook, a lambda without captures, can reach it.
std::vector<int32_t> g_invalidated;

TEST(CatalogueEntryRequest, ANewValueEmptiesTheBoardsTableViewsAndQueuesOneEntryOperation) {
  BoardWords words;
  // The services are installed by address and the object is a local, so the test takes them out
  // again before it returns.
  online_game_services_set(&words);
  catalogue_invalidate_hook_set([](int32_t list) { g_invalidated.push_back(list); });
  // An empty list marked complete means that the user has no friends, as opposed to friends not
  // yet known.
  friends_list.entries.clear();
  friends_list.enumeration_complete = 1;
  RecordCatalogue* catalogue = get_record_catalogue();
  record_catalogue_reset(catalogue);
  g_invalidated.clear();

  // The value needs more than 32 bits, so a cut on its way into the operation would show.
  catalogue_request_entry(catalogue, 3, 1, 2, 0x1234567890ull);
  // The definition is resolved before the views are emptied and again after.
  EXPECT_EQ(words.resolved, 2);
  // 1 * 1000 + 2 + 7 gives 1009. The count of resolutions is checked before this line, because a
  // further lookup could raise it.
  EXPECT_EQ(leaderboard_board_id(1, 2), 1009u);
  EXPECT_EQ(g_invalidated, std::vector<int32_t>{1009});
  // One operation with the five values; nothing read yet.
  ASSERT_EQ(catalogue->operations.size(), 1u);
  auto* op = dynamic_cast<CatalogueEntryTask*>(catalogue->operations.front());
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->user, 3);
  EXPECT_TRUE(op->has_board);
  EXPECT_EQ(op->board, 1009u);
  EXPECT_EQ(op->table, 1);
  EXPECT_EQ(op->entry, 2);
  EXPECT_EQ(op->value, 0x1234567890ull);
  EXPECT_EQ(catalogue->request_pending, 0);
  // Started, it ends and reads the board again: no friends, so the user's
  // own read alone, on that one board.
  op->start();
  EXPECT_EQ(op->state, 2);
  // The operation was started directly and the pump has not run, so it is still at the front,
  // finished, with the read it queued behind it.
  ASSERT_EQ(catalogue->operations.size(), 2u);
  const auto* read = dynamic_cast<const BatchReadTask*>(catalogue->operations.back());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->board_count, 1u);
  EXPECT_EQ(read->boards[0], 1009u);
  // Only the start raises this; queuing the operation left it at 0.
  EXPECT_EQ(catalogue->request_pending, 1);

  // An entry without a definition empties nothing; its operation reads nothing.
  record_catalogue_reset(catalogue);
  g_invalidated.clear();
  catalogue_request_entry(catalogue, 0, 9, 2, 500);
  EXPECT_TRUE(g_invalidated.empty());
  ASSERT_EQ(catalogue->operations.size(), 1u);
  catalogue->operations.front()->start();
  EXPECT_EQ(catalogue->operations.size(), 1u);
  EXPECT_EQ(catalogue->operations.front()->state, 2);

  // The catalogue, the hook, the friends list and the services are all shared by the whole
  // program, so each is put back for the tests that follow.
  record_catalogue_reset(catalogue);
  catalogue_invalidate_hook_set(nullptr);
  friends_list.enumeration_complete = 0;
  online_game_services_set(nullptr);
}

TEST(CatalogueRecordCopies, TheGuardedCopyClearsPastTheLengthAndThePlainCopyKeepsIt) {
  CatalogueRecord fresh;
  // The unknown time is 32 bits of ones in a 64-bit field, not 64 bits of ones.
  EXPECT_EQ(fresh.timestamp, 0x00000000FFFFFFFFull);
  EXPECT_EQ(fresh.data_length, 0u);
  CatalogueRecord source;
  source.name = "n";
  // Fills the whole block although only 8 bytes are declared, so the two kinds of copy can be told
  // apart past the length.
  for (uint8_t& b : source.data) b = 0xEE;
  source.data_length = 8;
  CatalogueRecord guarded(source);
  EXPECT_EQ(guarded.data[7], 0xEE);
  EXPECT_EQ(guarded.data[8], 0);
  // Declared first and assigned afterwards on purpose: written as one statement, this would call
  // the copy constructor, which is the guarded copy.
  CatalogueRecord plain;
  plain = source;
  EXPECT_EQ(plain.data[127], 0xEE);
  source.name = "changed";
  EXPECT_EQ(guarded.name, "n");
  // One more than the 128 bytes of the block. The copy then takes neither the length nor the
  // bytes.
  source.data_length = 129;
  CatalogueRecord broken(source);
  EXPECT_EQ(broken.data_length, 0u);
  EXPECT_EQ(broken.data[0], 0);
  EXPECT_TRUE(catalogue_time_unknown(kCatalogueNoTime));
  EXPECT_EQ(catalogue_record_age(record("a", 1, 0, 90), 100), 10u);
}

}  // namespace
}  // namespace vantor
