// The platform services' once-per-fixed-step entry: the sign-in refresh,
// the pending content reload, one session job, one system notification,
// the request queues and the title-server lookup's completion.
#pragma once

#include <cstdint>

namespace vantor {

// Set by a mount request when its packages are mounted; the next step
// reloads the data-file table and clears it.
extern uint8_t content_mounted_flag;
// 1 while the system's own screens are shown over the game.
extern uint8_t system_ui_visible;
// 1 from the title's request of the sign-in screen until the system's
// screens close.
extern uint8_t signin_prompt_asked;
// The first identity word of the last accepted invitation.
extern uint64_t accepted_invite_id;

void platform_services_step();
void platform_notifications_poll();
// Reacts to one notification.
void platform_notification_dispatch(uint32_t id, uint32_t param);
void platform_storage_check();
// Tests: the step's globals back to their start.
void platform_step_reset();

}  // namespace vantor
