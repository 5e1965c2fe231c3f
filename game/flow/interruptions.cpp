/*
 * Reacts to interruptions by pausing or notifying the play, switching the sound, and updating the
 * interrupt flag, the user binding and the online services.
 */
#include "game/flow/interruptions.h"

#include "core/bases/kind_object.h"
#include "core/network/net_member.h"
#include "game/flow/game_object.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "online/platform/frontend_users.h"
#include "online/services/online_services.h"
#include "sound/frontend/sound_track.h"

namespace vantor {

void game_pause_or_notify() {
  // A play that is already suspended is left alone, so repeated interruptions do not pause or post
  // twice.
  if (play_is_suspended(0)) return;
  if (game_object_get()->variant_word == 2) {
    play_phase2_event_post();
  } else {
    play_phase_pause();
  }
}

void game_pause_or_notify_clear() {
  // The early return inside this call does not skip the next line, so the flag is cleared for a
  // suspended play too.
  game_pause_or_notify();
  interrupt_flag_clear();
}

void interrupt_online_close() {
  sound_suspend();
  game_pause_or_notify();
  online_services_close(get_online_services(), 1);
}

void interrupt_online_recheck() {
  sound_resume();
  OnlineServices* services = get_online_services();
  // Modes are set again only while the network member is not ready; without services nothing
  // happens.
  if (services && !net_member_state_ready(&services->record.network)) online_services_set_modes(services, 1, 0);
}

void interrupt_flag_raise_for_user() {
  // The sign-in screen asked for or shown: the user binding starts again.
  const int32_t state = frontend_user_state_get();
  if (state == 3 || state == 5) frontend_user_reset();
  interrupt_flag_set();
}

void interrupt_flag_raise() {
  interrupt_flag_set();
  sound_resume();
}

void interrupt_flag_drop() {
  game_pause_or_notify_clear();
  sound_suspend();
}

void polymorphic_destruct_in_place(Destructible* record) {
  // Only the destructor runs; the storage is not freed and stays with its owner.
  if (record) record->~Destructible();
}

}  // namespace vantor
