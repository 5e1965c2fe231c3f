// Content packages: the saved-game package with the player record, and the
// marketplace packages mounted as file search roots. Three requests of the
// storage queue do the work: the record load, the mount and the close of
// everything mounted.
#pragma once

#include <cstdint>
#include <vector>

#include "kiln/xam/content.h"
#include "online/platform/request_kinds.h"
#include "online/platform/request_queue.h"

namespace vantor {

struct MountedPackage {
  char file_name[43] = {};
  char root_name[32] = {};
  kiln::xam::XCONTENT_DATA content;
};

extern std::vector<MountedPackage> known_packages;
// Start-up: registers the exit thunk that empties the entries.
void mounted_packages_init();
int32_t mounted_package_count();
// No range check: callers keep i below the count.
MountedPackage* mounted_package_at(int32_t i);
// 1 when a mounted package has exactly that file name.
bool known_package_find(const char* file_name);
// Drops every mounted package of the device, the others keeping their order.
void known_packages_forget_device(uint32_t device);

// The error the last record load of each user position failed with.
extern uint32_t content_last_error[4];

// Result codes the load reports: 0 read, 1 no storage device, 2 no package
// or no record file, 3 wrong size, failed read or packages that cannot be
// listed, 4 another profile's package, 6 a call did not start, 7 any other
// failure.
class PlayerRecordLoadRequest : public PlatformRequest {
 public:
  PlayerRecordLoadRequest(uint32_t user, PlatformRequestListener* listener);
  // Closes what an ended request still holds.
  ~PlayerRecordLoadRequest() override;
  bool advance() override;  // record_load_advance
  bool fail(uint32_t error) override;  // content_request_fail

  uint32_t user;
  uint32_t enumerator = 0xFFFFFFFFu;
  uint32_t event = 0;
  kiln::xam::XCONTENT_DATA items[10];
  PlatformRequestListener* listener;
  // Set: the record is read into it (the save scheduler's scratch) instead of
  // over the user's live record; it stays empty unless the read completed.
  std::vector<uint8_t>* scratch = nullptr;

  // Tells the listener the result code.
  void report(uint32_t code);
};
// The saved-game enumeration of the request: true while it runs; otherwise
// the event is closed and 6 reported (3 when the packages cannot be listed).
bool content_enumeration_start(PlayerRecordLoadRequest* request);

class ContentMountRequest : public PlatformRequest {
 public:
  ContentMountRequest(uint32_t user, uint8_t* done_flag) : user(user), done_flag(done_flag) {}
  ~ContentMountRequest() override;
  bool advance() override;  // content_mount_advance
  bool fail(uint32_t error) override;  // package_request_fail

  uint32_t user;
  uint8_t* done_flag;
  uint32_t count = 0;
  uint32_t index = 0;
  uint8_t open_pending = 0;
  MountedPackage entry;
  uint32_t enumerator = 0xFFFFFFFFu;
  kiln::xam::XCONTENT_DATA items[10];

 private:
  bool done();
};

class ContentCloseAllRequest : public PlatformRequest {
 public:
  bool advance() override;  // content_close_all_advance

  uint32_t index = 0;
  uint8_t close_pending = 0;
};

// Copies format with its first "%s" replaced by text ("%%" gives '%'),
// never past size; other '%' stay as they are.
void message_format_text(char* out, size_t size, const char* format, const char* text);

}  // namespace vantor
