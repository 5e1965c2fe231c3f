/*
 * Keeps the program's one OnlineServices and one RecordCatalogue, and offers free functions that
 * work on them through pointers. Session, link and listener state lives in the first, while posted
 * requests collect in the second in the order they arrive. The functions that change an
 * OnlineServices accept null and then do nothing; the catalogue flag functions need a real
 * pointer.
 */
#include "online/online_services.h"

#include "online/platform_services.h"

namespace vantor {

OnlineServices* get_online_services() {
  // Built on the first call and kept until the program ends, so the pointer stays valid and must
  // not be deleted.
  static OnlineServices services;
  return &services;
}

void online_services_close(OnlineServices* services, uint8_t notify) {
  if (!services) return;
  // Only the session is forgotten. The object it pointed to is not freed here, and the listeners
  // stay registered.
  services->session_id = 0;
  services->session_object = nullptr;
}

void* online_session_get(OnlineServices* services) { return services ? services->session_object : nullptr; }

void online_services_add_listener(OnlineServices* services, OnlineServicesListener* listener) {
  if (!services || !listener) return;
  for (OnlineServicesListener* l : services->listeners)
    if (l == listener) return;
  // The list holds plain pointers and owns none, so a listener must live as long as it can still
  // be told of events.
  services->listeners.push_back(listener);
}

void online_services_notify_listeners(OnlineServices* services, uint32_t first, uint32_t second) {
  if (!services || services->notifications_suspended) return;
  // By index: a listener may register another while it is told.
  for (size_t i = 0; i < services->listeners.size(); ++i) services->listeners[i]->online_event(first, second);
}

void online_services_set_link_status(OnlineServices* services, uint64_t status) {
  if (services) services->link_status = status;
}

void online_services_mark_connected(OnlineServices* services) {
  if (services) services->modes_reapply_pending = 1;
}

void online_services_step(OnlineServices* services) {}

// The friends list of the user is enumerated again.
void online_enumeration_start(OnlineServices* services, uint32_t argument) { friends_list_refresh(int32_t(argument)); }

RecordCatalogue* get_record_catalogue() {
  static RecordCatalogue catalogue;
  return &catalogue;
}

void catalogue_step(RecordCatalogue* catalogue) {}

uint8_t catalogue_flag_get(const RecordCatalogue* catalogue) { return catalogue->flag; }
void catalogue_flag_clear(RecordCatalogue* catalogue) { catalogue->flag = 0; }
void catalogue_flag_set(RecordCatalogue* catalogue) { catalogue->flag = 1; }

namespace {
void catalogue_post(uint8_t kind, uint32_t word, uint32_t v1, uint32_t v2, uint32_t v3, uint32_t v4, uint32_t v5) {
  RecordCatalogue* c = get_record_catalogue();
  // Each post overwrites the word, so it belongs to the latest request, while the queue keeps the
  // values of them all.
  c->request_word = word;
  c->busy = 0;
  c->requests.push_back(CatalogueRequest{kind, {v1, v2, v3, v4, v5}});
}
}  // namespace

void catalogue_request_post_a(uint32_t word, uint32_t v1, uint32_t v2, uint32_t v3, uint32_t v4, uint32_t v5) {
  catalogue_post(0, word, v1, v2, v3, v4, v5);
}
void catalogue_request_post_b(uint32_t word, uint32_t v1, uint32_t v2, uint32_t v3, uint32_t v4, uint32_t v5) {
  catalogue_post(1, word, v1, v2, v3, v4, v5);
}
// Called with 1, 2, 3, 4, 5, 6, this posts word 2 with the values 3, 4, 1, 5, 6.
void catalogue_post_a_forward(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) {
  catalogue_request_post_a(b, c, d, a, e, f);
}
void catalogue_post_b_forward(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) {
  catalogue_request_post_b(b, c, d, a, e, f);
}

}  // namespace vantor
