// The storage-loss dialogs' handlers and the starters through which the
// per-user functions queue platform requests.
#pragma once

#include <cstdint>
#include <span>

namespace vantor {

class PlatformRequestListener;
class PlayerRecord;

// The open storage-device-removed dialog (at most one), and the device last
// found disconnected.
extern void* device_lost_dialog;
extern uint32_t lost_device_id;

// The storage-device-removed dialog's two choices and the content-removed
// dialog's confirmation; each closes its dialog and answers 1.
int32_t device_lost_dialog_restart(void* dialog);
int32_t device_lost_dialog_continue(void* dialog);
int32_t content_removed_dialog_confirm(void* dialog);
// The storage-device-removed dialog going away by any other way (the start
// clearing the modal pages, the UI's teardown): it is no longer open, so a
// later loss opens a new one.
int32_t device_lost_dialog_forget(void* dialog);
// Opens a content-removed dialog when a mounted package lies on the device.
void content_lost_dialog_open_for(uint32_t device);

// A session start for the first user and the other participants; returns 1.
int32_t user_group_request_start(int32_t first_user, uint8_t uses_stats);
// The save of a record: a device selection first while none is chosen, then
// the write of the record (record slot 0 unless given) for the user position.
// With set_aside_stored the record stored there is moved out of the package
// before the new one is written (one the load refused, which the player
// starts over from).
void content_save_request(int32_t user_index, PlatformRequestListener* listener, PlayerRecord* record = nullptr,
                          std::span<const uint8_t> image = {}, bool set_aside_stored = false);
void profile_save_request_start(int32_t slot, PlatformRequestListener* owner, PlayerRecord* record = nullptr,
                                std::span<const uint8_t> image = {}, bool set_aside_stored = false);
// The device selection (when none is chosen), the close of all mounted
// content and the mount for the slot, in this order.
void user_queries_start(int32_t slot, uint8_t* done);
void value_request_start(int32_t slot, uint64_t value, int32_t view_id);
void session_end_request_start();

}  // namespace vantor
