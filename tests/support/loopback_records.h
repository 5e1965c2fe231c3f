// The loopback service's record store: in-memory leaderboards (the row
// write, reads by rank, around a user and by ids, and one user on several
// boards), the friends' messages, and the service's own messages: its
// public key and the hosts of its named services, which all lie on
// 127.0.0.x. Installed on a LoopbackService; its handlers run on the
// service's thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/loopback_service.h"

namespace vantor::testing {

struct BoardRow {
  uint64_t user_id = 0;
  int64_t score = 0;
  std::string name;
  std::string text;
  std::vector<uint8_t> data;
  uint32_t age_seconds = 0;
};

// One entry of the service's record enumerations.
struct EnumEntry {
  uint32_t request_id = 0;
  uint64_t id = 0;
  uint64_t value = 0;
  std::string name;
  std::string display;
  std::vector<uint8_t> data;
};

class LoopbackRecords {
 public:
  // Rows added under this board stand on every board.
  static constexpr uint32_t kAnyBoard = 0xFFFFFFFFu;
  explicit LoopbackRecords(LoopbackService* service);

  // Rows the service starts with.
  void add_row(uint32_t board, BoardRow row);
  // Names the service knows its users by (a written row takes its text
  // when its user is unknown).
  void set_user_name(uint64_t user_id, const std::string& name);
  // The friends directory: a friend's progress document (JSON).
  void set_document(uint64_t user_id, const std::string& document);
  // A progress document with a record of the score on entries 0-31 of
  // every table; player_block, when given, is the player's data block
  // (base64 text and its decoded length).
  static std::string progress_document(int64_t score, const std::string& player_block = "", int block_length = 0);
  void add_entry(EnumEntry entry);
  // The document the document service describes and hands out, under its
  // name, to every user.
  void set_title_document(const std::string& name, const std::string& type, const std::string& text);
  // The board's rows, highest score first.
  std::vector<BoardRow> board(uint32_t board);
  std::vector<std::vector<uint64_t>> messages();
  // Every board's own rows (the rows of every board left out).
  std::map<uint32_t, std::vector<BoardRow>> boards();

  // The service's messages to the client.
  void send_service_key(const std::vector<uint8_t>& public_key);
  // Service name -> hosts.
  void send_aliases(const std::map<std::string, std::vector<std::string>>& aliases);
  // Both messages to every client once its link is ready.
  void greet_with(const std::vector<uint8_t>& public_key,
                  const std::map<std::string, std::vector<std::string>>& aliases);

  // The encoded form of a row as a reply carries it, with its rank.
  static std::vector<uint8_t> row_bytes(const BoardRow& row, uint64_t rank);

 private:
  std::vector<uint8_t> write_rows(const std::vector<uint8_t>& request);
  std::vector<uint8_t> read_range(const std::vector<uint8_t>& request);
  std::vector<uint8_t> read_nearby(const std::vector<uint8_t>& request);
  std::vector<uint8_t> read_users(const std::vector<uint8_t>& request);
  std::vector<uint8_t> read_batch(const std::vector<uint8_t>& request);
  std::vector<uint8_t> message(const std::vector<uint8_t>& request);
  std::vector<uint8_t> enumerate(const std::vector<uint8_t>& request);
  std::vector<uint8_t> enumerate_ids(const std::vector<uint8_t>& request);
  std::vector<uint8_t> documents(const std::vector<uint8_t>& request);
  std::vector<uint8_t> title_document(const std::vector<uint8_t>& request, bool body);
  std::vector<BoardRow> sorted(uint32_t board);

  LoopbackService* service_;
  std::mutex mutex_;
  std::map<uint32_t, std::vector<BoardRow>> boards_;
  std::map<uint64_t, std::string> names_;
  std::vector<std::vector<uint64_t>> messages_;
  std::map<uint64_t, std::string> documents_;
  std::string title_name_, title_type_, title_text_;
  std::vector<EnumEntry> entries_;
};

}  // namespace vantor::testing
