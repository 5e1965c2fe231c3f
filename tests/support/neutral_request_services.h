// The request builders' services with nothing behind them: the program's
// clocks, nothing online, no users, no pictures. A test's double overrides
// only what it looks at.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/requests/request_services.h"
#include "platform/threads/timer.h"

namespace vantor::test {

// Apart from the two clocks the answers are fixed. Both HTTP client calls give null, so a test
// that sends a request has to supply a client.
class NeutralRequestServices : public RequestServices {
 public:
  // The qualification matters: a plain time_now() would find this member first and call itself
  // without end.
  int64_t time_now() override { return vantor::time_now(); }
  double clock_seconds() override { return clock_seconds_since_start(); }
  RequestHttpClient* http_client_get() override { return nullptr; }
  std::unique_ptr<RequestHttpClient> http_client_create() override { return nullptr; }
  bool net_member_state_ready() override { return false; }
  const char* net_member_wait_reason() override { return "the online services are not there"; }
  int32_t active_user_index_get() override { return -1; }
  int32_t local_peer_index_get() override { return 0; }
  // An empty string, not null, so the result can be read or copied as a C string for any user
  // index.
  const char* user_display_name(int32_t user) override { return ""; }
  uint32_t user_signin_level(int32_t user) override { return 0; }
  const char* platform_text_get() override { return ""; }
  void platform_sessions_step() override {}
  void online_enumeration_start(uint32_t argument) override {}
  const void* notice_block_get() override { return nullptr; }
  std::string value_record_format(const ValueRecord& value) override { return {}; }
  // The closed flag is never written, and this copy of the pointer is dropped on return. Code that
  // waits for the flag needs a double that sets it.
  void notice_dialog_show(const std::string& label, std::shared_ptr<uint8_t> closed) override {}
  void tip_popup_show_once(uint32_t tip) override {}
  Texture* resource_request(const char* name) override { return nullptr; }
  // A factor of one, which leaves sizes multiplied by it unchanged, even for a null picture.
  float picture_scale(Texture* picture) override { return 1.0f; }
  Texture* picture_from_memory(const uint8_t* bytes, uint32_t length, float scale) override { return nullptr; }
};

}  // namespace vantor::test
