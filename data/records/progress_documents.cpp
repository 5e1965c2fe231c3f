/*
 * Builds compact JSON text from a player record: an object describing the active user, and an
 * array of the progress entries whose score is not zero. Both public builders share one template,
 * which owns the document, adds the player object and lets a callback choose the entries. The
 * values use that document's allocator because they are moved into it and must last until it has
 * been written out.
 */
#include "data/records/progress_documents.h"

extern "C" {
#include <b64/cencode.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/records/json_document.h"
#include "data/records/player_record_constants.h"
#include "data/records/player_record_services.h"
#include "data/records/progress_tables.h"

namespace vantor {

using namespace record_const;

// Ends without libb64's closing step, so no padding is added and the bits of an unfinished group
// stay in the state. Those bits belong to the appended zero byte, so no data is lost: 3 data bytes
// give 4 input bytes and 5 characters, the fifth holding six zero bits.
std::string progress_identity_encode(const uint8_t* data, uint32_t data_length) {
  if (data_length == 0) return {};
  // The text buffer is sized from the data (with room for the line breaks),
  // never a fixed 128 or 256 bytes.
  std::vector<char> in(data_length + 1, 0);
  std::memcpy(in.data(), data, data_length);
  std::vector<char> out(2 * in.size() + 16, 0);
  base64_encodestate state;
  base64_init_encodestate(&state);
  int n = base64_encode_block(in.data(), int(in.size()), out.data(), &state);
  return std::string(out.data(), size_t(std::max(n, 0)));
}

namespace {

// With no active user the object stays empty, but the document still carries it.
rapidjson::Value player_object(rapidjson::Document::AllocatorType& a) {
  rapidjson::Value player(rapidjson::kObjectType);
  std::optional<DataBlock128> user = record_services().active_user_record();
  if (!user) return player;
  // A length past the block is damage: never read beyond its 128 bytes.
  uint32_t length = std::min<uint32_t>(user->data_length, 128);
  std::string encoded = progress_identity_encode(user->data, length);
  // The text is copied through the allocator because encoded dies with this function; the key is
  // only referenced.
  player.AddMember(rapidjson::StringRef(kDocEncoded), rapidjson::Value(encoded.c_str(), rapidjson::SizeType(encoded.size()), a), a);
  player.AddMember(rapidjson::StringRef(kDocDataLength), rapidjson::Value(int32_t(user->data_length)), a);
  return player;
}

void push_entry(rapidjson::Value& list, rapidjson::Document::AllocatorType& a, PlayerRecord& r, uint32_t t,
                int32_t n) {
  ProgressEntry e = progress_entry_get(r, t, n);
  if (!e || e.u64(pent::score) == 0) return;
  rapidjson::Value item(rapidjson::kObjectType);
  item.AddMember(rapidjson::StringRef(kDocTable), rapidjson::Value(int32_t(t)), a);
  item.AddMember(rapidjson::StringRef(kDocIndex), rapidjson::Value(n), a);
  item.AddMember(rapidjson::StringRef(kDocScore), rapidjson::Value(e.u64(pent::score)), a);
  item.AddMember(rapidjson::StringRef(kDocExtra), rapidjson::Value(e.u64(pent::score_extra)), a);
  list.PushBack(item, a);
}

// An id above 9 has a count of 0, so nothing is added for it.
void push_table(rapidjson::Value& list, rapidjson::Document::AllocatorType& a, PlayerRecord& r, uint32_t t) {
  for (uint32_t n = 0; n < progress_table_count(t); ++n) push_entry(list, a, r, t, int32_t(n));
}

template <typename Fill>
void build(std::string& out, Fill fill) {
  out.clear();
  JsonDocument doc;
  json_document_new_empty(doc);
  auto& a = doc.GetAllocator();
  rapidjson::Value player = player_object(a);
  rapidjson::Value list(rapidjson::kArrayType);
  // Runs before AddMember, which moves list into the document and leaves it null.
  fill(list, a);
  doc.AddMember(rapidjson::StringRef(kDocPlayer), player, a);
  doc.AddMember(rapidjson::StringRef(kDocEntries), list, a);
  json_write_compact(doc, out);
}

}  // namespace

void progress_document_all(std::string& out, PlayerRecord& record) {
  build(out, [&](rapidjson::Value& list, auto& a) {
    for (uint32_t t = 0; t < 10; ++t) push_table(list, a, record, t);
  });
}

void progress_document_table(std::string& out, PlayerRecord& record, uint32_t table, int32_t entry) {
  build(out, [&](rapidjson::Value& list, auto& a) {
    if (entry == -1) {
      push_table(list, a, record, table);
    } else {
      push_entry(list, a, record, table, entry);  // out of range: nothing
    }
  });
}

}  // namespace vantor
