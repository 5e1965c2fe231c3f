/*
 * Turns a message from the online services into a modal notice and, once it is accepted, steers
 * the front end through its action queue. Screens preset three action numbers in one shared
 * listener; on_result copies two of them into the page it pushes, and confirm and cancel both end
 * in online_notice_page_accept. While the listener's open_notice is set no further notice is
 * shown, so it has to be cleared when the page goes.
 */
#include "frontend/screens/online_notice.h"

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "game/play/play_phase.h"
#include "online/platform/frontend_users.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {
OnlineNoticeListener online_notice_listener;

void persistent_members_hide() {
  if (UiElement* e = ui_persistent_element_get()) {
    for (UiElement* child : e->children) ui_element_set_visible(child, 0);
  }
}
}  // namespace

OnlineNoticeListener* front_global_object_get() { return &online_notice_listener; }

OnlineNoticeListener::~OnlineNoticeListener() {
  if (OnlineServices* services = online_services_existing()) online_services_remove_listener(services, this);
}

// The back-to-menu message shows no page: it empties the queue and dispatches 20, even while a
// notice is open.
void OnlineNoticeListener::on_result(uint8_t flag, uint32_t message) {
  if (message == fc::kNoticeBackToMenuMessage) {
    action_queue_clear(action_queue_get());
    action_dispatch_event(&action_state, 20);
    return;
  }
  // A message that arrives while a notice is up is dropped, not kept for later.
  if (open_notice != nullptr) return;
  spdlog::info("online: notice {} shown: {}", message, get_message_text(int32_t(message)));
  // This overwrites the preset itself, so later notices use the default action too until a screen
  // presets again.
  if (flag != 0) accept_action = default_action;
  auto* page = new OnlineNoticePage(accept_action, queued_action);
  page->row_set_text(get_message_text(int32_t(message)));
  open_notice = page;
  page->prepare();
  ui_modal_push(page, 1);
}

OnlineNoticePage::OnlineNoticePage(int32_t accept, int32_t queued)
    : UiListRow(0, 1, get_message_text(fc::kNoticeLabelMessage), fc::kNoticeRowId, fc::kNoticeRowY),
      accept_action(accept),
      queued_action(queued) {
  width = fc::kNoticeRowWidth;
  // Its one button accepts it (back does the same).
  ui_list_row_build(this, fc::kNoticeAcceptMessage, 0);
}

OnlineNoticePage::~OnlineNoticePage() {
  // The comparison keeps a page that is destroyed late from clearing the pointer to a newer one.
  if (online_notice_listener.open_notice == this) online_notice_listener.open_notice = nullptr;
}

int32_t OnlineNoticePage::confirm() { return online_notice_page_accept(this); }
int32_t OnlineNoticePage::cancel() { return online_notice_page_accept(this); }

void online_notice_set(OnlineNoticeListener* listener, int32_t accept, int32_t queued, int32_t fallback) {
  if (listener == nullptr) return;
  listener->accept_action = accept;
  listener->queued_action = queued;
  listener->default_action = fallback;
}

void online_notice_set_global(int32_t accept, int32_t queued, int32_t fallback) {
  online_notice_set(&online_notice_listener, accept, queued, fallback);
}
void online_notice_preset_menu() { online_notice_set_global(20, -1, 20); }
void online_notice_preset_lobby() { online_notice_set_global(13, 20, 20); }
void online_notice_clear_open(OnlineNoticeListener* listener) {
  if (listener != nullptr) listener->open_notice = nullptr;
}

int32_t online_notice_page_accept(OnlineNoticePage* page) {
  const int32_t accept = page->accept_action;
  const int32_t queued = page->queued_action;
  ui_modal_close_with_sound(page);
  const int32_t state = frontend_user_state_get();
  // In any other user state accepting only closes the notice.
  if (state >= 6 && state <= 8) {
    ActionQueue* queue = action_queue_get();
    if (play_phase_is_running(0)) {
      play_phase_end(4);
    } else if (accept == -1) {
      action_queue_back(queue);
    } else if (accept == 11 || accept == 12 || accept == 22) {
      // These three step back only when they are not already the queue's last action.
      if (accept != action_queue_last_action(queue)) action_queue_back(queue);
    } else {
      action_queue_clear(queue);
      // The lobby preset (13, 20, 20) leaves 20 queued and dispatches 13; the menu preset (20, -1,
      // 20) queues nothing and dispatches 20.
      if (queued != -1) action_queue_append(queue, queued, -1);
      int32_t event = accept;
      if (event >= 42 && event <= 45) event = 20;
      page->accept_action = event;
      action_dispatch_event(&action_state, event);
    }
    persistent_members_hide();
  }
  online_notice_listener.open_notice = nullptr;
  return 1;
}

// This row is not recorded in open_notice, so it does not hold back a later notice, and accepting
// it runs none of the preset actions.
void online_notice_show_fixed() {
  auto* row = new UiListRow(0, 0, get_message_text(fc::kNoticeLabelMessage), fc::kNoticeRowId, fc::kNoticeRowY);
  row->width = fc::kNoticeRowWidth;
  row->row_set_text(get_message_text(fc::kFixedNoticeBodyMessage));
  row->row_set_title(get_message_text(fc::kFixedNoticeTitleMessage));
  row->prepare();
  ui_modal_push(row, 2);
}

}  // namespace vantor
