// The online-services object: it owns the link to the online service (the
// network context), runs every online activity as an operation record
// started and polled once per fixed step, keeps the link status, and tells
// its listeners of results and resets. The record catalogue lives here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/bases/catalogue_record.h"
#include "core/network/net_member.h"
#include "core/session/session_services.h"
#include "core/shared/net_value.h"
#include "net/core/net_address.h"
#include "net/core/net_values.h"
#include "net/service/net_context.h"
#include "online/platform/search_result.h"

namespace vantor {

class GameSession;
class NetSession;
class NetSingleton;
class OnlineServices;

// Objects told of the services' work: a connection (on_refresh), the end of
// an operation with a message (on_result) and resets (on_reset).
class OnlineListener {
 public:
  virtual ~OnlineListener() = default;
  virtual void on_first() {}
  virtual void on_refresh() {}
  virtual void on_result(uint8_t flag, uint32_t message) {}
  virtual void on_reset(uint32_t argument) {}
};

enum OnlineOperationState : uint32_t {
  kOperationWaiting = 0,
  kOperationRunning = 1,
  kOperationMessage = 2,
  kOperationDone = 3,
};

class OnlineOperation {
 public:
  explicit OnlineOperation(const char* name);
  OnlineOperation(const OnlineOperation& other) = default;
  OnlineOperation& operator=(const OnlineOperation& other) = default;
  virtual ~OnlineOperation() = default;
  virtual void start() {}
  virtual void poll() {}

  uint32_t state = kOperationWaiting;
  std::string name;
  std::string message;
  uint32_t message_id = 0;
  uint32_t start_attempts = 0;
  uint8_t message_flag = 0;
  uint8_t restart = 0;
};

// Ends the operation with a message: a non-zero id sets the id and its
// text; the flag is kept; state 2.
void online_operation_finish(OnlineOperation* op, int32_t message_id, uint8_t flag);
// Counts the start, clears the restart byte, runs start; still waiting and
// no restart asked: running.
void online_operation_start(OnlineOperation* op);

class BoundOperation;
using OnlineAction = void (OnlineServices::*)(BoundOperation*);

class BoundOperation : public OnlineOperation {
 public:
  BoundOperation(const char* name, OnlineAction start, OnlineAction poll, OnlineServices* owner, uint8_t may_drop);
  void start() override;
  void poll() override;

  OnlineAction start_callback = nullptr;
  OnlineAction poll_callback = nullptr;
  OnlineServices* owner = nullptr;
  uint8_t may_drop = 0;
};

void bound_operation_list_append(std::vector<BoundOperation>* list, const BoundOperation& record);

// The service information the query fills: two words, the 128-byte and the
// 24-byte block of the connect parameters.
struct OnlineServiceInfo {
  uint32_t word_a = 0;
  uint32_t word_b = 0;
  uint8_t block[128] = {};
  uint8_t extra[24] = {};
};

// The services' fields and operations as the session layer sees them.
class OnlineServicesRecord : public OnlineSessionRecord {
 public:
  explicit OnlineServicesRecord(OnlineServices* owner) : owner(owner) {}
  uint32_t notify_listeners(uint32_t code, uint32_t value) override;
  OnlineServices* owner;
};

// The session description the online services publish: the platform
// session's key and id (secrets: never logged or shown) among its fields.
class SessionDescriptionRecord : public NetNamedRecord {
 public:
  uint32_t word = 0;
  uint64_t values_a[4] = {};
  uint8_t key[16] = {};
  uint8_t session_id[8] = {};
  uint32_t words_b[2] = {};
  uint64_t values_b[8] = {};
};

class OnlineServices : public NetMessageHandler {
 public:
  OnlineServices();
  ~OnlineServices() override;
  OnlineServices(const OnlineServices&) = delete;
  OnlineServices& operator=(const OnlineServices&) = delete;
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  // Operation actions (start and poll).
  void signin_check_start(BoundOperation* op);
  void signin_check_poll(BoundOperation* op);
  void network_start_begin(BoundOperation* op);
  void network_start_poll(BoundOperation* op);
  void session_layer_op_a_start(BoundOperation* op);
  void session_layer_op_a_poll(BoundOperation* op);
  void session_layer_op_b_start(BoundOperation* op);
  void connection_poll(BoundOperation* op);
  void session_layer_op_c_start(BoundOperation* op);
  void session_layer_op_c_poll(BoundOperation* op);
  void context_task_start(BoundOperation* op);
  void context_task_poll(BoundOperation* op);
  void generation_sync_start(BoundOperation* op);
  void generation_sync_poll(BoundOperation* op);
  // Join, search, connection and publication (online_join.cpp).
  void join_start(BoundOperation* op);
  void join_poll(BoundOperation* op);
  void search_start(BoundOperation* op);
  void search_poll(BoundOperation* op);
  void connect_start(BoundOperation* op);
  void connect_poll(BoundOperation* op);
  void key_registration_start(BoundOperation* op);
  void session_create_start(BoundOperation* op);
  void session_create_poll(BoundOperation* op);
  void session_task_start(BoundOperation* op);
  void session_task_poll(BoundOperation* op);
  void id_task_start(BoundOperation* op);
  void id_task_poll(BoundOperation* op);
  void session_update_start(BoundOperation* op);
  void session_update_poll(BoundOperation* op);
  // The network library's calls into the services.
  virtual void online_services_adopt_host(const SearchResult& description);
  virtual void session_event(NetRef<NetObject> holder);
  virtual uint32_t readiness_code_report(NetRef<NetObject> holder, NetByteBuffer* stream);

  // Events the network library raises through the services.
  void event_failure_271();
  void event_failure_272(NetRef<NetObject> holder);
  void event_session_failure_554();

  NetContext* net_context = nullptr;
  NetSingleton* net_singleton = nullptr;
  NetSockAddr server_address;
  NetSockAddr second_address;
  std::vector<BoundOperation> requested_operations;
  std::vector<BoundOperation> active_operations;
  std::vector<BoundOperation> pending_operations;
  std::vector<OnlineOperation*> owned_operations;
  OnlineServiceInfo service_info;
  NetValue64 online_id;
  uint8_t signin_prompt_seen = 0;
  std::vector<OnlineListener*> listeners;
  std::vector<void*> registrants;
  std::set<uint32_t> known_ids;
  // The datagram session (the connection) and the game session over it.
  NetSession* connection = nullptr;
  GameSession* session_peer = nullptr;
  SearchResult session_info;
  std::vector<SearchResult> search_results;
  std::vector<SearchResult*> candidates;
  std::vector<NetSerialValue*> search_slots;
  std::vector<uint64_t> search_ids;
  NetRef<NetRequest> join_request;
  NetJoinResult join_result;
  NetRef<NetRequest> task_a;
  NetRef<NetRequest> task_b;
  NetRef<NetRequest> task_c;
  NetRef<NetRequest> aux_task;
  std::vector<uint32_t> key_entries;
  std::set<uint32_t> key_map;
  // Set once the link to the service is ready.
  uint32_t online_handle = 0;
  // The session layer's request state word and key word.
  uint32_t request_state = 0;
  uint32_t request_key_word = 0;
  uint32_t host_word = 0;
  uint32_t session_kind = 0;
  uint64_t link_status = 0;
  uint8_t error_pending = 0;
  uint8_t notifications_suspended = 1;
  uint8_t online_mode = 0;
  uint32_t step_counter = 0;
  uint32_t link_failure_reason = 0;
  uint8_t modes_reapply_pending = 0;
  uint64_t requested_generation = 0;
  uint64_t served_generation = 0;
  uint32_t match_phase = 0;
  NetTimeStamp poll_time = 0;
  NetTimeStamp connect_time = 0;
  uint8_t session_open = 0;
  // Non-zero while an online game session exists (the session layer's).
  uint64_t session_id = 0;
  SessionDescriptionRecord session_record;
  // The session layer's record; its network member is the readiness the
  // request builders read.
  OnlineServicesRecord record{this};
};

// Created on first use (the network library's set-up runs first); null
// when the allocation fails.
OnlineServices* get_online_services();
// The object when it exists, without creating it.
OnlineServices* online_services_existing();
void online_services_step(OnlineServices* services);
void online_services_add_listener(OnlineServices* services, OnlineListener* listener);
void online_services_remove_listener(OnlineServices* services, OnlineListener* listener);
void online_services_add_registrant(OnlineServices* services, void* object);
void online_services_remove_registrant(OnlineServices* services, void* object);
void online_services_note_id(OnlineServices* services, uint32_t id);
void online_services_notify_listeners(OnlineServices* services, uint8_t flag, uint32_t message);
void online_services_set_session_record(OnlineServices* services, const SessionDescriptionRecord& record);
void online_services_broadcast_refresh(OnlineServices* services);
void online_services_set_modes(OnlineServices* services, uint8_t suspend, uint8_t online);
void online_services_reset(OnlineServices* services);
void online_services_reset_keep_link(OnlineServices* services);
void online_services_reset_and_report(OnlineServices* services, uint8_t report);
bool online_services_session_ready(const OnlineServices* services);
void online_services_set_link_status(OnlineServices* services, uint64_t value);
void online_services_on_link_lost();
void online_services_mark_connected(OnlineServices* services);
void online_services_request(OnlineServices* services, OnlineAction start, OnlineAction poll, const char* name);
void online_services_request_pending(OnlineServices* services, OnlineAction start, OnlineAction poll,
                                     const char* name, uint8_t may_drop);
void online_services_request_generation_sync(OnlineServices* services);
void online_services_drop_marked(OnlineServices* services, std::vector<BoundOperation>* queue);
void online_session_close(OnlineServices* services);
// Join and connection (online_join.cpp).
void online_services_request_join(OnlineServices* services);
void online_services_request_search(OnlineServices* services);
void online_services_request_connect(OnlineServices* services);
void online_services_queue_key_registration(OnlineServices* services);
void online_services_request_session_op(OnlineServices* services);
void online_services_request_session_task(OnlineServices* services);
void online_services_request_id_task(OnlineServices* services);
void online_services_queue_session_update(OnlineServices* services);
void online_services_queue_flag_operation(OnlineServices* services);
bool online_connection_open(OnlineServices* services, const SearchResult* description, uint8_t own_session);
void online_services_forget_key(OnlineServices* services, uint32_t key);
void connection_end_step(OnlineServices* services, BoundOperation* op);
void online_services_leave(OnlineServices* services);
void online_session_describe(OnlineServices* services, uint8_t with_name);
uint32_t online_version_hash(const OnlineServices* services);
uint32_t session_kind_id();
// The services' member record: the network library's base, a word and a
// 64-byte block.
NetObject* service_object_create();
// Installs the services' member records with the network library.
void online_join_install();
void online_readiness_check(OnlineServices* services, BoundOperation* op);
// The reset with a report, as game flow asks for it.
void online_services_close(OnlineServices* services, uint8_t notify);
// The deleting destructor: the object goes and the accessor answers anew.
void online_services_delete(OnlineServices* services);
// Starts one of the online services' enumerations (none run yet).
void online_enumeration_start(OnlineServices* services, uint32_t argument);
// The online game session; null when there is none.
GameSession* online_session_get(OnlineServices* services);
// The link-status dialog's two actions.
uint32_t link_status_dialog_leave();
uint32_t link_status_dialog_dismiss();

// A request the catalogue queued: which of its two request classes, and
// its five values.
struct CatalogueRequest {
  uint8_t kind = 0;  // 0 class a, 1 class b
  uint32_t values[5] = {};
};

struct RecordCatalogue {
  uint8_t busy = 0;
  uint8_t done = 0;
  uint8_t flag = 0;
  // Cleared by the item callout whenever it opens or closes for a selection.
  uint8_t selection_flag = 0;
  uint32_t request_word = 0;
  std::vector<CatalogueRequest> requests;
  std::vector<CatalogueRecord> records;
  // The result of the last range, query or friends request, and its byte.
  CatalogueResultBlock result;
  uint8_t result_ready = 0;
};

RecordCatalogue* get_record_catalogue();
// True once the catalogue has answered (its done byte); null is not ready.
bool record_catalogue_ready(const RecordCatalogue* catalogue);
// The online game kind chosen for the lobby; 18 (no kind) while none is.
uint32_t online_game_kind_get();
void catalogue_step(RecordCatalogue* catalogue);
void catalogue_rebuild(RecordCatalogue* catalogue);
// The lowest record of the table and item above the score; false when none.
bool catalogue_find_next_record(const RecordCatalogue* catalogue, int32_t table, int32_t item,
                                CatalogueRecord* out, int64_t score);

// The record tables' requests: a range of a list, a query and the friends
// list (which is refreshed first). None is queued yet: no result comes.
void catalogue_request_range(RecordCatalogue* catalogue, int32_t list, int32_t first, int32_t count, int32_t a,
                             int32_t b);
void catalogue_request_query(RecordCatalogue* catalogue, int32_t zero, int32_t list, int32_t count, int32_t a,
                             int32_t b);
void catalogue_request_friends(RecordCatalogue* catalogue, int32_t zero, int32_t list, int32_t a, int32_t b);
// 0 when it holds no result, else its result-ready byte.
uint8_t catalogue_result_ready(const RecordCatalogue* catalogue);
// Tells the record tables that a list's data is no longer valid, through
// the hook the title installs (none: nothing is told).
using CatalogueInvalidateHook = void (*)(int32_t list_id);
void catalogue_invalidate_hook_set(CatalogueInvalidateHook hook);
void catalogue_list_invalidate(int32_t list_id);

// The catalogue's flag byte.
uint8_t catalogue_flag_get(const RecordCatalogue* catalogue);
void catalogue_flag_clear(RecordCatalogue* catalogue);
void catalogue_flag_set(RecordCatalogue* catalogue);
// Store the word in the program's catalogue, clear its busy byte and queue a
// request of class a or b with the five values.
void catalogue_request_post_a(uint32_t word, uint32_t v1, uint32_t v2, uint32_t v3, uint32_t v4, uint32_t v5);
void catalogue_request_post_b(uint32_t word, uint32_t v1, uint32_t v2, uint32_t v3, uint32_t v4, uint32_t v5);
// Handed out as callbacks: the first argument moves behind the next three.
void catalogue_post_a_forward(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f);
void catalogue_post_b_forward(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f);

}  // namespace vantor
