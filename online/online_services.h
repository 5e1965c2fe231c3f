// The online-services object and the record catalogue, as far as start-up
// and the fixed step use them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/net_member.h"

namespace vantor {

// Told the online services' events (a first and a second argument).
class OnlineServicesListener {
 public:
  virtual ~OnlineServicesListener() = default;
  virtual void online_event(uint32_t first, uint32_t second) {}
};

struct OnlineServices {
  uint64_t session_id = 0;         // non-zero while an online session exists
  void* session_object = nullptr;  // null without an online session
  NetMember network;               // no context until the network library runs
  uint64_t link_status = 0;
  uint8_t modes_reapply_pending = 0;
  uint8_t notifications_suspended = 0;
  std::vector<OnlineServicesListener*> listeners;
};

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
  uint32_t request_word = 0;
  std::vector<CatalogueRequest> requests;
};

OnlineServices* get_online_services();
void online_services_close(OnlineServices* services, uint8_t notify);
// The current session object; null when there is none.
void* online_session_get(OnlineServices* services);
// Appends the listener unless it is registered already.
void online_services_add_listener(OnlineServices* services, OnlineServicesListener* listener);
// Every listener in order, unless notifications are suspended.
void online_services_notify_listeners(OnlineServices* services, uint32_t first, uint32_t second);
void online_services_set_link_status(OnlineServices* services, uint64_t status);
// The connection to the online service came up: the modes are applied again.
void online_services_mark_connected(OnlineServices* services);
void online_services_step(OnlineServices* services);
// Starts one of the online services' enumerations (none run yet).
void online_enumeration_start(OnlineServices* services, uint32_t argument);
RecordCatalogue* get_record_catalogue();
void catalogue_step(RecordCatalogue* catalogue);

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
