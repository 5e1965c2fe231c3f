// The list row that dialogs and menus are built on: a heading, a label, up
// to two labelled buttons (message ids) and two texts; its button
// operations are the row classes' own.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ui_modal_stack.h"

namespace vantor {

class UiListRow : public UiModalPage {
 public:
  // ui_list_row_construct with no parent: the heading text, the row's id and
  // its width.
  UiListRow(const char* heading, int32_t id, float width);
  // ui_list_row_destruct.
  ~UiListRow() override;

  // The row's two text operations.
  virtual void set_text_a(const char* text);
  virtual void set_text_b(const char* text);
  // What the row's buttons do; 1 when handled.
  virtual int32_t first_button_pressed() { return 1; }
  virtual int32_t second_button_pressed() { return 1; }

  std::string heading;
  int32_t id;
  float width;
  std::string label;
  int32_t first_button = 0;  // message id, 0 for none
  int32_t second_button = 0;
  int32_t button_count = 0;
  std::string text_a;
  std::string text_b;
};

void ui_list_row_set_label(UiListRow* row, const char* text);
// Up to two buttons from message ids (0 for none), once per row.
void ui_list_row_build(UiListRow* row, int32_t first, int32_t second);

}  // namespace vantor
