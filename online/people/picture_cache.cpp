/*
 * Keeps track of who waits for whose picture, in one map for local users and one for remote
 * people. picture_cache_request adds listeners and starts local reads, while remote entries wait
 * for the loader's update to collect them. A delivery makes a texture through the installed maker,
 * tells the entry's listeners and gives up its own use of the texture. The entry itself stays
 * until picture_cache_forget or the removal of its last listener.
 */
#include "online/people/picture_cache.h"

#include <algorithm>
#include <cstring>

#include "core/people/user_ref.h"
#include "online/constants.h"
#include "online/people/gamer_picture_loader.h"

namespace vantor {

namespace oc = online_constants;

namespace {

// Without the render layer's maker no picture is made.
class NoPictureTextures final : public PictureTextureMaker {
 public:
  Texture* from_pixels(const uint8_t* pixels, uint32_t pitch) override { return nullptr; }
  Texture* image_decode_to_texture(const uint8_t* data, uint32_t size, float scale) override { return nullptr; }
  void release(Texture* texture) override {}
};
NoPictureTextures g_neutral_maker;
// Not null at any time: setting a null maker brings back the neutral one, so callers need no
// check.
PictureTextureMaker* g_maker = &g_neutral_maker;
// Set by the PictureCache constructor and cleared by its destructor, not only by
// picture_cache_get.
PictureCache* picture_cache_instance = nullptr;

// The hash only narrows the search; the full comparison decides, so two people with equal hashes
// are not mixed up.
PictureCache::Map::iterator find_in(PictureCache::Map& map, const UserIdBlob& identity) {
  const auto range = map.equal_range(user_id_hash(identity));
  for (auto it = range.first; it != range.second; ++it)
    if (user_identity_equal(it->second.identity.identity, identity)) return it;
  return map.end();
}

// The attempt count is stored only with a new entry; a later request for the same person leaves
// the first count in place.
PictureCache::Entry& entry_for(PictureCache::Map& map, const UserIdItem& identity, uint32_t attempts) {
  auto it = find_in(map, identity.identity);
  if (it != map.end()) return it->second;
  PictureCache::Entry entry;
  entry.identity = identity;
  entry.attempts = attempts;
  return map.emplace(user_id_hash(identity.identity), std::move(entry))->second;
}

// A null texture tells nobody and keeps the entry. A texture whose entry has gone is released at
// once, or its use would leak.
void deliver(PictureCache* cache, Texture* texture, const UserIdBlob& identity) {
  PictureCache::Entry* entry = picture_cache_find_identity(cache, identity);
  if (!texture) return;
  if (!entry) {
    picture_texture_maker().release(texture);
    return;
  }
  // A copy: a listener may leave while it is told.
  const std::vector<PictureListener*> listeners = entry->listeners;
  // The identity is copied too, since removing the last listener erases the entry that holds it.
  const UserIdBlob told = entry->identity.identity;
  for (PictureListener* l : listeners) l->picture_ready(texture, told);
  // Gives back the use taken by the making; a listener that keeps the texture must have taken its
  // own by now.
  picture_texture_maker().release(texture);
}

}  // namespace

PictureTextureMaker& picture_texture_maker() { return *g_maker; }
void picture_texture_maker_set(PictureTextureMaker* maker) { g_maker = maker ? maker : &g_neutral_maker; }

UserIdItem picture_identity_store(const UserIdItem& source) {
  UserIdItem stored;
  user_identity_copy(&stored.identity, source.identity);
  stored.user_number = source.user_number;
  return stored;
}

PictureCache::PictureCache() { picture_cache_instance = this; }

PictureCache::~PictureCache() {
  // Only the current instance clears the pointer, so destroying an older registry leaves a newer
  // one reachable.
  if (picture_cache_instance == this) picture_cache_instance = nullptr;
  local_requests.clear();
  remote_requests.clear();
}

// When the allocation fails the pointer stays null and the next call tries again.
PictureCache* picture_cache_get() {
  if (!picture_cache_instance) picture_cache_instance = gamer_picture_loader_create();
  return picture_cache_instance;
}
PictureCache* picture_cache_existing() { return picture_cache_instance; }

// The destructor resets the pointer, so a second release deletes null and does nothing.
void picture_cache_release() { delete picture_cache_instance; }

void picture_cache_update(PictureCache* cache) {
  if (cache) cache->update();
}

uint32_t picture_cache_remote_count(const PictureCache* cache) { return uint32_t(cache->remote_requests.size()); }

// The pointer holds until that entry is erased; adding other entries does not move it.
PictureCache::Entry* picture_cache_find_identity(PictureCache* cache, const UserIdBlob& identity) {
  auto it = find_in(cache->local_requests, identity);
  if (it != cache->local_requests.end()) return &it->second;
  it = find_in(cache->remote_requests, identity);
  return it != cache->remote_requests.end() ? &it->second : nullptr;
}

void picture_cache_deliver_encoded(PictureCache* cache, const uint8_t* data, uint32_t size,
                                   const UserIdBlob& identity) {
  // Looked up before decoding, so no texture is made for a picture nobody waits for.
  if (!picture_cache_find_identity(cache, identity)) return;
  deliver(cache, picture_texture_maker().image_decode_to_texture(data, size, 1.0f), identity);
}

void picture_cache_deliver_raw(PictureCache* cache, const uint8_t* pixels, uint32_t pitch,
                               const UserIdBlob& identity) {
  if (!picture_cache_find_identity(cache, identity)) return;
  deliver(cache, picture_texture_maker().from_pixels(pixels, pitch), identity);
}

void picture_cache_collect_remote(PictureCache* cache, std::vector<UserIdItem>* out, uint32_t max) {
  for (const auto& [hash, entry] : cache->remote_requests) {
    // Counts what the vector already holds: with a max of 4 and one identity inside, at most three
    // are added.
    if (out->size() >= max) break;
    out->push_back(entry.identity);
  }
}

// Removes one entry without telling its listeners. An identity in both maps loses only the local
// one.
void picture_cache_forget(PictureCache* cache, const UserIdBlob& identity) {
  auto it = find_in(cache->local_requests, identity);
  if (it != cache->local_requests.end()) {
    cache->local_requests.erase(it);
    return;
  }
  it = find_in(cache->remote_requests, identity);
  if (it != cache->remote_requests.end()) cache->remote_requests.erase(it);
}

bool picture_cache_remove_listener_from(PictureCache::Map* map, PictureListener* listener) {
  bool found = false;
  for (auto it = map->begin(); it != map->end();) {
    std::vector<PictureListener*>& list = it->second.listeners;
    const auto before = list.size();
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    found = found || list.size() != before;
    // Only an entry emptied by this very removal goes; one that had no listeners before is left
    // alone.
    if (list.empty() && list.size() != before)
      it = map->erase(it);
    else
      ++it;
  }
  return found;
}

// Both maps are searched before the results are joined; a direct || on the calls would skip the
// remote map after a local hit.
bool picture_cache_remove_listener(PictureCache* cache, PictureListener* listener) {
  const bool local = picture_cache_remove_listener_from(&cache->local_requests, listener);
  const bool remote = picture_cache_remove_listener_from(&cache->remote_requests, listener);
  return local || remote;
}

// Uses the existing registry only, so a listener leaving late does not create one.
bool picture_cache_unregister(PictureListener* listener) {
  return picture_cache_instance ? picture_cache_remove_listener(picture_cache_instance, listener) : false;
}

void picture_cache_request(PictureCache* cache, std::vector<UserIdItem>* identities, PictureListener* listener,
                           uint32_t attempts) {
  std::vector<UserIdItem> remaining;
  for (const UserIdItem& given : *identities) {
    // The signed view also skips lengths of 0x80000000 and above, which turn negative.
    if (int32_t(given.identity.length) <= 0) continue;
    const UserIdItem identity = picture_identity_store(given);
    if (identity.user_number == -1) {
      entry_for(cache->remote_requests, identity, attempts).listeners.push_back(listener);
    } else {
      // Registered before the read is asked for, so the entry exists when the pixels arrive. The
      // same listener may be added twice and is then told twice.
      entry_for(cache->local_requests, identity, attempts).listeners.push_back(listener);
      uint8_t started = 0;
      for (uint32_t call = 0; call < oc::kPictureLocalRequestCalls && started == 0; ++call)
        cache->request_local(&started, identity, listener, attempts);
    }
    // Local identities are passed on as well, not only the remote ones.
    remaining.push_back(identity);
  }
  cache->take_batch(std::move(remaining));
  std::vector<UserIdItem>().swap(*identities);
}

void picture_cache_clear_remote(PictureCache* cache) {
  // Local entries stay, but drop_requests in the loader ends every running tile read, whoever it
  // is for.
  cache->remote_requests.clear();
  cache->drop_requests();
}

}  // namespace vantor
