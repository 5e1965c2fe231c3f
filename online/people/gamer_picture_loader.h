// The gamer-picture loader: the platform side of the picture registry. A
// local user's picture is read by the user's platform index; other people's
// pictures by their picture key, which one profile read finds for up to
// four of them. Reads are polled; finished pixels go to the registry, failed
// reads of local users are retried through the registry a few times.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kiln/xam/xam_async.h"
#include "online/people/picture_cache.h"

namespace vantor {

// One platform read; the overlapped block first.
struct PictureRequest {
  kiln::xam::XOVERLAPPED overlapped;
  UserIdItem identity;
  uint8_t* pixels = nullptr;  // 32 rows of kPicturePitch bytes
  uint32_t reserved = 0;
  uint8_t retryable = 0;
  PictureListener* listener = nullptr;
  uint32_t attempts = 0;
};

struct PictureRetryEntry {
  UserIdItem identity;
  PictureListener* listener = nullptr;
  uint32_t attempts = 0;
};

// The program-wide retry list: made at start-up, freed at exit.
std::vector<PictureRetryEntry>& picture_retry_list();
void picture_retry_list_release();

class GamerPictureLoader : public PictureCache {
 public:
  GamerPictureLoader();
  // Cancels every outstanding read (the pictures' and the profile read)
  // before the buffers go.
  ~GamerPictureLoader() override;

  void take_batch(std::vector<UserIdItem> identities) override;  // gamer_picture_loader_take_batch
  void update() override;                                        // gamer_picture_loader_update
  void drop_requests() override;                                 // gamer_picture_loader_drop_requests
  // gamer_picture_loader_request
  void request_local(uint8_t* started, const UserIdItem& identity, PictureListener* listener,
                     uint32_t attempts) override;

  std::vector<PictureRequest*> requests;
  // The XUIDs of the profile read in progress; null when none runs.
  std::unique_ptr<uint64_t[]> xuids;
  uint32_t xuid_count = 0;
  kiln::xam::XOVERLAPPED settings_overlapped;
  std::unique_ptr<uint8_t[]> results;
  uint32_t results_size = 0;
  uint32_t picture_key_setting;
};

// Null when the allocation fails.
GamerPictureLoader* gamer_picture_loader_create();

}  // namespace vantor
