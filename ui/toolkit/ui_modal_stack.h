// The modal page stack: dialogs and other pages that take over the screen.
// A push hangs the page under a backdrop with a blocking element that takes
// the input the page's own elements leave, the top backdrop draws on layer
// 9 and the covered ones on layer 7, and the top page gets the focus at the
// next flushing pass. A pop queues the backdrop, and the page with it, for
// deletion.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

// Takes every input event it is offered: under a page it swallows the
// presses and controller events the page's own elements leave.
class UiModalBlocker : public UiElement {
 public:
  UiModalBlocker();
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
};

// From here on the stack owns the page. A full stack (20 pages) or a page
// already on it is refused with a log line: a refused page that is not on
// the stack is released. 1 when pushed.
int32_t ui_modal_push(UiElement* page, int32_t tag);
// The lowest entry holding the page, or the top one for null; nothing when
// the page is not on the stack.
void ui_modal_pop_page(UiElement* page);
inline void ui_modal_pop(UiElement* page) { ui_modal_pop_page(page); }
// The lowest entry whose page has the serial; one entry at most.
void ui_modal_pop_by_serial(uint32_t serial);
// Every entry pushed with the tag, lowest first.
void ui_modal_pop_by_argument(int32_t tag);
// The mark of the next push; the entries pushed with the tag before a mark,
// lowest first (a stage that ends its switch drops the pages of the screen
// it left, not those the new screen pushed while it came in).
uint32_t ui_modal_push_mark();
void ui_modal_pop_by_argument_before(int32_t tag, uint32_t mark);
inline void ui_modal_close_by_argument(int32_t tag) { ui_modal_pop_by_argument(tag); }
// Order word 100 x index on every backdrop; layer 9 for the top, 7 below.
void ui_modal_relayer();
uint8_t ui_modal_any_open();
uint8_t ui_modal_is_top_page(const UiElement* page);
uint8_t ui_modal_changed_get();
void ui_modal_changed_clear();
// Plays the accept sound (27) and pops the page; returns 1.
int32_t ui_modal_close_with_sound(UiElement* page);
// Plays the back sound (26) and pops the page (null: the top one); returns 1.
int32_t ui_modal_close_with_sound_26(UiElement* page);
// The shared operation of the widgets whose base behaviour is empty.
void ui_noop_b(UiElement* element);

// Null when the stack is empty.
UiElement* ui_modal_top();
int32_t ui_modal_count();
// Pops every entry, top first (teardown and tests), but the page kept
// (null: none).
void ui_modal_clear(const UiElement* keep = nullptr);

}  // namespace vantor
