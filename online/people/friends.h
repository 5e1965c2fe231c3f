// The user's friends and the achievement awards. The friends list is
// rebuilt in one synchronous pass from the platform's friends enumeration
// (pending requests in either direction left out) or from a JSON reply of
// the online requests, then handed to the online services. An award is a
// job on the background job queue that writes the mapped achievement,
// retrying a failed write five times.
#pragma once

#include <cstdint>
#include <string>

#include "kiln/xam/xam_async.h"
#include "platform/threads/job_queue.h"

namespace vantor {

// The list never takes more entries than this points to (100, made by the
// first refresh; freed at exit).
extern uint32_t* friends_max;
void friends_max_release();

// Rebuilds friends_list for the user; 0 at once while the online services
// are busy with the list.
uint32_t friends_list_refresh(int32_t user);
// Reads one system friend entry (196 bytes, big-endian): the id, the
// gamertag (at most 15 characters, always terminated) and the state flags.
struct SystemFriendEntry {
  uint64_t user_id = 0;
  char gamertag[16] = {};
  uint32_t state_flags = 0;
};
SystemFriendEntry system_friend_entry_read(const uint8_t* bytes);
// Appends the accepted friends of `count` entries (cut to what the buffer
// holds) while the list has room.
void friends_list_fill_from_entries(const uint8_t* entries, uint32_t count, uint32_t buffer_size);

// A reply of the online requests; a parsed reply is marked changed, one with
// the marker member also replaces the list.
void friends_list_load_json(std::string reply);

class AwardJob : public Task {
 public:
  AwardJob(uint32_t user, uint32_t award, float value);
  void first_step() override;  // achievement_award_job_run
  void second_step() override {}

  uint32_t user;
  uint32_t award;
  float value;
  uint32_t in_progress = 0;
  uint32_t event = 0;
  kiln::xam::XOVERLAPPED overlapped;
  uint32_t result = 0;
  uint32_t entry[2] = {};  // console user, achievement id
  uint32_t transferred = 0;
  uint32_t retries;
  // How many writes were started (attempts).
  uint32_t attempts = 0;
};

// The achievement of an award id; -1 when the map has none.
int32_t award_achievement_id(uint32_t award);
void achievement_award(int32_t user, uint32_t award, float value);
void achievement_award_job_run(AwardJob* job);

}  // namespace vantor
