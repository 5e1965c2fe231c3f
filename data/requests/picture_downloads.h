// Pictures of online list entries (the friends list): fetched by address in
// the background, each download with its own HTTP client, and looked up by
// the entry's key.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/requests/request_services.h"
#include "platform/threads/job_queue.h"

namespace vantor {

struct PictureEntry {
  std::string key;
  std::string second_text;
  std::string third_text;
  std::string picture_address;
  uint64_t number = 0;
  Texture* picture = nullptr;
};

void picture_entry_init(PictureEntry* entry);

// One slot of the picture list; the platform services add their own members.
struct PictureSlot {
  PictureEntry entry;
};
// The program-wide list the friends-list refresh fills (and rebuilds).
std::vector<PictureSlot>& picture_list();

class PictureDownloadJob : public Task {
 public:
  PictureDownloadJob(std::string address, std::string entry_key, float scale);
  void first_step() override;
  void second_step() override;

  std::unique_ptr<RequestHttpClient> client;
  std::string address;
  std::unique_ptr<uint8_t[]> response;
  uint32_t response_capacity = 0;
  uint32_t attempts_left = 0;
  float picture_scale = 1.0f;
  // The list may be rebuilt while the job runs: the entry is found again by
  // its key when the picture is ready.
  std::string entry_key;
};

void picture_job_start(PictureDownloadJob& job);
void picture_job_poll(PictureDownloadJob& job);
// Queues the download of the entry's picture.
void picture_download_queue(const PictureEntry* entry);
// The entry's picture, the default picture while it has none, or null when
// no entry has the key (with the list's prefix).
Texture* picture_lookup(const std::string& key);

}  // namespace vantor
