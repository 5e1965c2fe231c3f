// The list row: the composite row that dialogs and pages stack for their
// choices. This is its least part, what the modal pages built on it need:
// the owner, the row's text and label, its id, place and words, and the two
// button-press operations its buttons will call. The highlight item, the
// icon, the stacks and the labelled buttons come with the row's own widgets.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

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
  // The caption over the row's text and the body under it (each made on its
  // first call), and the arrangement of all of them.
  virtual void row_set_title(const char* text);
  virtual void row_set_text(const char* text);
  virtual void row_layout();

  UiText* text = nullptr;     // child
  UiText* label = nullptr;    // child, made by ui_list_row_set_label
  UiText* caption = nullptr;  // child, made by row_set_title
  UiText* body = nullptr;     // child, made by row_set_text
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
// Up to two labelled buttons from message ids (0 for none), once per row.
void ui_list_row_build(UiListRow* row, int32_t first, int32_t second);
// The texts one under the other, the row centred at the page's x and its y.
void ui_list_row_arrange(UiListRow* row);

}  // namespace vantor
