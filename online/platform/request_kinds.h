// The platform request kinds: session start, end and statistics write on
// the session queue; statistics, awards, friends and achievements reads
// (which nothing in the title creates); the device selection and the saved
// record write on the storage queue. The content kinds are in
// content_packages.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "kiln/xam/xam_session.h"
#include "online/platform/request_queue.h"
#include "online/platform/session_jobs.h"

namespace vantor {

class PlayerRecord;

// The object a request reports its outcome to; one that hears of one kind
// of request only keeps the other's empty answer.
class PlatformRequestListener {
 public:
  virtual ~PlatformRequestListener() = default;
  // A user request's outcome with the request.
  virtual void user_request_done(uint32_t code, PlatformRequest* request) {}
  // A content request's outcome.
  virtual void content_request_done(uint32_t code) {}
};

// Failure marks: a flag and the user of the last failure with a negative
// error; the kind's constructor clears them.
extern uint8_t stats_write_failed;
extern int32_t stats_write_failed_user;
extern uint8_t user_request_failed;
extern int32_t user_request_failed_user;

class SessionStartRequest : public PlatformRequest {
 public:
  SessionStartRequest(MemberSet* members, const int32_t users[4], uint8_t uses_stats);
  bool advance() override;

  MemberSet* members;
  int32_t users[4];
  uint8_t uses_stats;
  uint32_t mode = 0;  // the session mode of the game's flow id
  uint64_t nonce = 0;
  kiln::xam::XSESSION_INFO info;
  uint32_t join_users[4] = {};
  uint32_t join_private[4] = {};
};
// The session mode the game's flow id selects.
uint32_t session_mode_for_flow(int32_t flow_id);

class SessionEndRequest : public PlatformRequest {
 public:
  explicit SessionEndRequest(MemberSet* members) : members(members) {}
  bool advance() override;
  // session_end_finish: closes the handle on the handle-close thread and
  // resets the member set.
  void finish() override;

  MemberSet* members;
};

class SessionStatsWriteRequest : public PlatformRequest {
 public:
  SessionStatsWriteRequest(MemberSet* members, uint32_t view_id, uint64_t value);
  bool advance() override;
  bool fail(uint32_t error) override;

  struct Property {
    uint32_t id = 0;
    uint8_t type = 0;
    uint64_t value = 0;
  };
  struct ViewProperties {
    uint32_t view_id = 0;
    uint32_t property_count = 0;
    const Property* properties = nullptr;
  };
  MemberSet* members;
  Property property;
  ViewProperties view;
};

// A read that delivers one enumeration buffer: its handle, buffer and
// delivered byte; finish closes the handle and delivers null when nothing came.
class EnumerationRequest : public PlatformRequest {
 public:
  ~EnumerationRequest() override;
  void finish() override;

  uint32_t enumerator = 0xFFFFFFFFu;
  uint8_t* buffer = nullptr;
  uint8_t delivered = 0;

 protected:
  // Allocates the buffer and starts the enumeration: false when either fails.
  bool enumerate(uint32_t size);
  virtual void deliver_none() = 0;
};

// A read of one stats view through an enumerator: the results, or null when
// there are none, go to on_results.
class StatsViewRequest : public EnumerationRequest {
 public:
  virtual void on_results(const uint8_t* buffer) {}

 protected:
  // Stage 0 opens the enumerator (open takes the view's spec and gives the
  // size, zero when it worked) and starts the read; then the views are
  // delivered.
  template <class Open>
  bool advance_view(uint32_t view_id, Open open);
  void deliver_none() override { on_results(nullptr); }
};

class StatsByRankRequest : public StatsViewRequest {
 public:
  StatsByRankRequest(uint32_t view_id, uint32_t first_rank, uint32_t rows);
  bool advance() override;

  uint32_t view_id, first_rank, rows;
};

class StatsByPlayerRequest : public StatsViewRequest {
 public:
  StatsByPlayerRequest(uint32_t view_id, uint64_t player, uint32_t rows);
  bool advance() override;

  uint32_t view_id;
  uint64_t player;
  uint32_t rows;
};

class FriendsReadRequest : public EnumerationRequest {
 public:
  explicit FriendsReadRequest(int32_t user_index) : user_index(user_index) {}
  bool advance() override;
  virtual void on_results(const uint8_t* buffer, uint32_t count) {}

  int32_t user_index;

 protected:
  void deliver_none() override { on_results(nullptr, 0); }
};

class AchievementsReadRequest : public EnumerationRequest {
 public:
  explicit AchievementsReadRequest(int32_t user_index);
  bool advance() override;
  virtual void on_results(const uint8_t* buffer, uint32_t count) {}

  int32_t user_index;
  uint64_t identity;

 protected:
  void deliver_none() override { on_results(nullptr, 0); }
};

class PlayerStatsReadRequest : public PlatformRequest {
 public:
  PlayerStatsReadRequest(const uint32_t* view_ids, uint32_t view_count);
  ~PlayerStatsReadRequest() override;
  bool advance() override;
  // player_stats_read_finish: closes the handle, delivers null without results.
  void finish() override;
  virtual int32_t collect_players(uint64_t* identities, uint32_t capacity) { return 0; }
  virtual void on_results(const uint8_t* buffer) {}
  virtual void on_done(bool had_results) {}

  struct ViewSpec {
    uint32_t view_id = 0;
    uint32_t column_count = 0;
    uint16_t columns[64] = {};
  };
  uint32_t view_count;
  std::unique_ptr<ViewSpec[]> specs;
  uint64_t identities[101] = {};
  int32_t player_count = 0;
  uint32_t buffer_size = 0;
  uint32_t enumerator = 0xFFFFFFFFu;
  uint8_t* buffer = nullptr;
  uint8_t had_results = 0;
  uint8_t pending = 0;
};

// Sends the session service a list of player ids (at most eight).
class SessionPlayerListRequest : public PlatformRequest {
 public:
  SessionPlayerListRequest(const uint64_t* ids, int32_t count);
  bool advance() override;  // session_player_list_advance

  int32_t player_count = 0;
  uint64_t player_ids[8] = {};
};

// Chooses the storage device in the platform's selector: selected_device is
// cleared when the selector opens and holds the choice (0: cancelled) when
// it closes.
class DeviceSelectRequest : public PlatformRequest {
 public:
  explicit DeviceSelectRequest(int32_t user_index) : user_index(user_index) {}
  bool advance() override;  // device_select_advance

  int32_t user_index;
};

// Writes a player record (record slot 0 of the registered set unless given)
// with its checksum refreshed into a newly created saved-game package on the
// chosen device, and tells the listener exactly once: 0 written and the
// package closed, 2 no device chosen, 3 no event, 4 any other failure (the
// create, the file, the write or the close). The platform's file commit keeps
// the previous record when the write does not complete. Given an image, the
// request writes that copy, taken when the save was asked for: a record reset
// or changed while the request waits its turn cannot replace the save. With
// set_aside_stored the package's stored record (whatever stands at its place)
// is first moved out of the package, and so is what no package can be made
// over (a file where the package's folder, or one above it, should be; a
// folder where its creator mark should be), so the save replaces no damaged
// or other profile's record for good.
// The record's file is written, and its package closed, on the work
// queue's thread (inline when no queue runs): a write that waits for the
// disk never holds a frame. The write keeps its own copy and outcome, so a
// request dropped meanwhile frees nothing the write still uses.
struct RecordFileWrite;

class ListenerUserRequest : public PlatformRequest {
 public:
  ListenerUserRequest(int32_t user_index, PlatformRequestListener* listener, PlayerRecord* record = nullptr,
                      std::span<const uint8_t> image = {});
  ~ListenerUserRequest() override;
  bool advance() override;  // listener_user_request_advance
  bool fail(uint32_t error) override;  // user_request_fail

  int32_t user_index;
  uint32_t event = 0;
  PlatformRequestListener* listener;
  PlayerRecord* record;
  std::unique_ptr<PlayerRecord> image;
  uint8_t written = 0;
  uint8_t reported = 0;
  uint8_t set_aside_stored = 0;

 private:
  void report(uint32_t code);
  void set_aside_stored_package();

  std::shared_ptr<RecordFileWrite> file_write;
};

}  // namespace vantor
