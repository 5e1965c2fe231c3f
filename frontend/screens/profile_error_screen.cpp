/*
 * Puts up a screen with a message panel and two choices, and a separate modal notice, and turns
 * the player's answer into a start-up step. The show functions create and build the screen,
 * replace the panel's placeholder text and hand the screen to the stage. A press on a list item
 * comes back through on_item_event, which maps the item to a step for startup_current. The notice
 * works on the StartupState it was given instead.
 */
#include "frontend/screens/profile_error_screen.h"

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/flow/startup_state.h"
#include "frontend/screens/screen_pattern.h"
#include "ui/animation/stage_transitions.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {
// The start-up steps the two choices lead to.
constexpr int32_t kStepLoadAgain = 9;
constexpr int32_t kStepStartOver = 13;
}  // namespace

ProfileErrorScreen::ProfileErrorScreen(void* owner, ElementParams* record)
    : UiScreen(owner, fc::kProfileErrorName, record) {}

// The constructor leaves panel, list and both items null, so this has to run before the body text
// can be set or an item recognised; profile_error_screen_create does both steps.
void ProfileErrorScreen::build() {
  ui_screen_prepare(this);
  panel = new UiFramedWidgetD(get_message_text(fc::kProfileErrorHeading), fc::kProfileErrorPlaceholder,
                              fc::kProfileErrorPanelName, fc::kProfileErrorPanelStyle, fc::kProfileErrorHeadingY,
                              fc::kProfileErrorBodyY, fc::kProfileErrorTextMargin);
  panel->set_size(fc::kProfileErrorPanelWidth, fc::kProfileErrorPanelHeight);
  ui_element_set_centre(panel, fc::kProfileErrorPanelX, fc::kProfileErrorPanelY);
  add_child(panel);
  root_centre_y = fc::kProfileErrorRootY;
  list = ui_list_widget_create(this);
  // The fresh start comes first: it is what a press of A takes.
  item_417 = ui_list_widget_add_text_item(list, get_message_text(fc::kProfileErrorFresh));
  item_109 = ui_list_widget_add_text_item(list, get_message_text(fc::kProfileErrorRetry));
  screen_menu_attach(this, list);
}

// The base class gets the event first, and what it takes goes no further. Otherwise -1 means that
// no step was chosen, so an event from another element leaves the start-up state as it is.
bool ProfileErrorScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  if (UiScreen::on_item_event(item, kind, event)) return true;
  int32_t next = -1;
  // Without the null test, an event with no item would match a list field that is still null.
  if (item != nullptr && item == item_109) next = kStepLoadAgain;
  if (item != nullptr && item == item_417) next = kStepStartOver;
  if (next >= 0) {
    spdlog::info("profile error: {}", next == kStepStartOver ? "starting over with a fresh record" : "loading again");
    startup_set_state(startup_current, next);
  }
  ui_overlay_show(action_queue_get(), 0, ui_new_element_c());
  return true;
}

ProfileErrorScreen* profile_error_screen_create(void* owner) {
  auto* screen = screen_from_record<ProfileErrorScreen>(0, ui_constants::kPageSilent, owner);
  screen->build();
  return screen;
}

ProfileErrorScreen* profile_error_screen_show(int32_t body_message) {
  // Without a stage there is nothing to show the screen on.
  if (ui_stage_current() == nullptr) return nullptr;
  ProfileErrorScreen* screen = profile_error_screen_create(nullptr);
  // Possible only after the build, which makes the panel with placeholder text.
  screen->panel->set_body(get_message_text(body_message));
  ui_stage_show(screen, ui_new_element_c());
  return screen;
}

void profile_error_screen_show_430(int32_t, int32_t) { profile_error_screen_show(fc::kProfileErrorBodies[0]); }
void profile_error_screen_show_431(int32_t, int32_t) { profile_error_screen_show(fc::kProfileErrorBodies[1]); }
void profile_error_screen_show_432(int32_t, int32_t) { profile_error_screen_show(fc::kProfileErrorBodies[2]); }

ProfileNoticePage::ProfileNoticePage(StartupState* owner_)
    : UiListRow(1, 0, get_message_text(fc::kProfileNoticeText), fc::kProfileNoticeId, fc::kProfileNoticeY),
      owner(owner_) {
  width = fc::kProfileNoticeWidth;
  ui_list_row_set_label(this, get_message_text(fc::kProfileNoticeLabel));
  ui_list_row_build(this, fc::kProfileNoticeButton, 0);
}

int32_t ProfileNoticePage::confirm() {
  // Read before the close, so that nothing is taken from this page once it has been closed.
  StartupState* state = owner;
  ui_modal_close_with_sound(this);
  startup_set_state(state, 4);
  return 1;
}

// The caller gets the page only when ui_modal_push answers non-zero, so a null result means that
// no notice is up.
ProfileNoticePage* profile_notice_page_show(StartupState* state) {
  auto* page = new ProfileNoticePage(state);
  page->prepare();
  return ui_modal_push(page, 1) != 0 ? page : nullptr;
}

}  // namespace vantor
