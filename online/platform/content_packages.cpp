/*
 * Drives three multi-step platform jobs: loading the saved player record, mounting marketplace
 * packages and closing all mounted ones. Each advance call does one step, usually starting an
 * overlapped operation whose outcome the next call picks up; it returns true while steps remain
 * and false at the end. Errors handed to fail end a request. The mount and the close share
 * known_packages, which also answers which packages and root names are taken.
 */
#include "online/platform/content_packages.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "kiln/kernel/kernel_files.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/logging/logging.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/platform_host.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"
#include "platform/system/exit_table.h"
#include "platform/system/file_layer.h"

namespace vantor {

namespace oc = online_constants;
namespace xam = kiln::xam;
namespace kk = kiln::kernel;

// One element per mounted package, added after its open by ContentMountRequest and cleared by
// ContentCloseAllRequest.
constinit std::vector<MountedPackage> known_packages;
// Last failure per user 0 to 3: zeroed when a record load is created and set by its fail.
constinit uint32_t content_last_error[4] = {};

namespace {
void mounted_packages_exit() { std::vector<MountedPackage>().swap(known_packages); }
}  // namespace

void mounted_packages_init() { exit_thunk_register(&mounted_packages_exit, "content_entry_vector"); }

namespace {

// The empty value differs by kind, 0xFFFFFFFF for enumerators and 0 for events. Writing it back
// makes a repeated close harmless, so the destructors can run after any stage.
void close_handle(uint32_t* handle, uint32_t none) {
  if (*handle != none) kk::NtClose(*handle);
  *handle = none;
}

bool root_in_use(const char* root) {
  for (const MountedPackage& p : known_packages)
    if (std::strcmp(p.root_name, root) == 0) return true;
  return false;
}

// The record file on the host, for the lines that say why it is left as it is.
std::string record_host_path() { return kk::ResolveDevicePath(oc::kRecordFilePath).string(); }

void log_error(const char* text) {
  if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core"))) log->error("{}", text);
}

}  // namespace

int32_t mounted_package_count() { return int32_t(known_packages.size()); }
// The index must lie below mounted_package_count. The pointer holds only until the list next
// changes, as a mount may move the elements.
MountedPackage* mounted_package_at(int32_t i) { return known_packages.data() + i; }

bool known_package_find(const char* file_name) {
  for (const MountedPackage& p : known_packages)
    if (std::strcmp(p.file_name, file_name) == 0) return true;
  return false;
}

// Only the list entries go; the packages are not closed and their search roots are not removed
// here.
void known_packages_forget_device(uint32_t device) {
  std::erase_if(known_packages, [device](const MountedPackage& p) { return p.content.device_id == device; });
}

// Replaces the first %s with the text and %% with one percent sign; everything else is copied as
// it stands. The format "%s: 5%% %d" with the text "A" gives "A: 5% %d". The output is cut to fit
// and terminated; a null format or text counts as empty.
void message_format_text(char* out, size_t size, const char* format, const char* text) {
  if (size == 0) return;
  size_t n = 0;
  bool used = false;
  auto put = [&](char c) {
    // One byte stays reserved for the terminator: a size of 4 takes three characters.
    if (n + 1 < size) out[n++] = c;
  };
  for (const char* p = format ? format : ""; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      put('%');
      ++p;
    } else if (p[0] == '%' && p[1] == 's' && !used) {
      for (const char* t = text ? text : ""; *t; ++t) put(*t);
      used = true;
      ++p;
    } else {
      put(*p);
    }
  }
  out[n] = '\0';
}

// ---- The saved record's load.

PlayerRecordLoadRequest::PlayerRecordLoadRequest(uint32_t user, PlatformRequestListener* listener)
    : user(user), listener(listener) {
  if (user < 4) content_last_error[user] = 0;
}

PlayerRecordLoadRequest::~PlayerRecordLoadRequest() {
  close_handle(&enumerator, 0xFFFFFFFFu);
  close_handle(&event, 0);
}

// Codes passed on: 0 record read, 1 no device selected, 2 no record there, 3 damaged, unreadable
// or not listable, 4 not the creator or access denied, 6 an operation could not be started, 7 any
// other error.
void PlayerRecordLoadRequest::report(uint32_t code) {
  if (listener) listener->content_request_done(code);
}

namespace {
// Packages that cannot be listed may hold the record: a damaged save, not a
// missing one, so nothing is saved over it.
void report_unlisted(PlayerRecordLoadRequest* r, uint32_t error) {
  if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")))
    log->error("player record of user {}: its packages cannot be listed (error {}); it is left as it is", r->user,
               error);
  close_handle(&r->event, 0);
  r->report(3);
}
}  // namespace

// Reports its own failures, so on false the caller must stop without a second report. The
// overlapped block needs its event before this call.
bool content_enumeration_start(PlayerRecordLoadRequest* r) {
  uint32_t size = 0;
  if (const uint32_t error = xam::XamContentCreateEnumerator(r->user, selected_device, xam::kContentTypeSavedGame, 0,
                                                              oc::kContentItems, &size, &r->enumerator)) {
    report_unlisted(r, error);
    return false;
  }
  // The number of items is not asked for here; it arrives in overlapped.length and is read in the
  // next stage.
  if (xam::XamEnumerate(r->enumerator, 0, r->items, sizeof r->items, nullptr, &r->overlapped) == xam::kErrorIoPending)
    return true;
  close_handle(&r->event, 0);
  r->report(6);
  return false;
}

// Stage 0 starts the listing, stage 1 picks and opens a package, stage 2 reads the record and
// starts the package's close, and a last call closes the event. The event must live that long
// because the same overlapped block serves all these operations.
bool PlayerRecordLoadRequest::advance() {
  switch (stage) {
    case 0: {
      if (selected_device == 0) {
        report(1);
        return false;
      }
      if (kk::NtCreateEvent(&event, nullptr, kk::kSynchronizationEvent, false) != kk::X_STATUS_SUCCESS) {
        // Zeroed so that the destructor does not close a handle that was never made.
        event = 0;
        report(6);
        return false;
      }
      overlapped.event = event;
      if (!content_enumeration_start(this)) return false;
      // An empty or failed enumeration still comes back here, to be told apart.
      tolerate_error = 1;
      stage += 1;
      return true;
    }
    case 1: {
      close_handle(&enumerator, 0xFFFFFFFFu);
      // "No more files" is an empty listing; any other error is one that
      // did not finish.
      if (const uint32_t error = xam::XGetOverlappedExtendedError(&overlapped);
          error != 0 && error != oc::kErrorNoMoreFiles) {
        report_unlisted(this, error);
        return false;
      }
      // An empty listing means no record was saved yet, told apart from the listing errors above
      // by code 2.
      if (overlapped.length == 0) {
        close_handle(&event, 0);
        report(2);
        return false;
      }
      // The package the saves write, when it is listed: another one listed
      // first (a stray folder) would pass for no record, and the fresh one
      // saved next would replace the record.
      const xam::XCONTENT_DATA* item = &items[0];
      for (uint32_t i = 0; i < std::min<uint32_t>(overlapped.length, oc::kContentItems); ++i)
        if (std::strncmp(items[i].file_name, oc::kSavedGameFileName, sizeof items[i].file_name) == 0) item = &items[i];
      // Stays 0 when the XUID cannot be read, so an unknown owner is refused like a foreign one.
      uint32_t is_creator = 0;
      uint64_t xuid = 0;
      if (xam::XamUserGetXUID(user, oc::kXuidTypeMask, &xuid) == 0)
        xam::XamContentGetCreator(user, item, &is_creator, &xuid, nullptr);
      if (is_creator == 0) {
        close_handle(&event, 0);
        report(4);
        return false;
      }
      // The open ends in the background; the record file can be reached under the root only in the
      // next stage.
      if (xam::XamContentCreateEx(user, oc::kSavedGameRoot, item, oc::kOpenExisting, nullptr, nullptr, 0, 0,
                                  &overlapped) != xam::kErrorIoPending) {
        close_handle(&event, 0);
        report(6);
        return false;
      }
      stage += 1;
      return true;
    }
    case 2: {
      kk::X_HANDLE file = kk::kInvalidFileHandle;
      const kk::X_STATUS opened = kk::NtCreateFile(&file, kk::kFileGenericRead, oc::kRecordFilePath, oc::kShareRead,
                                                   oc::kOpenExisting, oc::kFileAttributesNormal);
      if (file == kk::kInvalidFileHandle) {
        // A record that is there but cannot be opened is a damaged save, not
        // a missing one: a fresh record must not be saved over it.
        const bool missing = opened == kk::X_STATUS_NO_SUCH_FILE;
        if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")); log && !missing) {
          if (opened == kk::X_STATUS_FILE_IS_A_DIRECTORY)
            log->error("player record {} is a folder, not a file; it is left as it is", record_host_path());
          else
            log->error("player record {} cannot be opened (status {:08X}); it is left as it is", record_host_path(),
                       opened);
        }
        // The close gets the overlapped block, so the event is kept for one more call, although
        // the listener already hears the result.
        xam::XamContentClose(oc::kSavedGameRoot, &overlapped);
        report(missing ? 2 : 3);
        stage += 1;
        return true;
      }
      uint8_t* destination = nullptr;
      if (scratch) {
        scratch->clear();
      } else {
        // The record of the user at this position; a position no record has
        // gets nothing written.
        int32_t index = -1;
        for (int32_t i = 0; i < user_index_end(); ++i) {
          const UserRecord* record = get_user_record(i);
          if (record && record->slot == int32_t(user)) index = i;
        }
        PlayerRecordSet* store = profile_store_get();
        if (store && index >= 0 && index < kRecordSlots) destination = store->records[size_t(index)].bytes.data();
      }
      uint64_t size = 0;
      kk::NtQueryFileSize(file, &size);
      uint32_t code = 3;
      // Only a file of exactly the record size is read; a longer one is refused as well, not cut.
      if (size != oc::kRecordBytes) {
        if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")))
          log->error("player record {} holds {} bytes, not {}; it is left as it is", record_host_path(), size,
                     oc::kRecordBytes);
      } else if (destination || scratch) {
        // Read whole first: a read cut short must not change the record. The
        // scratch buffer is the load's own and is read into directly; emptied
        // again, a short read leaves nothing in it.
        std::unique_ptr<uint8_t[]> bytes;
        uint8_t* into = nullptr;
        if (scratch) {
          try {
            scratch->resize(oc::kRecordBytes);
            into = scratch->data();
          } catch (const std::bad_alloc&) {
            scratch->clear();
          }
        } else {
          bytes.reset(new (std::nothrow) uint8_t[oc::kRecordBytes]);
          into = bytes.get();
        }
        uint32_t done = 0;
        // A success status alone is not enough: the byte count must match too, or a short read
        // would pass as a whole record.
        if (into && kk::NtReadFile(file, into, oc::kRecordBytes, &done) == kk::X_STATUS_SUCCESS &&
            done == oc::kRecordBytes) {
          if (!scratch) std::memcpy(destination, into, oc::kRecordBytes);
          code = 0;
        } else {
          if (scratch) scratch->clear();
          if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")))
            log->error("player record {} cannot be read; it is left as it is", record_host_path());
        }
      }
      // The file goes before its package, since it lies under the root that is about to be closed.
      kk::NtClose(file);
      xam::XamContentClose(oc::kSavedGameRoot, &overlapped);
      report(code);
      stage += 1;
      return true;
    }
    default:
      close_handle(&event, 0);
      return false;
  }
}

// Ends the load with a code for the listener and returns false in each case; error 0 is no failure
// and reports nothing. The event is left to the destructor.
bool PlayerRecordLoadRequest::fail(uint32_t error) {
  if (error == 0) return false;
  if (user < 4) content_last_error[user] = error;
  uint32_t code = 7;
  if (error == oc::kErrorAccessDenied) {
    code = 4;
  } else if (error == oc::kErrorInvalidName) {
    // Told as no package; the last error kept above lets the save platform
    // see that a listed package is there but could not be opened.
    code = 2;
  } else if (error == oc::kErrorFileCorrupt) {
    code = 3;
    if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")))
      log->error("player record of user {}: its package is damaged (error {}); it is left as it is", user, error);
  }
  report(code);
  return false;
}

// ---- The marketplace mount.

ContentMountRequest::~ContentMountRequest() { close_handle(&enumerator, 0xFFFFFFFFu); }

// Returns false so that advance can set the flag and end in one statement.
bool ContentMountRequest::done() {
  if (done_flag) *done_flag = 1;
  return false;
}

// After the listing each package takes two calls, one to open it and one to record it. Two new
// packages need six: enumerate, count, open the first, record it, open the second, record it and
// finish. From stage 2 on, open_pending and not the stage number decides what a call does.
bool ContentMountRequest::advance() {
  if (stage == 0) {
    uint32_t size = 0;
    xam::XamContentCreateEnumerator(user, 0, xam::kContentTypeMarketplace, 0, oc::kContentItems, &size, &enumerator);
    if (xam::XamEnumerate(enumerator, 0, items, sizeof items, nullptr, &overlapped) != xam::kErrorIoPending) {
      close_handle(&enumerator, 0xFFFFFFFFu);
      return false;
    }
    stage += 1;
    return true;
  }
  if (stage == 1) {
    close_handle(&enumerator, 0xFFFFFFFFu);
    // Capped at the size of items, so the index cannot run past the array.
    count = std::min<uint32_t>(overlapped.length, oc::kContentItems);
    if (count == 0) return false;
    index = 0;
    open_pending = 0;
    stage += 1;
    return true;
  }
  if (open_pending) {
    // Recorded only now, a call after the open was started, so a package whose open went to fail
    // does not appear as mounted.
    known_packages.push_back(entry);
    char path[oc::kSearchPathSize];
    std::snprintf(path, sizeof path, oc::kMountSearchFormat, entry.root_name);
    // Files inside the package are found through this path; the close request removes the search
    // root again.
    search_root_add(path);
    index += 1;
    if (index == count) return done();
    open_pending = 0;
    stage += 1;
    return true;
  }
  const xam::XCONTENT_DATA& item = items[index];
  // One byte longer than the field and zeroed, so a name that fills the field still ends.
  char name[sizeof item.file_name + 1] = {};
  std::memcpy(name, item.file_name, sizeof item.file_name);
  // A package already mounted is stepped over without starting any operation; returning true asks
  // for another call.
  if (known_package_find(name)) {
    index += 1;
    if (index == count) return done();
    return true;
  }
  // Checked before the open because a mounted package needs a search root of its own.
  if (search_root_count() >= int32_t(oc::kSearchRootLimit)) {
    log_error("content mount: the file search roots are full; no further package is opened");
    return false;
  }
  // Named by the package's index, passing over roots that mounted packages
  // still hold.
  for (uint32_t k = index;; ++k) {
    // With index 1 and root number 1 still held, number 2 is tried next. The loop ends because the
    // list of mounted packages is finite.
    std::snprintf(entry.root_name, sizeof entry.root_name, oc::kMountRootFormat, k);
    if (!root_in_use(entry.root_name)) break;
  }
  std::memcpy(entry.file_name, name, sizeof entry.file_name);
  // Kept for later: the device id serves known_packages_forget_device, and the display name goes
  // into the error dialog.
  entry.content = item;
  if (xam::XamContentCreateEx(user, entry.root_name, &item, oc::kOpenExisting, nullptr, nullptr, 0, 0,
                              &overlapped) != xam::kErrorIoPending)
    return false;
  open_pending = 1;
  stage += 1;
  return true;
}

// "No more files" ends quietly and a corrupt package opens a dialog that names it; done_flag is
// set only for the remaining errors.
bool ContentMountRequest::fail(uint32_t error) {
  if (error == oc::kErrorNoMoreFiles) return false;
  if (error == oc::kErrorPackageCorrupt) {
    // The name is cut to 127 characters, the message to 255.
    char name[128] = {};
    std::memcpy(name, entry.content.display_name, strnlen(entry.content.display_name, sizeof name - 1));
    char message[oc::kDialogMessageSize];
    // The package name goes in as plain text, so a percent sign in it is not taken for a format
    // mark.
    message_format_text(message, sizeof message, get_message_text(oc::kContentErrorFormat), name);
    platform_dialog_host().content_error_dialog_open(message);
    return false;
  }
  if (done_flag) *done_flag = 1;
  return false;
}

// ---- The close of everything mounted.

bool ContentCloseAllRequest::advance() {
  // Each package takes two calls, one to start its close and one to remove its search root. Two
  // packages need five: set up, close, remove, close, remove and clear.
  if (stage == 0) {
    if (known_packages.empty()) return false;
    index = 0;
    close_pending = 0;
    stage += 1;
    return true;
  }
  // Looked up again by index in each call, so the order of the list must not change while the
  // request runs.
  MountedPackage& element = known_packages[index];
  if (!close_pending) {
    xam::XamContentClose(element.root_name, &overlapped);
    // The next call then goes on to the search root of this same package instead of closing it
    // again.
    close_pending = 1;
    stage += 1;
    return true;
  }
  char path[oc::kSearchPathSize];
  std::snprintf(path, sizeof path, oc::kReleaseSearchFormat, element.root_name);
  search_root_remove(path);
  index += 1;
  if (index == known_packages.size()) {
    // Emptied only after the last package, because erasing one by one would shift the elements
    // under the index.
    known_packages.clear();
    return false;
  }
  close_pending = 0;
  stage += 1;
  return true;
}

}  // namespace vantor
