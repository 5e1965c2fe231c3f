// What the platform services need of the layers above them: the play's
// users and flow, and the UI's dialogs. The title installs both at start-up;
// until then the neutral answers below apply (no users, no dialogs).
#pragma once

#include <cstdint>

namespace vantor {

class PlatformGameServices {
 public:
  virtual ~PlatformGameServices() = default;
  // The user-record index of the user who controls the front end (-1 none),
  // and that of the local player.
  virtual int32_t active_user_index() = 0;
  virtual int32_t local_peer_index() = 0;
  // The front end's user slot (the play state's active user slot).
  virtual int32_t active_user_slot() = 0;
  virtual int32_t flow_state_id() = 0;
  virtual void state_request_first(uint8_t reason) = 0;
  virtual void data_file_table_load() = 0;
  // The play state's participants: the count, read again before every
  // pass, and the user index of participant k (-1 for none).
  virtual int32_t participant_count() = 0;
  virtual int32_t participant_user(int32_t k) = 0;
};

// The platform dialogs as list rows of the UI: each is built, prepared and
// pushed as a modal page with argument 1.
class PlatformDialogHost {
 public:
  virtual ~PlatformDialogHost() = default;
  // The storage-device-removed dialog; null when it could not be made.
  virtual void* device_lost_dialog_open() = 0;
  virtual bool content_lost_dialog_open() = 0;
  // The damaged-content dialog with the message.
  virtual bool content_error_dialog_open(const char* message) = 0;
  // Removes the dialog's modal entry; with sound: plays the close sound first.
  virtual void dialog_pop(void* dialog) = 0;
  virtual void dialog_close_with_sound(void* dialog) = 0;
};

PlatformGameServices& platform_game_services();
void platform_game_services_set(PlatformGameServices* services);
PlatformDialogHost& platform_dialog_host();
void platform_dialog_host_set(PlatformDialogHost* host);

}  // namespace vantor
