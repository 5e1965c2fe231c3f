// The message notice: a notice page showing a text its caller chooses, with
// an icon column under the text and an optional close button; it has no
// timeout. The owner element that asked for it hangs on the page.
#pragma once

#include <cstdint>

#include "core/bases/ui_input_event.h"

#include "ui/notices/notice_page.h"

namespace vantor {

class UiButtonC;

// What an element that asks for a message notice carries: its flag.
class UiNoticeOwner {
 public:
  virtual ~UiNoticeOwner() = default;
  uint8_t notice_flag = 0;
};

class UiMessageNoticePage : public UiNoticePage {
 public:
  UiMessageNoticePage() = default;  // ui_message_notice_construct: no owner

  // ui_message_notice_set_icon: into the icon column. Before the column
  // exists (the base build's hint pick) no icon is taken: the message
  // replaces the hint.
  void set_icon(const char* name) override;
  uint8_t owner_flag() override;  // ui_message_notice_owner_flag
  // A confirm in the input list's pass presses the close button.
  bool handle_input(int32_t kind, const UiInputEvent* event) override;

  UiButtonC* close_button = nullptr;
  UiStack* button_row = nullptr;
  UiStack* icon_column = nullptr;
  UiElement* owner = nullptr;
};

UiMessageNoticePage* ui_message_notice_create(const char* text, UiElement* owner);
// Builds and shows the page at once, without a timeout.
void ui_message_notice_build(UiMessageNoticePage* page, const char* text, UiElement* owner);
// A row under the column with the close button, which closes the notice
// with sound 27; a label and a routine given take the place of the close
// label and of the close.
void ui_message_notice_add_close_button(UiMessageNoticePage* page, const char* label = nullptr,
                                        UiHandlerRoutine routine = nullptr);
// Lays the page out again and puts it in the input list over its bounds,
// so that the pad's confirm reaches its close button.
void ui_message_notice_take_pad(UiMessageNoticePage* page);

}  // namespace vantor
