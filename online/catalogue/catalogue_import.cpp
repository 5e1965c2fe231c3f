// The import job: a player's progress document turned, on the job-queue
// worker, into one catalogue record per progress entry it lists.
#include <cstring>
#include <memory>
#include <new>

extern "C" {
#include <b64/cdecode.h>
}

#include "data/records/player_record_constants.h"
#include "data/records/player_record_services.h"
#include "online/catalogue/record_catalogue.h"
#include "online/constants.h"
#include "online/platform/user_queries.h"
#include "online/services/online_game_services.h"

namespace vantor {

namespace oc = online_constants;
using namespace record_const;

namespace {

// An integer above the int64 range comes through GetUint64 and wraps: 18446744073709551615 returns
// as -1. The score is cast back to uint64_t by import_job_run, which restores it. A missing or
// non-numeric member gives the caller's default.
int64_t member_int(const JsonValue& object, const char* name, int64_t missing) {
  const auto m = object.FindMember(name);
  if (m == object.MemberEnd() || !m->value.IsNumber()) return missing;
  return m->value.IsInt64() ? m->value.GetInt64() : int64_t(m->value.GetUint64());
}

}  // namespace

CatalogueImportJob::CatalogueImportJob(const JsonValue& source, uint64_t id, uint8_t is_local)
    : owner_id(id), owner_is_local(is_local) {
  // The copy goes through text so that the job has a document of its own: the worker reads it
  // later, when the source may be gone.
  json_document_new_empty(document);
  std::string text;
  json_write_compact(source, text);
  // A text that does not parse leaves the empty document.
  (void)json_document_parse(document, text.c_str(), text.size());
  // The friends list belongs to the main thread: the names are found here.
  if (owner_is_local) {
    owner_display_name = user_display_name(online_game_services().active_user_slot());
    owner_name = owner_display_name;
  } else {
    owner_display_name = friend_display_text_by_id(owner_id);
    owner_name = friend_name_by_id(owner_id);
  }
  // Taken when the job is built, so every record from one document bears the same time however
  // long the job waits.
  online_time = record_services().online_time_now();
}

// The whole import happens in this step; the second has nothing left but to mark the task done.
void CatalogueImportJob::first_step() { import_job_run(this); }
void CatalogueImportJob::second_step() { state.store(kTaskDone); }

// The catalogue argument is ignored, as the job fetches the catalogue itself. Without a queue or
// memory the document is dropped with no message; otherwise the job goes to the worker and is not
// touched here again.
void post_import_job(RecordCatalogue*, const JsonValue& document, uint64_t owner_id, uint8_t owner_is_local) {
  TaskWorker* queue = job_queue_instance();
  if (!queue) return;
  auto* job = new (std::nothrow) CatalogueImportJob(document, owner_id, owner_is_local);
  if (job) task_worker_add(*queue, job);
}

void import_job_run(CatalogueImportJob* job) {
  const JsonValue& root = job->document;
  if (root.IsObject()) {
    const char* text = nullptr;
    size_t text_length = 0;
    int64_t declared = 0;
    const auto player = root.FindMember(kDocPlayer);
    if (player != root.MemberEnd() && player->value.IsObject()) {
      const auto t = player->value.FindMember(kDocEncoded);
      if (t != player->value.MemberEnd() && t->value.IsString()) {
        text = t->value.GetString();
        text_length = t->value.GetStringLength();
      }
      declared = member_int(player->value, kDocDataLength, 0);
    }
    // The decoded block: at most 128 bytes are kept, and a text that
    // decodes to more leaves the records without a block.
    uint8_t block[oc::kImportDataMax] = {};
    uint32_t block_length = 0;
    if (text && declared > 0) {
      std::unique_ptr<char[]> decoded(new char[text_length + 4]);
      base64_decodestate state;
      base64_init_decodestate(&state);
      const int n = base64_decode_block(text, int(text_length), decoded.get(), &state);
      // Both lengths must fit: 172 characters can carry 128 bytes, but a declared length of 129
      // drops the block even then.
      if (n >= 0 && uint32_t(n) <= oc::kImportDataMax && declared <= int64_t(oc::kImportDataMax)) {
        std::memcpy(block, decoded.get(), size_t(n));
        // The declared length counts, not the decoded one: with 6 bytes decoded, 5 declared keeps
        // the first 5, and 8 declared adds two zeros from the cleared block.
        block_length = uint32_t(declared);
      }
    }
    const auto entries = root.FindMember(kDocEntries);
    if (entries != root.MemberEnd() && entries->value.IsArray()) {
      RecordCatalogue* catalogue = get_record_catalogue();
      const JsonValue& list = entries->value;
      for (rapidjson::SizeType i = 0; catalogue && i < list.Size(); ++i) {
        const JsonValue& element = list[i];
        if (!element.IsObject()) continue;
        // A missing table becomes -1, which store_record refuses.
        const int32_t table = int32_t(member_int(element, kDocTable, -1));
        const int32_t entry = int32_t(member_int(element, kDocIndex, -1));
        CatalogueRecord record;
        record.timestamp = kCatalogueNoTime;
        record.is_own_entry = job->owner_is_local;
        record.name = job->owner_display_name;
        record.secondary_name = job->owner_name;
        record.value = uint64_t(member_int(element, kDocScore, 0));
        record.timestamp = job->online_time;
        if (block_length > 0) {
          std::memcpy(record.data, block, block_length);
          record.data_length = block_length;
        }
        // Takes entries_lock by itself, as this runs on the worker; a local owner's record also
        // queues a raise for the saved progress.
        catalogue->store_record(table, entry, record);
      }
    }
  }
  // Outside the checks above, so that a malformed document also ends the job.
  job->state.store(kTaskDone);
}

}  // namespace vantor
