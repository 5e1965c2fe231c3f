/*
 * Gives the front end's people code one object that answers for a user index from the user records
 * and another that turns picture data into textures, and passes the rows' picture requests to the
 * picture cache. Installing hands out pointers to function statics, which are built on the first
 * call and last until the program exits. Requests and cancels are tied together by the listener
 * pointer.
 */
#include "init/title_people_services.h"

#include <cstring>
#include <vector>

#include "core/text/message_texts.h"
#include "online/constants.h"
#include "online/people/picture_cache.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "render/api/textures.h"
#include "render/device/surfaces.h"
#include "render/loader/image_files.h"

namespace vantor {

namespace {

class TitleUserRefSource : public UserRefSource {
 public:
  bool user_record_identity(int32_t index, UserIdBlob* out) override {
    const UserRecord* record = get_user_record(index);
    if (!record) return false;
    *out = record->identity;
    return true;
  }
  const char* user_display_name(int32_t index) override {
    return get_user_record(index) ? vantor::user_display_name(index) : "";
  }
  // The fallback names of users 1 to 3 and of every other index.
  const char* user_default_name(int32_t index) override {
    // Index 2 gives the first message's number plus 2; 0, 4 and -1 all give the first message.
    return get_message_text(index >= 1 && index <= 3 ? int32_t(kUserNameMessageFirst) + index
                                                     : int32_t(kUserNameMessageFirst));
  }
  uint32_t user_signin_level(int32_t index) override { return vantor::user_signin_level(index); }
};

class TitlePictureTextures : public PictureTextureMaker {
 public:
  Texture* from_pixels(const uint8_t* pixels, uint32_t pitch) override {
    constexpr uint32_t side = 32;
    std::vector<uint8_t> packed(side * side * 4);
    // Drops the padding between rows: with a pitch of 256, row 1 is read at byte 256 and written
    // at byte 128. The source must hold 32 rows of 32 four-byte pixels.
    for (uint32_t row = 0; row < side; ++row) std::memcpy(&packed[row * side * 4], pixels + row * pitch, side * 4);
    TextureDesc d;
    texture_desc_init(&d);
    d.width = {nullptr, float(side)};
    d.height = {nullptr, float(side)};
    texture_desc_set_image32(&d, packed.data());
    Texture* texture = texture_create(d);
    // The pixels are freed on return, so the texture's description must not go on pointing at
    // them.
    if (texture) texture->desc.initial_data = nullptr;
    return texture;
  }
  Texture* image_decode_to_texture(const uint8_t* data, uint32_t size, float scale) override {
    // JPEG is tried only when the data does not load as PNG.
    if (Texture* png = png_memory_texture_create(data, size, scale)) return png;
    return jpeg_memory_texture_create(data, size, scale);
  }
  // Only this parameter's address is passed on, so the caller's own pointer is not reset.
  void release(Texture* texture) override { texture_release(&texture); }
};

}  // namespace

void title_people_services_install() {
  static TitleUserRefSource users;
  user_ref_source_set(&users);
  static TitlePictureTextures textures;
  picture_texture_maker_set(&textures);
}

void title_gamer_picture_request(const UserIdItem& item, PictureListener* listener) {
  PictureCache* cache = picture_cache_get();
  // Without a cache the request is dropped and the listener is not told.
  if (!cache) return;
  std::vector<UserIdItem> one{item};
  picture_cache_request(cache, &one, listener, 0);
}

// Names the listener alone, not a user or a picture.
void title_gamer_picture_cancel(PictureListener* listener) { picture_cache_unregister(listener); }

}  // namespace vantor
