// What the online services need of the game above them (play phase, game
// states, the link dialog, the front end); the title installs it at
// start-up, and until then nothing plays and no dialog can be shown.
#pragma once

#include <cstdint>

namespace vantor {

class OnlineGameServices {
 public:
  virtual ~OnlineGameServices() = default;
  virtual uint8_t play_phase_is_running(uint8_t flag) = 0;
  virtual void play_phase_pause() = 0;
  virtual uint8_t play_is_suspended(uint8_t flag) = 0;
  virtual void state_request_first(int32_t argument) = 0;
  // Makes the link-status dialog and pushes it as a modal page; false when
  // there is none to show.
  virtual bool link_dialog_open() = 0;
  // Pops the dialog with the UI sound of the action (27 leave, 26 dismiss).
  virtual void link_dialog_close(uint32_t sound) = 0;
  // 2 while an online game is in progress.
  virtual uint32_t game_kind_word() = 0;
  virtual uint8_t front_screen_flag() = 0;
  virtual void link_lost_outside_game_set() = 0;
  virtual int32_t active_user_slot() = 0;
  // The definition object of a progress entry: the parameter record its
  // table's data refers to by the entry number (null when the handle is
  // stale or absent).
  virtual const void* entry_definition(int32_t table, int32_t entry) = 0;
  // A definition's value word: the record set its records pages list.
  virtual uint32_t definition_value_word(const void* definition) = 0;
  // The score of the play state's first participant.
  virtual uint64_t first_participant_score() = 0;
};

OnlineGameServices& online_game_services();
void online_game_services_set(OnlineGameServices* services);

}  // namespace vantor
