/*
 * Adapts the abstract request services to the running title: a stateless object whose overrides
 * forward to the platform, online, player-record, dialog and rendering functions. Work that needs
 * the online services or the resource loader first checks that they exist, mostly by a null test.
 * Title start-up hands the single instance to the request layer, which then reaches the rest of
 * the title through virtual calls.
 */
#include "init/title_request_services.h"

#include <cstdio>

#include "core/network/net_member.h"
#include "data/requests/request_services.h"
#include "game/data/data_lookup.h"
#include "game/play/play_phase.h"
#include "game/data/value_record.h"
#include "net/http/http_client.h"
#include "online/people/picture_cache.h"
#include "online/platform/user_queries.h"
#include "online/services/online_game_services.h"
#include "online/services/online_services.h"
#include "online/platform/platform_services.h"
#include "render/device/surfaces.h"
#include "render/loader/image_files.h"
#include "render/loader/resource_loader.h"
#include "platform/threads/timer.h"
#include "ui/toolkit/popup_layers.h"
#include "ui/dialogs/notice_dialog.h"

namespace vantor {

namespace {

// The network library's client is the platform's object.
class TitleRequestServices : public RequestServices {
 public:
  // The namespace qualifier matters here and below: inside the class the bare name finds the
  // member itself, so this call would recurse without end.
  int64_t time_now() override { return vantor::time_now(); }
  double clock_seconds() override { return clock_seconds_since_start(); }
  RequestHttpClient* http_client_get() override { return vantor::platform_net_object_get(); }
  // The caller owns this client and destroys it with the pointer, whereas the getter above hands
  // out a plain pointer.
  std::unique_ptr<RequestHttpClient> http_client_create() override { return vantor::platform_net_client_create(); }
  bool net_member_state_ready() override {
    const OnlineServices* online = online_services_existing();
    return online && vantor::net_member_state_ready(&online->record.network);
  }
  // Explains a wait and does not test the link itself, so the text fits only while the readiness
  // check above returns false.
  const char* net_member_wait_reason() override {
    if (!online_services_existing()) return "the online services are not there";
    // Only a player signed in online brings the link to the service up.
    if (vantor::user_signin_level(online_game_services().active_user_slot()) != 3)
      return "the player is not signed in online";
    // Reached by elimination: the services exist and the sign-in level is 3.
    return "the link to the online service is not up";
  }
  int32_t active_user_index_get() override { return vantor::active_user_index_get(); }
  int32_t local_peer_index_get() override { return vantor::local_peer_index_get(); }
  const char* user_display_name(int32_t user) override { return vantor::user_display_name(user); }
  uint32_t user_signin_level(int32_t user) override { return vantor::user_signin_level(user); }
  const char* platform_text_get() override { return vantor::platform_text_get(); }
  // The platform sessions' per-step share: the gamer-picture reads.
  void platform_sessions_step() override {
    if (PictureCache* cache = picture_cache_get()) picture_cache_update(cache);
  }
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
  Texture* resource_request(const char* name) override {
    ResourceLoader* loader = resource_loader_get();
    // A null result here can mean that there is no loader yet, so callers must accept null.
    return loader != nullptr ? vantor::resource_request(loader, name, 0) : nullptr;
  }
  float picture_scale(Texture* picture) override {
    TextureDesc desc;
    texture_get_desc(&desc, picture);
    return desc.scale;
  }
  void tip_popup_show_once(uint32_t tip) override { (void)vantor::tip_popup_show_once(int32_t(tip)); }
  // A downloaded picture: the image decoder's JPEG, else PNG, from memory.
  Texture* picture_from_memory(const uint8_t* bytes, uint32_t length, float scale) override {
    // PNG decoding runs only when the JPEG attempt returns null; its result is returned as it is,
    // null included.
    if (Texture* jpeg = jpeg_memory_texture_create(bytes, length, scale)) return jpeg;
    return png_memory_texture_create(bytes, length, scale);
  }
};

}  // namespace

RequestServices& title_request_services() {
  // Built on the first call and kept until exit, so the address given to the request layer stays
  // valid throughout the run.
  static TitleRequestServices services;
  return services;
}

}  // namespace vantor
