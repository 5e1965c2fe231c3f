// What the toolkit reads of game flow and play state, behind one interface
// that the title's start-up installs (ui/ and game/ do not link each other).
// With nothing installed every call does nothing and answers 0.
#pragma once

#include <cstdint>

#include "core/front_end_input.h"

namespace vantor {

class UiGameServices {
 public:
  virtual ~UiGameServices() = default;
  // The game object's screen rectangle n (0 to 2) as left, top, right, bottom.
  virtual void screen_rect(int32_t n, float out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = 0.0f;
  }
  // The game object's display flag byte (the layout variant).
  virtual uint8_t display_flag() { return 0; }
  // The game object's mode word.
  virtual uint32_t mode_word() { return 0; }
  // The fixed step length.
  virtual float step_length() { return 0.0f; }
  // The game object's pointer-mode byte: pointer input instead of the pad.
  virtual uint8_t pointer_mode() { return 0; }
  // Fills the input event of this UI update for the user who controls the
  // front end (key 0); nothing held without a game.
  virtual void input_event_read(FrontEndInput* event) { *event = FrontEndInput{}; }
  // The play phase's panel fade level, raised by the text panel's tick.
  virtual float panel_fade_level() { return fade_; }
  virtual void panel_fade_level_set(float level) { fade_ = level; }
  virtual uint8_t play_is_suspended() { return 0; }
  virtual uint8_t play_phase_is_zero_or_three() { return 0; }
  // The UI image registry's frame hook.
  virtual void image_registry_frame_hook() {}
  // Draws the front end's model views of one layer.
  virtual void model_views_draw_layer(int32_t layer) {}

  // The user who controls the front end, -1 for none.
  virtual int32_t active_user_index() { return -1; }
  // The player record of user slot 0..3: its shown-tips word (false without
  // a record set or for another slot), the word's store, and the slot's bit
  // in the set's pending-save mask.
  virtual bool tips_shown_mask(int32_t user, uint32_t* mask) { return false; }
  virtual void tips_shown_mask_set(int32_t user, uint32_t mask) {}
  virtual void record_save_pending(int32_t user) {}
  // The number of three-word counter records of a player record, and the
  // first two words of one (false outside the slots or the table).
  virtual int32_t counter_record_count() { return 0; }
  virtual bool counter_record(int32_t user, int32_t index, uint32_t* first, uint32_t* second) { return false; }

 private:
  float fade_ = 0.0f;
};

UiGameServices& ui_game_services();
// Installs services (null restores the do-nothing instance); not owned.
void ui_game_services_set(UiGameServices* services);

}  // namespace vantor
