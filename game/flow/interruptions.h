// The game flow's reactions to events from outside the game: the system UI
// opening and closing, sign-in changes, the online link lost and back. They
// pause play (or, for a play that suspends itself, post the front end its
// event), switch the sound front end's interruption state, keep the
// interruption flag and close or re-check the online services. The title's
// start-up binds them to the platform's notifications; main thread only.
#pragma once

namespace vantor {

class Destructible;

// Pauses play unless it is suspended already; variant word 2 posts the
// front end's event instead.
void game_pause_or_notify();
void game_pause_or_notify_clear();
void interrupt_online_close();
void interrupt_online_recheck();
void interrupt_flag_raise_for_user();
void interrupt_flag_raise();
void interrupt_flag_drop();
// Destroys the record through its virtual destructor without freeing it.
void polymorphic_destruct_in_place(Destructible* record);

}  // namespace vantor
