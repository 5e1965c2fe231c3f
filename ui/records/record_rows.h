// The record row: a list row that shows one record of the game's data under
// its label as two lists of captioned items with icons, the first with up
// to four items under its heading, the second with up to two, its heading
// shown with its first item. The two creators make a row from either kind
// of data entry, labelled with the entry's localised name.
#pragma once

#include <cstdint>
#include <string>

#include "ui/toolkit/ui_element.h"
#include "ui/widgets/ui_list_row.h"

namespace vantor {

class UiImage;
class UiStack;
class UiText;

// One item: an icon named after its key, a gap and the caption, centred in
// a row; its bounds are the row's.
class UiRecordItem : public UiElement {
 public:
  UiRecordItem(const char* caption, const char* icon_key);  // ui_record_item_construct
  void update_bounds() override;
  virtual void set_text(const char* text);  // ui_record_item_set_text
  virtual void noop() {}                    // ui_record_item_noop

  UiStack* stack;    // child
  UiImage* icon;     // in the stack
  UiText* caption;   // in the stack
  std::string icon_name;
};

// The record the row keeps a copy of.
struct UiRecordRowRecord {
  char first[128] = {};
  char second[128] = {};
  int32_t word = 0;
};

class UiRecordRow : public UiListRow {
 public:
  // ui_record_row_construct: the row id, a copy of the record (null: empty)
  // and the label.
  UiRecordRow(int32_t id, const UiRecordRowRecord* record, const char* label);
  // ui_record_row_build, the row's build: the base's, then the stacks and
  // the two headings (the second hidden).
  void prepare() override;
  // Its button or back closes it as a modal page, with the close sounds.
  int32_t confirm() override;
  int32_t cancel() override;

  UiStack* outer_stack = nullptr;
  UiStack* first_stack = nullptr;
  UiStack* second_stack = nullptr;
  UiRecordItem* first_items[4] = {};
  UiRecordItem* second_items[2] = {};
  UiText* first_heading = nullptr;
  UiText* second_heading = nullptr;
  int32_t row_id;
  UiRecordRowRecord record;
  std::string label_text;
};

inline void ui_record_row_build(UiRecordRow* row) { row->prepare(); }
// Item index (0 to 3) of the first list; a null key or the list's empty key
// gives the list's default key. Another index changes nothing.
void ui_record_row_set_item_a(UiRecordRow* row, int32_t index, const char* caption, const char* key);
// Item index (0 or 1) of the second list, whose heading shows.
void ui_record_row_set_item_b(UiRecordRow* row, int32_t index, const char* caption, const char* key);
void ui_record_row_arrange(UiRecordRow* row);

// The creators: entries are read by their 32-bit words (1-based in the
// layouts): A keeps the name key in word 1, the caption keys in words 12
// to 15 and the icon keys in 16 to 19; B the name key in word 3, captions
// in 7 to 10 and icons in 11 to 14.
UiRecordRow* ui_record_row_create_a(int32_t id, const UiRecordRowRecord* record, const char* const* entry);
UiRecordRow* ui_record_row_create_b(int32_t id, const UiRecordRowRecord* record, const char* const* entry);

}  // namespace vantor
