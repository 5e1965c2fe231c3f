// What the online set-up and lobby screens ask of the online services: the
// chosen game kind, the match mode and its session operation, the end of
// the game session and the member listeners the session layer tells.

#include <spdlog/spdlog.h>

#include "core/network/net_member.h"
#include "core/objects/callback_list.h"
#include "core/objects/vector_lists.h"
#include "core/session/game_session.h"
#include "core/session/session_constants.h"
#include "online/constants.h"
#include "online/services/online_services.h"

namespace vantor {

namespace oc = online_constants;

namespace {
// The copy a screen reads after the services have gone.
uint32_t g_game_kind = oc::kNoGameKind;
}  // namespace

void online_game_kind_set(OnlineServices* services, uint32_t kind) {
  if (services) services->game_kind = kind;
  g_game_kind = kind;
}

uint32_t online_game_kind_get() { return g_game_kind; }

void online_services_set_match_mode(OnlineServices* services, uint32_t mode) {
  if (services) services->record.mode = mode;
}

uint8_t online_services_mode_is_2() {
  const OnlineServices* services = online_services_existing();
  return services && services->record.mode == session_constants::kOnlineModeTwo ? 1 : 0;
}

uint8_t online_services_begin_session(OnlineServices* services) {
  if (!services) return 0;
  // The session's key word is the chosen kind: the host publishes it and
  // plays an item of it, a search takes only sessions of it.
  services->request_key_word = services->game_kind;
  if (services->record.mode == session_constants::kOnlineModeTwo) {
    spdlog::info("online: hosting a session");
    online_services_request_session_op(services);
    return 1;
  }
  spdlog::info("online: searching for a session");
  online_services_request_search(services);
  return 0;
}

void online_services_cancel_session(OnlineServices* services) {
  if (services) online_services_leave(services);
}

// The session is told to close; the leave watch lets it go once its links
// have closed and its platform session may end.
void online_services_end_session(OnlineServices* services) {
  GameSession* session = services ? online_session_get(services) : nullptr;
  if (!session) return;
  spdlog::info("online: leaving the session");
  // A session the game flow already left is only watched until it may end.
  if (!game_session_closing(session)) game_session_leave(session);
  online_services_watch_session_leave(services);
}

void online_services_disconnect(OnlineServices* services) {
  if (services) online_services_reset(services);
}

void online_services_add_member_listener(OnlineServices* services, LobbyServiceListener* listener) {
  if (!services || !listener) return;
  list_add_once(services->record.session_listeners, listener);
}

void online_services_remove_member_listener(OnlineServices* services, LobbyServiceListener* listener) {
  if (!services) return;
  list_remove_first(services->record.session_listeners, listener);
}

uint8_t online_services_net_ready(const OnlineServices* services) {
  return services && services->net_context && services->net_context->net_context_state() == kNetContextReady ? 1
                                                                                                              : 0;
}

}  // namespace vantor
