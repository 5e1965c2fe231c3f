// The online services' plain waits: the enumeration of the session's
// players, the session's end, after which the services leave it, two
// service requests made by their callers and polled here until they end,
// and the download of the title's document.
#include <cstring>

#include <spdlog/spdlog.h>

#include "core/session/game_session.h"
#include "data/requests/request_module.h"
#include "core/network/net_memory.h"
#include "kiln/xam/xam_session.h"
#include "net/p2p/net_session.h"
#include "net/service/service_methods.h"
#include "net/service/session_requests.h"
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

void online_services_request_enumerator(OnlineServices* s, uint32_t argument) {
  s->enumeration_argument = argument;
  online_services_request_pending(s, &OnlineServices::enumerator_start, &OnlineServices::enumerator_poll,
                                  oc::kOpEnumerator, 0);
}

void OnlineServices::enumerator_start(BoundOperation* op) {
  if (enumeration_busy != 0) return;
  // An enumerator still running is this record's own (it fell back while
  // the busy word was set): it runs on and is polled. Restarting for it, as
  // a waiting record would, never lets the poll release it.
  if (enumerator && enumerator->request_poll() < kRequestCompleted) return;
  enumerator.release();
  session_kind = session_kind_id();
  if (!net_context) return;
  kiln::xam::XSESSION_INFO host;
  std::memcpy(host.session_id, session_info.key_id, sizeof host.session_id);
  std::memcpy(host.key_exchange_key, session_info.key_exchange_key, sizeof host.key_exchange_key);
  std::memcpy(host.host_address, session_info.host_block, sizeof host.host_address);
  enumerator = net_context_enumerator_create(net_context, host, enumeration_argument);
}

void OnlineServices::enumerator_poll(BoundOperation* op) {
  if (enumeration_busy != 0) {
    op->state = kOperationWaiting;
    op->restart = 1;
    return;
  }
  // No enumerator was made: nothing will answer, so the record ends.
  if (!enumerator || enumerator->request_poll() >= kRequestCompleted) {
    op->state = kOperationDone;
    enumerator.release();
  }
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

void online_services_request_document(OnlineServices* s) {
  online_services_request_pending(s, &OnlineServices::document_download_start,
                                  &OnlineServices::document_download_poll, oc::kOpDocumentDownload, 0);
}

namespace {
NetNamedServiceProxy* document_service(OnlineServices* s) {
  return s->net_context ? net_context_named_proxy(s->net_context, oc::kDocumentServiceName) : nullptr;
}

// Ends the download with its failure's text; told once, as the download
// is asked for once.
void document_download_failed(BoundOperation* op, const char* text) {
  spdlog::warn("online: {}", text);
  online_operation_finish_text(op, text, 0);
}
}  // namespace

void OnlineServices::document_download_start(BoundOperation* op) {
  if (!net_context || download_request || download_body_request) return;
  download_size = 0;
  announced_size = 0;
  expected_type_text = oc::kDocumentExpectedType;
  document_describe_request(&download_request, document_service(this), online_id.value, oc::kDocumentName,
                            &download_slots[0]);
}

void OnlineServices::document_download_poll(BoundOperation* op) {
  if (!net_context) return;
  // Nothing was asked for: nothing will answer.
  if (!download_request && !download_body_request) {
    document_download_failed(op, oc::kDocumentDescribeFailedText);
    return;
  }
  if (download_size == 0 && download_request) {
    if (download_request->request_poll() < kRequestCompleted) return;
    const bool failed = download_request->state != kRequestCompleted || download_request->result != 0;
    const uint32_t count = download_request->reply_count;
    download_request.release();
    if (failed) {
      document_download_failed(op, oc::kDocumentDescribeFailedText);
      return;
    }
    // The service holds no document for the title.
    if (count == 0) {
      op->state = kOperationDone;
      return;
    }
    announced_size = download_description.size;
    if (std::strcmp(download_description.type_text, expected_type_text.c_str()) != 0 || announced_size == 0 ||
        announced_size > oc::kDocumentSizeLimit) {
      document_download_failed(op, oc::kDocumentTypeFailedText);
      return;
    }
    download_size = announced_size;
    net_free(download_buffer);
    download_buffer = static_cast<uint8_t*>(net_alloc(download_size + 1));
    download_capacity.buffer = download_buffer;
    download_capacity.room = download_buffer ? download_size : 0;
    download_capacity.received = 0;
    if (download_buffer)
      document_fetch_request(&download_body_request, document_service(this), online_id.value, oc::kDocumentName,
                             &download_slots[1]);
    if (!download_body_request) document_download_failed(op, oc::kDocumentFetchFailedText);
    return;
  }
  if (!download_body_request || download_body_request->request_poll() < kRequestCompleted) return;
  // A body that did not fit its announced size reads as nothing received.
  const bool failed = download_body_request->state != kRequestCompleted || download_body_request->result != 0 ||
                      download_capacity.received == 0;
  download_body_request.release();
  if (failed) {
    document_download_failed(op, oc::kDocumentFetchFailedText);
    return;
  }
  const uint32_t received = download_capacity.received;
  download_buffer[received] = 0;
  if (keyed_texts_document_read(reinterpret_cast<const char*>(download_buffer), received))
    spdlog::info("online: the title document is read ({} bytes)", received);
  else
    spdlog::warn("online: the title document does not read");
  op->state = kOperationDone;
}

}  // namespace vantor
