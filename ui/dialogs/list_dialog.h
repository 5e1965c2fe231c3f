// The dialog of list rows: a modal dialog over a frame that holds a titled
// box with a message, a list of up to fifty entries in parity-coloured rows
// with their numbers, an icon and a footer prompt. The dialog is its own
// list's adapter and listener. As a message box it shows a title, a message
// and up to three buttons.
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/message_dialogs.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_value_row.h"

namespace vantor {

class UiAnimatedIcon;
class UiFramedLabel;
class UiFramedWidget;
class UiImageBox;

// One cell of an entry: its two texts.
struct UiDialogCell {
  std::string first;
  std::string second;
};

// One entry of the dialog: up to two heap cells, the in-use byte, its
// number (-1: none) and a float.
struct UiDialogRowRecord {
  UiDialogCell* cells[2] = {};
  int32_t cell_count = 0;
  uint8_t in_use = 0;
  int32_t number = -1;
  float value = 0.0f;
};

// The dialog list's row: a value row framed in blend mode 11 whose even
// and odd rows take palette entries 64 and 62.
class UiDialogRow : public UiValueRow {
 public:
  // ui_dialog_row_construct.
  UiDialogRow(int32_t mode, UiListView* list, float width, float height, int32_t index);
  ~UiDialogRow() override;  // ui_dialog_row_destruct
  void style_frame(UiFrame* frame, uint8_t even) override;  // ui_dialog_row_style_frame
  void even_row_colour(Vec4* out) override;                 // ui_dialog_row_colour_a
  void odd_row_colour(Vec4* out) override;                  // ui_dialog_row_colour_b

  uint64_t word_a = 0;
  std::string first;
  std::string second;
  uint64_t word_b = 0;
  uint8_t byte = 0;
  uint64_t word_c = 0xFFFFFFFFu;
  uint8_t block[128] = {};
  int32_t words[2] = {};
};

// The dialog's list, a list view of its own class.
class UiDialogList : public UiListView {
 public:
  UiDialogList(UiListAdapter* adapter, UiListListener* listener) : UiListView(adapter, listener, 2, 0) {}
};

class UiDialog : public UiDialogBase, public UiListAdapter, public UiListListener {
 public:
  UiDialog();  // ui_dialog_construct: the frame, every row empty
  ~UiDialog() override;  // ui_dialog_destruct
  void update(float dt) override;  // the frame kept round the box, list and footer
  void update_bounds() override;   // the frame's bounds
  // A pad: left and right move the focus along the shown buttons (the first
  // has it once they are laid out), A presses the focused one, B cancels.
  bool handle_input(int32_t kind, const UiInputEvent* event) override;

  void bind_row(UiValueRow* row, int32_t index) override;
  int32_t row_count() override;
  UiValueRow* create_row(float width, float height, int32_t index) override;  // ui_dialog_create_row

  UiFramedWidget* frame;  // child
  UiElement* group = nullptr;
  UiFramedLabel* box = nullptr;
  UiText* message = nullptr;
  UiText* second_message = nullptr;
  UiStack* button_row = nullptr;
  UiElement* buttons[3] = {};
  UiDialogList* list = nullptr;
  UiFrame* list_frame = nullptr;
  UiAnimatedIcon* icon = nullptr;
  UiFramedWidget* footer = nullptr;
  UiElement* footer_group = nullptr;
  UiText* footer_text = nullptr;
  UiImageBox* footer_image = nullptr;
  float spare = 0.0f;
  int32_t build_word = 0;
  uint8_t button_row_flag = 0;
  uint8_t list_flag = 0;
  uint8_t extra_flag = 0;
  int32_t third_word = 1;
  int32_t second_word = 1;
  int32_t value = 0;
  int32_t previous_value = 0;
  UiDialogRowRecord rows[50];
  int32_t last_row = 0;
  uint64_t stamp = 0;
  uint8_t resized = 0;
  uint8_t second_byte = 0;
  std::string text;
  uint8_t block[128] = {};
  int32_t word = 0;
  int64_t wide_word = 0;
};

// The children, once: the group, the box titled by the build, the messages,
// the button row (its buttons the accept, cancel and a third), the list and
// its frame, the icon and the footer (icon and text by the build word).
void ui_dialog_build(UiDialog* dialog, int32_t build_word, uint8_t button_row_flag, int32_t third_word);
// An entry's cells (null texts: no second cell) and its number; index 0 to
// 49; the list is filled again.
void ui_dialog_set_row(UiDialog* dialog, int32_t index, const char* first, const char* second, int32_t number);
void ui_dialog_clear_rows(UiDialog* dialog);
void ui_dialog_set_value(UiDialog* dialog, int32_t value);
float ui_dialog_body_height(UiDialog* dialog);
float ui_dialog_total_height(UiDialog* dialog);
void ui_dialog_arrange(UiDialog* dialog);
// Shows or hides the buttons and centres the first count of them in the
// button row; the pad's focus goes to the first unless a shown one has it.
void ui_dialog_layout_buttons(UiDialog* dialog, uint8_t standard, int32_t count);
// The title, the message (message text 451 with the standard flag) and up to
// three buttons; the box widened to the title.
void ui_message_box_layout(UiDialog* dialog, const char* title, const char* message, int32_t button_count,
                           uint8_t standard, const char* second_message);

}  // namespace vantor
