#include "online/online_services.h"

namespace vantor {

OnlineServices* get_online_services() {
  static OnlineServices services;
  return &services;
}

void online_services_close(OnlineServices* services, uint8_t notify) {
  if (!services) return;
  services->session_id = 0;
  services->session_object = nullptr;
}

void online_services_step(OnlineServices* services) {}

void online_enumeration_start(OnlineServices* services, uint32_t argument) {}

RecordCatalogue* get_record_catalogue() {
  static RecordCatalogue catalogue;
  return &catalogue;
}

void catalogue_step(RecordCatalogue* catalogue) {}

}  // namespace vantor
