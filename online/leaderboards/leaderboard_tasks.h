// The online leaderboards: one row per user and board, written and read
// through the record service by tasks queued on the record catalogue (its
// pump starts the front task and polls it once per fixed step while the
// link is up). Read results come back to the catalogue as catalogue
// records: `deliver_results` with the board as request id, the local
// user's own row through `store_record`, failures through `report_failure`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/service/payload_records.h"
#include "net/service/service_request.h"
#include "online/catalogue/record_catalogue.h"
#include "platform/system/user_slot.h"

namespace vantor {

class OnlineServices;

// The row of the record service. Of the base's fields the slot is the
// board, the id the user, the mode the submit kind (sent as its low byte),
// the value the score, the owner id the rank (0: an empty row), the name
// the user's name and the extra word the row's age in seconds.
class LeaderboardRow : public StatRecord {
 public:
  LeaderboardRow();
  ~LeaderboardRow() override;
  uint32_t value_size() const override { return uint32_t(sizeof(LeaderboardRow)); }
  // The base's read, then the text, the data block and its length.
  bool read(NetRef<NetByteBuffer> buffer) override;
  // The base's write, then the text, the whole data block and its length.
  bool write(NetByteBuffer* buffer) const override;

  char text[128] = {};
  uint8_t data[128] = {};
  int32_t data_length = 0;
};

// The record of a returned row: rank, names, score, the own flag and the
// time the row was written.
CatalogueRecord row_to_catalogue_record(const LeaderboardRow& row, uint64_t local_user_id, uint64_t now);
// The online services' id of the user, else the hash of the active user's
// name.
uint64_t local_user_id();
// The board that holds the rows of a progress entry: the one the level's
// data names, which the records pages read too.
uint32_t leaderboard_board_id(int32_t table, int32_t entry);

struct LeaderboardResult {
  uint32_t timed_out = 0;
  uint32_t board_id = 0;
  std::vector<CatalogueRecord> records;
  uint8_t result_flag = 0;
};

// A catalogue operation on the leaderboards; `owner` (null for none) is
// told of results.
class LeaderboardTask : public CatalogueOperation {
 public:
  RecordCatalogue* owner = nullptr;
  NetRef<NetRequest> request;

 protected:
  // The result as the catalogue keeps it; clears the owner's busy byte.
  void deliver(const LeaderboardResult& result, bool to_secondary);
  void own_row(int32_t a, int32_t b, const CatalogueRecord& record);
  void fail(const char* text);
};

// The online services' dispatcher when the link is ready; null otherwise.
NetRequestDispatcher* leaderboard_dispatcher();
// The request has ended (status 2 or more).
bool leaderboard_request_done(const NetRef<NetRequest>& request);
uint32_t leaderboard_request_result(const NetRef<NetRequest>& request);

class ScoreSubmitTask : public LeaderboardTask {
 public:
  ScoreSubmitTask(const std::vector<LeaderboardRow>& rows, int32_t progress_table, int32_t progress_entry);
  void start() override;
  void update() override;

  std::vector<LeaderboardRow> rows;
  int32_t progress_table = 0;
  int32_t progress_entry = 0;
};

class FriendMessageTask : public LeaderboardTask {
 public:
  explicit FriendMessageTask(std::string message);
  void start() override;
  void update() override;

  std::vector<uint64_t> user_ids;
  std::string message;
};

// The player's row on the board; on success the level's upload mark is
// cleared and the record saved.
void submit_score(int32_t user, uint32_t board, int32_t progress_table, int32_t progress_entry, int64_t score);
void post_online_text(const char* text);
void send_friends_message(int32_t user, const std::string& message);

// The reads: rows by rank, around the local user, and of the friends with
// the local user's own.
class BoardReadTask : public LeaderboardTask {
 public:
  BoardReadTask(uint32_t board, RecordCatalogue* owner, int32_t notify_a, int32_t notify_b, bool to_secondary);
  void update() override;

  std::vector<LeaderboardRow> rows;
  std::vector<NetSerialValue*> row_slots;
  uint32_t board_id = 0;
  uint64_t user_id = 0;
  int32_t notify_arg_a = -1;
  int32_t notify_arg_b = -1;
  int64_t start_time = 0;
  bool to_secondary = false;

 protected:
  void make_rows(uint32_t n);
  void finish_rows();
  bool sending_possible();
};

class RangeReadTask : public BoardReadTask {
 public:
  RangeReadTask(uint32_t board, int32_t first_rank, int32_t row_count, RecordCatalogue* owner, int32_t a, int32_t b);
  void start() override;
  int32_t first_rank = 0;
};

class NearbyReadTask : public BoardReadTask {
 public:
  NearbyReadTask(uint32_t board, int32_t row_count, RecordCatalogue* owner, int32_t a, int32_t b);
  void start() override;
};

class FriendsReadTask : public BoardReadTask {
 public:
  FriendsReadTask(uint32_t board, RecordCatalogue* owner, int32_t a, int32_t b, bool to_secondary);
  void start() override;
  std::vector<uint64_t> user_ids;
  int32_t wait_steps = 0;
};

void queue_range_read(uint32_t board, int32_t first_rank, int32_t row_count, RecordCatalogue* owner, int32_t a,
                      int32_t b);
void queue_nearby_read(uint32_t board, int32_t row_count, RecordCatalogue* owner, int32_t a, int32_t b);
void queue_friends_read(RecordCatalogue* owner, uint32_t board, int32_t a, int32_t b, bool to_secondary = false);

// One user's rows on at most twenty boards.
class BatchReadTask : public LeaderboardTask {
 public:
  BatchReadTask();
  void start() override;
  void update() override;

  LeaderboardRow rows[20];
  StatRecordRef* row_slots[20] = {};
  NetSerialValue* row_records[20] = {};
  uint64_t user_id = 0;
  uint32_t boards[20] = {};
  std::vector<uint64_t> user_ids;
  uint32_t board_count = 0;
  int64_t start_time = 0;
  ~BatchReadTask() override;
};
// A task per user (the friends in order, then the local user) and group of
// twenty boards.
void queue_batch_reads(int32_t user, const std::vector<TextRecord128>& friends, const std::vector<uint32_t>& boards,
                       RecordCatalogue* owner);

}  // namespace vantor
