// The front end's gamer pictures: one entry per identity holding a texture
// that can be drawn at once (the named placeholder, later the delivered
// picture) and a ready flag. Past its limit the cache evicts the least
// recently drawn pictures nobody else shows. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "core/people/picture_listener.h"
#include "core/people/user_ref.h"

namespace vantor {

struct Texture;
struct UserPictureEntry;

// The bound call handed to the platform's picture request: delivers into its
// entry. Leaves the platform's request registry when it goes.
class UserPictureCallback : public PictureListener {
 public:
  explicit UserPictureCallback(UserPictureEntry* entry) : target(entry) {}
  ~UserPictureCallback() override;
  void picture_ready(Texture* texture, const UserIdBlob& identity) override;

  void (*function)(UserPictureEntry* entry, Texture* texture);
  UserPictureEntry* target;
};

struct UserPictureEntry {
  uint32_t key = 0;
  // The identity the entry stands for: a second identity with the same hash
  // gets an entry (and a picture) of its own.
  UserIdBlob identity;
  UserPictureCallback* callback = nullptr;  // owned while the request runs
  Texture* resource = nullptr;              // one use held by the entry
  uint8_t ready = 0;
};

using UserPictureCache = std::multimap<uint32_t, UserPictureEntry*>;

// Made on first use.
UserPictureCache* user_picture_cache_get();
// Exit: every entry's use given back and its request left; the map freed.
void user_picture_cache_release();

// The texture to draw for the identity (one entry per identity); add_use
// raises its count for the caller.
Texture* user_picture_get(UserPictureCache* cache, const UserIdItem& item, const char* placeholder, bool add_use);
bool user_picture_is_ready(UserPictureCache* cache, const UserIdItem& item);
// Evicts at most n entries whose picture only the cache uses, least
// recently drawn first.
void user_picture_trim(UserPictureCache* cache, size_t n);
void user_picture_cache_update(UserPictureCache* cache);

void user_picture_entry_init(UserPictureEntry* entry, uint32_t key, const UserIdItem& item, const char* placeholder);
// The delivered picture replaces the placeholder, whose use goes back.
void user_picture_entry_deliver(UserPictureEntry* entry, Texture* resource);
void user_picture_entry_destroy(UserPictureEntry* entry);
bool user_picture_stamp_less(const UserPictureEntry* a, const UserPictureEntry* b);

}  // namespace vantor
