/*
 * Keeps score records by table and entry, the result lists of leaderboard reads, and a queue of
 * operations that it owns. store_record files a record under entries_lock, from the import worker
 * too, and the player's own record also leaves a raise. record_catalogue_step applies those raises
 * to the saved progress, then advances the front operation if the network state is ready.
 * deliver_results fills the primary and secondary lists, and choose_display_record picks from the
 * secondary one or builds a record from saved data.
 */
#include "online/catalogue/record_catalogue.h"

#include <algorithm>
#include <new>

#include "core/network/net_member.h"
#include "data/records/player_record.h"
#include "data/records/player_record_services.h"
#include "data/records/progress_tables.h"
#include <spdlog/spdlog.h>

#include "kiln/logging/logging.h"
#include "online/constants.h"
#include "online/leaderboards/leaderboard_tasks.h"
#include "online/platform/platform_services.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "online/services/online_game_services.h"
#include "online/services/online_services.h"
#include "platform/system/exit_table.h"

namespace vantor {

namespace oc = online_constants;

namespace {

RecordCatalogue* g_record_catalogue = nullptr;

std::map<int32_t, CatalogueResultList>* table_map(RecordCatalogue* c, int32_t table) {
  return table >= 0 && table < kCatalogueTables ? &c->entry_lists[table] : nullptr;
}

void destroy_front_operations(RecordCatalogue* c) {
  while (!c->operations.empty()) {
    CatalogueOperation* op = c->operations.front();
    delete op;
    c->operations.pop_front();
  }
}

int32_t active_user() {
  const int32_t slot = online_game_services().active_user_slot();
  // With no active slot the first one stands in, so the record lookups get an index that is not
  // negative.
  return slot < 0 ? 0 : slot;
}

// The player's saved entry takes the value and its stamp when it is lower.
void apply_raise(const ProgressRaise& raise) {
  PlayerRecordSet* set = player_record_set();
  if (!set) return;
  const int32_t user = active_user();
  PlayerRecord* record = player_record_at(set, user);
  ProgressEntry e = progress_entry_get(*record, uint32_t(raise.table), raise.entry);
  // An equal score writes nothing, so the earlier time stays: with 500 saved, a raise to 500 is
  // dropped and one to 501 replaces both score and time.
  if (!e || e.u64(pent::score) >= raise.value) return;
  e.set_u64(pent::score, raise.value);
  e.set_u64(pent::score_extra, raise.timestamp);
  profile_mark_dirty(*set, user);
}

}  // namespace

RecordCatalogueBase::RecordCatalogueBase() = default;
RecordCatalogueBase::~RecordCatalogueBase() = default;

RecordCatalogue::~RecordCatalogue() { destroy_front_operations(this); }

CatalogueEntriesLock::CatalogueEntriesLock(const RecordCatalogue* catalogue) {
  if (catalogue) hold_ = std::unique_lock<std::recursive_mutex>(catalogue->entries_lock);
}

RecordCatalogue* get_record_catalogue() {
  // The import job may be the first user, on the worker thread.
  static std::mutex creation;
  // Without the lock two threads could both find the pointer null and build two catalogues. A
  // failed allocation returns null, and the next call tries again.
  std::lock_guard<std::mutex> hold(creation);
  if (!g_record_catalogue) g_record_catalogue = new (std::nothrow) RecordCatalogue();
  return g_record_catalogue;
}

void record_catalogue_init() {
  (void)get_record_catalogue();
  exit_thunk_register(&record_catalogue_exit, "record_catalogue");
}

void record_catalogue_exit() {
  delete g_record_catalogue;
  g_record_catalogue = nullptr;
}

// Takes ownership in both cases: without a catalogue the operation is deleted at once, so the
// caller must not count on it afterwards.
void record_catalogue_queue(RecordCatalogue* catalogue, CatalogueOperation* operation) {
  if (catalogue && operation) catalogue->operations.push_back(operation);
  else delete operation;
}

void record_catalogue_step(RecordCatalogue* c) {
  if (!c) return;
  std::vector<ProgressRaise> raises;
  {
    CatalogueEntriesLock hold(c);
    // Swapped out under the lock and applied after its release, so the import worker is not held
    // up while progress is written. This comes before the network check, so raises are applied
    // without a ready network too.
    raises.swap(c->pending_raises);
  }
  for (const ProgressRaise& raise : raises) apply_raise(raise);
  OnlineServices* services = online_services_existing();
  if (!services || !net_member_state_ready(&services->record.network)) return;
  if (c->operations.empty()) return;
  CatalogueOperation* op = c->operations.front();
  if (!op) return;
  // One call moves the front operation by one stage, and a finished one is removed on the next
  // call. A CatalogueEntryTask takes two calls, start and removal, so three in a row take six.
  switch (op->state) {
    case 0: op->start(); break;
    case 1: op->update(); break;
    case 2:
    case 3:
      delete op;
      c->operations.pop_front();
      break;
    default: break;
  }
}

// Latches: once the queue has been seen empty it stays 1, even if operations are queued later,
// until record_catalogue_reset clears it.
uint8_t record_catalogue_settled(RecordCatalogue* c) {
  if (!c->settled && c->operations.empty()) c->settled = 1;
  return c->settled;
}

bool record_catalogue_is_done(const RecordCatalogue* c) {
  return c != nullptr && c->operations.empty() && c->results_ready != 0;
}

void record_list_clear(std::vector<CatalogueRecord>& records) { records.clear(); }

void result_list_reset(CatalogueResultList& list) {
  list.list_flag = 0;
  list.request_id = -1;
  list.status = 0;
  record_list_clear(list.records);
}

void result_list_assign(CatalogueResultList& destination, const CatalogueResultList& source) {
  destination.status = source.status;
  destination.request_id = source.request_id;
  destination.records = source.records;
  destination.list_flag = source.list_flag;
}

// pending_raises is left alone, so own scores already filed still reach the saved progress on the
// next step. The entry lists are emptied in place and their map nodes stay, so pointers to the
// lists remain valid while pointers to their records do not.
void record_catalogue_reset(RecordCatalogue* c) {
  destroy_front_operations(c);
  c->secondary_ready = 0;
  c->settled = 0;
  result_list_reset(c->primary_results);
  result_list_reset(c->secondary_results);
  // The selected record's block and its length stay as they were.
  CatalogueRecord& selected = c->selected_record;
  selected.position = 0;
  selected.name.clear();
  selected.secondary_name.clear();
  selected.value = 0;
  selected.is_own_entry = 0;
  selected.timestamp = kCatalogueNoTime;
  CatalogueEntriesLock hold(c);
  for (auto& map : c->entry_lists)
    for (auto& [entry, list] : map) result_list_reset(list);
  c->records_changed = 0;
  c->has_other_records = 0;
  c->results_ready = 0;
  c->request_pending = 0;
}

void RecordCatalogue::deliver_results(const CatalogueResultList& list, bool to_secondary) {
  // An answer to an older request does not replace the primary list: with request 7 current, a
  // list for 5 is skipped here. The secondary list, when asked for, takes any id, and
  // results_ready is set in either case.
  if (list.request_id == current_request_id) result_list_assign(primary_results, list);
  if (to_secondary) {
    result_list_assign(secondary_results, list);
    secondary_ready = 1;
  }
  results_ready = 1;
}

void catalogue_sort_records(std::vector<CatalogueRecord>::iterator first,
                            std::vector<CatalogueRecord>::iterator last) {
  std::sort(first, last, [](const CatalogueRecord& a, const CatalogueRecord& b) { return a.value > b.value; });
}

void RecordCatalogue::store_record(int32_t table, int32_t entry, const CatalogueRecord& record) {
  CatalogueEntriesLock hold(this);
  auto* map = table_map(this, table);
  if (!map) {
    // A record without a table of the ten has nowhere to go.
    static bool reported = false;
    if (!reported) spdlog::warn("record catalogue: a record of table {} is refused", table);
    reported = true;
    return;
  }
  auto found = map->find(entry);
  if (found == map->end()) {
    CatalogueResultList list;
    list.records.push_back(record);
    map->emplace(entry, std::move(list));
  } else {
    std::vector<CatalogueRecord>& records = found->second.records;
    // Rows are matched by secondary_name and the newest wins even when it is lower: with A 900 and
    // B 700, storing A 600 leaves B 700, A 600.
    auto same = std::find_if(records.begin(), records.end(),
                             [&](const CatalogueRecord& r) { return r.secondary_name == record.secondary_name; });
    if (same != records.end()) records.erase(same);
    records.push_back(record);
    catalogue_sort_records(records.begin(), records.end());
  }
  if (!record.is_own_entry) {
    records_changed = 1;
    has_other_records = 1;
  } else {
    // Left for record_catalogue_step, since this may run on the import worker and the saved
    // progress is written from the step.
    pending_raises.push_back({table, entry, record.value, record.timestamp});
  }
}

uint64_t entry_local_value(RecordCatalogue* c, int32_t table, int32_t entry) {
  CatalogueEntriesLock hold(c);
  const CatalogueResultList* list = find_entry_list(c, table, entry);
  if (!list) return 0;
  for (const CatalogueRecord& r : list->records)
    if (r.is_own_entry) return r.value;
  return 0;
}

// The lock ends with this call but the pointer lives on, so callers hold a CatalogueEntriesLock of
// their own while they use the list; the recursive mutex allows that.
CatalogueResultList* find_entry_list(RecordCatalogue* c, int32_t table, int32_t entry) {
  CatalogueEntriesLock hold(c);
  auto* map = table_map(c, table);
  if (!map) return nullptr;
  auto found = map->find(entry);
  return found == map->end() ? nullptr : &found->second;
}

// The front is the highest value because store_record sorts. *out points into the list, which a
// later store can shift, so the caller should keep the lock while reading it.
uint8_t entry_display_record_find(RecordCatalogue* c, int32_t table, int32_t entry, const CatalogueRecord** out) {
  CatalogueEntriesLock hold(c);
  const CatalogueResultList* list = find_entry_list(c, table, entry);
  if (list == nullptr || list->records.empty()) return 0;
  *out = &list->records.front();
  return 1;
}

// Looks for the highest recent record that beats the player's own. *out may be written even when
// the result is false, so it counts after true alone.
bool catalogue_recent_better_record(RecordCatalogue* c, int32_t table, int32_t entry, const CatalogueRecord** out) {
  CatalogueEntriesLock hold(c);
  const CatalogueResultList* list = find_entry_list(c, table, entry);
  if (!list) return false;
  const uint64_t now = record_services().online_time_now();
  uint64_t mine = 0;
  uint32_t mine_age = 0;
  for (const CatalogueRecord& r : list->records) {
    if (!r.is_own_entry) continue;
    mine = r.value;
    // Ages use the low 32 bits and survive a wrap: now 0x100000005 less stamp 0xFFFFFFFB is 10.
    mine_age = uint32_t(now) - uint32_t(r.timestamp);
  }
  if (mine == 0) return false;
  uint64_t since_entry = ~0ull;
  if (PlayerRecordSet* set = player_record_set()) {
    ProgressEntry e = progress_entry_get(*player_record_at(set, active_user()), uint32_t(table), entry);
    if (e) since_entry = now - e.u64(pent::score_extra);
  }
  uint64_t best = 0;
  for (const CatalogueRecord& r : list->records) {
    if (r.value <= best) continue;
    const uint32_t age = uint32_t(now) - uint32_t(r.timestamp);
    // A record must be no older than the player's own record and the saved score, and under the
    // recent limit. At time 1000, with both of those stamped 400, one stamped 900 has age 100
    // against 600 and passes if the limit is above 100.
    if (age <= mine_age && uint64_t(age) <= since_entry && age < oc::kRecentRecordSeconds) {
      *out = &r;
      best = r.value;
    }
  }
  return mine < best;
}

uint64_t catalogue_floor_value(RecordCatalogue* c, int32_t table, int32_t entry) {
  CatalogueEntriesLock hold(c);
  const CatalogueResultList* list = find_entry_list(c, table, entry);
  if (!list) return ~0ull;
  uint64_t mark = 0;
  for (const CatalogueRecord& r : list->records)
    if (r.is_own_entry) mark = r.value;
  // The own record passes its own test, so 900, 500 (own) and 300 give 500. Without an own record
  // the mark is 0 and the lowest value is returned; an empty list gives all bits set.
  uint64_t floor = ~0ull;
  for (const CatalogueRecord& r : list->records)
    if (r.value >= mark && r.value < floor) floor = r.value;
  return floor;
}

uint32_t entry_parameter_word(int32_t table, int32_t entry) {
  OnlineGameServices& game = online_game_services();
  const void* definition = game.entry_definition(table, entry);
  return definition ? game.definition_value_word(definition) : 0;
}

uint8_t catalogue_flag_get(RecordCatalogue* c) {
  // store_record sets this flag on the import worker too, so it is read and written under the
  // lock.
  CatalogueEntriesLock hold(c);
  return c->records_changed;
}
void catalogue_flag_clear(RecordCatalogue* c) {
  CatalogueEntriesLock hold(c);
  c->records_changed = 0;
}
void catalogue_flag_set(RecordCatalogue* c) {
  CatalogueEntriesLock hold(c);
  c->records_changed = 1;
}

// table and entry matter to the fallback alone. The result is true in every case, and *out points
// at selected_record, which the next call overwrites.
bool choose_display_record(RecordCatalogue* c, int32_t table, int32_t entry, CatalogueRecord** out, uint64_t target) {
  const std::vector<CatalogueRecord>& r = c->secondary_results.records;
  bool chosen = false;
  if (c->secondary_ready && !r.empty()) {
    if (target == kNoTargetValue) {
      size_t pick = r.size() - 1;
      for (size_t i = 0; i < r.size(); ++i) {
        if (r[i].is_own_entry) {
          // Takes the row just ahead of the player's: with 900, 700 and own 500 it is 700. A
          // player in the first row gets that row, and one who is absent gets the last.
          pick = i == 0 ? 0 : i - 1;
          break;
        }
      }
      c->selected_record = r[pick];
      chosen = true;
    } else {
      if (r.front().is_own_entry && target < r.front().value) {
        c->selected_record = r.front();
        chosen = true;
      }
      uint64_t own = 0;
      for (const CatalogueRecord& x : r)
        if (x.is_own_entry) own = x.value;
      // The loop below has no break, so the last row above the threshold stands. With 900, 700,
      // own 500 and target 600 it takes 900, then 700, the nearest to beat when rows run from high
      // to low.
      const uint64_t threshold = std::max(target, own);
      for (const CatalogueRecord& x : r) {
        if (x.value > threshold && x.value != ~0ull) {
          c->selected_record = x;
          chosen = true;
        }
      }
    }
  }
  // Reached when no results have come or no row fits, such as a target of 1000 over a best of 900.
  if (!chosen) {
    const int32_t user = active_user();
    CatalogueRecord own;
    own.name = user_display_name(user);
    own.secondary_name = own.name;
    own.is_own_entry = 1;
    own.timestamp = kCatalogueNoTime;
    uint64_t saved = 0;
    if (PlayerRecordSet* set = player_record_set()) {
      ProgressEntry e = progress_entry_get(*player_record_at(set, user), uint32_t(table), entry);
      if (e) saved = e.u64(pent::score);
    }
    own.value = std::max(saved, online_game_services().first_participant_score());
    if (const UserRecord* record = get_user_record(user)) {
      std::memcpy(own.data, record->identity.block, sizeof own.data);
      own.data_length = std::min<uint32_t>(record->identity.length, kCatalogueRecordDataSize);
    }
    c->selected_record = own;
  }
  *out = &c->selected_record;
  return true;
}

void request_friend_records(RecordCatalogue* c, int32_t user, int32_t request_id, int32_t notify_a,
                            int32_t notify_b) {
  c->secondary_ready = 0;
  friends_list_refresh(user);
  // The id is set and results_ready cleared before the read is queued: deliver_results compares
  // against this id, and a flag cleared later could wipe out an answer.
  c->current_request_id = request_id;
  c->results_ready = 0;
  queue_friends_read(c, uint32_t(request_id), notify_a, notify_b, true);
}

void request_friend_entry_records(RecordCatalogue* c, int32_t user, uint32_t entry_id) {
  friends_list_refresh(user);
  const std::vector<TextRecord128> friends = friends_list.entries;
  queue_batch_reads(user, friends, std::vector<uint32_t>{entry_id}, c);
}

namespace {
// The friend's entry, in the list refreshed for the active user.
const TextRecord128* friend_entry(uint64_t id) {
  // Each lookup refreshes the shared list, so a text from an earlier lookup has to be copied
  // before the next one.
  friends_list_refresh(online_game_services().active_user_slot());
  for (const TextRecord128& f : friends_list.entries)
    if (f.user_id == id) return &f;
  return nullptr;
}
}  // namespace

const char* friend_display_text_by_id(uint64_t id) {
  const TextRecord128* f = friend_entry(id);
  return f ? f->display_name.c_str() : oc::kFriendUnknownDisplay;
}

const char* friend_name_by_id(uint64_t id) {
  const TextRecord128* f = friend_entry(id);
  return f ? f->name.c_str() : oc::kFriendUnknownName;
}

CatalogueEntryTask::CatalogueEntryTask(RecordCatalogue* owner_, int32_t user_, const void* definition,
                                       int32_t table_, int32_t entry_, uint64_t value_)
    : owner(owner_), user(user_), table(table_), entry(entry_), value(value_) {
  // The board is taken now: the definition may be gone when the pump runs.
  if (definition) {
    has_board = true;
    board = online_game_services().definition_value_word(definition);
  }
}

void CatalogueEntryTask::start() {
  if (has_board) request_friend_entry_records(owner, user, board);
  // Done as soon as the reads are queued, without waiting for their results; with no definition
  // nothing is asked and the task ends the same way.
  state = 2;
}

void catalogue_entry_request_build(RecordCatalogue* c, int32_t user, const void* definition, int32_t table,
                                   int32_t entry, uint64_t value) {
  record_catalogue_queue(c, new CatalogueEntryTask(c, user, definition, table, entry, value));
}

void catalogue_request_entry(RecordCatalogue* c, int32_t user, int32_t table, int32_t entry, uint64_t value) {
  if (!c) return;
  OnlineGameServices& game = online_game_services();
  // The record tables' views of the entry's board are out of date from here.
  const void* definition = game.entry_definition(table, entry);
  if (definition) catalogue_list_invalidate(int32_t(game.definition_value_word(definition)));
  // Resolved again: the views let go of what they held of it.
  definition = game.entry_definition(table, entry);
  catalogue_entry_request_build(c, user, definition, table, entry, value);
}

void catalogue_job_finish(Task* job) { job->state.store(kTaskDone); }

}  // namespace vantor
