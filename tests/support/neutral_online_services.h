// What the online services and the platform services ask of the game, with
// nothing behind it: nothing plays, no users, no dialogs, no pictures. A
// test's double overrides only what it looks at.
#pragma once

#include <cstdint>

#include "online/people/picture_cache.h"
#include "online/platform/platform_host.h"
#include "online/services/online_game_services.h"

namespace vantor::test {

// Holds no state and ignores its arguments: queries answer 0, false or null, and requests do
// nothing. A test that needs to see a call, such as a pause or a dialog closing, has to override
// that method and record it.
class NeutralOnlineGameServices : public OnlineGameServices {
 public:
  uint8_t play_phase_is_running(uint8_t flag) override { return 0; }
  void play_phase_pause() override {}
  uint8_t play_is_suspended(uint8_t flag) override { return 0; }
  void state_request_first(int32_t argument) override {}
  bool link_dialog_open() override { return false; }
  void link_dialog_close(uint32_t sound) override {}
  uint32_t game_kind_word() override { return 0; }
  uint8_t front_screen_flag() override { return 0; }
  void link_lost_outside_game_set() override {}
  int32_t active_user_slot() override { return 0; }
  const void* entry_definition(int32_t table, int32_t entry) override { return nullptr; }
  uint32_t definition_value_word(const void* definition) override { return 0; }
  uint64_t first_participant_score() override { return 0; }
};

// The user index is -1 while the user slot and peer index are 0, so code that checks only the slot
// still sees a valid-looking number.
class NeutralPlatformGameServices : public PlatformGameServices {
 public:
  int32_t active_user_index() override { return -1; }
  int32_t local_peer_index() override { return 0; }
  int32_t active_user_slot() override { return 0; }
  int32_t flow_state_id() override { return 0; }
  void state_request_first(uint8_t reason) override {}
  void data_file_table_load() override {}
  // A loop bounded by this count never runs; participant_user() answers -1 for an index asked for
  // directly.
  int32_t participant_count() override { return 0; }
  int32_t participant_user(int32_t k) override { return -1; }
};

// Opening reports failure, by null or false, so no dialog handle comes from here to be popped or
// closed later.
class NeutralPlatformDialogHost : public PlatformDialogHost {
 public:
  void* device_lost_dialog_open() override { return nullptr; }
  bool content_lost_dialog_open() override { return false; }
  bool content_error_dialog_open(const char* message) override { return false; }
  void dialog_pop(void* dialog) override {}
  void dialog_close_with_sound(void* dialog) override {}
};

// Both makers answer null without reading the pixels or data, so there is no texture for release()
// to free.
class NeutralPictureTextureMaker : public PictureTextureMaker {
 public:
  Texture* from_pixels(const uint8_t* pixels, uint32_t pitch) override { return nullptr; }
  Texture* image_decode_to_texture(const uint8_t* data, uint32_t size, float scale) override { return nullptr; }
  void release(Texture* texture) override {}
};

}  // namespace vantor::test
