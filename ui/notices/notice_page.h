// Notice pages: small framed panels in the lower-right corner, a line of
// text with an optional icon, each on a stage of its own so it slides in and
// out over whatever is shown. A page closes itself after its time, when
// asked, when a newer hint notice replaces it, or when the notices' host
// goes; its next update then takes it off its stage. Open pages are members
// of the program-wide element registry.
#pragma once

#include <cstdint>

#include "core/objects/element_registry.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiFramedWidgetA;
class UiImage;
class UiStack;
class UiText;
struct UiStageRef;

// Set while the element that hosts notices is shown; at 0 every open notice
// closes at its next update.
extern uint8_t notice_host_active;

inline constexpr int32_t kNoticeOpen = 0;
inline constexpr int32_t kNoticeCloseRequested = 1;
inline constexpr int32_t kNoticeClosed = 2;

class UiNoticePage : public UiElement, public RegisteredElement {
 public:
  UiNoticePage();            // ui_notice_page_construct: registered
  ~UiNoticePage() override;  // ui_notice_page_destruct: the stage given back, unregistered

  void update(float dt) override;  // ui_notice_page_update
  void update_bounds() override;   // nothing: the layout sets the bounds

  virtual void set_icon(const char* name);  // ui_notice_page_set_icon
  virtual uint8_t owner_flag();             // ui_notice_page_owner_flag
  virtual void show();                      // ui_notice_page_show

  // A notice whose owner is flagged holds play while it is open: one asked
  // to close (or hidden by the registry's walk) holds nothing, even before
  // its next update takes it out of the registry.
  bool registry_blocking() override { return state == kNoticeOpen && owner_flag() != 0; }
  // The registry walk: asked to close and hidden.
  void registry_hide() override;

  UiFramedWidgetA* frame = nullptr;
  UiStack* column = nullptr;
  UiStack* row = nullptr;
  UiStack* icon_row = nullptr;
  UiText* text = nullptr;
  UiImage* icon = nullptr;
  float timeout = 0.0f;
  uint8_t built = 0;
  uint8_t timer_armed = 0;
  uint8_t shown = 0;
  uint8_t released = 0;
  UiStageRef* stage = nullptr;
  UiStack* top_pad = nullptr;
  UiStack* left_pad = nullptr;
  int32_t state = kNoticeOpen;
};

void ui_notice_page_delete(UiNoticePage* page, uint32_t flags);
// UI teardown, before the stages end: every page still alive gives its
// stage back (the page itself goes with its layer).
void ui_notice_pages_shutdown();
// The element tree, the layout and the hint pick; shown at once when asked.
void ui_notice_page_build(UiNoticePage* page, int32_t hint_selector, uint8_t show_now, float seconds);
// Wraps the frame round the column and puts the page's lower-right corner
// on the safe area's.
void ui_notice_page_layout(UiNoticePage* page);
void ui_notice_page_set_text(UiNoticePage* page, const char* text);
void ui_notice_page_set_timeout(UiNoticePage* page, float seconds);
void ui_notice_page_close(UiNoticePage* page);
void ui_notice_page_request_close(UiNoticePage* page);
// The close button's handler: closes, then sound 27; 1.
int32_t ui_notice_page_close_with_sound(UiNoticePage* page);
uint8_t ui_notice_page_is_shown(const UiNoticePage* page);
void ui_notice_page_add_padding(UiNoticePage* page, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                                float gap_width, float gap_height);

}  // namespace vantor
