/*
 * Sends scores, friend messages and leaderboard reads to the record service, and turns the replies
 * into catalogue records for an owner. Free functions build a task and put it on the record
 * catalogue. A task's start sends one request and sets state 1, and update polls that request and
 * sets state 2 at the end. A start that finds no ready dispatcher returns with state unchanged, so
 * it can be called again. Replies are written into rows that the task itself holds, so those rows
 * must stay in place while a request runs.
 */
#include "online/leaderboards/leaderboard_tasks.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <spdlog/spdlog.h>

#include "data/records/player_record.h"
#include "data/records/player_record_services.h"
#include "data/records/progress_tables.h"
#include "net/core/name_hash.h"
#include "net/core/net_log.h"
#include "net/service/service_methods.h"
#include "online/constants.h"
#include "online/platform/platform_services.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "online/services/online_game_services.h"
#include "online/services/online_services.h"

namespace vantor {

namespace oc = online_constants;

// ----- rows

LeaderboardRow::LeaderboardRow() = default;

LeaderboardRow::~LeaderboardRow() { std::memset(text, 0, sizeof text); }

// Fields are taken in the order write puts them, so both must change together. The chain stops at
// the first failed read and leaves the later fields as they were.
bool LeaderboardRow::read(NetRef<NetByteBuffer> buffer) {
  if (!StatRecord::read(buffer)) return false;
  NetByteBuffer* b = buffer.get();
  uint32_t size = sizeof data;
  return bytebuffer_read_string(b, text, sizeof text) && bytebuffer_read_blob(b, data, &size) &&
         bytebuffer_read_i32(b, &data_length);
}

bool LeaderboardRow::write(NetByteBuffer* buffer) const {
  return StatRecord::write(buffer) && bytebuffer_write_text(buffer, text, sizeof text) &&
         bytebuffer_write_blob(buffer, data, sizeof data) && bytebuffer_write_i32(buffer, data_length);
}

// The row carries an age, not a date, so the time is found by subtraction: with now 1000 and extra
// 60 the timestamp is 940. The caller must pass the clock those ages are measured against.
CatalogueRecord row_to_catalogue_record(const LeaderboardRow& row, uint64_t local_id, uint64_t now) {
  CatalogueRecord r;
  r.position = row.owner_id;
  // strnlen bounds the name to its array, so a name that fills it without a terminator is still
  // read correctly.
  r.name = std::string(row.name, strnlen(row.name, sizeof row.name));
  r.secondary_name = r.name;
  r.value = uint64_t(row.value);
  r.is_own_entry = row.id == local_id ? 1 : 0;
  r.timestamp = now - row.extra;
  // The length came from the reply and is not checked by LeaderboardRow::read. The sign is tested
  // before the cast, since -1 as size_t would be a huge copy. Outside the range the record simply
  // gets no data.
  if (row.data_length >= 0 && row.data_length <= int32_t(kCatalogueRecordDataSize)) {
    std::memcpy(r.data, row.data, size_t(row.data_length));
    r.data_length = uint32_t(row.data_length);
  }
  return r;
}

uint64_t local_user_id() {
  OnlineServices* services = online_services_existing();
  if (services && services->online_id.value != 0) return services->online_id.value;
  // Without an online id the name hash stands in. friend_id falls back the same way, so ids from
  // both can be compared with each other.
  return name_hash64(user_display_name(online_game_services().active_user_slot()));
}

uint32_t leaderboard_board_id(int32_t table, int32_t entry) {
  return entry_parameter_word(table, entry);
}

// ----- the task base

NetRequestDispatcher* leaderboard_dispatcher() {
  OnlineServices* services = online_services_existing();
  NetContext* ctx = services ? services->net_context : nullptr;
  if (!ctx || !ctx->dispatcher || ctx->net_context_state() != kNetContextReady) return nullptr;
  return ctx->dispatcher;
}

// A null request counts as not done. Code that waits on this must test for null first, or it would
// wait forever.
bool leaderboard_request_done(const NetRef<NetRequest>& request) {
  return request && request->request_poll() >= kRequestCompleted;
}

uint32_t leaderboard_request_result(const NetRef<NetRequest>& request) {
  if (!request) return 3;
  // Zero means success and comes only from a completed request. One that ended in another state
  // with result 0 is reported as 3, so callers need just the one comparison.
  return request->state == kRequestCompleted ? request->result : (request->result ? request->result : 3);
}

void LeaderboardTask::deliver(const LeaderboardResult& result, bool to_secondary) {
  if (!owner) return;
  CatalogueResultList list;
  // The status is the inverse of the timeout mark: a timeout gives 0, anything else gives 1, even
  // a failed read with no records.
  list.status = result.timed_out ? 0 : 1;
  list.request_id = int32_t(result.board_id);
  list.records = result.records;
  list.list_flag = result.result_flag;
  // Cleared before the call, so that a read begun from inside deliver_results keeps the pending
  // mark it sets.
  owner->request_pending = 0;
  owner->deliver_results(list, to_secondary);
}

void LeaderboardTask::own_row(int32_t a, int32_t b, const CatalogueRecord& record) {
  if (owner) owner->store_record(a, b, record);
}

void LeaderboardTask::fail(const char* text) {
  if (!owner) return;
  owner->request_pending = 0;
  owner->report_failure(text);
}

// ----- score submission

ScoreSubmitTask::ScoreSubmitTask(const std::vector<LeaderboardRow>& source, int32_t table, int32_t entry)
    : progress_table(table), progress_entry(entry) {
  rows.reserve(source.size());
  for (const LeaderboardRow& r : source) {
    LeaderboardRow copy;
    copy.slot = r.slot;
    copy.id = r.id;
    copy.mode = r.mode;
    copy.value = r.value;
    copy.owner_id = r.owner_id;
    std::memcpy(copy.name, r.name, sizeof copy.name);
    copy.extra = r.extra;
    // Text that fills the source is cut to 127 characters, so the copy always ends with a
    // terminator.
    std::snprintf(copy.text, sizeof copy.text, "%s", r.text);
    std::memcpy(copy.data, r.data, sizeof copy.data);
    copy.data_length = r.data_length;
    rows.push_back(copy);
  }
}

void ScoreSubmitTask::start() {
  OnlineServices* services = online_services_existing();
  // The id is stamped when sending, not when the task is built, so a sign-in while the task is
  // queued still counts.
  for (LeaderboardRow& r : rows) r.id = services ? services->online_id.value : 0;
  NetRequestDispatcher* d = leaderboard_dispatcher();
  if (!d) return;
  std::vector<StatRecord*> list;
  // These pointers lead into rows, so the vector must not grow or be cleared before the request
  // ends; update clears it only after that.
  for (LeaderboardRow& r : rows) list.push_back(&r);
  record_write_request(&request, d, list.data(), uint32_t(list.size()));
  if (request) state = 1;
}

void ScoreSubmitTask::update() {
  if (!request) {
    state = 2;
    return;
  }
  if (!leaderboard_request_done(request)) return;
  // Only a success marks the progress entry as submitted. A failure leaves the entry alone, and
  // the task still ends without a second try.
  if (leaderboard_request_result(request) == 0) {
    if (PlayerRecordSet* set = player_record_set()) {
      const int32_t user = online_game_services().active_user_slot();
      // A negative slot means no active user and falls back to slot 0, which also keeps the shift
      // below valid. Slot 2 sets mask value 4.
      const int32_t slot = user < 0 ? 0 : user;
      progress_submit_done(*player_record_at(set, slot), uint32_t(progress_table), progress_entry);
      set->pending_mask |= 1u << slot;
    }
  }
  rows.clear();
  state = 2;
}

// The row's id is left unset here because ScoreSubmitTask::start fills it in.
void submit_score(int32_t user, uint32_t board, int32_t table, int32_t entry, int64_t score) {
  LeaderboardRow row;
  row.slot = board;
  row.value = score;
  std::snprintf(row.text, sizeof row.text, oc::kRowTextFormat, user_display_name(user));
  if (const UserRecord* record = get_user_record(user)) {
    // The identity block is cut to the 128 bytes of data: a length of 200 sends 128. With no user
    // record data_length stays 0.
    const uint32_t n = std::min<uint32_t>(record->identity.length, sizeof row.data);
    std::memcpy(row.data, record->identity.block, n);
    row.data_length = int32_t(n);
  }
  row.mode = oc::kSubmitKind;
  spdlog::info("leaderboards: a score of {} goes to board {}", score, board);
  record_catalogue_queue(get_record_catalogue(), new ScoreSubmitTask({row}, table, entry));
}

void post_online_text(const char* text) {
  if (OnlineServices* services = get_online_services()) online_services_post_text(services, text);
}

FriendMessageTask::FriendMessageTask(std::string text) : message(std::move(text)) {}

void FriendMessageTask::start() {
  NetRequestDispatcher* d = leaderboard_dispatcher();
  if (!d) return;
  // With nobody to write to, the task ends without a request.
  if (user_ids.empty()) {
    state = 2;
    return;
  }
  // One byte more than the size is sent, to include the terminator: "hi" goes out as 3 bytes.
  record_blob_request(&request, d, user_ids.data(), uint32_t(user_ids.size()),
                      reinterpret_cast<const uint8_t*>(message.c_str()), uint32_t(message.size() + 1));
  state = request ? 1 : 2;
}

void FriendMessageTask::update() {
  // The result is not looked at, so a failed message ends the task just as a delivered one does.
  if (!request || leaderboard_request_done(request)) state = 2;
}

namespace {
uint64_t friend_id(const TextRecord128& f) { return f.user_id ? f.user_id : name_hash64(f.name.c_str()); }
}  // namespace

void send_friends_message(int32_t user, const std::string& message) {
  friends_list_refresh(user);
  auto* task = new FriendMessageTask(message);
  // The recipients are fixed at this point; later changes to the friends list do not reach the
  // task.
  for (const TextRecord128& f : friends_list.entries) task->user_ids.push_back(friend_id(f));
  record_catalogue_queue(get_record_catalogue(), task);
}

// ----- board reads

BoardReadTask::BoardReadTask(uint32_t board, RecordCatalogue* catalogue, int32_t a, int32_t b, bool secondary)
    : board_id(board), user_id(local_user_id()), notify_arg_a(a), notify_arg_b(b), to_secondary(secondary) {
  owner = catalogue;
  if (owner) {
    // The owner is marked busy as soon as the task is built, so it also reads as pending while the
    // task waits in the queue.
    owner->results_ready = 0;
    owner->request_pending = 1;
  }
}

// The slots point into rows, and assign may move the vector's memory, so they are rebuilt each
// time, after the rows.
void BoardReadTask::make_rows(uint32_t n) {
  rows.assign(n, LeaderboardRow());
  row_slots.clear();
  for (LeaderboardRow& r : rows) row_slots.push_back(&r);
}

// More than a test: once nothing stands in the way it also empties the owner's primary results.
// The old results therefore stay until a new request is about to go out.
bool BoardReadTask::sending_possible() {
  if (request && !leaderboard_request_done(request)) return false;
  if (!leaderboard_dispatcher()) return false;
  if (owner) {
    record_list_clear(owner->primary_results.records);
    owner->results_ready = 0;
  }
  return true;
}

// Must come after the last deliver or fail: it drops the board id and the owner, and without an
// owner both do nothing.
void BoardReadTask::finish_rows() {
  rows.clear();
  row_slots.clear();
  board_id = 0;
  owner = nullptr;
}

void BoardReadTask::update() {
  const uint64_t now = record_services().time_now();
  // Tested before the request is polled, so a reply that is seen only after the limit is dropped
  // even if it is complete.
  if (uint64_t(now - uint64_t(start_time)) > oc::kReadTimeoutSeconds) {
    deliver({1, board_id, {}, 0}, to_secondary);
    finish_rows();
    state = 2;
    return;
  }
  if (!request) {
    state = 2;
    return;
  }
  if (!leaderboard_request_done(request)) return;
  if (leaderboard_request_result(request) != 0) {
    // The owner hears of a failure twice: first the text, then an empty list with status 1.
    fail(oc::kReadFailedText);
    deliver({0, board_id, {}, 0}, to_secondary);
  } else if (owner) {
    // The board id is set inside the loop, so a read made with zero rows delivers request id -1.
    LeaderboardResult result{0, ~0u, {}, 0};
    // Row ages are taken off the online clock, while the timeout above runs on time_now. The two
    // must not be mixed.
    const uint64_t server_now = record_services().online_time_now();
    // The reply's count is held to the rows that exist: 50 reported for 10 rows gives 10.
    const uint32_t filled = std::min<uint32_t>(request->reply_count, uint32_t(rows.size()));
    for (uint32_t i = 0; i < uint32_t(rows.size()); ++i) {
      result.board_id = board_id;
      if (i >= filled || rows[i].owner_id == 0) continue;
      CatalogueRecord record = row_to_catalogue_record(rows[i], user_id, server_now);
      result.records.push_back(record);
      // With either argument at -1 the own row is not stored separately. When it is, that happens
      // before the whole list is delivered.
      if (record.is_own_entry && notify_arg_a != -1 && notify_arg_b != -1) own_row(notify_arg_a, notify_arg_b, record);
    }
    deliver(result, to_secondary);
  }
  finish_rows();
  state = 2;
}

RangeReadTask::RangeReadTask(uint32_t board, int32_t first, int32_t row_count, RecordCatalogue* catalogue, int32_t a,
                             int32_t b)
    : BoardReadTask(board, catalogue, a, b, false), first_rank(first) {
  // A negative count becomes 0 before the cast, which would otherwise ask for billions of rows.
  make_rows(uint32_t(std::max(row_count, 0)));
}

void RangeReadTask::start() {
  if (!sending_possible()) return;
  record_page_request(&request, leaderboard_dispatcher(), board_id, uint64_t(int64_t(first_rank)), row_slots.data(),
                      uint32_t(rows.size()));
  // The timeout counts from sending, so time spent in the queue does not use it up.
  start_time = int64_t(record_services().time_now());
  state = 1;
}

NearbyReadTask::NearbyReadTask(uint32_t board, int32_t row_count, RecordCatalogue* catalogue, int32_t a, int32_t b)
    : BoardReadTask(board, catalogue, a, b, false) {
  make_rows(uint32_t(std::max(row_count, 0)));
}

void NearbyReadTask::start() {
  if (!sending_possible()) return;
  // The page is chosen by the user's id, where the range read passes a rank.
  record_page_request_b(&request, leaderboard_dispatcher(), board_id, user_id, row_slots.data(),
                        uint32_t(rows.size()));
  start_time = int64_t(record_services().time_now());
  state = 1;
}

FriendsReadTask::FriendsReadTask(uint32_t board, RecordCatalogue* catalogue, int32_t a, int32_t b, bool secondary)
    : BoardReadTask(board, catalogue, a, b, secondary) {}

void FriendsReadTask::start() {
  // Each call counts, whether it then waits for the friends list or for the dispatcher, so this
  // one limit covers both. Past it the owner gets an empty timed-out list.
  if (++wait_steps > oc::kFriendsWaitSteps) {
    deliver({1, board_id, {}, 0}, to_secondary);
    state = 2;
    return;
  }
  friends_list_refresh(0);
  if (!friends_list_ready(&friends_list)) return;
  // Rebuilt on each try, or a repeated start would add the same friends again.
  user_ids.clear();
  for (const TextRecord128& f : friends_list.entries) user_ids.push_back(friend_id(f));
  user_ids.push_back(user_id);
  if (owner) owner->results_ready = 0;
  // One row per id, the user's own included: 3 friends make 4 rows.
  make_rows(uint32_t(user_ids.size()));
  if (!sending_possible()) return;
  record_ids_request(&request, leaderboard_dispatcher(), board_id, user_ids.data(), uint32_t(user_ids.size()),
                     row_slots.data());
  start_time = int64_t(record_services().time_now());
  state = 1;
}

namespace {
void queue_read(RecordCatalogue* owner, uint32_t board, LeaderboardTask* task) {
  if (owner) {
    // The same cast that deliver uses for request_id, so the two values can be compared.
    owner->current_request_id = int32_t(board);
    owner->results_ready = 0;
  }
  // The task goes to the program's catalogue, whichever owner receives its results.
  record_catalogue_queue(get_record_catalogue(), task);
}
}  // namespace

void queue_range_read(uint32_t board, int32_t first_rank, int32_t row_count, RecordCatalogue* owner, int32_t a,
                      int32_t b) {
  queue_read(owner, board, new RangeReadTask(board, first_rank, row_count, owner, a, b));
}

void queue_nearby_read(uint32_t board, int32_t row_count, RecordCatalogue* owner, int32_t a, int32_t b) {
  queue_read(owner, board, new NearbyReadTask(board, row_count, owner, a, b));
}

void queue_friends_read(RecordCatalogue* owner, uint32_t board, int32_t a, int32_t b, bool to_secondary) {
  queue_read(owner, board, new FriendsReadTask(board, owner, a, b, to_secondary));
}

// ----- batch reads

BatchReadTask::BatchReadTask() {
  for (int i = 0; i < 20; ++i) {
    row_slots[i] = new StatRecordRef(&rows[i]);
    // Both arrays hold the same pointers under two types, and each ref points at a row inside this
    // object, so the task must not be copied or moved.
    row_records[i] = row_slots[i];
  }
  user_id = local_user_id();
}

BatchReadTask::~BatchReadTask() {
  // Deleted through this array only; row_records holds the same pointers, and freeing those too
  // would be a double delete.
  for (StatRecordRef*& slot : row_slots) {
    delete slot;
    slot = nullptr;
  }
}

void BatchReadTask::start() {
  if (request && !leaderboard_request_done(request)) return;
  NetRequestDispatcher* d = leaderboard_dispatcher();
  if (!d) return;
  const uint32_t m = std::min<uint32_t>(board_count, 20);
  // queue_batch_reads gives each task exactly one user. update relies on that when it pairs
  // rows[i] with boards[i].
  const uint32_t n = uint32_t(user_ids.size());
  record_matrix_request(&request, d, user_ids.data(), boards, row_slots, m, n, row_records);
  start_time = int64_t(record_services().time_now());
  state = 1;
}

void BatchReadTask::update() {
  const uint64_t now = record_services().time_now();
  if (uint64_t(now - uint64_t(start_time)) > oc::kReadTimeoutSeconds) {
    fail(oc::kReadTimeoutText);
    // There is no return here: a request still running is left alone below, and state 2 keeps late
    // rows from being delivered.
    state = 2;
  }
  if (request) {
    if (!leaderboard_request_done(request)) return;
    if (leaderboard_request_result(request) != 0) {
      fail(oc::kReadFailedText);
    } else if (owner && state != 2) {
      // The rows go to the owner as the board reads hand theirs over.
      const uint64_t server_now = record_services().online_time_now();
      const uint32_t filled = std::min<uint32_t>(request->reply_count, std::min<uint32_t>(board_count, 20));
      for (uint32_t i = 0; i < filled; ++i) {
        if (rows[i].owner_id == 0) continue;
        LeaderboardResult result{0, boards[i], {}, 0};
        result.records.push_back(row_to_catalogue_record(rows[i], user_id, server_now));
        // Each filled row becomes a list of its own under its board id, always sent to the
        // secondary results.
        deliver(result, true);
      }
      // Covers a reply in which no row was used, since then deliver never cleared the mark.
      owner->request_pending = 0;
    }
    owner = nullptr;
    state = 2;
  } else {
    state = 2;
  }
}

void queue_batch_reads(int32_t user, const std::vector<TextRecord128>& friends, const std::vector<uint32_t>& boards,
                       RecordCatalogue* owner) {
  const int32_t nb = int32_t(boards.size());
  const float product = float(nb) * oc::kBatchGroupFactor;
  int32_t groups = int32_t(product);
  // Rounds up so that a partly filled group gets its own task: 2.25 gives 3 groups, exactly 2
  // stays 2. No boards gives 0, and nothing is queued.
  if (product != float(groups)) groups += 1;
  const int32_t nf = int32_t(friends.size());
  const int32_t users = nf + 1;
  if (users <= 0 || groups <= 0) return;
  for (int32_t i = 0; i < users; ++i) {
    for (int32_t g = 0; g < groups; ++g) {
      auto* task = new BatchReadTask();
      task->owner = owner;
      if (i < nf) task->user_ids.push_back(friend_id(friends[size_t(i)]));
      // The last index lies one past the friends and stands for the local user. Its fallback
      // hashes the name of the given user, not of the active slot as local_user_id does.
      if (i == users - 1) {
        OnlineServices* services = online_services_existing();
        const uint64_t id = services && services->online_id.value ? services->online_id.value
                                                                   : name_hash64(user_display_name(user));
        task->user_id = id;
        task->user_ids.push_back(id);
      }
      // Group g starts at board g * 20. With 45 boards, group 0 takes 0 to 19, group 1 takes 20 to
      // 39 and group 2 the last 5.
      for (int32_t k = g * 20; k < nb && task->board_count < 20; ++k) task->boards[task->board_count++] = boards[size_t(k)];
      if (owner) owner->request_pending = 1;
      record_catalogue_queue(get_record_catalogue(), task);
    }
  }
}

}  // namespace vantor
