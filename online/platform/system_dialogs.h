// The thin operations through which the screens, the online services, the
// save scheduler and the request builders reach the platform for the
// primary user: the sign-in and gamer-card dialogs, the communications
// privilege, the presence mode, the store of saved data, the voice
// library's optional entries, the content scan's flags, a lookup table, the
// title launch, and the inert hooks that keep their callers' call sites.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/system/user_slot.h"

namespace vantor {

class PlatformRequestListener;

uint32_t show_signin_ui();
// An empty identity shows the primary user's own card (online id 0).
uint32_t show_gamer_card_ui(const UserIdBlob& identity);
// 1 when the primary user may communicate neither with everybody (252) nor
// with friends only (251); 0 without a controller slot.
uint8_t user_communications_blocked();
// Modes 0-6 set the user's presence value; others do nothing.
void user_set_presence_mode(uint32_t mode, uint32_t system_user);
// The last mode again (presence_mode_resend).
void user_slots_resend_mode();
void save_data_store_request(uint32_t ignored_a, uint32_t ignored_b, PlatformRequestListener* listener);
const char* user_display_name_entry(int32_t user);
const char* request_client_text();
// The value of the first pair with the key before the end marker; -1 none.
int32_t id_pair_lookup(int32_t key);

// The downloadable-content scan's flags.
extern uint8_t content_scan_found;
extern uint8_t content_scan_done;
extern uint8_t content_scan_busy;
void content_scan_start();
void content_scan_settle();
uint8_t content_scan_found_get();
uint8_t content_scan_busy_get();

// The voice library's two optional entries for the primary user.
void voice_primary_user_call();
uint32_t voice_state_query();

// A forwarding entry: the object's forwarded operation with the same
// arguments, and what it answers.
template <class Object, class... Arguments>
decltype(auto) object_forward_call(Object* object, Arguments&&... arguments) {
  return object->forwarded_call(std::forward<Arguments>(arguments)...);
}

// Asks the platform to launch the title's launch path (it ends the process).
void title_launch();
void title_launch_noop();

// Inert hooks: their answers only.
int32_t hook_answer_zero();
int32_t hook_answer_minus_one();
int32_t hook_answer_zero_second();
void hook_screen_value(void* screen, uint32_t value);
void hook_screen_enter(void* screen);
void hook_screen_leave(void* screen);
void hook_value_reset(uint32_t* word);
void hook_screen_step(void* screen);
void hook_entity_feedback(void* module, float a, float b, float c);
void hook_text_before(void* argument);
void hook_text_after();
void hook_flow_step();
uint32_t hook_u64_equal(uint64_t a, uint64_t b);
int32_t hook_answer_minus_one_second();
int32_t hook_answer_zero_third();
int32_t hook_answer_zero_fourth();
void hook_screen_noop(void* screen);
void hook_screen_noop_second(void* screen);
void hook_request_noop(void* request);
void hook_empty_operation();

// The notice page the platform installs its two operations on (the widget
// toolkit's modal notice page implements it).
class NoticePageOps {
 public:
  virtual ~NoticePageOps() = default;
  virtual void set_up(int32_t argument) = 0;
  virtual void set_text(const char* text) = 0;
  // Plays the sound and takes the page off the modal stack.
  virtual void close_with_sound(uint32_t sound) = 0;
};
// Set-up with the argument, then message text 175.
void notice_page_open(NoticePageOps* page, int32_t argument);
// Sound 27 and the page closed; answers 1.
int32_t notice_page_confirm(NoticePageOps* page);

}  // namespace vantor
