/*
 * Downloads list pictures as two-step jobs and finds them by key. The start step begins a fetch
 * into the job's own buffer; the poll step waits, then decodes the picture and stores it in the
 * matching list entry. A failed attempt sends the job back to the start step with a doubled buffer
 * until its retries run out.
 */
#include "data/requests/picture_downloads.h"

#include <cstring>
#include <utility>

#include "data/requests/request_constants.h"

namespace vantor {

namespace {

// With 2048 bytes and five retries, the six attempts use 2048, 4096, 8192, 16384, 32768 and 65536
// bytes; a sixth failure ends the job.
void fail_attempt(PictureDownloadJob& job) {
  job.response.reset();
  job.response_capacity *= 2;
  if (job.attempts_left == 0) {
    job.state.store(kTaskDoneOther);
  } else {
    --job.attempts_left;
    job.state.store(kTaskFirstStep);
  }
}

// Returns the first match. The pointer refers into the vector, so do not keep it across a change
// to the list.
PictureEntry* entry_with_key(const std::string& key) {
  for (PictureSlot& slot : picture_list()) {
    if (slot.entry.key == key) return &slot.entry;
  }
  return nullptr;
}

}  // namespace

void picture_entry_init(PictureEntry* entry) { *entry = PictureEntry{}; }

std::vector<PictureSlot>& picture_list() {
  static std::vector<PictureSlot> list;
  return list;
}

PictureDownloadJob::PictureDownloadJob(std::string a, std::string key, float scale)
    : client(request_services().http_client_create()),
      address(std::move(a)),
      response_capacity(kPictureResponseCapacity),
      attempts_left(kPictureRetries),
      picture_scale(scale),
      entry_key(std::move(key)) {}

void PictureDownloadJob::first_step() { picture_job_start(*this); }
void PictureDownloadJob::second_step() { picture_job_poll(*this); }

void picture_job_start(PictureDownloadJob& job) {
  // Neither condition would be cured by a retry, so the job ends at once.
  if (job.address.empty() || !job.client) {
    job.state.store(kTaskDoneOther);
    return;
  }
  job.response = std::make_unique<uint8_t[]>(job.response_capacity);
  job.client->fetch(job.address.c_str(), job.response.get(), job.response_capacity);
  job.state.store(kTaskSecondStep);
}

void picture_job_poll(PictureDownloadJob& job) {
  uint32_t status = job.client->status();
  // Still running: the state stays unchanged, so this step remains due.
  if (status < kRequestStatusDone) return;
  if (status > kRequestStatusDone) {
    fail_attempt(job);
    return;
  }
  // The length is the client's word about network data: one past the buffer
  // would have the decoder read beyond it, so it counts as a failed attempt.
  uint32_t length = job.client->finish();
  if (length > job.response_capacity) {
    fail_attempt(job);
    return;
  }
  Texture* picture = request_services().picture_from_memory(job.response.get(), length, job.picture_scale);
  if (PictureEntry* entry = entry_with_key(job.entry_key)) entry->picture = picture;
  job.state.store(kTaskDone);
}

void picture_download_queue(const PictureEntry* entry) {
  if (!entry) return;
  RequestServices& services = request_services();
  Texture* placeholder = services.resource_request(kPicturePlaceholderName);
  float scale = placeholder ? services.picture_scale(placeholder) : 1.0f;
  // The job gets its own copies of address and key, so it does not depend on the entry afterwards.
  auto* job = new PictureDownloadJob(entry->picture_address, entry->key, scale);
  TaskWorker* queue = job_queue_instance();
  if (queue) {
    queue->list_a.push_back(job);
  } else {
    delete job;
  }
}

Texture* picture_lookup(const std::string& key) {
  // Key 42 is searched as u:42, so entries must be stored with the prefix.
  std::string search = kPictureKeyPrefix;
  search += key;
  PictureEntry* entry = entry_with_key(search);
  if (!entry) return nullptr;
  if (entry->picture) return entry->picture;
  return request_services().resource_request(kPictureDefaultName);
}

}  // namespace vantor
