// The online-services object and the record catalogue, as far as start-up
// and the fixed step use them.
#pragma once

#include <cstdint>

#include "core/net_member.h"

namespace vantor {

struct OnlineServices {
  uint64_t session_id = 0;         // non-zero while an online session exists
  void* session_object = nullptr;  // null without an online session
  NetMember network;               // no context until the network library runs
};

struct RecordCatalogue {
  uint8_t busy = 0;
  uint8_t done = 0;
};

OnlineServices* get_online_services();
void online_services_close(OnlineServices* services, uint8_t notify);
void online_services_step(OnlineServices* services);
// Starts one of the online services' enumerations (none run yet).
void online_enumeration_start(OnlineServices* services, uint32_t argument);
RecordCatalogue* get_record_catalogue();
void catalogue_step(RecordCatalogue* catalogue);

}  // namespace vantor
