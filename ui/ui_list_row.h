// The list row: the composite row that dialogs and pages stack for their
// choices. This is its least part, what the modal pages and dialogs built on
// it need: the owner, the row's text, label and two further texts, its id,
// place, width and words, its labelled buttons (texts only) and the two
// button-press operations they call. The highlight item, the icon and the
// stacks come with the row's own widgets.
#pragma once

#include <cstdint>

#include "ui/ui_element.h"

namespace vantor {

class UiText;

class UiListRowBase : public UiElement {
 public:
  explicit UiListRowBase(void* owner);
  virtual int32_t first_button_pressed() { return 1; }
  virtual int32_t second_button_pressed() { return 1; }
  // A button's event: 1 unless an enabled button of the row was pressed,
  // whose operation answers then.
  virtual int32_t on_button_event(UiElement* source, const void* event);

  void* owner;
  UiElement* first_button = nullptr;
  UiElement* second_button = nullptr;
};

class UiListRow : public UiListRowBase {
 public:
  // flag: a word for the derived rows; text (may be null): the row's text.
  UiListRow(void* owner, uint8_t flag, const char* text, int32_t id, float centre_y);
  // A dialog's row: its heading text, id and width, at the dialogs' height.
  UiListRow(const char* heading, int32_t id, float width);
  ~UiListRow() override;
  void update_bounds() override;  // the texts' bounds together
  // The finishing step before the row is shown: lays its texts out.
  virtual void prepare();
  // The row's two texts under its label, made on first use.
  virtual void set_text_a(const char* string);
  virtual void set_text_b(const char* string);

  UiText* text = nullptr;   // child
  UiText* label = nullptr;  // child, made by ui_list_row_set_label
  UiText* text_a = nullptr;  // children, made by the text operations
  UiText* text_b = nullptr;
  // The message ids of the built buttons, 0 for none.
  int32_t first_button_text = 0;
  int32_t second_button_text = 0;
  float width = 0.0f;
  int32_t value = 0;
  int32_t button_count = 0;
  float centre_y;
  int32_t id;
  uint8_t flag;
  uint8_t mode = 0;
  int32_t opening_action;
};

void ui_list_row_set_label(UiListRow* row, const char* text);
inline void ui_list_row_set_value(UiListRow* row, int32_t value) { row->value = value; }
inline void ui_list_row_set_mode(UiListRow* row, uint8_t mode) { row->mode = mode; }
// Up to two labelled buttons from message ids (0 for none), once per row.
void ui_list_row_build(UiListRow* row, int32_t first, int32_t second);
// The texts one under the other, the row centred at the page's x and its y.
void ui_list_row_arrange(UiListRow* row);

}  // namespace vantor
