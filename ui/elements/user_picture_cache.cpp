/*
 * Finds an entry by identity hash and then by full comparison; a miss makes one that shows a
 * placeholder while a picture request runs. The request's callback leads to
 * user_picture_entry_deliver, which swaps the picture in, deletes the callback and sets the ready
 * flag. Each entry holds one use of its texture, so a count of 1 tells user_picture_trim that
 * nobody else shows it. user_picture_entry_destroy drops only the callback, so whoever removes an
 * entry gives back the texture use itself.
 */
#include "ui/elements/user_picture_cache.h"

#include <algorithm>
#include <vector>

#include "render/api/textures.h"
#include "render/loader/resource_loader.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// Null until the first get and again after the release, so a later get starts with an empty cache.
UserPictureCache* g_cache = nullptr;

UserPictureCache::iterator find_entry(UserPictureCache* cache, const UserIdBlob& identity) {
  // Different identities can share a hash, so each entry under the key is compared in full.
  const auto range = cache->equal_range(user_id_hash(identity));
  for (auto it = range.first; it != range.second; ++it)
    if (user_identity_equal(it->second->identity, identity)) return it;
  return cache->end();
}

Texture* placeholder_request(const char* name) {
  ResourceLoader* loader = resource_loader_get();
  return loader ? resource_request(loader, name, 0) : nullptr;
}

}  // namespace

// Deleting the callback is what cancels its request; no other code here has to do it.
UserPictureCallback::~UserPictureCallback() { ui_game_services().gamer_picture_cancel(this); }

void UserPictureCallback::picture_ready(Texture* texture, const UserIdBlob&) { function(target, texture); }

UserPictureCache* user_picture_cache_get() {
  if (!g_cache) g_cache = new UserPictureCache;
  return g_cache;
}

void user_picture_cache_release() {
  if (!g_cache) return;
  for (auto& [key, entry] : *g_cache) {
    texture_release(&entry->resource);
    user_picture_entry_destroy(entry);
    delete entry;
  }
  delete g_cache;
  g_cache = nullptr;
}

Texture* user_picture_get(UserPictureCache* cache, const UserIdItem& item, const char* placeholder, bool add_use) {
  const uint32_t key = user_id_hash(item.identity);
  Texture* resource = nullptr;
  auto it = find_entry(cache, item.identity);
  if (it != cache->end()) {
    resource = it->second->resource;
  } else {
    // Trimming comes before the insert, so the new entry cannot be evicted by its own arrival. The
    // map can still pass the limit when too few pictures are unused.
    if (cache->size() >= uc::kPictureCacheLimit) user_picture_trim(cache, uc::kPictureCacheTrim);
    auto* entry = new UserPictureEntry;
    cache->emplace(key, entry);
    user_picture_entry_init(entry, key, item, placeholder);
    resource = entry->resource;
  }
  // Without add_use the caller only borrows the texture: a later trim or delivery may give back
  // the entry's use.
  if (add_use && resource) texture_add_ref(resource);
  return resource;
}

bool user_picture_is_ready(UserPictureCache* cache, const UserIdItem& item) {
  auto it = find_entry(cache, item.identity);
  return it != cache->end() && it->second->ready != 0;
}

void user_picture_trim(UserPictureCache* cache, size_t n) {
  std::vector<UserPictureEntry*> unused;
  unused.reserve(cache->size());
  for (auto& [key, entry] : *cache)
    if (entry->resource && texture_ref_count(entry->resource) == 1) unused.push_back(entry);
  // With last-drawn frames 50, 10 and 30 and n = 2, the entries of 10 and 30 go; equal frames keep
  // map order.
  std::stable_sort(unused.begin(), unused.end(), user_picture_stamp_less);
  for (size_t i = 0; i < std::min(n, unused.size()); ++i) {
    UserPictureEntry* entry = unused[i];
    texture_release(&entry->resource);
    // Erased by iterator, because erasing by key would also drop other identities with the same
    // hash.
    auto it = find_entry(cache, entry->identity);
    if (it != cache->end()) cache->erase(it);
    user_picture_entry_destroy(entry);
    delete entry;
  }
}

void user_picture_cache_update(UserPictureCache*) {}

void user_picture_entry_init(UserPictureEntry* entry, uint32_t key, const UserIdItem& item, const char* placeholder) {
  entry->key = key;
  entry->ready = 0;
  entry->resource = nullptr;
  entry->callback = nullptr;
  user_identity_copy(&entry->identity, item.identity);
  // The length is read as signed; at zero or below no request is made, and the entry stays on its
  // placeholder with ready at 0.
  if (int32_t(item.identity.length) > 0) {
    entry->callback = new UserPictureCallback(entry);
    entry->callback->function = &user_picture_entry_deliver;
    ui_game_services().gamer_picture_request(item, entry->callback);
  }
  entry->resource = placeholder_request(placeholder);
}

void user_picture_entry_deliver(UserPictureEntry* entry, Texture* resource) {
  if (resource) {
    // The entry's use moves from the placeholder to the picture.
    if (entry->resource != resource) {
      // The same texture delivered again skips this, leaving its count unchanged.
      texture_add_ref(resource);
      texture_release(&entry->resource);
    }
    entry->resource = resource;
  }
  if (entry->callback) {
    // The callback is the caller: nothing of it is touched after this.
    delete entry->callback;
    entry->callback = nullptr;
  }
  // Set for a null delivery too: ready means the request was answered, and the placeholder may
  // still be showing.
  entry->ready = 1;
}

void user_picture_entry_destroy(UserPictureEntry* entry) {
  delete entry->callback;
  entry->callback = nullptr;
}

bool user_picture_stamp_less(const UserPictureEntry* a, const UserPictureEntry* b) {
  return texture_last_used_frame(a->resource) < texture_last_used_frame(b->resource);
}

}  // namespace vantor
