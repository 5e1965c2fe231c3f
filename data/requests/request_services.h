// What the request builders, the request pipeline, the pending notices and
// the picture downloads need from the layers above them: the network
// library's HTTP client and readiness, users and their names, the platform
// sessions, the notice data and dialog, and the pictures. The title installs
// one implementation at start-up; until then neutral answers apply (nothing
// online, no users, no pictures).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantor {

struct Texture;

// The network library's HTTP request job as the requests use it.
class RequestHttpClient {
 public:
  virtual ~RequestHttpClient() = default;
  // Below 2 while running, 2 once completed, above 2 when failed.
  virtual uint32_t status() = 0;
  // After every completed or failed post; the client then takes the next.
  virtual void release() = 0;
  // Once after a completed request: the length of the data received.
  virtual uint32_t finish() = 0;
  // The HTTP status code of a failed request's reply.
  virtual uint32_t status_code() = 0;
  // Starts fetching the address into the buffer, at most capacity bytes.
  virtual void fetch(const char* address, uint8_t* response, uint32_t capacity) = 0;
  // Starts posting the body to the address; the reply goes into the buffer.
  virtual void post(const char* address, const uint8_t* body, uint32_t length, uint8_t* response,
                    uint32_t capacity, const char* type_text, uint64_t request_number) = 0;
};

// A small typed value {kind, value, index} that a notice dialog shows.
struct ValueRecord {
  uint32_t kind = 0;
  int32_t value = 0;
  int32_t index = -1;
};

class RequestServices {
 public:
  virtual ~RequestServices() = default;

  // The program-wide client of the requests; null while there is none.
  virtual RequestHttpClient* http_client_get() = 0;
  // A client of its own for one picture download; null when none can be made.
  virtual std::unique_ptr<RequestHttpClient> http_client_create() = 0;
  // The online services' network member is ready.
  virtual bool net_member_state_ready() = 0;
  // Why it is not (for the log): never null.
  virtual const char* net_member_wait_reason() = 0;

  // Seconds since 1970 UTC.
  virtual int64_t time_now() = 0;
  // Seconds on the program's clock (steady, and stepped with the frames of a
  // replayed run): what the request retries wait by.
  virtual double clock_seconds() = 0;
  // The front-end user (0 to 3, -1 for none) and the local peer's record slot.
  virtual int32_t active_user_index_get() = 0;
  virtual int32_t local_peer_index_get() = 0;
  // Never null; valid after the call.
  virtual const char* user_display_name(int32_t user) = 0;
  virtual uint32_t user_signin_level(int32_t user) = 0;
  virtual const char* platform_text_get() = 0;

  // The platform sessions' per-step operation and their buffer hand-over.
  virtual void platform_sessions_step() = 0;
  // The picture loader takes the buffer and lets it go: its reads take their
  // identities from the picture registry itself.
  virtual void platform_sessions_submit(const std::vector<uint8_t>& contents, uint32_t argument) {}
  // Starts one of the online services' enumerations.
  virtual void online_enumeration_start(uint32_t argument) = 0;

  // The notice data block; null while it is not available.
  virtual const void* notice_block_get() = 0;
  virtual std::string value_record_format(const ValueRecord& value) = 0;
  // Shows the notice dialog with the label; the dialog sets *closed to 1 when
  // it closes or goes away.
  virtual void notice_dialog_show(const std::string& label, std::shared_ptr<uint8_t> closed) = 0;
  // The one-time tip with the id.
  virtual void tip_popup_show_once(uint32_t tip) = 0;

  // The resource loader's named pictures, a picture's scale and a picture
  // made from image bytes (null when the bytes are no picture).
  virtual Texture* resource_request(const char* name) = 0;
  virtual float picture_scale(Texture* picture) = 0;
  virtual Texture* picture_from_memory(const uint8_t* bytes, uint32_t length, float scale) = 0;
};

// The installed services (the neutral answers until the title installs its
// own).
RequestServices& request_services();
void request_services_set(RequestServices* services);

}  // namespace vantor
