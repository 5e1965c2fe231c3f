// The list row: the composite row that dialogs and pages stack for their
// choices and push as modal pages to ask or tell the player something. Its
// base turns a press of one of its two buttons into confirm or cancel, lets
// a back input cancel a row of kind 0, and gives the panel host the row's
// hint when it gains the focus. The row itself has a highlight item behind
// it, a column of texts (caption, text, label, body), an optional icon and a
// strip of at most two button prompts (accept and back).
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiImage;
class UiRowHighlight;
class UiSpacer;
class UiStack;
class UiText;

class UiListRowBase : public UiElement {
 public:
  // kind 0: back cancels, the hint is message 367 with the panels shown.
  explicit UiListRowBase(int32_t kind);
  void focus_gained() override;  // ui_list_row_base_focus_gained
  // The game flow's look first; then the handler; a kind-0 row cancels on
  // back in a list or release-inside event and swallows other gestures.
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  // A button's event: 1 for a disabled button or another element, else the
  // first button confirms and the second cancels.
  virtual int32_t button_activated(UiElement* element);
  virtual int32_t confirm() { return 1; }
  virtual int32_t cancel() { return 1; }

  int32_t kind;
  UiElement* first_button = nullptr;
  UiElement* second_button = nullptr;
};

class UiListRow : public UiListRowBase {
 public:
  // style: the highlight's; text (may be null): the row's text.
  UiListRow(int32_t kind, int32_t style, const char* text, int32_t id, float centre_y);
  // A dialog's row: its heading text, id and width, at the dialogs' height.
  UiListRow(const char* heading, int32_t id, float width);
  ~UiListRow() override;
  void update_bounds() override;  // the highlight's bounds
  int32_t button_activated(UiElement* element) override;  // the base's
  // The finishing step before the row is shown: lays it out.
  virtual void prepare();
  // The caption over the row's text and the body under it (each made on its
  // first call), and the arrangement of all of them.
  virtual void row_set_title(const char* text);
  virtual void row_set_text(const char* text);
  virtual void row_layout();

  UiRowHighlight* highlight;  // child
  UiText* label = nullptr;    // made by ui_list_row_set_label
  UiImage* icon = nullptr;    // made by ui_list_row_set_icon
  int32_t value = 0;
  UiSpacer* spacer;        // child
  UiStack* text_stack;     // child: the texts, the icon and the buttons
  UiStack* button_strip;   // the buttons and the gap between them
  int32_t button_count = 0;
  float centre_y;
  int32_t id;
  uint8_t flags = 0;
  uint8_t mode = 0;
  int32_t opening_action;
  int32_t style;
  UiText* text = nullptr;     // the constructor's text
  UiText* caption = nullptr;  // made by row_set_title
  UiText* body = nullptr;     // made by row_set_text
  // The message ids of the built buttons, 0 for none.
  int32_t first_button_text = 0;
  int32_t second_button_text = 0;
  float width = 0.0f;  // 0: the highlight follows the texts
};

// The second list-row class: a page that composes rows, built from three
// words, a text (or null) and its float.
class UiListRowB : public UiListRow {
 public:
  UiListRowB(int32_t a, int32_t b, int32_t c, const char* text, float value);

  int32_t words[3];
};

void ui_list_row_set_label(UiListRow* row, const char* text);
inline void ui_list_row_set_value(UiListRow* row, int32_t value) { row->value = value; }
inline void ui_list_row_set_mode(UiListRow* row, uint8_t mode) { row->mode = mode; }
// The row's icon: a new image of the named picture.
void ui_list_row_set_icon(UiListRow* row, const char* name);
// The label's bounds in font 4; the label keeps its own font.
void ui_list_row_label_bounds(float* out, UiListRow* row);
// Up to two button prompts from message ids (0 for none): the first answers
// accept (0x2), the second back (0x40) after a gap. Once per row.
void ui_list_row_build(UiListRow* row, int32_t first, int32_t second);
// The buttons and texts stacked, the highlight round them, the row centred
// at the page's x and its y.
void ui_list_row_arrange(UiListRow* row);
// The row buttons' handler routine: the row's button_activated.
int32_t ui_list_row_button_event(void* row, UiElement* source, int32_t kind, const UiInputEvent* event);

}  // namespace vantor
