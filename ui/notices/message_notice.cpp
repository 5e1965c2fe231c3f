/*
 * Builds a notice page round a text from its caller and leaves it open with no time limit. The
 * base build goes first, since the icon column and the text are set on the tree it makes. The
 * close button and the pad's input target are extras for a page already built. Closing goes
 * through the base page's state, which its next update acts on.
 */
#include "ui/notices/message_notice.h"

#include "core/text/message_texts.h"
#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

int32_t close_routine(void* object, UiElement*, int32_t, const UiInputEvent*) {
  return ui_notice_page_close_with_sound(static_cast<UiNoticePage*>(object));
}

}  // namespace

UiMessageNoticePage* ui_message_notice_create(const char* text, UiElement* owner) {
  auto* page = new UiMessageNoticePage;
  ui_message_notice_build(page, text, owner);
  return page;
}

void ui_message_notice_build(UiMessageNoticePage* page, const char* text, UiElement* owner) {
  ui_notice_page_build(page, 0, 1, 0.0f);
  page->owner = owner;
  // The base build armed the timer with 0 seconds; left armed, a positive step would take it below
  // zero and close the page at its first update.
  page->timer_armed = 0;
  page->icon_column = ui_vstack_construct();
  ui_vstack_set_align(page->icon_column, 2);
  page->column->add_child(page->icon_column);
  ui_vstack_arrange(page->icon_column);
  ui_element_set_scale(page->text, uc::kMessageNoticeTextScale);
  ui_text_set_string(page->text, text);
  ui_notice_page_layout(page);
  sound_trigger(uc::kSoundMessageNotice);
}

void UiMessageNoticePage::set_icon(const char* name) {
  if (icon == nullptr && icon_column != nullptr) {
    icon = new UiImage;
    ui_image_set_texture(icon, name, 0);
    icon_column->add_child(icon);
    ui_vstack_arrange(icon_column);
  }
  ui_notice_page_layout(this);
}

uint8_t UiMessageNoticePage::owner_flag() {
  // A null owner, or one that is not a UiNoticeOwner, casts to null and counts as unflagged.
  const auto* flagged = dynamic_cast<const UiNoticeOwner*>(owner);
  return flagged != nullptr && flagged->notice_flag != 0 ? 1 : 0;
}

bool UiMessageNoticePage::handle_input(int32_t kind, const UiInputEvent* event) {
  // Input failing any of these tests goes to the base, a confirm on a page already closing among
  // it. The rest acts as a pointer release inside the button, so a routine given for the button
  // runs too.
  if (kind != kUiInputList || event == nullptr || (event->reserved_word & kUiKeyConfirm) == 0 ||
      close_button == nullptr || state != kNoticeOpen)
    return UiNoticePage::handle_input(kind, event);
  ui_element_notify_handler(close_button, kUiPointerReleaseInside, event);
  return true;
}

void ui_message_notice_take_pad(UiMessageNoticePage* page) {
  ui_notice_page_layout(page);
  // Read after the layout, which has just copied the frame's bounds into the page.
  const float rect[4] = {page->bounds[0], page->bounds[1], page->bounds[2], page->bounds[3]};
  ui_element_set_hit_rect(page, rect);
  ui_element_set_pointer_target(page, 1);
}

void ui_message_notice_add_close_button(UiMessageNoticePage* page, const char* label, UiHandlerRoutine routine) {
  page->button_row = ui_hstack_construct();
  page->column->add_child(page->button_row);
  page->close_button = ui_button_c_create(label != nullptr ? label : get_message_text(uc::kNoticeCloseLabel));
  ui_element_set_position(page->close_button, 0.0f, 0.0f, 0.0f);
  ui_element_set_handler(page->close_button, new UiHandlerAdaptor(page, routine != nullptr ? routine : &close_routine));
  const float w = ui_element_bounds_width(page->frame);
  const float b = ui_element_bounds_width(page->close_button);
  page->button_row->add_child(ui_spacer_create(w - b * uc::kHalfFactor, 0.0f));
  page->button_row->add_child(page->close_button);
  page->button_row->add_child(ui_spacer_create(uc::kNoticeMargin, 0.0f));
  // Only the row is arranged here; the frame takes in its height when the page's next update runs
  // the layout.
  ui_hstack_arrange(page->button_row);
}

}  // namespace vantor
