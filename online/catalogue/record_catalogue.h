// The record catalogue: the game-wide store of catalogue records. Two result
// lists take the answers of online requests, one selected record is what
// the display code reads, and ten per-progress-table maps keep, for each
// entry, one record per player sorted by value (highest first). It owns the
// queue of pending catalogue operations and runs one call of the front one
// per fixed step while the online link is up.
//
// The entry lists are filled on the job-queue worker (the import job) and
// read on the main thread: every reader of them holds the catalogue's
// lock (CatalogueEntriesLock) while it looks at a list.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/bases/catalogue_record.h"
#include "data/records/json_document.h"
#include "platform/threads/job_queue.h"

namespace vantor {

inline constexpr int32_t kCatalogueTables = 10;

// A queued catalogue operation: 0 new (start), 1 running (update), 2 and 3
// finished (destroyed by the pump); any other state blocks the queue.
class CatalogueOperation {
 public:
  virtual ~CatalogueOperation() = default;
  virtual void start() = 0;
  virtual void update() = 0;
  int32_t state = 0;
};

class RecordCatalogueBase {
 public:
  RecordCatalogueBase();
  virtual ~RecordCatalogueBase();
  RecordCatalogueBase(const RecordCatalogueBase&) = delete;
  RecordCatalogueBase& operator=(const RecordCatalogueBase&) = delete;

  CatalogueResultList primary_results;
  CatalogueResultList secondary_results;
  CatalogueRecord selected_record;
  std::map<int32_t, CatalogueResultList> entry_lists[kCatalogueTables];
  uint8_t request_pending = 0;
  uint8_t results_ready = 0;

  // Guards entry_lists, the change flags and the pending raises.
  mutable std::recursive_mutex entries_lock;
};

// A raise of the local player's progress entry found by the worker; the
// main thread applies it in the catalogue's step.
struct ProgressRaise {
  int32_t table = 0;
  int32_t entry = 0;
  uint64_t value = 0;
  uint64_t timestamp = 0;
};

class RecordCatalogue : public RecordCatalogueBase {
 public:
  RecordCatalogue() = default;
  ~RecordCatalogue() override;

  virtual void deliver_results(const CatalogueResultList& list, bool to_secondary);
  // Called on the job-queue worker; takes the lock itself.
  virtual void store_record(int32_t table, int32_t entry, const CatalogueRecord& record);
  virtual void report_failure(const char* text) {}

  std::deque<CatalogueOperation*> operations;
  int32_t current_request_id = -1;
  uint8_t secondary_ready = 0;
  uint8_t settled = 0;
  uint8_t records_changed = 0;
  uint8_t has_other_records = 0;
  // Cleared by the item callout whenever it opens or closes for a selection.
  uint8_t selection_flag = 0;
  std::vector<ProgressRaise> pending_raises;
};

// Holds the catalogue's lock for a reader of the entry lists (nothing for
// no catalogue).
class CatalogueEntriesLock {
 public:
  explicit CatalogueEntriesLock(const RecordCatalogue* catalogue);
  CatalogueEntriesLock(const CatalogueEntriesLock&) = delete;
  CatalogueEntriesLock& operator=(const CatalogueEntriesLock&) = delete;

 private:
  std::unique_lock<std::recursive_mutex> hold_;
};

// Created on first use; null when the allocation fails (the next call tries
// again).
RecordCatalogue* get_record_catalogue();
// The start-up row and its exit: the catalogue is made at start and goes
// with its pending operations at exit.
void record_catalogue_init();
void record_catalogue_exit();
// Once per fixed step, before the online services' step: applies pending
// progress raises, then one call of the front operation while the link is
// up.
void record_catalogue_step(RecordCatalogue* catalogue);
// The latch: set once the queue was found empty; cleared by the reset.
uint8_t record_catalogue_settled(RecordCatalogue* catalogue);
// Done once an answer was delivered and nothing is queued.
bool record_catalogue_is_done(const RecordCatalogue* catalogue);
// Pending operations destroyed front first, every list emptied (the map
// entries kept), the flags cleared.
void record_catalogue_reset(RecordCatalogue* catalogue);
// Pushed at the back of the queue; the catalogue owns it from here.
void record_catalogue_queue(RecordCatalogue* catalogue, CatalogueOperation* operation);

void record_list_clear(std::vector<CatalogueRecord>& records);
void result_list_reset(CatalogueResultList& list);
void result_list_assign(CatalogueResultList& destination, const CatalogueResultList& source);
// Highest value first, compared unsigned; not stable.
void catalogue_sort_records(std::vector<CatalogueRecord>::iterator first,
                            std::vector<CatalogueRecord>::iterator last);

// The entry queries (each takes the lock for its own look-up).
uint64_t entry_local_value(RecordCatalogue* catalogue, int32_t table, int32_t entry);
// The entry's list or null; hold a CatalogueEntriesLock while using it.
CatalogueResultList* find_entry_list(RecordCatalogue* catalogue, int32_t table, int32_t entry);
// 1 with the record shown for the entry (the best of its list) in out, 0
// when its list holds none; hold a CatalogueEntriesLock while using it.
uint8_t entry_display_record_find(RecordCatalogue* catalogue, int32_t table, int32_t entry,
                                  const CatalogueRecord** out);
// A better record of the last week than the local player's own (out points
// into the entry's list: hold a CatalogueEntriesLock while using it).
bool catalogue_recent_better_record(RecordCatalogue* catalogue, int32_t table, int32_t entry,
                                    const CatalogueRecord** out);
uint64_t catalogue_floor_value(RecordCatalogue* catalogue, int32_t table, int32_t entry);
// The value word of the entry's parameter record (the board its records
// stand on); 0 for a stale handle.
uint32_t entry_parameter_word(int32_t table, int32_t entry);
// The change flag the menu object reads and clears.
uint8_t catalogue_flag_get(RecordCatalogue* catalogue);
void catalogue_flag_clear(RecordCatalogue* catalogue);
void catalogue_flag_set(RecordCatalogue* catalogue);

// The record shown beside an entry: the one just above the local player's
// among the friends' delivered records (or the next above a target; all
// ones: none), else the local player's own. Always true.
inline constexpr uint64_t kNoTargetValue = ~0ull;
bool choose_display_record(RecordCatalogue* catalogue, int32_t table, int32_t entry, CatalogueRecord** out,
                           uint64_t target);
// The friends' rows of a board: the request id becomes the current one, so
// the answer fills the primary results, and the secondary results the
// display choice reads.
void request_friend_records(RecordCatalogue* catalogue, int32_t user, int32_t request_id, int32_t notify_a,
                            int32_t notify_b);
// The friends' rows of one entry's board, one read per user.
void request_friend_entry_records(RecordCatalogue* catalogue, int32_t user, uint32_t entry_id);

// The friend's two texts by online id (the constant default when none).
const char* friend_display_text_by_id(uint64_t id);
const char* friend_name_by_id(uint64_t id);
// The player-record code's submission of an entry's value: the record
// tables' views of the entry's board are emptied and one entry operation is
// queued.
void catalogue_request_entry(RecordCatalogue* catalogue, int32_t user, int32_t table, int32_t entry,
                             uint64_t value);
// The operation of one user's progress entry. It keeps the entry's board
// (the definition's value word; none for an absent definition), table,
// entry and value; when the pump starts it, the friends' and the user's own
// rows of that board are read again (their answers fill the entry's list
// of the table) and it ends. The value itself reaches the board through the
// score write, queued before it.
class CatalogueEntryTask : public CatalogueOperation {
 public:
  CatalogueEntryTask(RecordCatalogue* owner, int32_t user, const void* definition, int32_t table, int32_t entry,
                     uint64_t value);
  void start() override;
  void update() override {}

  RecordCatalogue* owner = nullptr;
  int32_t user = 0;
  bool has_board = false;
  uint32_t board = 0;
  int32_t table = 0;
  int32_t entry = 0;
  uint64_t value = 0;
};
// Builds the entry operation and appends it to the catalogue's queue.
void catalogue_entry_request_build(RecordCatalogue* catalogue, int32_t user, const void* definition, int32_t table,
                                   int32_t entry, uint64_t value);
void catalogue_job_finish(Task* job);

// The record tables' requests (a list id is a board): a page of ranks and
// the rows around the local user, each answer in the primary results; their
// friends' rows are request_friend_records.
void catalogue_request_range(RecordCatalogue* catalogue, int32_t list, int32_t first, int32_t count, int32_t a,
                             int32_t b);
void catalogue_request_query(RecordCatalogue* catalogue, int32_t zero, int32_t list, int32_t count, int32_t a,
                             int32_t b);
// 0 when it holds no result, else its result-ready byte.
uint8_t catalogue_result_ready(const RecordCatalogue* catalogue);
// Tells the record tables that a list's data is no longer valid, through
// the hook the title installs (none: nothing is told).
using CatalogueInvalidateHook = void (*)(int32_t list_id);
void catalogue_invalidate_hook_set(CatalogueInvalidateHook hook);
void catalogue_list_invalidate(int32_t list_id);

// A player's progress document turned into records on the job-queue worker.
class CatalogueImportJob : public Task {
 public:
  // The owner's names are taken here, on the caller's thread.
  CatalogueImportJob(const JsonValue& document, uint64_t owner_id, uint8_t owner_is_local);
  void first_step() override;   // import_job_run
  void second_step() override;  // finish

  JsonDocument document;
  uint64_t owner_id = 0;
  uint8_t owner_is_local = 0;
  std::string owner_display_name;
  std::string owner_name;
  uint64_t online_time = 0;
};
void post_import_job(RecordCatalogue* catalogue, const JsonValue& document, uint64_t owner_id,
                     uint8_t owner_is_local);
// The document's entries into the catalogue's entry lists.
void import_job_run(CatalogueImportJob* job);

}  // namespace vantor
