// The online services' record operations: the friends operation fetches
// one progress document per friend and posts each to the record
// catalogue's import job; the record enumerations turn the service's
// entries into a result list for the catalogue.
#include <algorithm>
#include <cstring>

#include <spdlog/spdlog.h>

#include "data/records/json_document.h"
#include "net/core/name_hash.h"
#include "net/service/service_methods.h"
#include "online/catalogue/record_catalogue.h"
#include "online/constants.h"
#include "online/leaderboards/leaderboard_tasks.h"
#include "online/platform/platform_services.h"
#include "online/services/online_services.h"

namespace vantor {

namespace oc = online_constants;

namespace {

// The enumeration's value argument: nothing of its own.
class EmptyValue : public NetRequestValue {
 public:
  bool write(NetByteBuffer*) const override { return true; }
};

// A missing request counts as unfinished, so callers for whom it means something else test for it
// first.
bool request_finished(const NetRef<NetRequest>& r) { return r && r->request_poll() >= kRequestCompleted; }

// The slots point into the results, so both are emptied together, and only after the request that
// uses them has been released.
void enumeration_clear(OnlineServices* s) {
  s->enum_results.clear();
  s->enum_slots.clear();
  s->enum_request_id = 0;
  s->enum_param = 0;
  s->enum_result_count = 0;
  s->enum_target = nullptr;
}

// Ready to start an enumeration: none in flight and the record service
// reachable; the target then waits for this one.
NetServiceProxy* enumeration_proxy(OnlineServices* s) {
  // A finished task does not stand in the way. One still running does, because its replies go into
  // the entries that enumeration_prepare would free.
  if (s->enum_task && !request_finished(s->enum_task)) return nullptr;
  if (!s->net_context || s->net_context->net_context_state() != kNetContextReady) return nullptr;
  return net_context_service21_proxy(s->net_context);
}

// Empties the target's primary results and marks them not ready before the request goes out, so
// results of an earlier request are not taken for those of this one.
void enumeration_prepare(OnlineServices* s, uint32_t count) {
  if (RecordCatalogue* c = s->enum_target) {
    c->current_request_id = s->enum_request_id;
    record_list_clear(c->primary_results.records);
    c->results_ready = 0;
  }
  s->enum_results.clear();
  s->enum_slots.clear();
  for (uint32_t i = 0; i < count; ++i) {
    // Each entry is allocated on its own, so the raw pointers in enum_slots stay valid while
    // enum_results grows.
    s->enum_results.push_back(std::make_unique<EnumerationEntry>());
    s->enum_slots.push_back(s->enum_results.back().get());
  }
  s->enum_result_count = count;
}

}  // namespace

void online_services_request_friends(OnlineServices* s, int32_t user) {
  // requested_friends doubles as the mark of an operation under way. friends_op_poll clears it,
  // and until then a further request is ignored, whichever user it names.
  if (s->requested_friends) return;
  friends_list_refresh(user);
  s->requested_friends = &friends_list;
  s->friends_user = user;
  online_services_request_pending(s, &OnlineServices::friends_op_start, &OnlineServices::friends_op_poll,
                                  oc::kOpFriends, 0);
}

// The early returns leave the operation's state alone. With no task, friends_op_poll then clears
// requested_friends and ends the operation, so a later request can try again.
void OnlineServices::friends_op_start(BoundOperation* op) {
  if (!net_context || !friends_replies.empty() || !requested_friends) return;
  NetServiceProxy* proxy = net_context_service8_proxy(net_context);
  if (!proxy) return;
  const FriendsList copy = *requested_friends;
  friend_ids.clear();
  // An entry without an id is asked for by the hash of its name, and the owner check in
  // friends_op_poll compares with the same value.
  for (const TextRecord128& f : copy.entries) friend_ids.push_back(f.user_id ? f.user_id : name_hash64(f.name.c_str()));
  for (size_t i = 0; i < friend_ids.size(); ++i) {
    friends_replies.push_back(std::make_unique<ProgressDocumentReply>());
    friends_reply_slots.push_back(friends_replies.back().get());
  }
  net_call_s8_m1(&friends_task, proxy, friend_ids.data(), friends_reply_slots.data(), uint32_t(friend_ids.size()));
}

void OnlineServices::friends_op_poll(BoundOperation* op) {
  if (friends_task && !request_finished(friends_task)) return;
  // A request that failed skips the import but takes the same way out, so the lists are emptied
  // and the next friends request is accepted.
  if (friends_task && friends_task->state == kRequestCompleted && friends_task->result == 0) {
    for (const auto& reply : friends_replies) {
      if (reply->size == 0) continue;
      // The service names the owner: only a friend asked for is taken, and
      // never the user, whose own document comes from the progress commit.
      const uint64_t owner = reply->owner_id;
      if (owner == local_user_id() || std::find(friend_ids.begin(), friend_ids.end(), owner) == friend_ids.end()) {
        spdlog::warn("online: a progress document of {:016X} was not asked for; it is dropped", owner);
        continue;
      }
      progress_document_received(owner, reply->data, reply->size);
    }
  }
  // The task goes before the replies, since its slots point into them.
  friends_task.release();
  friends_replies.clear();
  friends_reply_slots.clear();
  requested_friends = nullptr;
  op->state = kOperationDone;
}

void OnlineServices::progress_document_received(uint64_t owner_id, const uint8_t* data, uint32_t size) {
  if (size == 0 || !data) return;
  // The data comes with a size and no promise of a terminator; the string copies exactly that many
  // bytes and ends them with a zero for the parser. A text that does not parse is dropped.
  const std::string text(reinterpret_cast<const char*>(data), size);
  JsonDocument document;
  json_document_new_empty(document);
  if (json_document_parse(document, text.c_str(), text.size()))
    post_import_job(get_record_catalogue(), document, owner_id, 0);
}

// The arguments wait in members until enumeration_start reads them, so there is one set at a time.
// request_pending stays 1 until enumeration_poll has seen the request end.
void online_services_request_enumeration(OnlineServices* s, RecordCatalogue* target, int32_t request_id,
                                         uint32_t param, uint32_t count) {
  s->enum_target = target;
  s->enum_request_id = request_id;
  s->enum_param = param;
  s->enum_result_count = count;
  if (target) target->request_pending = 1;
  online_services_request_pending(s, &OnlineServices::enumeration_start, &OnlineServices::enumeration_poll,
                                  oc::kOpEnumeration, 0);
}

// Takes no count, because enumeration_start_by_ids sets it from the number of friends.
void online_services_request_enumeration_by_ids(OnlineServices* s, RecordCatalogue* target, int32_t request_id) {
  s->enum_target = target;
  s->enum_request_id = request_id;
  if (target) target->request_pending = 1;
  online_services_request_pending(s, &OnlineServices::enumeration_start_by_ids, &OnlineServices::enumeration_poll,
                                  oc::kOpEnumeration, 0);
}

void OnlineServices::enumeration_start(BoundOperation* op) {
  NetServiceProxy* proxy = enumeration_proxy(this);
  if (!proxy) return;
  enumeration_prepare(this, enum_result_count);
  EmptyValue none;
  service21_m5_request(&enum_task, proxy, uint32_t(enum_request_id), enum_param, enum_result_count, none,
                       enum_slots.data());
}

void OnlineServices::enumeration_start_by_ids(BoundOperation* op) {
  NetServiceProxy* proxy = enumeration_proxy(this);
  if (!proxy) return;
  friends_list_refresh(friends_user);
  // Ids of its own: friend_ids are what a friends operation in flight asked for.
  std::vector<uint64_t> ids;
  for (const TextRecord128& f : friends_list.entries) ids.push_back(f.user_id ? f.user_id : name_hash64(f.name.c_str()));
  // One slot is made for each id, in the same order.
  enumeration_prepare(this, uint32_t(ids.size()));
  service21_m14_request(&enum_task, proxy, ids.data(), uint32_t(ids.size()), enum_slots.data());
}

void OnlineServices::enumeration_poll(BoundOperation* op) {
  if (!enum_task) {
    online_operation_finish(op, int32_t(oc::kMessageEnumerationFailed), 0);
    enumeration_clear(this);
    return;
  }
  // Every ended state ends the enumeration; only a completed one delivers.
  if (!request_finished(enum_task)) return;
  // A completed request still counts as failed when its result is not 0.
  if (enum_task->state != kRequestCompleted || enum_task->result != 0) {
    if (enum_target) {
      enum_target->request_pending = 0;
      enum_target->report_failure(oc::kEnumerationFailedText);
    }
    online_operation_finish(op, int32_t(oc::kMessageEnumerationFailed), 0);
  } else {
    if (enum_target) {
      CatalogueResultList list;
      // The reply count may exceed the entries prepared: with 10 entries and a count of 12, only
      // 10 are read.
      const uint32_t filled = std::min<uint32_t>(enum_task->reply_count, uint32_t(enum_results.size()));
      for (uint32_t i = 0; i < filled; ++i) {
        const EnumerationEntry& e = *enum_results[i];
        if (e.id == 0) continue;
        // The list ends up with the request id of the last entry kept, as each one overwrites it.
        list.request_id = int32_t(e.request_id);
        CatalogueRecord r;
        r.position = e.id;
        // strnlen stops at the end of the field, so a text that fills it without a zero byte is
        // still read within bounds.
        r.name = std::string(e.display, strnlen(e.display, sizeof e.display));
        r.secondary_name = std::string(e.name, strnlen(e.name, sizeof e.name));
        r.value = e.value;
        // Data too long for the record is left out whole, not cut; the record is still listed with
        // its names and value.
        if (e.data_length <= kCatalogueRecordDataSize) {
          std::memcpy(r.data, e.data, e.data_length);
          r.data_length = e.data_length;
        }
        list.records.push_back(r);
      }
      list.status = 1;
      enum_target->request_pending = 0;
      enum_target->deliver_results(list, false);
    }
    op->state = kOperationDone;
  }
  // The task is released before the entries its slots point to. This also empties enum_target, so
  // the next request has to name its target again.
  enum_task.release();
  enumeration_clear(this);
}

// The friends request comes first because it refreshes the list and normally sets friends_user,
// which enumeration_start_by_ids reads when it starts.
void online_enumeration_start(OnlineServices* s, uint32_t user) {
  if (!s) return;
  online_services_request_friends(s, int32_t(user));
  online_services_request_enumeration_by_ids(s, get_record_catalogue(), oc::kFriendsEnumerationRequest);
}

}  // namespace vantor
