/*
 * Runs a dialog box with a title, a message, a row of buttons, an optional list and a footer.
 * ui_dialog_build makes the element tree once; group is null until then, and the layout functions
 * test for that. ui_message_box_layout sets the texts and buttons, while ui_dialog_set_row fills
 * the row table that the list reads back through row_count and bind_row. After the build, update
 * calls ui_dialog_arrange each time, so sizes and places follow the current texts. The table owns
 * its cells.
 */
#include "ui/dialogs/list_dialog.h"

#include "core/text/message_texts.h"
#include "render/device/render_state.h"
#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/elements/ui_animated_icon.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_image_box.h"
#include "ui/widgets/ui_player_card.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// The buttons' texts: accept, cancel, a third.
constexpr int32_t kButtonTexts[uc::kDialogButtons] = {175, 24, 372};

UiText* dialog_text(UiElement* parent, int32_t font) {
  auto* t = new UiText(uc::kDialogPartName);
  ui_text_set_font(t, font);
  parent->add_child(t);
  return t;
}

// The box's width: the title with its margin, at least the least width.
float box_width(UiDialog* dialog) {
  const float w = ui_element_bounds_width(dialog->box->title) + uc::kDialogCaptionMargin;
  return w > uc::kDialogMinWidth ? w : uc::kDialogMinWidth;
}

// The pointers are nulled so that a second call on the same row deletes nothing, and so that
// bind_row can tell an emptied row by its null first cell. cell_count is left as it was.
void free_cells(UiDialogRowRecord* row) {
  for (int32_t c = 0; c < row->cell_count && c < 2; ++c) {
    delete row->cells[c];
    row->cells[c] = nullptr;
  }
}

}  // namespace

// ---- The rows.

UiDialogRow::UiDialogRow(int32_t mode_, UiListView* list_, float width_, float height_, int32_t index_)
    : UiValueRow(mode_, uc::kDialogRowParts, width_, height_, index_, list_) {
  blend_mode = uc::kDialogRowBlend;
}

UiDialogRow::~UiDialogRow() {
  second.clear();
  first.clear();
}

// Both branches leave the frame visible and coloured; they differ only in which virtual supplies
// the colour, so a change to the row shades belongs in those two methods.
void UiDialogRow::style_frame(UiFrame* f, uint8_t even) {
  ui_element_set_depth_offset(f, uc::kValueRowFrameState);
  render_state_set_blend_bits(ui_frame_render_state(f), blend_mode);
  Vec4 colour;
  if (even != 0) {
    even_row_colour(&colour);
    ui_frame_set_colour(f, &colour);
    ui_element_set_visible(f, 1);
  } else {
    ui_element_set_visible(f, 1);
    odd_row_colour(&colour);
    ui_frame_set_colour(f, &colour);
  }
}

void UiDialogRow::even_row_colour(Vec4* out) { *out = ui_colour_palette[uc::kDialogRowEvenColour]; }
void UiDialogRow::odd_row_colour(Vec4* out) { *out = ui_colour_palette[uc::kDialogRowOddColour]; }

// ---- The dialog.

UiDialog::UiDialog() : UiDialogBase(0), frame(new UiFramedWidget(uc::kListDialogName, uc::kDialogFrameKind)) {
  add_child(frame);
}

UiDialog::~UiDialog() {
  ui_dialog_clear_rows(this);
  text.clear();
}

// The frame is made in the constructor but the rest only by ui_dialog_build, so there is nothing
// to arrange while group is null.
void UiDialog::update(float dt) {
  UiDialogBase::update(dt);
  if (group != nullptr) ui_dialog_arrange(this);
}

void UiDialog::update_bounds() { ui_element_bounds_from(this, frame); }

// Counts the rows in use up to last_row; a last_row of -1 gives 0.
int32_t UiDialog::row_count() {
  int32_t n = 0;
  for (int32_t i = 0; i <= last_row && i < uc::kDialogRows; ++i) n += rows[i].in_use != 0 ? 1 : 0;
  return n;
}

UiValueRow* UiDialog::create_row(float width, float height, int32_t index) {
  // The row is complete, with its blend mode set, before it is handed on. Virtual calls made from
  // the base constructor would not yet reach UiDialogRow's overrides.
  return ui_value_row_built(new UiDialogRow(uc::kDialogRowMode, list, width, height, index));
}

void UiDialog::bind_row(UiValueRow* row, int32_t index) {
  if (row == nullptr) return;
  // An index outside the table, a row not in use and a row whose cells were freed all end the same
  // way: the row is cleared, so no text from an earlier binding stays on it.
  const UiDialogRowRecord* record = index >= 0 && index <= last_row && index < uc::kDialogRows ? &rows[index] : nullptr;
  if (record == nullptr || record->in_use == 0 || record->cell_count <= 0 || record->cells[0] == nullptr) {
    ui_value_row_clear(row);
    return;
  }
  // The row's position is shown counting from 1, so index 0 reads as 1. A negative number is shown
  // as 0.
  ui_value_row_set_text(row, index + 1);
  UiObjectRecord content;
  ui_object_record_fill(&content, nullptr, 0, record->cells[0]->first.c_str());
  ui_value_row_show_number(row, &content, record->number >= 0 ? record->number : 0);
}

void ui_dialog_build(UiDialog* d, int32_t build_word, uint8_t button_row_flag, int32_t third_word) {
  // A second call returns here and leaves the words of the first build in place.
  if (d->group != nullptr) return;
  d->build_word = build_word;
  d->button_row_flag = button_row_flag;
  d->third_word = third_word;
  d->group = new UiElement(uc::kDialogPartName);
  d->add_child(d->group);
  d->box = new UiFramedLabel("", 3, uc::kDialogPartName, 0);
  d->group->add_child(d->box);
  d->message = dialog_text(d->group, 3);
  d->second_message = dialog_text(d->group, 3);
  ui_text_set_halign(d->second_message, 2);
  ui_element_set_visible(d->second_message, 0);
  d->button_row = ui_hstack_construct();
  d->group->add_child(d->button_row);
  for (int32_t i = 0; i < uc::kDialogButtons; ++i) {
    UiButtonA* button = ui_button_a_create(get_message_text(kButtonTexts[i]));
    // Button events come back to the dialog through the adaptor.
    ui_element_set_handler(button, new UiHandlerAdaptor(d, &ui_dialog_route_event));
    d->button_row->add_child(button);
    d->buttons[i] = button;
  }
  // These are second names for the first two buttons, not further elements, so reordering
  // kButtonTexts changes which text each one carries.
  d->accept_button = d->buttons[0];
  d->cancel_button = d->buttons[1];
  d->list = new UiDialogList(d, d);
  d->group->add_child(d->list);
  d->list_frame = new UiFrame(uc::kDialogPartName);
  ui_element_set_depth_offset(d->list_frame, uc::kDialogListFrameState);
  ui_frame_set_images(d->list_frame, uc::kDialogListFramePictures.names);
  render_state_set_blend_bits(ui_frame_render_state(d->list_frame), uc::kDialogRowBlend);
  ui_frame_set_colour(d->list_frame, &ui_colour_palette[uc::kDialogListFrameColour]);
  d->group->add_child(d->list_frame);
  d->icon = new UiAnimatedIcon(uc::kDialogPartName);
  ui_icon_load_image(d->icon);
  d->group->add_child(d->icon);
  d->footer = new UiFramedWidgetB(uc::kDialogPartName, 0);
  d->group->add_child(d->footer);
  d->footer_group = new UiElement(uc::kDialogPartName);
  d->footer->add_child(d->footer_group);
  // A build word of 1 takes the second footer picture and text; other values take the first.
  const int32_t kind = build_word == 1 ? 1 : 0;
  d->footer_image = new UiImageBox(uc::kDialogFooterIcons[kind], 0);
  d->footer_group->add_child(d->footer_image);
  d->footer_text = dialog_text(d->footer_group, 1);
  ui_text_set_string(d->footer_text, get_message_text(uc::kDialogFooterTexts[kind]));
  ui_text_set_halign(d->footer_text, 0);
  ui_text_set_valign(d->footer_text, 1);
  // The list shows once it has entries; its rows are made at the box's
  // least width.
  ui_element_set_visible(d->list, 0);
  ui_element_set_visible(d->list_frame, 0);
  // Starts with one button, or none without a button row. The box and the message must exist by
  // now, because the layout measures both.
  ui_dialog_layout_buttons(d, 0, button_row_flag != 0 ? 1 : 0);
  ui_clip_panel_set_size(d->list, box_width(d), uc::kDialogListHeight);
  ui_list_view_fill_rows(d->list);
}

// Replaces one row. A null first text is stored as an empty string, while a null second text
// leaves the row with a single cell. An index outside the table is ignored.
void ui_dialog_set_row(UiDialog* d, int32_t index, const char* first, const char* second, int32_t number) {
  if (index < 0 || index >= uc::kDialogRows) return;
  UiDialogRowRecord& row = d->rows[index];
  // The old cells go before the new texts are read, so first and second must not point into this
  // row's own cells.
  free_cells(&row);
  row.cells[0] = new UiDialogCell{first != nullptr ? first : "", ""};
  row.cell_count = 1;
  if (second != nullptr) {
    row.cells[1] = new UiDialogCell{second, ""};
    row.cell_count = 2;
  }
  row.in_use = 1;
  row.number = number;
  if (index > d->last_row) d->last_row = index;
  // Set together on purpose: list_flag moves the footer below the list and extra_flag adds the
  // list's height to the frame. With only one set, the frame and its contents would disagree.
  d->list_flag = d->extra_flag = 1;
  // Before the build the row is only stored, as there is no list to show it.
  if (d->list == nullptr) return;
  ui_element_set_visible(d->list, 1);
  ui_element_set_visible(d->list_frame, 1);
  ui_list_view_fill_rows(d->list);
}

void ui_dialog_clear_rows(UiDialog* d) {
  if (d->last_row == -1) return;
  for (int32_t i = 0; i <= d->last_row && i < uc::kDialogRows; ++i) {
    UiDialogRowRecord& row = d->rows[i];
    if (row.in_use == 0 || row.cell_count <= 0) continue;
    free_cells(&row);
  }
}

// Setting the same value twice makes previous_value equal to value, so the older one is lost.
void ui_dialog_set_value(UiDialog* d, int32_t value) {
  d->previous_value = d->value;
  d->value = value;
}

// The band for the buttons is counted only when the dialog was built with a button row;
// ui_dialog_layout_buttons places the buttons in that band at the bottom of the body.
float ui_dialog_body_height(UiDialog* d) {
  return (d->button_row_flag != 0 ? uc::kDialogCaptionMargin : 0.0f) + ui_element_bounds_height(d->message) +
         uc::kDialogBodyMargin;
}

float ui_dialog_total_height(UiDialog* d) {
  return (d->extra_flag != 0 ? uc::kDialogListHeight : 0.0f) + ui_dialog_body_height(d) + uc::kDialogFooterHeight;
}

void ui_dialog_arrange(UiDialog* d) {
  if (d->group == nullptr) return;
  const float w = box_width(d);
  const float body = ui_dialog_body_height(d);
  const float list_h = uc::kDialogListHeight;
  d->frame->set_size(w, ui_dialog_total_height(d));
  Vec4 p;
  // The frame is a sibling of the group, not its child, so it has to be moved to the group's
  // position to stay around it.
  ui_element_get_position(&p, d->group);
  ui_element_set_position(d->frame, p.x, p.y, 0.0f);
  d->box->set_size(w, body);
  ui_clip_panel_set_size(d->list, w, list_h);
  if (ui_element_get_visible_flag(d->list) != 0) {
    ui_element_set_position(d->list, 0.0f, body, 0.0f);
    ui_clip_panel_set_size(d->list, w, list_h);
  }
  if (ui_element_get_visible_flag(d->list_frame) != 0) {
    ui_element_set_position(d->list_frame, 0.0f, body, 0.0f);
    ui_frame_set_size(d->list_frame, w, list_h);
  }
  ui_element_set_position(d->footer, 0.0f, d->list_flag != 0 ? body + list_h : body, 0.0f);
  d->footer->set_size(w, uc::kDialogFooterHeight);
  const float k = uc::kHalfFactor;
  // The first pass places picture and text, measures them and centres their group; the second
  // places the two again with the group moved. With a factor of one half, a box 400 wide and 100
  // of content after the gap is taken off, the group starts at 200 - 50 = 150.
  for (int pass = 0; pass < 2; ++pass) {
    ui_element_set_centre(d->footer_image, 0.0f, 0.0f);
    ui_element_set_position(d->footer_text, ui_element_bounds_width(d->footer_image) - uc::kDialogFooterGap, 0.0f,
                            0.0f);
    if (pass == 0) {
      const float s = float(ui_element_bounds_width(d->footer_image) * uc::kDialogFooterImageFactor +
                            ui_element_bounds_width(d->footer_text));
      ui_element_set_position(d->footer_group, k * w - k * (s - uc::kDialogFooterGap), uc::kDialogFooterLineHeight,
                              0.0f);
    }
  }
  ui_element_set_centre(d->icon, k * w, body + uc::kDialogIconOffset);
  d->box->refresh();
  d->footer->refresh();
}

// Shows the first count buttons and centres them as one block. Shown buttons are thus the leading
// ones, which lets the later loops run by index up to shown. A count of 0 or less hides them all.
void ui_dialog_layout_buttons(UiDialog* d, uint8_t, int32_t count) {
  if (d->button_row == nullptr) return;
  float total = 0.0f;
  int32_t shown = 0;
  for (int32_t i = 0; i < uc::kDialogButtons; ++i) {
    const bool on = i < count;
    ui_element_set_visible(d->buttons[i], on ? 1 : 0);
    if (!on) continue;
    // A gap is added only between buttons. Widths of 100 and 80 with a gap of 10 give 190; in a
    // box 400 wide, with a factor of one half, the first starts at 105 and the second at 215.
    total += ui_element_bounds_width(d->buttons[i]) + (shown > 0 ? uc::kDialogButtonGap : 0.0f);
    ++shown;
  }
  const float w = box_width(d);
  float x = uc::kHalfFactor * (w - total);
  const float y = ui_dialog_body_height(d) - uc::kDialogCaptionMargin;
  for (int32_t i = 0; i < shown; ++i) {
    ui_element_set_position(d->buttons[i], x, y, 0.0f);
    x += ui_element_bounds_width(d->buttons[i]) + uc::kDialogButtonGap;
  }
  // Focus stays where it is if its button is still shown. Otherwise it moves to the first button,
  // or to none, so that a hidden button does not keep it.
  bool focus_shown = false;
  for (int32_t i = 0; i < shown; ++i) focus_shown = focus_shown || d->focused == d->buttons[i];
  if (!focus_shown) ui_dialog_focus(d, shown > 0 ? d->buttons[0] : nullptr);
}

// Left and right move the focus among the visible buttons; everything else, a null event included,
// goes to the base class. Without a visible button the key is reported as not handled.
bool UiDialog::handle_input(int32_t kind, const UiInputEvent* event) {
  const uint32_t key = event != nullptr ? event->reserved_word : 0;
  if (kind != kUiInputList || (key & (kUiKeyLeft | kUiKeyRight)) == 0) return UiDialogBase::handle_input(kind, event);
  UiElement* shown[uc::kDialogButtons] = {};
  int32_t n = 0, at = -1;
  for (UiElement* button : buttons) {
    if (button == nullptr || ui_element_is_visible(button) == 0) continue;
    if (button == focused) at = n;
    shown[n++] = button;
  }
  if (n == 0) return false;
  // Going left is a step of n - 1 so that the remainder never sees a negative number: with three
  // buttons and the first focused, (0 + 2) % 3 gives the last. If both keys are set, right wins.
  const int32_t step = (key & kUiKeyRight) != 0 ? 1 : n - 1;
  ui_dialog_focus(this, shown[at < 0 ? 0 : (at + step) % n]);
  sound_trigger(uc::kSoundMove);
  return true;
}

void ui_message_box_layout(UiDialog* d, const char* title, const char* message, int32_t button_count,
                           uint8_t standard, const char* second_message) {
  if (d->group == nullptr) return;
  // The title comes first because box_width measures it.
  ui_framed_label_set_title(d->box, title);
  const float w = box_width(d);
  if (d->box->width == w) {
    d->resized = 0;
  } else {
    // The height still comes from the message set before; ui_dialog_arrange sizes the box again at
    // the next update.
    d->box->set_size(w, ui_dialog_body_height(d));
    d->resized = 1;
  }
  ui_clip_panel_set_size(d->list, d->box->width, uc::kDialogListHeight);
  // With standard set, the fixed text is used and message is not read.
  ui_text_set_string(d->message, standard != 0 ? get_message_text(uc::kDialogStandardMessage) : message);
  ui_text_set_halign(d->message, 2);
  // The line width is set before the message is centred, since the centring uses the height of the
  // text.
  ui_text_set_line_width(d->message, d->box->width - uc::kDialogCaptionMargin);
  const float k = uc::kHalfFactor;
  ui_element_set_centre(d->message, k * d->box->width,
                        k * ui_element_bounds_height(d->message) + uc::kDialogMessageTop);
  if (d->button_row_flag != 0) {
    if (standard != 0 && second_message != nullptr) {
      ui_text_set_string(d->second_message, second_message);
      ui_element_set_visible(d->second_message, 1);
    }
    ui_dialog_layout_buttons(d, standard, button_count);
  }
}

}  // namespace vantor
