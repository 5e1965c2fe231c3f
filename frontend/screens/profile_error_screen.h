// The profile error screen: shown when the start-up cannot use the player
// record it loaded (damaged, unreadable or refused). A framed panel says why;
// a two-item list either starts over with a fresh record (which replaces the
// stored one when it is saved) or loads again. The stored file is left as it
// is until that save.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_screen.h"
#include "ui/widgets/ui_list_row.h"

namespace vantor {

class StartupState;
class UiFramedWidgetD;
class UiMenuColumn;
class UiListTextEntry;

class ProfileErrorScreen : public UiScreen {
 public:
  ProfileErrorScreen(void* owner, ElementParams* record);  // profile_error_screen_construct
  void build();                                            // profile_error_screen_build
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // profile_error_screen_on_item

  UiFramedWidgetD* panel = nullptr;
  UiMenuColumn* list = nullptr;
  UiListTextEntry* item_109 = nullptr;  // load again
  UiListTextEntry* item_417 = nullptr;  // start over with a fresh record
};

ProfileErrorScreen* profile_error_screen_create(void* owner);
// The front-end callbacks of the start-up's error events: the screen with
// the body text of message 430, 431 or 432, put on the current stage.
ProfileErrorScreen* profile_error_screen_show(int32_t body_message);
void profile_error_screen_show_430(int32_t action, int32_t flag);
void profile_error_screen_show_431(int32_t action, int32_t flag);
void profile_error_screen_show_432(int32_t action, int32_t flag);

// The modal notice of a record that could not be loaded: confirming it
// sends the start-up back to its sign-in step.
class ProfileNoticePage : public UiListRow {
 public:
  explicit ProfileNoticePage(StartupState* owner);  // profile_notice_page_construct
  int32_t confirm() override;                        // profile_notice_page_on_confirm
  StartupState* owner;
};

// Made, laid out and pushed as a modal page.
ProfileNoticePage* profile_notice_page_show(StartupState* state);

}  // namespace vantor
