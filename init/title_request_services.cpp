#include "init/title_request_services.h"

#include <cstdio>

#include "core/net_member.h"
#include "data/request_services.h"
#include "game/data_lookup.h"
#include "game/play_phase.h"
#include "game/value_record.h"
#include "net/http/http_client.h"
#include "online/online_services.h"
#include "online/platform_services.h"
#include "render/surfaces.h"
#include "ui/notice_dialog.h"

namespace vantor {

namespace {

constexpr char kHttpExtraLines[] = "Connection: close\r\n";
constexpr char kContentTypeFormat[] = "Content-Type: %s";

// The request builders' HTTP client: the network library's request job.
class JobHttpClient : public RequestHttpClient {
 public:
  JobHttpClient() : job_(net_make<HttpRequestJob>()) {}
  uint32_t status() override { return job_ ? http_job_status(job_.get()) : 3; }
  void release() override {
    if (job_) http_job_reset_progress(job_.get());
  }
  uint32_t finish() override { return job_ ? http_job_transfer_count(job_.get()) : 0; }
  uint32_t status_code() override { return job_ ? http_job_result_code(job_.get()) : 0; }
  void fetch(const char* address, uint8_t* response, uint32_t capacity) override {
    if (job_) http_job_start_kind0(job_.get(), address, response, capacity, nullptr, kHttpExtraLines, nullptr, nullptr);
  }
  void post(const char* address, const uint8_t* body, uint32_t length, uint8_t* response, uint32_t capacity,
            const char* type_text, uint64_t request_number) override {
    if (!job_) return;
    char type_line[96];
    std::snprintf(type_line, sizeof type_line, kContentTypeFormat, type_text ? type_text : "");
    // A request without a body is sent with an empty chunked body.
    http_job_start_kind2(job_.get(), address, body, int32_t(length), nullptr, kHttpExtraLines, type_line, response,
                         capacity, nullptr, nullptr);
  }

 private:
  NetRef<HttpRequestJob> job_;
};

// The platform sessions, the one-time tips and the resource loader's
// pictures are not there yet: their operations keep the neutral answers.
class TitleRequestServices : public RequestServices {
 public:
  RequestHttpClient* http_client_get() override {
    static JobHttpClient client;
    return &client;
  }
  std::unique_ptr<RequestHttpClient> http_client_create() override { return std::make_unique<JobHttpClient>(); }
  bool net_member_state_ready() override {
    const OnlineServices* online = online_services_existing();
    return online && vantor::net_member_state_ready(&online->record.network);
  }
  int32_t active_user_index_get() override { return vantor::active_user_index_get(); }
  int32_t local_peer_index_get() override { return vantor::local_peer_index_get(); }
  const char* user_display_name(int32_t user) override { return vantor::user_display_name(user); }
  uint32_t user_signin_level(int32_t user) override { return vantor::user_signin_level(user); }
  const char* platform_text_get() override { return vantor::platform_text_get(); }
  void online_enumeration_start(uint32_t argument) override {
    vantor::online_enumeration_start(get_online_services(), argument);
  }
  const void* notice_block_get() override { return vantor::notice_block_get(); }
  std::string value_record_format(const ValueRecord& value) override {
    std::string text;
    vantor::value_record_format(value, &text);
    return text;
  }
  void notice_dialog_show(const std::string& label, std::shared_ptr<uint8_t> closed) override {
    notice_dialog_open(label, std::move(closed));
  }
  float picture_scale(Texture* picture) override {
    TextureDesc desc;
    texture_get_desc(&desc, picture);
    return desc.scale;
  }
};

}  // namespace

RequestServices& title_request_services() {
  static TitleRequestServices services;
  return services;
}

}  // namespace vantor
