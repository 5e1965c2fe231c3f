// The gamer-picture request registry: per identity, the listeners waiting
// for that person's picture, split into local users (each read on its own)
// and people known only by identity (read in batches by the loader). A
// finished picture becomes a texture that every waiting listener is given;
// a listener takes its own use of it, the registry keeps none.
// An identity keeps its own entry even when another one hashes alike.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/people/picture_listener.h"
#include "core/people/user_ref.h"

namespace vantor {

// Makes textures for the registry (the render layer's, installed at start-up;
// without one no picture is made).
class PictureTextureMaker {
 public:
  virtual ~PictureTextureMaker() = default;
  // A 32 x 32 picture of four-byte pixels, rows `pitch` bytes apart.
  virtual Texture* from_pixels(const uint8_t* pixels, uint32_t pitch) = 0;
  // Encoded image bytes (PNG, JPEG) at the scale.
  virtual Texture* image_decode_to_texture(const uint8_t* data, uint32_t size, float scale) = 0;
  // Gives back the use the making took.
  virtual void release(Texture* texture) = 0;
};
PictureTextureMaker& picture_texture_maker();
void picture_texture_maker_set(PictureTextureMaker* maker);

// An identity as the registry stores it: a length above 128 keeps the length
// and none of the bytes.
UserIdItem picture_identity_store(const UserIdItem& source);

class PictureCache {
 public:
  struct Entry {
    std::vector<PictureListener*> listeners;  // registration order, repeats allowed
    UserIdItem identity;
    uint32_t attempts = 0;
  };
  // Keyed by the identity hash; identities that hash alike sit side by side.
  using Map = std::multimap<uint32_t, Entry>;

  PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;
  virtual ~PictureCache();

  // The registry's own reads do nothing; the loader's do the work.
  // Start of the batched reads: the identities of a request (owned now).
  virtual void take_batch(std::vector<UserIdItem> identities) {}
  // The per-step work.
  virtual void update() {}
  // After the remote map was cleared.
  virtual void drop_requests() {}
  // The read of one local user's picture; *started is set once it began.
  virtual void request_local(uint8_t* started, const UserIdItem& identity, PictureListener* listener,
                             uint32_t attempts) {}

  Map remote_requests;
  Map local_requests;
};

// The program's one registry (the loader), made on first use; null when it
// could not be made. The existing one or null, without making one.
PictureCache* picture_cache_get();
PictureCache* picture_cache_existing();
// Start-up row and exit: the instance deleted (outstanding reads cancelled).
void picture_cache_release();

void picture_cache_update(PictureCache* cache);
uint32_t picture_cache_remote_count(const PictureCache* cache);
// The entry of the identity: local first, then remote; null for none.
PictureCache::Entry* picture_cache_find_identity(PictureCache* cache, const UserIdBlob& identity);
// Encoded bytes, decoded at scale 1.0.
void picture_cache_deliver_encoded(PictureCache* cache, const uint8_t* data, uint32_t size,
                                   const UserIdBlob& identity);
// Read pixels (32 x 32, rows `pitch` apart).
void picture_cache_deliver_raw(PictureCache* cache, const uint8_t* pixels, uint32_t pitch,
                               const UserIdBlob& identity);
// Remote identities in hash order while the vector holds fewer than max.
void picture_cache_collect_remote(PictureCache* cache, std::vector<UserIdItem>* out, uint32_t max);
void picture_cache_forget(PictureCache* cache, const UserIdBlob& identity);
// Every occurrence of the listener out of the map's entries; an entry left
// without listeners goes. True when one was found.
bool picture_cache_remove_listener_from(PictureCache::Map* map, PictureListener* listener);
bool picture_cache_remove_listener(PictureCache* cache, PictureListener* listener);
// On the existing instance; false without one.
bool picture_cache_unregister(PictureListener* listener);
// Registers the listener for every identity with a positive length, asks the
// local reads (at most five times each while they do not start) and hands
// the rest on to the batched reads. The caller's vector ends empty.
void picture_cache_request(PictureCache* cache, std::vector<UserIdItem>* identities, PictureListener* listener,
                           uint32_t attempts);
// Every remote entry dropped (listeners not told), then drop_requests.
void picture_cache_clear_remote(PictureCache* cache);

}  // namespace vantor
