// The front end's text panel, the simple menu and message panel: a title and
// up to 24 items, one panel current at a time. Its step is the toolkit's
// input pump: once per UI update it reads the input event, turns newly
// pressed buttons into a menu key and runs the panel's tick, which hands the
// event to the focus target (the none target passes it to the panel's input
// entry, which offers it to the UI manager first).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/toolkit/ui_element.h"

namespace vantor {

// Menu key bits of the event's key word.
inline constexpr uint32_t kUiKeyConfirm = 0x02;
inline constexpr uint32_t kUiKeyUp = 0x04;
inline constexpr uint32_t kUiKeyDown = 0x08;
inline constexpr uint32_t kUiKeyLeft = 0x10;
inline constexpr uint32_t kUiKeyRight = 0x20;
inline constexpr uint32_t kUiKeyBack = 0x40;

inline constexpr int32_t kTextPanelItems = 24;
inline constexpr int32_t kTextPanelMenus = 35;

// What an action or handler is told: the item index (or -1) and its
// message id (or 0). It lives only for the call.
struct UiTextPanelChoice {
  int32_t index = -1;
  int32_t message_id = 0;
};
using UiTextPanelHandler = void (*)(UiInputEvent* event, const UiTextPanelChoice* choice);
struct TextRunList;
// Fills an item's text runs when the panel is drawn.
using UiTextPanelLabelProducer = void (*)(TextRunList* runs);
struct UiTextPanelItem;
// Draws an item in place of the built-in list: the item, its choice, its
// label, whether it is selected, and 0.
using UiTextPanelItemRenderer = void (*)(UiTextPanelItem* item, const UiTextPanelChoice* choice, TextRunList* label,
                                         uint8_t selected, int32_t reserved);

struct UiTextPanelItem {
  int32_t message_id = 0;
  std::string label;
  UiTextPanelHandler action = nullptr;
  UiTextPanelLabelProducer label_producer = nullptr;
  uint8_t adjustable = 0;
  float bounds_min[3] = {};  // left, top of the item's row, written by the draw
  float bounds_max[3] = {};  // right, bottom
};

struct UiTextPanel {
  int32_t item_count = 0;
  UiTextPanelItem items[kTextPanelItems];
  int32_t menu_id = 0;
  UiTextPanelHandler input_handler = nullptr;
  UiTextPanelHandler empty_confirm_handler = nullptr;
  UiTextPanelHandler back_handler = nullptr;
  UiTextPanelItemRenderer item_renderer = nullptr;
  uint8_t hide_items = 0;
  int32_t title_message_id = 0;
  std::string title;
  uint8_t busy = 0;
  float highlight_phase = 0.0f;
  float min_width = 0.0f;
  float open_time = 0.0f;
  uint8_t pointer_active = 0;
};

extern UiTextPanel* current_text_panel;
// The selected item of each menu id, -1 for none; outlives the panels.
extern int32_t text_panel_selection[kTextPanelMenus];

// Makes a new panel current and returns it. With reset_selection set, or
// for menu 0, the menu's selection starts at 0. A panel made current over
// another one retires the old one, which is freed at the next step (its
// handlers may still be running). The third routine is not used.
UiTextPanel* ui_text_panel_create(int32_t menu_id, UiTextPanelHandler back_handler, UiTextPanelHandler unused,
                                  uint8_t reset_selection, UiTextPanelHandler input_handler,
                                  int32_t title_message_id);
UiTextPanel* ui_text_panel_create_titled(int32_t menu_id, UiTextPanelHandler back_handler, UiTextPanelHandler unused,
                                         uint8_t reset_selection, UiTextPanelHandler input_handler,
                                         const char* title_text);
// The panel's strings released: the title, then the labels from the last.
void ui_text_panel_destruct(UiTextPanel* panel);
// The new item's index, or -1 when the panel holds 24 items.
int32_t ui_text_panel_add_item(UiTextPanel* panel, const char* text, UiTextPanelHandler action,
                               UiTextPanelLabelProducer label_producer, uint8_t adjustable);
// 1 when done, 0 for an index outside the items.
int32_t ui_text_panel_set_item_text(UiTextPanel* panel, int32_t index, const char* text);
void ui_text_panel_destroy_current();
UiTextPanel* ui_text_panel_current();

// The panel's input entry: the panel's own handler, else the default input;
// nothing without a panel. Always 1.
int32_t ui_text_panel_input(void* receiver, UiInputEvent* event);
// Pointer input in pointer mode, controller input otherwise.
void ui_text_panel_default_input(UiTextPanel* panel, UiInputEvent* event);
void ui_text_panel_pointer_input(UiTextPanel* panel, UiInputEvent* event);
void ui_text_panel_pad_input(UiTextPanel* panel, UiInputEvent* event);
void ui_text_panel_tick(UiInputEvent* event);
// The input pump of one UI update.
void ui_text_panel_step(float dt);
// The next step uses the key instead of the controller's.
uint32_t ui_text_panel_inject_key(uint32_t key);
int32_t ui_text_panel_current_menu_id();
// Back to the start: no panel, the selections, key and buttons cleared.
void ui_text_panel_reset();

int32_t ui_text_panel_add_item_current(const char* text, UiTextPanelHandler action,
                                       UiTextPanelLabelProducer label_producer, uint8_t adjustable);
int32_t ui_text_panel_set_item_text_current(int32_t index, const char* text);

// Items labelled by message text, their bounds and the option fields the
// draw reads (the setters work on the current panel).
int32_t ui_text_panel_add_message_item(UiTextPanel* panel, int32_t message_id, UiTextPanelHandler action,
                                       UiTextPanelLabelProducer label_producer, uint8_t adjustable);
int32_t ui_text_panel_add_message_item_current(int32_t message_id, UiTextPanelHandler action,
                                               UiTextPanelLabelProducer label_producer, uint8_t adjustable);
void ui_text_panel_set_item_bounds(UiTextPanel* panel, int32_t index, float left, float top, float right,
                                   float bottom);
void ui_text_panel_set_item_bounds_current(int32_t index, float left, float top, float right, float bottom);
bool ui_text_panel_item_contains(const UiTextPanelItem* item, const float point[2]);
void ui_text_panel_set_empty_confirm_handler(UiTextPanelHandler handler);
void ui_text_panel_set_item_renderer(UiTextPanelItemRenderer renderer);
void ui_text_panel_set_hide_items(uint8_t hide);
void ui_text_panel_set_title_message(int32_t message_id);
void ui_text_panel_set_busy(uint8_t busy);
void ui_text_panel_set_min_width(float width);
void ui_text_panel_reset_highlight();
float ui_text_panel_get_highlight();
UiTextPanel* ui_text_panel_get_current();
// An element's back control: the back handler with sound 26, when set.
void ui_text_panel_element_back(UiInputEvent* event);

// Drawing, once per frame from the UI draw: the item rows on their bands
// around the selection, the title paragraph on a full-width band with the
// busy spinner, or each item handed to the item renderer. Records the rows'
// rectangles for pointer input.
void ui_text_panel_draw(UiTextPanel* panel);
void ui_text_panel_draw_current();
// The upper edge of what the last draw laid out.
extern float text_panel_layout_top;
extern int32_t text_panel_shown_selection;

// The routine the play phase hands the panel it opens when play resumes.
void play_resume_panel_routine(UiInputEvent* event, const UiTextPanelChoice* choice);

}  // namespace vantor
