/*
 * Reads gamer pictures without blocking, moved along by repeated calls of update. Local users get
 * a tile read at once through request_local. For the others, update collects a batch from the
 * registry, starts one profile read for their picture keys, and in a later call turns each key
 * into a tile read. Finished pixels go to the registry's listeners and the entry is then
 * forgotten. xuids marks a batch in progress: while it is set, no further profile read starts.
 */
#include "online/people/gamer_picture_loader.h"

#include <cstring>
#include <new>

#include "kiln/xam/xam_people.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/user_records.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace oc = online_constants;
namespace xam = kiln::xam;

namespace {

std::vector<PictureRetryEntry>* g_retry_list = nullptr;

bool pending(const xam::XOVERLAPPED& o) { return o.status == xam::kErrorIoPending; }

// Gives a request with its zeroed pixel buffer, or null with nothing left allocated. It must go
// back through request_free, which releases both.
PictureRequest* request_new(const UserIdItem& identity) {
  auto* r = new (std::nothrow) PictureRequest;
  if (!r) return nullptr;
  r->pixels = new (std::nothrow) uint8_t[oc::kPictureBufferSize]();
  if (!r->pixels) {
    delete r;
    return nullptr;
  }
  r->identity = identity;
  return r;
}

void request_free(PictureRequest* r) {
  // A read still running must not write into freed pixels.
  if (pending(r->overlapped)) xam::XMsgCancelIORequest(&r->overlapped, true);
  xam::AsyncAbandon(&r->overlapped);
  delete[] r->pixels;
  delete r;
}

// Stores the XUID as 8 big-endian bytes, so 0x0102030405060708 becomes 01 02 up to 08. The
// registry compares identity bytes, so this must match the form in which the person was
// registered; user number -1 marks a remote person.
UserIdItem remote_identity(uint64_t xuid) {
  UserIdItem identity;
  store_be64(identity.identity.block, xuid);
  identity.identity.length = 8;
  identity.user_number = -1;
  return identity;
}

// Reverse of remote_identity. Bytes beyond the eighth are ignored and a shorter identity is filled
// with zeros at the low end: 01 02 gives 0x0102000000000000.
uint64_t identity_xuid(const UserIdItem& identity) {
  uint8_t bytes[8] = {};
  const int32_t n = user_identity_used(identity.identity);
  std::memcpy(bytes, identity.identity.block, size_t(std::min(n, 8)));
  return load_be64(bytes);
}

}  // namespace

std::vector<PictureRetryEntry>& picture_retry_list() {
  if (!g_retry_list) g_retry_list = new std::vector<PictureRetryEntry>;
  return *g_retry_list;
}

void picture_retry_list_release() {
  delete g_retry_list;
  g_retry_list = nullptr;
}

GamerPictureLoader::GamerPictureLoader() : picture_key_setting(xam::kSettingGamerPictureKey) {}

// The profile read writes into results, a member freed after this body, so it has to be stopped
// here.
GamerPictureLoader::~GamerPictureLoader() {
  drop_requests();
  if (pending(settings_overlapped)) xam::XMsgCancelIORequest(&settings_overlapped, true);
  xam::AsyncAbandon(&settings_overlapped);
}

GamerPictureLoader* gamer_picture_loader_create() { return new (std::nothrow) GamerPictureLoader; }

// Nothing to start here: remote identities are already in remote_requests, where update finds
// them.
void GamerPictureLoader::take_batch(std::vector<UserIdItem>) {}

void GamerPictureLoader::drop_requests() {
  for (PictureRequest* r : requests)
    if (r) request_free(r);
  // Swapping with an empty vector also gives back its capacity.
  std::vector<PictureRequest*>().swap(requests);
}

void GamerPictureLoader::request_local(uint8_t* started, const UserIdItem& identity, PictureListener* listener,
                                       uint32_t attempts) {
  *started = 0;
  const UserRecord* record = find_user_record_by_identity(identity.identity);
  if (!record || record->slot < 0) return;
  PictureRequest* r = request_new(identity);
  if (!r) return;
  r->listener = listener;
  r->attempts = attempts;
  const uint32_t result = xam::XamReadTileToTexture(xam::kTileSmall, 0, 0, uint32_t(record->slot), r->pixels,
                                                    oc::kPicturePitch, xam::kTileSide, &r->overlapped);
  // Only a pending read counts as started. Any other result frees the request and leaves *started
  // at 0, so the registry may ask again.
  if (result != xam::kErrorIoPending) {
    request_free(r);
    return;
  }
  *started = 1;
  // Set for local reads only; remote reads keep 0 and are not retried when they fail.
  r->retryable = 1;
  requests.push_back(r);
}

void GamerPictureLoader::update() {
  std::vector<PictureRetryEntry>& retries = picture_retry_list();
  // The list holds the failures of this call only; they are requested again at the end.
  retries.clear();
  // Polls while a batch is in progress or no remote person waits; otherwise the else branch starts
  // the next profile read, even if local reads are still running.
  if (picture_cache_remote_count(this) == 0 || xuids) {
    if (!requests.empty()) {
      // Walks by index because a listener told of a picture may request another, which appends to
      // requests. The index stays put after an erase, as the next request moves into its place.
      for (size_t i = 0; i < requests.size();) {
        PictureRequest* r = requests[i];
        if (pending(r->overlapped)) {
          ++i;
          continue;
        }
        const uint32_t status = xam::XGetOverlappedResult(&r->overlapped, nullptr, true);
        if (status != 0) {
          picture_cache_forget(this, r->identity.identity);
          // With a limit of 3, attempts 0 and 1 are followed by another read, and a failure at 2
          // is the last.
          if (r->retryable == 1 && r->attempts + 1 < oc::kPictureReadAttempts)
            retries.push_back(PictureRetryEntry{r->identity, r->listener, r->attempts + 1});
        } else {
          // Delivery comes before the forget, which removes the listeners along with the entry.
          picture_cache_deliver_raw(this, r->pixels, oc::kPicturePitch, r->identity.identity);
          picture_cache_forget(this, r->identity.identity);
        }
        request_free(r);
        requests.erase(requests.begin() + std::ptrdiff_t(i));
      }
      // The batch is over once its last picture read is done. Remote people still registered get a
      // new profile read in a later call.
      if (requests.empty() && !pending(settings_overlapped)) {
        xuids.reset();
        xuid_count = 0;
      }
    }
    if (requests.empty() && xuids && !pending(settings_overlapped)) {
      const uint32_t status = xam::XGetOverlappedResult(&settings_overlapped, nullptr, true);
      const auto* header = reinterpret_cast<const xam::XUSER_READ_PROFILE_SETTING_RESULT*>(results.get());
      // A failed profile read counts as no settings and takes the same way out as an empty answer.
      const uint32_t count = status == 0 && header ? header->setting_count : 0;
      for (uint32_t s = 0; s < count; ++s) {
        const xam::XUSER_PROFILE_SETTING& setting = header->settings[s];
        PictureRequest* r = request_new(remote_identity(setting.xuid));
        if (!r) continue;
        uint32_t title = 0, big = 0, small = 0;
        // The key text yields the title and the two picture ids; the small one is read, as the
        // buffer is sized for a small tile.
        uint32_t result = xam::XamParseGamerTileKey(&setting.value, &title, &big, &small);
        if (result == 0)
          result = xam::XamReadTileToTexture(xam::kTileSmall, title, small, xam::kTileReadByKey, r->pixels,
                                             oc::kPicturePitch, xam::kTileSide, &r->overlapped);
        if (result == xam::kErrorIoPending)
          requests.push_back(r);
        else
          request_free(r);
      }
      if (count == 0) {
        // No picture keys (or a failed read): those people have no picture
        // to read, and asking again would only repeat the answer.
        for (uint32_t i = 0; i < xuid_count; ++i)
          picture_cache_forget(this, remote_identity(xuids[i]).identity);
      }
      // Nothing started: the next profile read starts afresh.
      if (requests.empty()) {
        xuids.reset();
        xuid_count = 0;
      }
    }
  } else {
    std::vector<UserIdItem> wanted;
    picture_cache_collect_remote(this, &wanted, oc::kPictureProfileReadPeople);
    xuid_count = uint32_t(wanted.size());
    // Kept as a member because the read outlives this call; being set, it also sends the next
    // update to the polling branch.
    xuids.reset(new uint64_t[xuid_count]);
    results_size = 0;
    for (uint32_t i = 0; i < xuid_count; ++i) xuids[i] = identity_xuid(wanted[i]);
    const UserRecord* primary = get_user_record(0);
    const uint32_t user = primary && primary->slot >= 0 ? uint32_t(primary->slot) : 0;
    // The first call passes no buffer and only learns the size needed; the second starts the real
    // read into results.
    const uint32_t sized = xam::XamUserReadProfileSettings(0, user, xuid_count, xuids.get(), 1, &picture_key_setting,
                                                           &results_size, nullptr, nullptr);
    if (sized == xam::kErrorInsufficientBuffer) results.reset(new uint8_t[results_size]());
    if (xam::XamUserReadProfileSettings(0, user, xuid_count, xuids.get(), 1, &picture_key_setting, &results_size,
                                        results.get(), &settings_overlapped) != xam::kErrorIoPending) {
      // Not started: read as a failed profile read on the next update.
      xam::XOverlappedClear(&settings_overlapped);
      // The next update then finds the read finished with an error, takes count as 0 and forgets
      // these people.
      settings_overlapped.status = xam::kErrorFunctionFailed;
    }
  }
  // The failed entry was already forgotten, so the new request makes a fresh one that carries the
  // raised attempt count.
  for (const PictureRetryEntry& e : std::vector<PictureRetryEntry>(retries)) {
    std::vector<UserIdItem> one{e.identity};
    picture_cache_request(this, &one, e.listener, e.attempts);
  }
}

}  // namespace vantor
