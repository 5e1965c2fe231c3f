// The online-services object: it owns the link to the online service (the
// network context), runs every online activity as an operation record
// started and polled once per fixed step, keeps the link status, and tells
// its listeners of results and resets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/network/net_member.h"
#include "core/session/online_time.h"
#include "core/session/session_services.h"
#include "core/shared/net_value.h"
#include "net/core/net_address.h"
#include "net/core/net_payload_values.h"
#include "net/core/net_values.h"
#include "net/service/net_context.h"
#include "net/service/payload_records.h"
#include "online/platform/search_result.h"

namespace vantor {

class GameSession;
class LobbyServiceListener;
class PlayerRecord;
class RecordCatalogue;
struct FriendsList;
class NetSession;
class NetSingleton;
class OnlineServices;

// Objects told of the services' work: a connection (on_refresh), the end of
// an operation with a message (on_result) and resets (on_reset).
// A listener keeps the answer of an event it is not told of; nothing calls
// the first operation.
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
  // A plain record does nothing; the bound one calls its owner.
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

// What the service query names of the service: a word and a 64-bit id.
struct OnlineServiceSettings {
  uint32_t word = 0;
  uint64_t id = 0;
};

// The title's context as the context task hands it to the service, which
// answers the context's id into it.
class ContextMember : public NetSerialValue {
 public:
  bool read(NetRef<NetByteBuffer> buffer) override;
  uint64_t context_id = 0;
};

// The services' fields and operations as the session layer sees them.
class OnlineServicesRecord : public OnlineSessionRecord {
 public:
  explicit OnlineServicesRecord(OnlineServices* owner) : owner(owner) {}
  uint32_t notify_listeners(uint32_t code, uint32_t value) override;
  // The session task: the held session's description goes to the service.
  uint32_t create_platform_session() override;
  uint32_t queue_session_update() override;
  // The id task, while the held session's shared object is this machine's.
  void queue_owner_operation() override;
  void queue_member_enumeration(uint32_t entry) override;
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

// Told of every event of the services' context, after the context's own
// handling of it; the handler takes its own reference.
class ContextEventHandler {
 public:
  virtual ~ContextEventHandler() = default;
  virtual void context_event(NetRef<NetStreamConnection> event) = 0;
};

// The services' context: each link event goes to the context's own
// handling and then to the event handler.
class OnlineNetContext final : public NetContext {
 public:
  void context_event_a(NetRef<NetStreamConnection> event) override;
  void context_event_b(NetRef<NetStreamConnection> event) override;
  void context_event_c(NetRef<NetStreamConnection> event) override;

  ContextEventHandler* event_handler = nullptr;
};

class OnlineServices : public RecordEventSink, public NetMessageHandler, public ContextEventHandler {
 public:
  OnlineServices();
  ~OnlineServices() override;
  OnlineServices(const OnlineServices&) = delete;
  OnlineServices& operator=(const OnlineServices&) = delete;
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  // The context's link events.
  void context_event(NetRef<NetStreamConnection> event) override;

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
  // The service and context tasks: each creates its task of the network
  // library and polls it until it has ended.
  void context_task_start(BoundOperation* op);
  void context_task_poll(BoundOperation* op);
  void context_query_start(BoundOperation* op);
  void context_query_poll(BoundOperation* op);
  void upload_start(BoundOperation* op);
  void upload_poll(BoundOperation* op);
  void service_query_start(BoundOperation* op);
  void service_query_poll(BoundOperation* op);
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
  // The friends' progress documents and the record enumerations
  // (online_records.cpp).
  void friends_op_start(BoundOperation* op);
  void friends_op_poll(BoundOperation* op);
  void enumeration_start(BoundOperation* op);
  void enumeration_start_by_ids(BoundOperation* op);
  void enumeration_poll(BoundOperation* op);
  // The players' enumeration of the session (online_transfers.cpp).
  void enumerator_start(BoundOperation* op);
  void enumerator_poll(BoundOperation* op);
  // The session's end, the two plain service requests (online_transfers.cpp).
  void session_leave_poll(BoundOperation* op);
  void request_start(BoundOperation* op) {}
  void request_a_poll(BoundOperation* op);
  void request_b_poll(BoundOperation* op);
  // The title's document: described, then fetched and read
  // (online_transfers.cpp).
  void document_download_start(BoundOperation* op);
  void document_download_poll(BoundOperation* op);
  // A friend's progress document: posted to the catalogue's import job.
  void progress_document_received(uint64_t owner_id, const uint8_t* data, uint32_t size);
  // The network library's calls into the services.
  void online_services_adopt_host(const SearchResult& description);
  void session_event(NetRef<NetObject> holder);
  uint32_t readiness_code_report(NetRef<NetObject> holder, NetByteBuffer* stream);
  // The service's record messages reach the record event sink.
  void message_op_4(const IdPairFlagsRecord& detail, const NamedValueRecord& entry, uint8_t flag) override;
  // A player's record of a board changed at the service: the record tables'
  // views of that board are out of date and the menu is told.
  void record_event(uint64_t board, uint64_t player, const uint8_t name[64], uint32_t value) override;

  // Events the network library raises through the services.
  void event_failure_271();
  void event_failure_272(NetRef<NetObject> holder);
  void event_session_failure_554();

  NetContext* net_context = nullptr;
  NetSingleton* net_singleton = nullptr;
  // The request and reply payloads the services keep for their own calls.
  DetailRecord detail_record;
  BlobTargetRecord blob_target_record;
  TaggedBlobRecord tagged_blob_record;
  CountRecord count_record;
  ShortPairRecord short_pair_record;
  // The record the link's hello carries: at rest after construction and
  // each reset, filled when the link starts.
  NetServiceRecord param_record;
  NetTextBlocks text_blocks[2];
  NetSockAddr server_address;
  NetSockAddr second_address;
  std::vector<BoundOperation> requested_operations;
  std::vector<BoundOperation> active_operations;
  std::vector<BoundOperation> pending_operations;
  std::vector<OnlineOperation*> owned_operations;
  OnlineServiceInfo service_info;
  // The service query (owned; made once the link is ready, gone with the
  // reset) and the settings it named.
  ServiceQuery* service_query = nullptr;
  OnlineServiceSettings service_settings;
  // The context task (queued at construction) and its context, the context
  // query, the upload of the last serialised document and the generation
  // sync.
  NetRef<NetRequest> context_task;
  ContextMember context_member;
  NetSerialValue* context_slots[1] = {&context_member};
  NetRef<NetRequest> context_query_task;
  NetBlobValue* upload_buffer = nullptr;
  NetRef<NetRequest> upload_task;
  NetRef<NetRequest> generation_task;
  NetValue64 online_id;
  // The server's clock, once a time query has answered.
  OnlineTime online_time;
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
  NetRef<NetRequest> update_task;
  std::vector<uint32_t> key_entries;
  std::set<uint32_t> key_map;
  // Set once the link to the service is ready.
  uint32_t online_handle = 0;
  // The session layer's request state word and key word.
  uint32_t request_state = 0;
  uint32_t request_key_word = 0;
  uint32_t host_word = 0;
  uint32_t session_kind = 0;
  uint32_t game_kind = 18;  // none chosen
  uint64_t link_status = 0;
  uint8_t error_pending = 0;
  uint8_t notifications_suspended = 1;
  uint8_t online_mode = 0;
  uint32_t step_counter = 0;
  uint32_t link_failure_reason = 0;
  uint8_t modes_reapply_pending = 0;
  // The link to the service closed under the services: the next step takes
  // it as the link lost.
  uint8_t link_lost_pending = 0;
  uint64_t requested_generation = 0;
  uint64_t served_generation = 0;
  uint32_t match_phase = 0;
  NetTimeStamp poll_time = 0;
  NetTimeStamp connect_time = 0;
  // Restarted when a hosted session is created; its time-out runs from it.
  NetTimeStamp session_tick = 0;
  uint8_t session_open = 0;
  // Non-zero while an online game session exists (the session layer's).
  uint64_t session_id = 0;
  SessionDescriptionRecord session_record;
  // The friends operation: the list it was asked for (null while none is),
  // the user, the friends' ids and one document reply per friend.
  const FriendsList* requested_friends = nullptr;
  int32_t friends_user = 0;
  std::vector<uint64_t> friend_ids;
  std::vector<std::unique_ptr<ProgressDocumentReply>> friends_replies;
  std::vector<NetSerialValue*> friends_reply_slots;
  NetRef<NetRequest> friends_task;
  // The two plain requests; the first keeps an object of its own until it
  // ends.
  NetRef<NetRequest> request_a;
  NetRef<NetObject> request_a_companion;
  NetRef<NetRequest> request_b;
  // The document download: the description request, then the body request
  // into the buffer (the size and its terminating byte); the description
  // names the type text the title expects and the announced size.
  NetRef<NetRequest> download_request;
  NetRef<NetRequest> download_body_request;
  uint8_t* download_buffer = nullptr;
  uint32_t download_size = 0;
  DocumentDescription download_description;
  // The capacity descriptor: the buffer and the download size.
  DocumentBody download_capacity;
  NetSerialValue* download_slots[2] = {&download_description, &download_capacity};
  std::string expected_type_text;
  uint32_t announced_size = 0;
  // The players' enumeration: held back while the busy word is set.
  uint32_t enumeration_busy = 0;
  uint32_t enumeration_argument = 0;
  NetRef<NetRequest> enumerator;
  // The record enumeration and the catalogue it delivers to.
  std::vector<std::unique_ptr<EnumerationEntry>> enum_results;
  std::vector<NetSerialValue*> enum_slots;
  int32_t enum_request_id = 0;
  uint32_t enum_param = 0;
  uint32_t enum_result_count = 0;
  NetRef<NetRequest> enum_task;
  RecordCatalogue* enum_target = nullptr;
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
void online_services_request_context_query(OnlineServices* services);
// Keeps the document text in the upload buffer (a length word, the text and
// its zero) and queues its upload; a text the buffer cannot hold is refused
// and nothing is queued.
void online_services_request_upload(OnlineServices* services, const std::string& document);
// The record's document of every progress table, uploaded.
void online_progress_upload(OnlineServices* services, PlayerRecord* record);
void online_services_drop_marked(OnlineServices* services, std::vector<BoundOperation>* queue);
void online_session_close(OnlineServices* services);
// Join and connection (online_join.cpp).
void online_services_request_join(OnlineServices* services);
// A request state of 2 without a link value hosts at once (answers 1);
// otherwise the search is queued.
uint8_t online_services_request_search(OnlineServices* services);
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
// Lets the session go: the registrants emptied, the network session and the
// game session released; the operations stay queued.
void online_services_leave_session(OnlineServices* services);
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
// Queues the friends operation and the friends' record enumeration for
// the user.
void online_enumeration_start(OnlineServices* services, uint32_t user);
// Only while no friends operation is asked for.
void online_services_request_friends(OnlineServices* services, int32_t user);
// A record enumeration into the target: `count` entries of the request id
// (with its parameter), or the entries of the friends' ids.
void online_services_request_enumeration(OnlineServices* services, RecordCatalogue* target, int32_t request_id,
                                         uint32_t param, uint32_t count);
void online_services_request_enumeration_by_ids(OnlineServices* services, RecordCatalogue* target,
                                                int32_t request_id);
// Enumerates the session's players from the entry on.
void online_services_request_enumerator(OnlineServices* services, uint32_t argument);
// Watches the session until it has closed and may end, then leaves it.
void online_services_watch_session_leave(OnlineServices* services);
// A request made by the caller, polled until it ends: a failure finishes the
// operation with its fixed text (the companion is released either way).
void online_services_request_a(OnlineServices* services, NetRef<NetRequest> request, NetRef<NetObject> companion);
void online_services_request_b(OnlineServices* services, NetRef<NetRequest> request);
// Downloads the title's document once the link is ready.
void online_services_request_document(OnlineServices* services);
// Ends the operation with a text of its own (its message id unchanged).
void online_operation_finish_text(OnlineOperation* op, const char* text, uint8_t flag);
// The online game session; null when there is none.
GameSession* online_session_get(OnlineServices* services);
// The link-status dialog's two actions.
uint32_t link_status_dialog_leave();
uint32_t link_status_dialog_dismiss();

// The online game kind chosen for the lobby (0 to 17; 18 for none), kept
// in the services and in a program-wide copy that outlives them.
void online_game_kind_set(OnlineServices* services, uint32_t kind);
uint32_t online_game_kind_get();
// The match mode: 0 finds a session to join (hosting one when none is
// found), 2 hosts one.
void online_services_set_match_mode(OnlineServices* services, uint32_t mode);
uint8_t online_services_mode_is_2();
// Starts the session operation of the match mode; 1 when hosting, which
// needs no other machine, else 0.
uint8_t online_services_begin_session(OnlineServices* services);
void online_services_cancel_session(OnlineServices* services);
// Leaves the game session when one exists.
void online_services_end_session(OnlineServices* services);
void online_services_disconnect(OnlineServices* services);
// The member-listener list the session layer walks in order.
void online_services_add_member_listener(OnlineServices* services, LobbyServiceListener* listener);
void online_services_remove_member_listener(OnlineServices* services, LobbyServiceListener* listener);
// 1 when the network context exists and is ready.
uint8_t online_services_net_ready(const OnlineServices* services);
// The text post of the online services.
void online_services_post_text(OnlineServices* services, const char* text);

}  // namespace vantor
