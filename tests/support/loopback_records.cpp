/*
 * Answers a loopback service's requests out of in-memory maps and vectors. The constructor
 * registers a handler for each service and method pair it serves; the service calls it on the
 * client's thread, and the bytes it returns become the reply's payload. Handlers decode the tagged
 * arguments, work on the store under one mutex and encode their records behind a result count. The
 * methods that fill or copy the store take the same mutex, so they can run while clients are
 * served. The key and alias messages bypass the store and go straight to the service.
 */
#include "support/loopback_records.h"

#include <algorithm>

#include "support/tagged_bytes.h"

namespace vantor::testing {

namespace {

// Requests begin with the service byte and the tagged method.
constexpr size_t kArguments = 3;


}  // namespace

// The handlers capture this and nothing here takes them back, so the object has to outlive the
// last request the service serves.
LoopbackRecords::LoopbackRecords(LoopbackService* service) : service_(service) {
  service_->set_handler(4, 1, [this](const std::vector<uint8_t>& r) { return write_rows(r); });
  service_->set_handler(4, 3, [this](const std::vector<uint8_t>& r) { return read_users(r); });
  service_->set_handler(4, 4, [this](const std::vector<uint8_t>& r) { return read_range(r); });
  service_->set_handler(4, 5, [this](const std::vector<uint8_t>& r) { return read_nearby(r); });
  service_->set_handler(4, 11, [this](const std::vector<uint8_t>& r) { return read_batch(r); });
  service_->set_handler(6, 18, [this](const std::vector<uint8_t>& r) { return message(r); });
  service_->set_handler(21, 5, [this](const std::vector<uint8_t>& r) { return enumerate(r); });
  service_->set_handler(21, 14, [this](const std::vector<uint8_t>& r) { return enumerate_ids(r); });
  service_->set_handler(8, 1, [this](const std::vector<uint8_t>& r) { return documents(r); });
}

// Ten tables of 32 entries give 320 records, all with the same score. The player block goes in
// unescaped, which base64 text allows, and its length is taken as given.
std::string LoopbackRecords::progress_document(int64_t score, const std::string& player_block, int block_length) {
  std::string entries;
  for (int table = 0; table < 10; ++table)
    for (int entry = 0; entry < 32; ++entry) {
      // The comma goes before every record but the first, since JSON allows none after the last.
      if (!entries.empty()) entries += ',';
      entries += "{\"table_id__\":" + std::to_string(table) + ",\"entry_idx_\":" + std::to_string(entry) +
                 ",\"score_val\":" + std::to_string(score) + "}";
    }
  // Without a block the whole member, its trailing comma included, stays out and the object begins
  // with the entries.
  std::string player;
  if (!player_block.empty())
    player = "\"player__\":{\"encoded_data\":\"" + player_block +
             "\",\"encoded_data_len\":" + std::to_string(block_length) + "},";
  return "{" + player + "\"progress_entries\":[" + entries + "]}";
}

void LoopbackRecords::set_document(uint64_t user_id, const std::string& document) {
  std::lock_guard<std::mutex> lock(mutex_);
  documents_[user_id] = document;
}

// The document is stored before the handlers are installed, so a request that arrives in between
// finds it complete. mutex_ is released first, because set_handler takes the service's own mutex
// and the two are then not nested.
void LoopbackRecords::set_title_document(const std::string& name, const std::string& type, const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    title_name_ = name;
    title_type_ = type;
    title_text_ = text;
  }
  // From here on the handler goes before the service's stored reply for a description, which has
  // no record.
  service_->set_handler(LoopbackService::kDocumentService, LoopbackService::kDocumentDescribe,
                        [this](const std::vector<uint8_t>& r) { return title_document(r, false); });
  service_->set_handler(LoopbackService::kDocumentService, LoopbackService::kDocumentFetch,
                        [this](const std::vector<uint8_t>& r) { return title_document(r, true); });
}

// Serves both methods: body false describes the document, body true hands it out. The leading
// 64-bit argument is read only to reach the name. Another name or a malformed request gets a count
// of 0.
std::vector<uint8_t> LoopbackRecords::title_document(const std::vector<uint8_t>& request, bool body) {
  TaggedReader in(request, kArguments);
  in.u64();
  const std::string name = in.text();
  std::lock_guard<std::mutex> lock(mutex_);
  if (!in.ok() || name != title_name_) return tagged_result(0, {});
  TaggedBytes t;
  if (body)
    t.blob(std::vector<uint8_t>(title_text_.begin(), title_text_.end()));
  else
    t.text(title_type_).u32(uint32_t(title_text_.size()));
  return tagged_result(1, t.bytes);
}

void LoopbackRecords::add_entry(EnumEntry entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.push_back(std::move(entry));
}

namespace {
// The ids that fill the rest of a request.
std::vector<uint64_t> rest_ids(TaggedReader& in) {
  // The list carries no count of its own, so it has to be the request's last argument; with
  // nothing left the result is empty.
  std::vector<uint64_t> ids;
  while (!in.at_end()) ids.push_back(in.u64());
  return ids;
}

// The order of these calls is the record's layout on the wire. Both enumerations build their
// records here, so they can't drift apart.
std::vector<uint8_t> entry_bytes(const EnumEntry& e) {
  TaggedBytes t;
  t.u32(e.request_id).u64(e.id).u64(e.value).text(e.name).text(e.display).blob(e.data);
  return t.bytes;
}
}  // namespace

// Answers matching entries in the order they were added, up to the requested count: with three
// matches and a count of 2 the first two go out and n is 2. The word between the id and the count
// has to be read, or it would be taken for the count.
std::vector<uint8_t> LoopbackRecords::enumerate(const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  const uint32_t request_id = in.u32();
  (void)in.u32();
  const uint32_t count = in.u32();
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<uint8_t> bytes;
  uint32_t n = 0;
  for (const EnumEntry& e : entries_) {
    if (e.request_id != request_id || n >= count) continue;
    const auto b = entry_bytes(e);
    bytes.insert(bytes.end(), b.begin(), b.end());
    ++n;
  }
  return tagged_result(n, bytes);
}

// Answers one record per requested id, in request order. An id nobody added gets a default entry,
// whose own id is 0, so the records still line up with the request.
std::vector<uint8_t> LoopbackRecords::enumerate_ids(const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  const std::vector<uint64_t> ids = rest_ids(in);
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<uint8_t> bytes;
  for (uint64_t id : ids) {
    EnumEntry found;
    // The search doesn't stop at a match, so of several entries with one id the last added is
    // answered.
    for (const EnumEntry& e : entries_)
      if (e.id == id) found = e;
    const auto b = entry_bytes(found);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return tagged_result(uint32_t(ids.size()), bytes);
}

// A user without a document gets an empty blob under its id, which keeps one record per requested
// id.
std::vector<uint8_t> LoopbackRecords::documents(const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  const std::vector<uint64_t> ids = rest_ids(in);
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<uint8_t> bytes;
  for (uint64_t id : ids) {
    // Looked up with find, as operator[] would store an empty document for each unknown user.
    const auto d = documents_.find(id);
    const std::string text = d != documents_.end() ? d->second : std::string();
    TaggedBytes t;
    t.u64(id).blob(std::vector<uint8_t>(text.begin(), text.end()));
    bytes.insert(bytes.end(), t.bytes.begin(), t.bytes.end());
  }
  return tagged_result(uint32_t(ids.size()), bytes);
}

// Appends without looking for a row the user already has, unlike write_rows, so one user can hold
// several rows on a board.
void LoopbackRecords::add_row(uint32_t board, BoardRow row) {
  std::lock_guard<std::mutex> lock(mutex_);
  boards_[board].push_back(std::move(row));
}

void LoopbackRecords::set_user_name(uint64_t user_id, const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  names_[user_id] = name;
}

// Takes the lock here because sorted() relies on its caller for it.
std::vector<BoardRow> LoopbackRecords::board(uint32_t board) {
  std::lock_guard<std::mutex> lock(mutex_);
  return sorted(board);
}

std::vector<std::vector<uint64_t>> LoopbackRecords::messages() {
  std::lock_guard<std::mutex> lock(mutex_);
  return messages_;
}

std::map<uint32_t, std::vector<BoardRow>> LoopbackRecords::boards() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::map<uint32_t, std::vector<BoardRow>> out = boards_;
  // Erased from the copy only; the store keeps the shared rows for later reads.
  out.erase(kAnyBoard);
  return out;
}

// The caller must hold mutex_, which can't be locked twice by one thread. An unknown board has no
// rows of its own, and operator[] leaves an empty entry for it that boards() then returns.
std::vector<BoardRow> LoopbackRecords::sorted(uint32_t board) {
  std::vector<BoardRow> rows = boards_[board];
  // The shared rows are added to every board but their own, where they would stand twice.
  if (board != kAnyBoard) {
    const std::vector<BoardRow>& every = boards_[kAnyBoard];
    rows.insert(rows.end(), every.begin(), every.end());
  }
  // A row's rank is its index here plus 1. Ties keep their order, own rows before shared ones: own
  // scores 50 and 20 with a shared 50 give the own 50 rank 1, the shared 50 rank 2 and the 20 rank
  // 3.
  std::stable_sort(rows.begin(), rows.end(), [](const BoardRow& a, const BoardRow& b) { return a.score > b.score; });
  return rows;
}

std::vector<uint8_t> LoopbackRecords::row_bytes(const BoardRow& row, uint64_t rank) {
  TaggedBytes t;
  std::vector<uint8_t> data = row.data;
  // The blob has a fixed size of 128 bytes and the data's length follows it: 5 bytes of data go
  // out as 5 bytes, 123 zeros and then the number 5.
  data.resize(128);
  t.u64(row.user_id).i64(row.score).u64(rank).text(row.name).u32(row.age_seconds).text(row.text).blob(data);
  t.i32(int32_t(row.data.size()));
  return t.bytes;
}

// A request may hold several rows back to back. The answer is a count of 0 whether or not a row
// was stored.
std::vector<uint8_t> LoopbackRecords::write_rows(const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  std::lock_guard<std::mutex> lock(mutex_);
  while (!in.at_end()) {
    BoardRow row;
    const uint32_t board = in.u32();
    row.user_id = in.u64();
    (void)in.value(3, 1);
    row.score = int64_t(in.value(9, 8));
    row.text = in.text();
    row.data = in.blob();
    const int32_t length = int32_t(in.value(7, 4));
    // Tested before anything is stored, so a cut-off row never reaches a board; rows read before
    // it stay.
    if (!in.ok()) break;
    // The length comes from the client and may be anything: -1 becomes 0, 200 becomes 128, and 5
    // keeps the first five bytes.
    row.data.resize(size_t(std::clamp(length, 0, 128)));
    const auto name = names_.find(row.user_id);
    row.name = name != names_.end() ? name->second : row.text;
    std::vector<BoardRow>& rows = boards_[board];
    auto old = std::find_if(rows.begin(), rows.end(), [&](const BoardRow& r) { return r.user_id == row.user_id; });
    // Each user's best score stands: over a 100, a 110 replaces the whole row, while a 90 or
    // another 100 changes nothing, text and data included.
    if (old == rows.end()) rows.push_back(row);
    else if (row.score > old->score) *old = row;
  }
  return tagged_result(0, {});
}

std::vector<uint8_t> LoopbackRecords::read_range(const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  const uint32_t board = in.u32();
  const uint64_t first = in.u64();
  const uint32_t count = in.u32();
  std::lock_guard<std::mutex> lock(mutex_);
  const std::vector<BoardRow> rows = sorted(board);
  std::vector<uint8_t> bytes;
  uint32_t n = 0;
  // Ranks count from 1, and a first rank of 0 is read as 1. With four rows, first 3 and count 5
  // answer ranks 3 and 4, so n is 2; a first rank past the end answers none.
  for (uint64_t rank = first < 1 ? 1 : first; rank <= rows.size() && n < count; ++rank, ++n) {
    const auto row = row_bytes(rows[size_t(rank - 1)], rank);
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  return tagged_result(n, bytes);
}

std::vector<uint8_t> LoopbackRecords::read_nearby(const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  const uint32_t board = in.u32();
  const uint64_t user = in.u64();
  const uint32_t count = in.u32();
  std::lock_guard<std::mutex> lock(mutex_);
  const std::vector<BoardRow> rows = sorted(board);
  // A user without a row leaves this at 0 and so gets the top of the board.
  size_t at = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].user_id == user) at = i;
  // Compared before subtracting, as size_t would wrap below 0. For index 6 and count 5 the window
  // starts at index 4, rank 5; for index 1 it starts at 0. It isn't moved back when the board ends
  // early.
  const size_t first = at > count / 2 ? at - count / 2 : 0;
  std::vector<uint8_t> bytes;
  uint32_t n = 0;
  for (size_t i = first; i < rows.size() && n < count; ++i, ++n) {
    const auto row = row_bytes(rows[i], i + 1);
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  return tagged_result(n, bytes);
}

// Answers one row per requested id, in request order. Rank 0 with a default row means the user has
// none, as real ranks start at 1. Of several rows of one user the last match counts, which is the
// lowest placed.
std::vector<uint8_t> LoopbackRecords::read_users(const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  const uint32_t board = in.u32();
  const std::vector<uint64_t> ids = rest_ids(in);
  std::lock_guard<std::mutex> lock(mutex_);
  const std::vector<BoardRow> rows = sorted(board);
  std::vector<uint8_t> bytes;
  for (uint64_t id : ids) {
    BoardRow empty;
    uint64_t rank = 0;
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].user_id == id) {
        empty = rows[i];
        rank = i + 1;
      }
    const auto row = row_bytes(empty, rank);
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  return tagged_result(uint32_t(ids.size()), bytes);
}

std::vector<uint8_t> LoopbackRecords::read_batch(const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  const uint32_t users = in.u32();
  std::vector<uint64_t> ids;
  // The ok() test ends the loop at the first failed read, so a count larger than the request can't
  // keep it running.
  for (uint32_t i = 0; i < users && in.ok(); ++i) ids.push_back(in.u64());
  const uint32_t count = in.u32();
  std::vector<uint32_t> boards;
  for (uint32_t i = 0; i < count && in.ok(); ++i) boards.push_back(in.u32());
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<uint8_t> bytes;
  uint32_t n = 0;
  // Users are the outer loop and boards the inner one. With 2 users and 3 boards, user index 1 on
  // board index 2 is slot 1 * 3 + 2 = 5.
  for (uint64_t id : ids) {
    for (uint32_t board : boards) {
      const std::vector<BoardRow> rows = sorted(board);
      BoardRow found;
      uint64_t rank = 0;
      for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].user_id == id) {
          found = rows[i];
          rank = i + 1;
        }
      // Each slot: its slot word, the inline flag 0, then the row.
      TaggedBytes slot;
      slot.u32(n).u32(0);
      // A user without a row still fills the slot, with a default row and rank 0, so the numbering
      // has no gaps.
      const auto row = row_bytes(found, rank);
      bytes.insert(bytes.end(), slot.bytes.begin(), slot.bytes.end());
      bytes.insert(bytes.end(), row.begin(), row.end());
      ++n;
    }
  }
  return tagged_result(n, bytes);
}

std::vector<uint8_t> LoopbackRecords::message(const std::vector<uint8_t>& request) {
  TaggedReader in(request, kArguments);
  (void)in.blob();
  const std::vector<uint64_t> ids = rest_ids(in);
  std::lock_guard<std::mutex> lock(mutex_);
  // A message without ids is recorded too, as an empty list, so the list's size equals the number
  // of requests.
  messages_.push_back(ids);
  return tagged_result(0, {});
}

namespace {
// Sending at once and greeting share these types and the payload builders below, so a client gets
// the same bytes either way.
constexpr uint32_t kKeyMessage = 1005;
constexpr uint32_t kAliasMessage = 1006;

std::vector<uint8_t> key_payload(const std::vector<uint8_t>& public_key) {
  TaggedBytes t;
  t.blob(public_key);
  return t.bytes;
}

std::vector<uint8_t> alias_payload(const std::map<std::string, std::vector<std::string>>& aliases) {
  TaggedBytes t;
  // Counts go in front of both levels: one name with two hosts is written as 1, the name, 2, host,
  // host. The 16-bit counts limit each level to 65535.
  t.u16(uint16_t(aliases.size()));
  for (const auto& [name, hosts] : aliases) {
    t.text(name).u16(uint16_t(hosts.size()));
    for (const std::string& host : hosts) t.text(host);
  }
  return t.bytes;
}
}  // namespace

// Reaches the newest connected client only, and is dropped when there is none.
void LoopbackRecords::send_service_key(const std::vector<uint8_t>& public_key) {
  service_->send_message(kKeyMessage, key_payload(public_key));
}

void LoopbackRecords::send_aliases(const std::map<std::string, std::vector<std::string>>& aliases) {
  service_->send_message(kAliasMessage, alias_payload(aliases));
}

void LoopbackRecords::greet_with(const std::vector<uint8_t>& public_key,
                                 const std::map<std::string, std::vector<std::string>>& aliases) {
  // The frames are built now and replace any earlier greeting. Clients already past their hello
  // don't get them.
  service_->set_greeting({LoopbackService::message_frame(kKeyMessage, key_payload(public_key)),
                          LoopbackService::message_frame(kAliasMessage, alias_payload(aliases))});
}

}  // namespace vantor::testing
