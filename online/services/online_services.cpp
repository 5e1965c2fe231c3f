/*
 * Runs the link to the online service as a state machine advanced by online_services_step. A step
 * first settles a lost link or a pending error, then pumps the network and serves the queues.
 * requested_operations runs one record at a time and brings the link up; pending_operations
 * collects work that needs a ready link and feeds active_operations, whose records run side by
 * side; owned_operations holds heap objects. Operations report through their state, and listeners
 * told with flag 1 leave error_pending set, which the next step answers with
 * online_services_reset.
 */
#include "online/services/online_services.h"

#include <algorithm>
#include <cstring>

#include <spdlog/spdlog.h>

#include "core/text/message_texts.h"
#include "data/records/progress_documents.h"
#include "platform/system/exit_table.h"
#include "core/network/net_memory.h"
#include "core/network/net_side.h"
#include "core/objects/vector_lists.h"
#include "core/session/online_session_services.h"
#include "core/session/game_session.h"
#include "core/session/session_helpers.h"
#include "core/session/session_manager.h"
#include "net/core/name_hash.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "net/p2p/net_singleton.h"
#include "net/service/service_methods.h"
#include "online/catalogue/record_catalogue.h"
#include "online/constants.h"
#include "online/platform/network_start.h"
#include "online/services/online_game_services.h"
#include "online/services/online_support.h"
#include "platform/bytes/byte_io.h"
#include "online/platform/platform_services.h"

namespace vantor {

namespace oc = online_constants;
namespace nc = net_constants;

namespace {
OnlineServices* g_services = nullptr;
// Before the title installs its own: nothing plays and no dialog can be
// shown.
class NoOnlineGame final : public OnlineGameServices {
 public:
  uint8_t play_phase_is_running(uint8_t flag) override { return 0; }
  void play_phase_pause() override {}
  uint8_t play_is_suspended(uint8_t flag) override { return 0; }
  void state_request_first(int32_t argument) override {}
  bool link_dialog_open() override { return false; }
  void link_dialog_close(uint32_t sound) override {}
  uint32_t game_kind_word() override { return 0; }
  uint8_t front_screen_flag() override { return 0; }
  void link_lost_outside_game_set() override {}
  int32_t active_user_slot() override { return 0; }
  const void* entry_definition(int32_t table, int32_t entry) override { return nullptr; }
  uint32_t definition_value_word(const void* definition) override { return 0; }
  uint64_t first_participant_score() override { return 0; }
};
NoOnlineGame g_neutral_game;
// Points at the neutral object from the start, so callers use online_game_services() without a
// null check; passing null to the setter puts the neutral object back.
OnlineGameServices* g_game = &g_neutral_game;

// The network library's one-time set-up.
void net_library_setup(uint8_t install) {
  // The allocator and the log are set up once, while the calls below run on each pass through
  // here.
  if (!net_memory_initialized()) {
    net_memory_init(install);
    net_log_install_default();
  }
  net_singleton_install_maker();
  name_hash_register();
  NetLinkTimes& times = net_link_times();
  times.connect = oc::kConnectTimeout;
  times.keep_alive = oc::kKeepAliveInterval;
  times.receive = oc::kReceiveTimeout;
}
}  // namespace

OnlineGameServices& online_game_services() { return *g_game; }
void online_game_services_set(OnlineGameServices* services) { g_game = services ? services : &g_neutral_game; }

// A null name becomes an empty one, since constructing a std::string from a null pointer is
// undefined.
OnlineOperation::OnlineOperation(const char* n) : name(n ? n : "") {}

void online_operation_finish(OnlineOperation* op, int32_t message_id, uint8_t flag) {
  // With message_id 0 the id and text already in the operation stay, but the state still becomes
  // kOperationMessage, so the operation ends either way.
  if (message_id != 0) {
    op->message_id = uint32_t(message_id);
    const char* text = get_message_text(message_id);
    op->message = text ? text : "";
  }
  op->message_flag = flag;
  op->state = kOperationMessage;
}

void online_operation_finish_text(OnlineOperation* op, const char* text, uint8_t flag) {
  // Only the text changes here; message_id keeps its value, and that id, not the text, is what
  // serve passes to the listeners.
  op->message = text ? text : "";
  op->message_flag = flag;
  op->state = kOperationMessage;
}

void online_operation_start(OnlineOperation* op) {
  op->start_attempts += 1;
  // start() may set restart to ask for another try. The state then stays kOperationWaiting and the
  // next step calls start() again. Without it, an operation still waiting moves to
  // kOperationRunning, and one that start() already ended keeps its end state.
  op->restart = 0;
  op->start();
  if (op->state == kOperationWaiting && !op->restart) op->state = kOperationRunning;
  op->restart = 0;
}

BoundOperation::BoundOperation(const char* n, OnlineAction s, OnlineAction p, OnlineServices* o, uint8_t drop)
    : OnlineOperation(n), start_callback(s), poll_callback(p), owner(o), may_drop(drop) {}

void BoundOperation::start() {
  // Without a start callback this does nothing, and online_operation_start then moves the record
  // on to kOperationRunning.
  if (owner && start_callback) (owner->*start_callback)(this);
}
void BoundOperation::poll() {
  // The callback ends the operation by changing its state. A record with no poll callback that
  // reaches kOperationRunning has nothing here to end it.
  if (owner && poll_callback) (owner->*poll_callback)(this);
}

void bound_operation_list_append(std::vector<BoundOperation>* list, const BoundOperation& record) {
  list->push_back(record);
}

uint32_t OnlineServicesRecord::notify_listeners(uint32_t code, uint32_t value) {
  // The code is cut to its low byte, so 0x101 would arrive as flag 1.
  online_services_notify_listeners(owner, uint8_t(code), value);
  return 0;
}

uint32_t OnlineServicesRecord::create_platform_session() {
  online_services_request_session_task(owner);
  return 1;
}

uint32_t OnlineServicesRecord::queue_session_update() {
  online_services_queue_session_update(owner);
  return 1;
}

void OnlineServicesRecord::queue_owner_operation() {
  // The id task is requested only for a session held in session_peer that is local; with no
  // session or a remote one the call does nothing.
  GameSession* held = owner->session_peer;
  if (held && game_session_is_local(held)) online_services_request_id_task(owner);
}

void OnlineServicesRecord::queue_member_enumeration(uint32_t entry) { online_services_request_enumerator(owner, entry); }

// Being noexcept, this may return null, and the new expression then yields null without running
// the constructor. That is why callers of get_online_services test the result.
void* OnlineServices::operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
void OnlineServices::operator delete(void* block) { net_free(block); }

OnlineServices::OnlineServices() {
  param_record_reset(&param_record);
  for (NetTextBlocks& blocks : text_blocks) text_blocks_clear(&blocks);
  online_text_records_init(&record);
  net_singleton = net_singleton_instance();
  net_hook_slot_install();
  sockaddr_init_port0(&server_address);
  sockaddr_init_port0(&second_address);
  // Queued as pending because there is no link yet; it waits in pending_operations until a step
  // finds the context ready.
  online_services_request_pending(this, &OnlineServices::context_task_start, &OnlineServices::context_task_poll,
                                  oc::kOpContextTask, 0);
  online_services_request_document(this);
  // Listeners hear no results until online_services_set_modes is called with suspend 0;
  // online_services_session_ready also stays false until then.
  notifications_suspended = 1;
  // Unequal, so the first online step publishes the generation.
  served_generation = 1;
  online_services_record_install(&record);
  online_join_install();
}

OnlineServices::~OnlineServices() {
  // The installed record is a member of this object, so it must be uninstalled before the memory
  // goes. The comparison leaves another object's record in place.
  if (online_services_record() == &record) online_services_record_install(nullptr);
  for (OnlineOperation* op : owned_operations) delete op;
  owned_operations.clear();
  online_session_close(this);
  delete service_query;
  service_query = nullptr;
  delete upload_buffer;
  upload_buffer = nullptr;
  download_request.release();
  download_body_request.release();
  if (net_context) {
    // The record shares this pointer without owning it, so it is cleared before the context is
    // deleted and no reader of the record finds a dead context.
    record.network.context = nullptr;
    delete net_context;
    net_context = nullptr;
  }
  net_free(download_buffer);
}

OnlineServices* online_services_existing() { return g_services; }

OnlineServices* get_online_services() {
  // g_services is assigned after the constructor has returned, so constructor code must use its
  // own pointer, not this function. If the allocation fails, g_services stays null and the next
  // call tries again.
  if (!g_services) {
    net_library_setup(1);
    g_services = new OnlineServices;
  }
  return g_services;
}

void online_services_delete(OnlineServices* services) {
  if (!services) return;
  // Cleared before the delete, so online_services_existing no longer hands out an object that is
  // being torn down.
  if (services == g_services) g_services = nullptr;
  // online_readiness_check gives the address lookup a pointer to server_address inside this
  // object, so listening is ended before that memory is freed.
  title_server_lookup()->listening = 0;
  delete services;
}

void online_services_add_listener(OnlineServices* s, OnlineListener* listener) {
  // Adding the same listener twice leaves one entry, so one removal is enough.
  list_add_once(s->listeners, listener);
}

void online_services_remove_listener(OnlineServices* s, OnlineListener* listener) {
  list_remove_first(s->listeners, listener);
}

void online_services_add_registrant(OnlineServices* s, void* object) {
  list_add_once(s->registrants, object);
}

void online_services_remove_registrant(OnlineServices* s, void* object) {
  list_remove_first(s->registrants, object);
}

void online_services_note_id(OnlineServices* s, uint32_t id) { s->known_ids.insert(id); }

void OnlineServices::event_failure_271() { online_services_notify_listeners(this, 1, 271); }

void OnlineServices::event_failure_272(NetRef<NetObject> holder) {
  // Flag 1 marks this as an error: besides telling the listeners it sets error_pending, and the
  // next step resets the services.
  online_services_notify_listeners(this, 1, oc::kMessageLinkFailed);
  holder.release();
}

void OnlineServices::event_session_failure_554() {
  if (online_services_session_ready(this) && connection) online_services_notify_listeners(this, 1, 554);
}

void online_services_notify_listeners(OnlineServices* s, uint8_t flag, uint32_t message) {
  if (!s->notifications_suspended) {
    // The loop walks a copy because a listener may add or remove entries from its callback, which
    // would invalidate iterators of the real list.
    const std::vector<OnlineListener*> listeners = s->listeners;
    for (OnlineListener* l : listeners) l->on_result(flag, message);
  }
  // Set even while notifications are suspended, so an unreported error still leads to the reset.
  // It is written after the callbacks, so this call's flag replaces one set by a nested call, and
  // flag 0 clears an earlier 1.
  s->error_pending = flag;
}

void online_services_broadcast_refresh(OnlineServices* s) {
  const std::vector<OnlineListener*> listeners = s->listeners;
  for (OnlineListener* l : listeners) l->on_refresh();
}

void online_services_request(OnlineServices* s, OnlineAction start, OnlineAction poll, const char* name) {
  // The record is copied into the queue, so the callbacks get the queue's copy and must change the
  // state through the op they are handed.
  bound_operation_list_append(&s->requested_operations, BoundOperation(name, start, poll, s, 0));
}

void online_services_request_pending(OnlineServices* s, OnlineAction start, OnlineAction poll, const char* name,
                                     uint8_t may_drop) {
  bound_operation_list_append(&s->pending_operations, BoundOperation(name, start, poll, s, may_drop));
}

void online_services_set_modes(OnlineServices* s, uint8_t suspend, uint8_t online) {
  s->notifications_suspended = suspend;
  s->online_mode = online;
  // The order matters, as the queue runs strictly from the front: sign-in also starts the address
  // lookup, the network must be up before the connection, and the connection waits for that
  // address. If one of them ends with a message, online_services_step drops those behind it.
  online_services_request(s, &OnlineServices::signin_check_start, &OnlineServices::signin_check_poll, oc::kOpSignin);
  online_services_request(s, &OnlineServices::network_start_begin, &OnlineServices::network_start_poll,
                          oc::kOpNetworkStart);
  online_services_request(s, &OnlineServices::session_layer_op_a_start, &OnlineServices::session_layer_op_a_poll,
                          oc::kOpSessionA);
  online_services_request(s, &OnlineServices::session_layer_op_b_start, &OnlineServices::connection_poll,
                          oc::kOpConnect);
  online_services_request(s, &OnlineServices::session_layer_op_c_start, &OnlineServices::session_layer_op_c_poll,
                          oc::kOpSessionC);
}

void online_services_request_generation_sync(OnlineServices* s) {
  online_services_request(s, &OnlineServices::generation_sync_start, &OnlineServices::generation_sync_poll,
                          oc::kOpGenerationSync);
}

void online_services_drop_marked(OnlineServices* s, std::vector<BoundOperation>* queue) {
  // remove_if keeps the order of the remaining records. Records made by online_services_request
  // carry may_drop 0 and stay.
  queue->erase(std::remove_if(queue->begin(), queue->end(), [](const BoundOperation& op) { return op.may_drop != 0; }),
               queue->end());
}

bool online_services_session_ready(const OnlineServices* s) {
  // Stricter than the context state alone: the link can be up while this is still false, because
  // notifications are suspended or the offline mode is chosen.
  return !s->notifications_suspended && s->online_mode && s->net_context &&
         s->net_context->net_context_state() == kNetContextReady;
}

void online_services_reset(OnlineServices* s) {
  // The two generations are made unequal again, 1 against 0, so the next ready session queues one
  // generation sync.
  s->served_generation = 1;
  s->requested_generation = 0;
  // The value 0 skips the branch in online_services_set_link_status that itself calls a reset, so
  // the two functions do not recurse without end.
  online_services_set_link_status(s, 0);
  s->link_failure_reason = 0;
  const std::vector<OnlineListener*> listeners = s->listeners;
  for (OnlineListener* l : listeners) l->on_reset(0);
  if (s->net_context) {
    s->record.network.context = nullptr;
    delete s->net_context;
    s->net_context = nullptr;
  }
  delete s->service_query;
  s->service_query = nullptr;
  online_session_close(s);
  s->online_handle = 0;
  // A network layer in state 2 is up and is kept for the next connection; in other states it is
  // shut down so that network_start_begin can start over.
  if (s->net_singleton && net_title_address_state(s->net_singleton) != 2) net_singleton_shutdown(s->net_singleton);
  // pending_operations is left alone, so work waiting for a link is carried over to the next
  // connection. The modes also stay, and online_services_step reuses them to reconnect.
  s->requested_operations.clear();
  s->active_operations.clear();
  s->service_info = OnlineServiceInfo{};
  s->service_settings = OnlineServiceSettings{};
  param_record_reset(&s->param_record);
  sockaddr_init_port0(&s->second_address);
  sockaddr_init_port0(&s->server_address);
  s->task_c.release();
  s->match_phase = 0;
  platform_session_cleanup();
}

void online_services_reset_keep_link(OnlineServices* s) {
  // The reset zeroes link_status, so the value is saved around it and the record of a lost link
  // remains.
  const uint64_t kept = s->link_status;
  online_services_reset(s);
  s->link_status = kept;
}

void online_services_reset_and_report(OnlineServices* s, uint8_t report) {
  // The report goes out before the reset, because the reset deletes the context whose state
  // decides whether there was a connection to lose.
  if (report && s->net_context && s->net_context->net_context_state() == kNetContextReady &&
      !s->notifications_suspended)
    online_services_notify_listeners(s, 1, oc::kMessageDisconnected);
  online_services_reset(s);
}

void online_services_close(OnlineServices* s, uint8_t notify) {
  if (s) online_services_reset_and_report(s, notify);
}

void online_services_set_link_status(OnlineServices* s, uint64_t value) {
  if (value != 0) {
    OnlineGameServices& game = online_game_services();
    // Outside running play the services are torn down at once; during play they are left until the
    // player answers the dialog. The reset sets link_status to 0, which is why the new value is
    // stored at the very end.
    if (!game.play_phase_is_running(0)) online_services_reset_and_report(get_online_services(), 0);
    if (game.game_kind_word() == 2) {
      if (game.play_phase_is_running(0)) {
        // Play is paused only when this call opened the dialog, so a repeated loss neither opens a
        // second dialog nor pauses again.
        if (!link_status_dialog_showing() && game.link_dialog_open()) {
          if (!game.play_is_suspended(0)) game.play_phase_pause();
        }
      } else {
        game.state_request_first(1);
      }
    } else {
      game.link_lost_outside_game_set();
    }
  }
  s->link_status = value;
}

void OnlineNetContext::context_event_a(NetRef<NetStreamConnection> event) {
  // The base class handles the event first. event_handler is set after net_context_start in
  // session_layer_op_b_start, so an event arriving before that reaches the base alone.
  NetContext::context_event_a(event);
  if (event_handler) event_handler->context_event(event);
}
void OnlineNetContext::context_event_b(NetRef<NetStreamConnection> event) {
  NetContext::context_event_b(event);
  if (event_handler) event_handler->context_event(event);
}
void OnlineNetContext::context_event_c(NetRef<NetStreamConnection> event) {
  NetContext::context_event_c(event);
  if (event_handler) event_handler->context_event(event);
}

// A link to the service that closes while the services run on it is the
// lost link, taken by the next step (not inside the library's callback). A
// link that never came up is the connection's failure, which its operation
// reports, and a link just up waits for the service's readiness.
void OnlineServices::context_event(NetRef<NetStreamConnection>) {
  if (net_context && net_context->net_context_state() == kNetContextReady) link_lost_pending = 1;
}

void online_services_on_link_lost() {
  // All bits set is simply a nonzero status here; online_services_set_link_status tests for
  // nonzero and stores the value.
  if (OnlineServices* s = get_online_services()) online_services_set_link_status(s, ~uint64_t(0));
}

// Only a flag is set; the modes are applied again by a later step, once the front screen is up and
// play is not running.
void online_services_mark_connected(OnlineServices* s) { s->modes_reapply_pending = 1; }

uint32_t link_status_dialog_leave() {
  online_game_services().link_dialog_close(27);
  online_game_services().state_request_first(0);
  link_status_dialog_forget();
  // Leaving play resets the services but keeps link_status nonzero, while
  // link_status_dialog_dismiss does the reverse: it clears the status and resets nothing.
  if (OnlineServices* s = get_online_services()) online_services_reset_keep_link(s);
  return 1;
}

uint32_t link_status_dialog_dismiss() {
  online_game_services().link_dialog_close(26);
  link_status_dialog_forget();
  if (OnlineServices* s = get_online_services()) s->link_status = 0;
  return 1;
}

void online_readiness_check(OnlineServices* s, BoundOperation* op) {
  // The privilege matters only in online mode; an offline player passes without it.
  if (user_lacks_multiplayer_privilege() && s->online_mode) {
    online_operation_finish(op, oc::kMessageNoPrivilege, 1);
    return;
  }
  // The lookup may still be under way when this operation is done. session_layer_op_b_start covers
  // that by restarting until the address is set.
  title_server_address_lookup(&s->server_address);
  op->state = kOperationDone;
}

void OnlineServices::signin_check_start(BoundOperation* op) {
  const int32_t user = online_game_services().active_user_slot();
  if (user_signin_level(user) == 3) online_readiness_check(this, op);
  else signin_ui_show(user);
  // Cleared after the prompt is requested, so the poll counts only a prompt it sees from now on.
  signin_prompt_seen = 0;
}

void OnlineServices::signin_check_poll(BoundOperation* op) {
  if (system_ui_showing()) {
    signin_prompt_seen = 1;
    return;
  }
  // The prompt may take some steps to appear. Until it has been seen once, a hidden prompt means
  // not yet opened rather than closed, and the sign-in level is not judged.
  if (!signin_prompt_seen) return;
  if (user_signin_level(online_game_services().active_user_slot()) == 3) online_readiness_check(this, op);
  else online_operation_finish(op, oc::kMessageNotSignedIn, 1);
}

void OnlineServices::network_start_begin(BoundOperation* op) {
  // -1 stands for a missing network object. It matches no branch here, so the operation goes on to
  // the poll, which ends it with the no-network message.
  const int32_t state = net_singleton ? net_title_address_state(net_singleton) : -1;
  if (state == 2) {
    op->state = kOperationDone;
  } else if (state == 0 && net_singleton) {
    NetSettings settings;
    settings.settings_flag = 1;
    settings.manager_options.keep_late = 1;
    // The adjustment may clear settings_flag, which is how it refuses the start; the operation
    // then ends with a message instead of starting the network.
    network_settings_adjust(&settings.settings_flag);
    if (settings.settings_flag) net_singleton_start(net_singleton, &settings);
    else online_operation_finish(op, oc::kMessageSessionFailed, 1);
  }
  // Starting or stopped: the poll reads the state on the next step.
}

void OnlineServices::network_start_poll(BoundOperation* op) {
  const int32_t state = net_singleton ? net_title_address_state(net_singleton) : -1;
  // State 1 is still starting and needs this call on each poll to move on. State 2 ends the
  // operation, and the rest, including a network that dropped back to 0, counts as failure.
  if (state == 1) net_singleton_poll_title_address(net_singleton);
  else if (state == 2) op->state = kOperationDone;
  else online_operation_finish(op, oc::kMessageNoNetwork, 1);
}

void OnlineServices::session_layer_op_a_start(BoundOperation* op) {
  // Keeping op->state when the layer is not done lets online_operation_start move the operation on
  // to polling.
  op->state = online_session_services().session_layer_op_a_start() == kOperationDone ? kOperationDone : op->state;
}
void OnlineServices::session_layer_op_a_poll(BoundOperation* op) {
  if (online_session_services().session_layer_op_a_poll() == kOperationDone) op->state = kOperationDone;
}
void OnlineServices::session_layer_op_c_start(BoundOperation* op) {
  op->state = online_session_services().session_layer_op_c_start() == kOperationDone ? kOperationDone : op->state;
}
void OnlineServices::session_layer_op_c_poll(BoundOperation* op) {
  if (online_session_services().session_layer_op_c_poll() == kOperationDone) op->state = kOperationDone;
}

// Builds the context and connects it to the title server.
void OnlineServices::session_layer_op_b_start(BoundOperation* op) {
  // The title server's address arrives with the lookup's completion.
  if (!sockaddr_is_set(&server_address)) {
    // Leaves the operation waiting, so each step tries again until the lookup has filled in the
    // address; nothing has been built yet at this point.
    op->restart = 1;
    return;
  }
  // A context from an earlier attempt is replaced, and the record's pointer is cleared first, as
  // in online_services_reset.
  if (net_context) {
    record.network.context = nullptr;
    delete net_context;
  }
  OnlineNetContext* context = new OnlineNetContext;
  net_context = context;
  if (!net_context) {
    online_operation_finish(op, oc::kMessageLinkFailed, 1);
    return;
  }
  record.network.context = net_context;
  param_record.first_word = oc::kServiceRecordWord;
  param_record.values[1] = online_id.value;
  const char* name = user_display_name(online_game_services().active_user_slot());
  str_copy_bounded(reinterpret_cast<char*>(param_record.name), name, sizeof param_record.name);
  NetConnectParams params;
  // These fields come from the last service query; after a reset they hold the defaults of
  // OnlineServiceInfo.
  params.word_a = service_info.word_a;
  params.word_b = service_info.word_b;
  std::memcpy(params.extra, service_info.extra, sizeof params.extra);
  // The record must be filled in above before it is packed, since the packed bytes in params are
  // what net_context_start receives.
  service_record_pack(&param_record, params.record);
  net_context_start(net_context, server_address, &params);
  net_context_create_dispatcher(net_context, NetRef<NetSendInterface>(net_context->connection.get()));
  net_context_set_owner(net_context, this);
  net_context_set_handler(net_context, this);
  context->event_handler = this;
  net_time_now(&connect_time);
}

void OnlineServices::connection_poll(BoundOperation* op) {
  const uint32_t state = net_context ? net_context->net_context_state() : 0;
  if (state == kNetContextReady) {
    online_services_broadcast_refresh(this);
    online_handle = 1;
    op->state = kOperationDone;
    net_context_set_owner(net_context, this);
    // The link is ready: the service's information is asked for.
    online_services_request_pending(this, &OnlineServices::service_query_start, &OnlineServices::service_query_poll,
                                    oc::kOpServiceQuery, 0);
  } else if (state == 3 || state == 4 || !net_context) {
    // A closed link can no longer bring the service's error word: waiting on it would never end.
    online_operation_finish(op, oc::kMessageLinkFailed, 1);
  }
}

namespace {

// A task has ended when it finished, failed, timed out or was cancelled;
// one that was never made has nothing to wait for.
bool task_ended(const NetRef<NetRequest>& task) { return !task || task->request_poll() >= kRequestCompleted; }

// Ends the operation silently once its task has ended, releasing the task.
void poll_task(NetRef<NetRequest>& task, BoundOperation* op) {
  // A null task counts as ended. The start functions rely on this: when there is no context or
  // proxy they just return, and the first poll finishes the operation without telling the
  // listeners.
  if (!task_ended(task)) return;
  task.release();
  op->state = kOperationDone;
}

// The upload buffer carries its document as one blob.
class UploadValue : public NetRequestValue {
 public:
  // Only a reference is kept, so the buffer must outlive this value.
  explicit UploadValue(const NetBlobValue& buffer) : buffer_(buffer) {}
  uint32_t value_size() const override { return buffer_.value_size(); }
  bool write(NetByteBuffer* buffer) const override { return buffer_.write(buffer); }

 private:
  const NetBlobValue& buffer_;
};

}  // namespace

bool ContextMember::read(NetRef<NetByteBuffer> buffer) {
  return buffer && bytebuffer_read_u64(buffer.get(), &context_id);
}

void OnlineServices::context_task_start(BoundOperation* op) {
  if (!net_context) return;
  NetNamedServiceProxy* proxy = net_context_named_proxy(net_context, oc::kContextInterfaceName);
  if (!proxy) return;
  char version[64];
  // net_snprintf bounds the joined text to the 64 bytes of the local buffer.
  net_snprintf(version, sizeof version, "%s %s", oc::kVersionTextA, oc::kVersionTextB);
  net_call_s10_m7(&context_task, proxy, version, context_slots);
}
void OnlineServices::context_task_poll(BoundOperation* op) { poll_task(context_task, op); }

void OnlineServices::context_query_start(BoundOperation* op) {
  if (!net_context) return;
  if (NetServiceProxy* proxy = net_context_service8_proxy(net_context)) net_call_s8_m5(&context_query_task, proxy);
}
void OnlineServices::context_query_poll(BoundOperation* op) { poll_task(context_query_task, op); }

void OnlineServices::upload_start(BoundOperation* op) {
  // The buffer is read when the operation starts, not when it was requested, so the document sent
  // is the latest one stored by online_services_request_upload.
  if (!net_context || !upload_buffer) return;
  if (NetServiceProxy* proxy = net_context_service8_proxy(net_context))
    net_call_s8_m3(&upload_task, proxy, UploadValue(*upload_buffer));
}
void OnlineServices::upload_poll(BoundOperation* op) { poll_task(upload_task, op); }

void OnlineServices::service_query_start(BoundOperation* op) {
  if (!net_context || !net_context->dispatcher || net_context->net_context_state() != kNetContextReady) {
    op->state = kOperationDone;
    return;
  }
  // The services own a single query, so the previous one goes before a new one is made. Should
  // that allocation give null, the poll ends the operation quietly.
  delete service_query;
  service_query = new ServiceQuery;
  if (service_query) service_query_request(service_query, net_context->dispatcher);
}

void OnlineServices::service_query_poll(BoundOperation* op) {
  if (!service_query) {
    op->state = kOperationDone;
    return;
  }
  if (service_query->query_pending() != 0) return;
  if (reply_result_code(service_query) != nc::kServiceQueryOk) {
    // Flag 0 makes this a notice: the listeners hear of it, but error_pending is not set and the
    // link stays up.
    online_operation_finish(op, int32_t(oc::kMessageQueryFailed), 0);
    return;
  }
  op->state = kOperationDone;
  // The block is laid out as the service information: the two words, the
  // 128-byte and the 24-byte block.
  const uint8_t* p = reply_params_block(service_query);
  // The words are read as little-endian whatever the host. With the 128-byte block starting at
  // offset 8, the 24-byte block starts at 136 and the reading ends at 160.
  service_info.word_a = load_le32(p);
  service_info.word_b = load_le32(p + 4);
  std::memcpy(service_info.block, p + 8, sizeof service_info.block);
  std::memcpy(service_info.extra, p + 8 + sizeof service_info.block, sizeof service_info.extra);
  // Settings are replaced only by a record with a nonzero value; otherwise the earlier settings
  // stand.
  if (const ServiceResultRecord* r = reply_record(service_query); r && r->value != 0)
    service_settings = OnlineServiceSettings{r->word, r->value};
}

void OnlineServices::generation_sync_start(BoundOperation* op) {
  // A sync already sent is cancelled first, so that its reply is not taken for the answer to the
  // newer generation.
  if (generation_task && generation_task->request_poll() != kRequestNew) {
    request_cancel(generation_task.get());
    generation_task.release();
  }
  NetServiceProxy* proxy = net_context ? net_context_service68_proxy(net_context) : nullptr;
  if (!proxy) {
    op->state = kOperationDone;
    return;
  }
  uint8_t bytes[8];
  // The generation goes out as eight big-endian bytes; 5 becomes seven zero bytes and then 05.
  store_be64(bytes, requested_generation);
  NetBlob32 request(bytes, sizeof bytes);
  request.present = 1;
  net_call_s68_m1(&generation_task, proxy, request);
}
void OnlineServices::generation_sync_poll(BoundOperation* op) { poll_task(generation_task, op); }

void online_services_request_context_query(OnlineServices* s) {
  online_services_request_pending(s, &OnlineServices::context_query_start, &OnlineServices::context_query_poll,
                                  oc::kOpContextQuery, 0);
}

void online_services_request_upload(OnlineServices* s, const std::string& document) {
  // The length word, then the text and its terminating zero.
  if (document.size() + 1 > kNetBlobPayloadSize - 4) {
    spdlog::warn("online: a progress document of {} characters does not fit the upload; it is not sent",
                 document.size());
    return;
  }
  // One buffer serves all uploads, so a new document replaces an earlier one whose operation has
  // not started yet.
  delete s->upload_buffer;
  s->upload_buffer = new NetBlobValue;
  if (!s->upload_buffer) return;
  store_le32(s->upload_buffer->payload, uint32_t(document.size() + 1));
  std::memcpy(s->upload_buffer->payload + 4, document.c_str(), document.size() + 1);
  online_services_request_pending(s, &OnlineServices::upload_start, &OnlineServices::upload_poll, oc::kOpUpload, 0);
}

void online_progress_upload(OnlineServices* s, PlayerRecord* record) {
  if (!s || !record) return;
  std::string text;
  progress_document_all(text, *record);
  online_services_request_upload(s, text);
}

void OnlineServices::message_op_4(const IdPairFlagsRecord& detail, const NamedValueRecord& entry, uint8_t) {
  uint8_t name[64];
  std::memcpy(name, entry.name, sizeof name);
  record_event_forward(this, NetValue64(detail.id), entry.id, name, entry.value);
}

void OnlineServices::record_event(uint64_t board, uint64_t player, const uint8_t name[64], uint32_t value) {
  // The cached list for the board is dropped before the catalogue is flagged; a missing catalogue
  // just skips the flag.
  catalogue_list_invalidate(int32_t(board));
  if (RecordCatalogue* catalogue = get_record_catalogue()) catalogue_flag_set(catalogue);
}

namespace {

// The peers silent past their deadline leave the session; each one that goes
// is logged with its slot.
void online_step_peers(SessionManager* manager) {
  uint8_t before[session_constants::kSlotCount];
  // The step clears slot_present for peers that go, so the earlier values are saved to tell who
  // left: a slot set before and clear after.
  std::memcpy(before, manager->slot_present, sizeof before);
  session_manager_step_peers(manager);
  for (int32_t slot = 0; slot < session_constants::kSlotCount; ++slot) {
    if (before[slot] && !manager->slot_present[slot])
      spdlog::info("online: the peer in slot {} fell silent and left the session", slot);
  }
}

// Serves one by-value record; true when the record is to be removed.
bool serve(OnlineServices* s, BoundOperation& op, bool* announced) {
  switch (op.state) {
    case kOperationWaiting:
      online_operation_start(&op);
      // A record that starts running is polled in the same step. One that ends inside start() is
      // kept until the next step, where its end state is reported or removed.
      if (op.state == kOperationRunning) op.poll();
      return false;
    case kOperationRunning: op.poll(); return false;
    case kOperationMessage:
      online_services_notify_listeners(s, op.message_flag, op.message_id);
      // Lets the caller tell a message from a plain finish; the active queue passes null because a
      // message there ends that record alone.
      if (announced) *announced = true;
      return true;
    case kOperationDone: return true;
    default: return false;
  }
}

}  // namespace

void online_services_step(OnlineServices* s) {
  if (!s) return;
  OnlineGameServices& game = online_game_services();
  if (s->link_lost_pending) {
    s->link_lost_pending = 0;
    spdlog::info("online: the link to the service is lost");
    online_services_on_link_lost();
  }
  if (s->error_pending) {
    // The reset waits for this point because it clears the operation queues, and listeners are
    // notified from serve while a queue is being walked.
    online_services_reset(s);
    s->error_pending = 0;
  } else if (s->modes_reapply_pending && game.front_screen_flag() && !game.play_phase_is_running(1)) {
    // If requests are already queued, the start-up sequence is not added a second time; the flag
    // is cleared in both cases.
    if (s->requested_operations.empty()) online_services_set_modes(s, s->notifications_suspended, s->online_mode);
    s->modes_reapply_pending = 0;
  }
  if (s->net_singleton && net_title_address_state(s->net_singleton) == 2) {
    net_step_manager_pump(s->net_singleton);
    net_step_manager_links(s->net_singleton);
    if (SessionManager* manager = session_manager_get()) online_step_peers(manager);
    // While the link to the service is ready: the game session on every
    // step, the session manager on every 15th.
    if (s->net_context && s->net_context->net_context_state() == kNetContextReady) {
      if (s->record.game_session) game_session_step(s->record.game_session);
      // The counter advances only on steps with a ready link, so with a cadence of 15 the manager
      // runs at counts 0, 15, 30 and so on.
      if (s->step_counter % oc::kSessionManagerCadence == 0) {
        if (SessionManager* manager = session_manager_get()) session_manager_step(manager);
      }
      s->step_counter += 1;
      if (online_services_session_ready(s) && s->requested_generation != s->served_generation) {
        online_services_request_generation_sync(s);
        // Marked as served when the sync is queued, not when it completes; otherwise the same sync
        // would be queued again on every step until the reply.
        s->served_generation = s->requested_generation;
      }
    }
    if (s->net_context) net_context_message_pump(s->net_context);
    // The state is read again because the message pump above may have changed it.
    if (s->net_context && s->net_context->net_context_state() == kNetContextReady) {
      // New work is moved over before the loop. A callback that requests pending work during the
      // loop adds to the other vector, so the references serve holds into this one stay valid.
      for (const BoundOperation& op : s->pending_operations) s->active_operations.push_back(op);
      s->pending_operations.clear();
      // With A, B and C queued and A finished, erasing A moves B to index 0 while i goes to 1, so
      // C is served now and B on the next step.
      for (size_t i = 0; i < s->active_operations.size();) {
        if (serve(s, s->active_operations[i], nullptr)) {
          s->active_operations.erase(s->active_operations.begin() + long(i));
          // The record that moved into this place waits for the next step.
          ++i;
        } else {
          ++i;
        }
      }
    }
    if (s->net_singleton && net_title_address_state(s->net_singleton) == 2) net_step_manager_update(s->net_singleton);
  }
  // Served outside the network check, because sign-in and the network start have to run before the
  // network is up.
  if (!s->requested_operations.empty()) {
    bool announced = false;
    BoundOperation& front = s->requested_operations.front();
    if (serve(s, front, &announced)) {
      // A message ends the whole sequence, since the later requests build on the one that failed;
      // a plain finish removes just the front.
      if (announced) s->requested_operations.clear();
      else s->requested_operations.erase(s->requested_operations.begin());
    }
  }
  for (size_t i = 0; i < s->owned_operations.size();) {
    OnlineOperation* op = s->owned_operations[i];
    if (op->state == kOperationWaiting) {
      online_operation_start(op);
      if (op->state == kOperationRunning) op->poll();
      ++i;
    } else if (op->state == kOperationRunning) {
      op->poll();
      // These objects belong to the queue and are deleted once ended; unlike the other two queues,
      // a message here is not passed to the listeners.
      ++i;
    } else if (op->state == kOperationMessage || op->state == kOperationDone) {
      delete op;
      s->owned_operations.erase(s->owned_operations.begin() + long(i));
      ++i;
    } else {
      ++i;
    }
  }
}

void online_services_set_session_record(OnlineServices* services, const SessionDescriptionRecord& record) {
  services->session_record = record;
  // Kept beside the record as a number read in big-endian order, so bytes ending in 01 02 after
  // zeros give 258; both must be set together to agree.
  services->session_id = load_be64(record.session_id);
}


GameSession* online_session_get(OnlineServices* services) {
  return services ? online_game_session(&services->record) : nullptr;
}

// Nothing reads posted texts yet: they are logged.
void online_services_post_text(OnlineServices* services, const char* text) {
  // Only the length is logged, not the text itself; a null text or null services is ignored.
  if (services && text) spdlog::info("online: text posted ({} characters)", std::strlen(text));
}

}  // namespace vantor
