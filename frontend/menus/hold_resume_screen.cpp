/*
 * Builds a page over held play and turns one gesture, press and hold, into a countdown that ends
 * by resuming play. Pointer gestures reach hold_resume_screen_on_event through the handler on a
 * catcher that covers the whole screen, and handle_input turns pad events into the same two calls,
 * so the rules for starting and cancelling stand in one place. Both paths share countdown_running
 * and countdown_left, which update runs down frame by frame. The item's texts and award target are
 * worked out once, in the constructor, from the grid item selected at that moment.
 */
#include "frontend/menus/hold_resume_screen.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/number_format.h"
#include "frontend/constants.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/screen_pattern.h"
#include "game/play/play_phase.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_input.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/widgets/action_queue_views.h"
#include "ui/widgets/framed_widgets.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

// The row indexes kHoldResumeY, and the callers here use 0 to 4. A null string leaves the new text
// with nothing set, while an empty one is set like any other.
UiText* line(HoldToResumeScreen* screen, int32_t row, const char* string, bool fixed_font) {
  auto* text = new UiText;
  if (fixed_font) ui_text_set_font(text, 0);
  ui_text_set_halign(text, 2);
  ui_element_set_position(text, fc::kScreenCentreX, fc::kHoldResumeY[row], 0.0f);
  if (string != nullptr) ui_text_set_string(text, string);
  ui_element_add_child(screen, text);
  return text;
}

// Hands every pointer gesture to its handler and the pad's events to its
// screen: it stands above everything, so it sees both first.
class InputCatcher : public UiElement {
 public:
  // Pad lists go straight to the screen's handle_input; the other kinds go to the adaptor with
  // this element as the sender, which is what the event routine tests for.
  explicit InputCatcher(HoldToResumeScreen* screen) : UiElement(fc::kHoldResumeCatcherName), screen(screen) {}
  bool handle_input(int32_t kind, const UiInputEvent* event) override {
    if (kind == kUiInputList) return screen->handle_input(kind, event);
    return ui_element_notify_handler(this, kind, event) != 0;
  }
  HoldToResumeScreen* screen;  // the parent
};

// floor, saturated into 32 bits; NaN gives the lowest value.
int32_t whole_seconds(float left) {
  // NaN is the one value unequal to itself, so f == f sorts it out. The upper test needs >=
  // because the highest int32 becomes 2147483648 as a float, one more than the cast can hold.
  const float f = std::floor(left);
  if (!(f == f) || f <= float(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (f >= float(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(f);
}

}  // namespace

HoldToResumeScreen::HoldToResumeScreen(int32_t)
    : UiContentPage(nullptr, fc::kHoldResumeName, ScreenRecord(1, fc::kMenuListOpenSound).get()),
      countdown_left(fc::kHoldResumeStart) {
  MenuGridItem* item = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  GridItemDescriptor data;
  // data is read below only behind has_item, so no menu object, no selection or a failed lookup
  // gives empty texts and no target.
  const bool has_item = item != nullptr && grid_item_descriptor(item->record, &data);
  panel = new UiFramedWidgetA(fc::kMenuListPanelName, 5);
  ui_element_set_handler(panel, new UiHandlerAdaptor(this, &hold_resume_screen_on_event));
  ui_content_page_set_content(this, panel, fc::kHoldResumePanelWidth, fc::kHoldResumePanelHeight);
  ui_content_page_recentre(this);
  caption = line(this, 0, has_item ? text_lookup_by_key(data.name_key) : "", false);
  // Made on row 0, then moved one step up, because the description takes row 0.
  ui_element_set_position(caption, fc::kScreenCentreX, fc::kHoldResumeY[0] - fc::kMenuListStep, 0.0f);
  description_text = line(this, 0, has_item && data.description_key != nullptr ? text_lookup_by_key(data.description_key) : "",
                          false);
  ui_element_set_scale(description_text, fc::kHoldResumeScale);
  first_text = line(this, 1, fc::kHoldResumeFirstText, true);
  ui_element_set_scale(first_text, fc::kHoldResumeScale);
  countdown_text = line(this, 2, "", true);
  ui_element_set_visible(countdown_text, 0);
  target_text = line(this, 3, nullptr, false);
  const uint32_t earned = item_awards_earned();
  // The thresholds are read from the far end: 0 awards earned shows index 2, 1 shows index 1 and 2
  // shows index 0. From 3 on the unsigned subtraction would wrap round, so the test leaves the
  // target unset.
  if (has_item && earned < 3) {
    std::snprintf(target_buffer, sizeof target_buffer, fc::kHoldResumeTargetFormat,
                  format_number_grouped(uint64_t(data.thresholds[2 - earned])));
    ui_text_set_string(target_text, target_buffer);
  }
  second_text = line(this, 4, fc::kHoldResumeSecondText, false);
  input_catcher = new InputCatcher(this);
  ui_element_set_pointer_target(input_catcher, 1);
  const float whole[4] = {0.0f, 0.0f, fc::kScreenWidth, fc::kHoldResumeScreenHeight};
  ui_element_set_hit_rect(input_catcher, whole);
  ui_element_set_handler(input_catcher, new UiHandlerAdaptor(this, &hold_resume_screen_on_event));
  ui_element_add_child(this, input_catcher);
}

int32_t hold_resume_screen_on_event(void* target, UiElement* element, int32_t kind, const UiInputEvent*) {
  auto* screen = static_cast<HoldToResumeScreen*>(target);
  // The panel's adaptor calls this routine too; its events are answered here without effect.
  if (element == nullptr || element != screen->input_catcher) return 1;
  // The flag is the guard for both gestures: a press during a countdown does not refill it, and a
  // release after it has run out finds 0 and changes nothing.
  if (kind == kUiPointerPress && screen->countdown_running == 0) {
    screen->countdown_running = 1;
    screen->countdown_left = fc::kHoldResumeStart;
    ui_element_set_visible(screen->countdown_text, 1);
  } else if (kind == kUiPointerReleaseInside && screen->countdown_running == 1) {
    ui_element_set_visible(screen->countdown_text, 0);
    screen->countdown_running = 0;
  }
  return 1;
}

// The pad's A is the press and its letting go the release over the
// catcher; every pad event is taken, so nothing below moves meanwhile.
bool HoldToResumeScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if (kind != kUiInputList || event == nullptr) return UiContentPage::handle_input(kind, event);
  const uint32_t key = event->reserved_word;
  if (countdown_running == 0) {
    if ((key & kUiKeyConfirm) != 0) {
      hold_resume_screen_on_event(this, input_catcher, kUiPointerPress, event);
      pad_held = 1;
    } else if ((key & kUiKeyBack) != 0) {
      on_back();
    }
    return true;
  }
  // The start tests the key word but the end tests the mask, so the countdown goes on while A
  // stays in the mask. Without pad_held, a pad event lacking A would cancel a countdown begun by
  // the pointer.
  if (pad_held != 0 && (event->mask & kUiKeyConfirm) == 0) {
    pad_held = 0;
    hold_resume_screen_on_event(this, input_catcher, kUiPointerReleaseInside, event);
  }
  return true;
}

void HoldToResumeScreen::update(float dt) {
  UiContentPage::update(dt);
  // This and the placing of the texts come before the early return, so they also run on frames
  // without a countdown.
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_close(host, 0);
  ui_element_set_position(description_text, fc::kScreenCentreX, fc::kHoldResumeY[0], 0.0f);
  ui_element_set_position(countdown_text, fc::kScreenCentreX, fc::kHoldResumeY[2], 0.0f);
  ui_element_set_position(target_text, fc::kScreenCentreX, fc::kHoldResumeY[3], 0.0f);
  ui_element_set_position(second_text, fc::kScreenCentreX, fc::kHoldResumeY[4], 0.0f);
  if (countdown_running == 0) return;
  const int32_t k = whole_seconds(countdown_left);
  // Shows the second that is still running: 2.4 left floors to 2 and shows 3, 0.3 shows 1. The sum
  // is unsigned because one more than the highest int32 would overflow a signed one.
  std::snprintf(countdown_buffer, sizeof countdown_buffer, fc::kHoldResumeCountFormat, int32_t(uint32_t(k) + 1u));
  ui_text_set_string(countdown_text, countdown_buffer);
  countdown_left -= dt;
  // With 0.01 left and a dt of 0.016 the rest is about -0.006 and play resumes in this frame; a
  // rest of exactly 0 waits one more. Both flags are cleared before play resumes, so letting go
  // afterwards cancels nothing.
  if (countdown_left < 0.0f) {
    countdown_running = 0;
    pad_held = 0;
    spdlog::info("hold to resume: play resumes");
    play_phase_resume();
    ui_overlay_show(action_queue_get(), 1, nullptr);
  }
}

HoldToResumeScreen* hold_resume_screen_create(int32_t page_id) { return screen_create<HoldToResumeScreen>(page_id); }

void hold_resume_screen_open(int32_t page_id) {
  if (play_phase_block().play_phase.load() != kPhasePaused) return;
  if (screen_slide_in<HoldToResumeScreen>(page_id) != nullptr) spdlog::info("hold to resume: open");
}

}  // namespace vantor
