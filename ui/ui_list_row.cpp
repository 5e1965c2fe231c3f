/*
 * Fills in a list row's heading, id, width, texts and buttons; a null string is stored as an empty
 * one.
 */
#include "ui/ui_list_row.h"

namespace vantor {

UiListRow::UiListRow(const char* heading_text, int32_t row_id, float row_width)
    : heading(heading_text ? heading_text : ""), id(row_id), width(row_width) {}

UiListRow::~UiListRow() = default;

void UiListRow::set_text_a(const char* text) { text_a = text ? text : ""; }
void UiListRow::set_text_b(const char* text) { text_b = text ? text : ""; }

void ui_list_row_set_label(UiListRow* row, const char* text) { row->label = text ? text : ""; }

void ui_list_row_build(UiListRow* row, int32_t first, int32_t second) {
  // A zero is skipped, so (0, 5) leaves first_button alone and raises button_count by one.
  if (first != 0) {
    row->first_button = first;
    row->button_count += 1;
  }
  if (second != 0) {
    row->second_button = second;
    row->button_count += 1;
  }
}

}  // namespace vantor
