/*
 * Keeps one current script failure notice and ends the play when its OK is released. g_notice is
 * the shared state: opening sets it, and the OK, the close call and the destructor clear it. Once
 * it is null, a later failure can open a fresh notice.
 */
#include "frontend/menus/script_failure_notice.h"

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "game/play/play_phase.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/widgets/ui_buttons.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

ScriptFailureNotice* g_notice = nullptr;

// The OK: the notice goes and the play ends as a quit from the pause list.
int32_t ok_routine(void* object, UiElement*, int32_t kind, const UiInputEvent*) {
  // Other input kinds also return 1, but leave the notice and the play as they are.
  if (kind != kUiPointerReleaseInside) return 1;
  auto* notice = static_cast<ScriptFailureNotice*>(object);
  if (g_notice == notice) g_notice = nullptr;
  ui_notice_page_close_with_sound(notice);
  ui_overlay_show(action_queue_get(), 0, nullptr);
  spdlog::info("play: the script failure notice ends the play");
  play_phase_end(1);
  return 1;
}

}  // namespace

ScriptFailureNotice::~ScriptFailureNotice() {
  // Covers a notice destroyed by another path; the comparison keeps an older page from wiping the
  // pointer to a newer one.
  if (g_notice == this) g_notice = nullptr;
}

void script_failure_notice_open() {
  if (g_notice != nullptr) return;
  auto* notice = new ScriptFailureNotice;
  g_notice = notice;
  ui_message_notice_build(notice, fc::kScriptFailureText, nullptr);
  ui_message_notice_add_close_button(notice, get_message_text(fc::kScriptFailureOkMessage), &ok_routine);
  ui_message_notice_take_pad(notice);
  spdlog::info("play: the script failure notice is shown");
}

void script_failure_notice_close() {
  ScriptFailureNotice* notice = g_notice;
  g_notice = nullptr;
  if (notice != nullptr) ui_notice_page_close(notice);
}

ScriptFailureNotice* script_failure_notice() { return g_notice; }

}  // namespace vantor
