// The online services' plain waits: the session's end, after which the
// services leave it, and two service requests made by their callers and
// polled here until they end.
#include "core/session/game_session.h"
#include "net/p2p/net_session.h"
#include "online/constants.h"
#include "online/services/online_services.h"

namespace vantor {

namespace oc = online_constants;

void online_services_watch_session_leave(OnlineServices* s) {
  online_services_request_pending(s, &OnlineServices::request_start, &OnlineServices::session_leave_poll,
                                  oc::kOpLeaveWatch, 0);
}

void OnlineServices::session_leave_poll(BoundOperation* op) {
  // Nothing left to watch: a watch kept polling would hold the queue.
  if (!connection) {
    op->state = kOperationDone;
    return;
  }
  // A closed session goes back to state 0 once every link has closed.
  if (session_get_state(connection) == 8) session_reset_if_closed(connection);
  if (session_get_state(connection) != 0 || !session_peer || !game_session_a_idle(session_peer)) return;
  op->state = kOperationDone;
  online_services_leave_session(this);
}

void online_services_request_a(OnlineServices* s, NetRef<NetRequest> request, NetRef<NetObject> companion) {
  s->request_a = std::move(request);
  s->request_a_companion = std::move(companion);
  online_services_request_pending(s, &OnlineServices::request_start, &OnlineServices::request_a_poll,
                                  oc::kOpRequestA, 0);
}

void online_services_request_b(OnlineServices* s, NetRef<NetRequest> request) {
  s->request_b = std::move(request);
  online_services_request_pending(s, &OnlineServices::request_start, &OnlineServices::request_b_poll,
                                  oc::kOpRequestB, 0);
}

namespace {
// True once the request has ended, with its result word taken and the
// request let go.
bool request_ended(NetRef<NetRequest>& request, uint32_t* result) {
  if (request->request_poll() < kRequestCompleted) return false;
  *result = request->state == kRequestCompleted ? request->result : 1;
  request.release();
  return true;
}
}  // namespace

void OnlineServices::request_a_poll(BoundOperation* op) {
  if (!net_context || !request_a) return;
  uint32_t result = 0;
  if (!request_ended(request_a, &result)) return;
  request_a_companion.release();
  if (result != 0)
    online_operation_finish_text(op, oc::kRequestAFailedText, 0);
  else
    op->state = kOperationDone;
}

void OnlineServices::request_b_poll(BoundOperation* op) {
  if (!net_context || !request_b) return;
  uint32_t result = 0;
  if (!request_ended(request_b, &result)) return;
  if (result != 0)
    online_operation_finish_text(op, oc::kRequestBFailedText, 0);
  else
    op->state = kOperationDone;
}

}  // namespace vantor
