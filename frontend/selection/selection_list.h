// The lists in which the player ticks any number of entries: an item source
// that answers the entries and keeps one flag byte per entry, the rows it
// builds (a title, an optional detail text and icon, a divider and a check
// box at the right end) and the modal dialog that shows them in a scrolling
// list with a select-all and a done button. A tick travels check box ->
// row -> source, so the source's flags always say what is ticked.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "ui/dialogs/message_dialogs.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_scroll_list.h"

namespace vantor {

class CheckRow;
class UiStack;
class UiText;
struct Texture;

// The scroll list's item_count, create_item and reuse_item are left to the
// concrete sources; the flags are the base's.
class SelectionItemSource : public UiScrollListSource {
 public:
  explicit SelectionItemSource(float row_width) : row_width(row_width) {}
  // Sized from the item count at this moment, every flag 0.
  virtual void reset_flags();
  // An index at or above the flag count stores nothing.
  virtual void set_flag(int32_t index, int32_t value);
  // set_flag for every item, the count asked again before each step.
  virtual void set_all_flags(int32_t value);
  void resize_flags(uint32_t count);
  // Hands every flagged index, in order, to the routine; the item count is
  // asked again before each step.
  void walk_flagged(int32_t (*routine)(int32_t index));
  // 0 for an index outside the flags.
  uint8_t flag(int32_t index) const;

  std::unique_ptr<uint8_t[]> flags;
  uint32_t flag_count = 0;
  float row_width;
};

// A row of a selection list: as wide as `width`, as tall as its content.
class SelectionRow : public UiElement {
 public:
  explicit SelectionRow(SelectionItemSource* owner) : owner(owner) {}
  void update_bounds() override;
  // The row's check box changed: the owner's flag follows.
  virtual void on_toggle(uint32_t index, uint8_t state);
  virtual void set_checked(uint8_t state) {}

  SelectionItemSource* owner;  // not owned
  UiStack* content = nullptr;  // child
  float width = 0.0f;
};

// The check box of a row: every change of its state reaches the row.
class RowToggle : public UiToggle {
 public:
  RowToggle(uint32_t item_index, CheckRow* row) : item_index(item_index), row(row) {}
  void set_state(uint8_t state) override;  // set_checked
  uint8_t checked_state() const { return state; }

  uint32_t item_index;
  CheckRow* row;  // not owned
};

class CheckRow : public SelectionRow {
 public:
  using SelectionRow::SelectionRow;
  void set_checked(uint8_t state) override;

  RowToggle* toggle = nullptr;  // child
  UiText* title = nullptr;
  UiText* detail = nullptr;     // null in the one-text form
};

// The two-text row: icon (null: none), title and detail on one line.
CheckRow* check_row_build_double(SelectionItemSource* owner, uint32_t item_index, uint8_t initial_state,
                                 const char* title_text, const char* detail_text, Texture* icon, float width);
CheckRow* check_row_build_single(SelectionItemSource* owner, uint32_t item_index, uint8_t initial_state,
                                 const char* title_text, float width);
// The row's texts; a text the row does not have is skipped.
void check_row_set_texts(CheckRow* row, const char* title_text, const char* detail_text);

class SelectionListDialog : public UiMessageDialog {
 public:
  // Owns the source.
  SelectionListDialog(SelectionItemSource* source, const char* caption);  // selection_dialog_construct
  ~SelectionListDialog() override;
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  int32_t on_child_event(UiElement* element, int32_t code, const void* param) override;  // selection_dialog_on_event
  // The done button was pressed; runs before the dialog is popped.
  virtual void on_done() {}

  UiScrollList* scroll_list = nullptr;  // child
  std::list<uint32_t> spare_list;
  UiButtonA* select_all_button = nullptr;
  UiButtonA* done_button = nullptr;
  std::unique_ptr<SelectionItemSource> source;
  uint8_t all_state = 1;
  UiElement* list_room = nullptr;  // the body's spacer the list covers
};

// The visible rows built again from the source's flags.
void selection_dialog_reload(SelectionListDialog* dialog);

}  // namespace vantor
