/*
 * Builds rows that list an item's details as icon labels, from text keys or from ready texts. The
 * lines gather in a column that starts outside the element tree; prepare hangs it in the row's
 * text stack, and setting the caption takes it out and puts it back so that it stays underneath.
 * Finishing the layout comes after the lines are in, since it adds the button below them. While on
 * stage, the row lends its title to the panel host's description.
 */
#include "ui/records/detail_rows.h"

#include "ui/toolkit/ui_modal_stack.h"

#include <cstdio>
#include <cstring>

#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "ui/constants.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

const char* or_empty(const char* text) { return text != nullptr ? text : ""; }
// Tells whether a text is the fixed one that marks a line as absent; null is compared as an empty
// text.
bool ends(const char* text, const char* fixed) { return std::strcmp(or_empty(text), fixed) == 0; }
const char* text_of_key(const char* key) { return text_lookup_by_key(or_empty(key)); }

void add_line(UiDetailRow* row, UiStack* stack, const char* text, const char* icon) {
  // The gap goes above each line, the first included.
  stack->add_child(ui_spacer_create(0.0f, uc::kDetailGap));
  stack->add_child(new UiIconLabel(text, icon));
  row->highlight->layout();
  ui_list_row_arrange(row);
}

UiDetailRow* detail_row(UiElement* owner, const UiHeaderDescription* description, const char* format,
                        const char* name) {
  // A longer title is cut to fit the buffer; it is cut again when the row enters the stage and
  // copies it into the description.
  char title[256];
  std::snprintf(title, sizeof title, format, name, get_message_text(uc::kDetailTitleMessage));
  return new UiDetailRow(owner, description, title);
}

}  // namespace

UiIconLabel::UiIconLabel(const char* text, const char* icon_name) : UiElement(uc::kIconLabelName) {
  stack = ui_hstack_construct();
  ui_hstack_set_align(stack, 1);
  add_child(stack);
  char name[160];
  // Null must not reach the format as a string argument, hence the empty text; a name too long for
  // the buffer is cut.
  std::snprintf(name, sizeof name, uc::kIconLabelFormat, uc::kIconLabelFixedPart, or_empty(icon_name));
  icon = new UiImage(uc::kIconLabelName);
  ui_image_set_texture(icon, name, 0);
  label = new UiText(uc::kIconLabelName);
  ui_text_set_string(label, or_empty(text));
  ui_text_set_font(label, uc::kIconLabelFont);
  ui_text_set_line_width(label, uc::kIconLabelLineWidth);
  stack->add_child(icon);
  stack->add_child(ui_spacer_create(uc::kDetailGap, 0.0f));
  stack->add_child(label);
  // The members must all be set by now, as this arranges the finished stack and takes the label's
  // first bounds from it.
  update_bounds();
}

void UiIconLabel::update_bounds() {
  // The stack is arranged first, so that the bounds copied from it match its present content.
  ui_hstack_arrange(stack);
  ui_element_bounds_from(this, stack);
}

UiDetailRow::UiDetailRow(UiElement* owner_, const UiHeaderDescription* source, const char* title_)
    : UiListRow(nullptr, uc::kDetailRowId, uc::kDetailRowWidth),
      owner(owner_),
      column_stack(ui_vstack_construct()),
      primary_stack(ui_vstack_construct()),
      secondary_stack(ui_vstack_construct()),
      title(or_empty(title_)) {
  // The description is copied, so the caller's need not outlive the row.
  if (source != nullptr) description = *source;
  column_stack->add_child(primary_stack);
  column_stack->add_child(secondary_stack);
}

int32_t UiDetailRow::confirm() { return ui_modal_close_with_sound(this); }
int32_t UiDetailRow::cancel() { return ui_modal_close_with_sound_26(this); }

UiDetailRow::~UiDetailRow() {
  // A column that was not hung in the tree has no parent to release it, so the row must. Once
  // attached it goes with the tree, and the primary and secondary stacks go with the column.
  if (column_stack->parent == nullptr) ui_element_release(column_stack);
}

// The column of lines stands under the row's own texts.
void UiDetailRow::prepare() {
  UiListRow::prepare();
  // The parent test lets prepare run again without adding the column twice; row_set_title depends
  // on that.
  if (column_stack->parent == nullptr) text_stack->add_child(column_stack);
}

// Set once the column of lines is in, the caption goes in over it.
void UiDetailRow::row_set_title(const char* text) {
  const bool lines_in = column_stack->parent == text_stack;
  if (lines_in) ui_element_remove_child(text_stack, column_stack);
  UiListRow::row_set_title(text);
  // Hangs the column back below the new caption. This works only if the removal above cleared the
  // column's parent.
  if (lines_in) prepare();
}

void UiDetailRow::on_stage_enter_begin(UiStageRef* stage) {
  UiListRow::on_stage_enter_begin(stage);
  // A temporary description made of the title and a fixed kind; the row's own stays untouched for
  // the way out. Without a panel host nothing is shown.
  UiHeaderDescription shown;
  str_copy_trunc128(shown.first, title.c_str());
  shown.kind = uc::kDetailDescriptionKind;
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_show_description(host, &shown);
}

void UiDetailRow::on_stage_leave_begin(UiStageRef* stage) {
  UiListRow::on_stage_leave_begin(stage);
  if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_show_description(host, &description);
}

void ui_detail_row_add_primary(UiDetailRow* row, int32_t index, const char* text, int32_t) {
  // The range test comes first because the index reads the table of fixed texts. It selects only
  // that text, not a position: lines stand in the order of the calls, and repeating an index adds
  // another line. The value is not used.
  if (index < 0 || index > 3 || ends(text, uc::kDetailPrimaryEnds[index])) return;
  add_line(row, row->primary_stack, text, uc::kDetailPrimaryIcon);
}

void ui_detail_row_add_secondary(UiDetailRow* row, int32_t index, const char* text, int32_t) {
  if (index < 0 || index > 1 || ends(text, uc::kDetailSecondaryEnds[index])) return;
  add_line(row, row->secondary_stack, text, uc::kDetailSecondaryIcon);
}

// Call once, after the last line: each call appends a further gap to the text stack and a spacer
// to the button strip. The inner stacks are arranged before those that hold them, so that the
// highlight's width is measured on the final content.
void ui_detail_row_finish_layout(UiDetailRow* row) {
  ui_vstack_arrange(row->primary_stack);
  ui_vstack_arrange(row->secondary_stack);
  ui_hstack_arrange(row->button_strip);
  ui_vstack_arrange(row->column_stack);
  ui_vstack_arrange(row->text_stack);
  row->highlight->layout();
  const float highlight_width = ui_element_bounds_width(row->highlight);
  row->text_stack->add_child(ui_spacer_create(0.0f, uc::kDetailGap));
  // The spacer pushes the button to the right: a highlight 600 wide, a button of 160 and a margin
  // of 20 give a gap of 420. Without a button its width counts as 0.
  const float button_width = row->first_button != nullptr ? ui_element_bounds_width(row->first_button) : 0.0f;
  // A button wider than the room gets a negative gap.
  row->button_strip->add_child(
      ui_spacer_create(highlight_width - button_width - uc::kDetailButtonMargin, uc::kDetailGap));
  if (row->button_count > 0) {
    if (UiElement* parent = ui_element_get_parent(row->button_strip))
      ui_element_remove_child(parent, row->button_strip);
    // Appending the strip puts it below the lines; it has to leave its former parent first.
    row->text_stack->add_child(row->button_strip);
    if (row->first_button != nullptr) {
      if (UiElement* parent = ui_element_get_parent(row->first_button))
        ui_element_remove_child(parent, row->first_button);
      // Taken out and added again so that the button stands after the spacer.
      row->button_strip->add_child(row->first_button);
    }
  }
  ui_list_row_arrange(row);
}

UiDetailRow* ui_detail_row_build_by_keys(UiElement* owner, const UiHeaderDescription* description,
                                         const UiDetailKeys& keys) {
  UiDetailRow* row = detail_row(owner, description, uc::kDetailTitleFormatA, text_of_key(keys.title_key));
  row->row_set_title(get_message_text(uc::kDetailRowText));
  row->prepare();
  // Each key is tried on its own: an absent line is skipped and those after it still appear,
  // unlike in the build by texts.
  for (int i = 0; i < 4; ++i)
    ui_detail_row_add_primary(row, i, text_of_key(keys.primary_keys[i]), keys.primary_values[i]);
  for (int i = 0; i < 2; ++i) ui_detail_row_add_secondary(row, i, text_of_key(keys.secondary_keys[i]), 0);
  ui_detail_row_finish_layout(row);
  ui_list_row_arrange(row);
  return row;
}

UiDetailRow* ui_detail_row_build_by_texts(UiElement* owner, const UiHeaderDescription* description,
                                          const UiDetailTexts& texts) {
  UiDetailRow* row = detail_row(owner, description, uc::kDetailTitleFormatB, or_empty(texts.name));
  row->prepare();
  for (int i = 0; i < 4 && !ends(texts.primary[i], uc::kDetailPrimaryEnds[i]); ++i)
    ui_detail_row_add_primary(row, i, texts.primary[i], texts.primary_values[i]);
  // The second line is considered only when the first is present.
  if (!ends(texts.secondary[0], uc::kDetailSecondaryEnds[0])) {
    ui_detail_row_add_secondary(row, 0, texts.secondary[0], texts.secondary_values[0]);
    ui_detail_row_add_secondary(row, 1, texts.secondary[1], texts.secondary_values[1]);
  }
  // The lines are already in, so this call lifts them out and sets them back under the caption.
  row->row_set_title(get_message_text(uc::kDetailRowText));
  ui_detail_row_finish_layout(row);
  ui_list_row_arrange(row);
  return row;
}

}  // namespace vantor
