/*
 * Builds record rows: a caption over a group of up to four items, and a second group of up to two
 * whose heading stays hidden until it is used. prepare makes the stacks and headings, and the item
 * setters do nothing until their stack exists. The two creators share one course and differ in the
 * label format and in which words of the entry they read. They fill the first group only.
 */
#include "ui/records/record_rows.h"

#include "ui/toolkit/ui_modal_stack.h"

#include <cstdio>
#include <cstring>

#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "ui/constants.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

UiRecordItem::UiRecordItem(const char* caption_text, const char* icon_key)
    : UiElement(uc::kRecordItemName), stack(ui_hstack_construct()) {
  ui_hstack_set_align(stack, 1);
  add_child(stack);
  char name[160];
  // A null key is formatted as an empty text, and a name too long for the buffer is cut. The same
  // finished name is kept in icon_name and used for the texture.
  std::snprintf(name, sizeof name, uc::kRecordItemIconFormat, icon_key != nullptr ? icon_key : "");
  icon_name = name;
  icon = new UiImage(uc::kRecordItemName);
  ui_image_set_texture(icon, name, 0);
  stack->add_child(icon);
  stack->add_child(ui_spacer_create(uc::kRecordItemGap, 0.0f));
  caption = new UiText(uc::kRecordItemName);
  ui_text_set_font(caption, uc::kRecordItemFont);
  ui_text_set_string(caption, caption_text != nullptr ? caption_text : "");
  stack->add_child(caption);
  ui_hstack_arrange(stack);
}

// Copies the bounds without arranging the stack, so they reflect its last arrangement.
void UiRecordItem::update_bounds() { ui_element_bounds_from(this, stack); }

void UiRecordItem::set_text(const char* text) { ui_text_set_string(caption, text); }

UiRecordRow::UiRecordRow(int32_t id_, const UiRecordRowRecord* source, const char* label)
    : UiListRow(nullptr, uc::kRecordRowId, uc::kRecordRowWidth), row_id(id_) {
  // A null source leaves the record as its own default.
  if (source != nullptr) record = *source;
  label_text = label != nullptr ? label : "";
}

namespace {

UiStack* column(UiElement* parent) {
  UiStack* s = ui_vstack_construct();
  ui_vstack_set_align(s, 0);
  parent->add_child(s);
  return s;
}

UiText* heading(UiElement* parent, int32_t message) {
  auto* t = new UiText(uc::kRecordRowName);
  ui_text_set_string(t, get_message_text(message));
  ui_text_set_font(t, 3);
  parent->add_child(t);
  return t;
}

const char* key_or_default(const char* key, const char* empty_key, const char* default_key) {
  // The default key replaces both a null key and the list's own marker for an empty one.
  return key == nullptr || std::strcmp(key, empty_key) == 0 ? default_key : key;
}

void add_item(UiRecordRow* row, UiStack* list, UiRecordItem** slot, const char* caption, const char* key) {
  // Use each slot once: the item is appended with a gap above it, so a second call for the same
  // index adds another item and points the slot at the new one, while the old one stays in the
  // list.
  list->add_child(ui_spacer_create(0.0f, uc::kRecordRowItemGap));
  *slot = new UiRecordItem(caption, key);
  list->add_child(*slot);
  row->highlight->refresh();
  ui_list_row_arrange(row);
}

}  // namespace

int32_t UiRecordRow::confirm() { return ui_modal_close_with_sound(this); }
int32_t UiRecordRow::cancel() { return ui_modal_close_with_sound_26(this); }

void UiRecordRow::prepare() {
  // The base goes first, since the text stack is used right after it. There is no guard against a
  // second run, which would add another set of stacks and headings.
  UiListRow::prepare();
  ui_vstack_set_align(text_stack, 0);
  outer_stack = column(text_stack);
  first_stack = column(outer_stack);
  first_heading = heading(first_stack, uc::kRecordHeadingA);
  outer_stack->add_child(ui_spacer_create(0.0f, uc::kRecordRowHeadingGap));
  outer_stack->add_child(ui_spacer_create(0.0f, uc::kRecordRowHeadingGap));
  second_stack = column(outer_stack);
  second_heading = heading(second_stack, uc::kRecordHeadingB);
  // Hidden until ui_record_row_set_item_b is called.
  ui_element_set_visible(second_heading, 0);
}

void ui_record_row_set_item_a(UiRecordRow* row, int32_t index, const char* caption, const char* key) {
  if (index < 0 || index > 3 || row->first_stack == nullptr) return;
  add_item(row, row->first_stack, &row->first_items[index], caption,
           key_or_default(key, uc::kRecordListEmptyKeyA, uc::kRecordListDefaultKeyA));
}

void ui_record_row_set_item_b(UiRecordRow* row, int32_t index, const char* caption, const char* key) {
  if (row->second_stack == nullptr) return;
  // Stands before the index test, so a call with an index outside 0 to 1 shows the heading without
  // adding an item.
  ui_element_set_visible(row->second_heading, 1);
  if (index < 0 || index > 1) return;
  add_item(row, row->second_stack, &row->second_items[index], caption,
           key_or_default(key, uc::kRecordListEmptyKeyB, uc::kRecordListDefaultKeyB));
}

void ui_record_row_arrange(UiRecordRow* row) {
  // The outer stack comes last because it holds the other two and needs their sizes. Stacks not
  // made yet are skipped.
  for (UiStack* s : {row->first_stack, row->second_stack, row->outer_stack})
    if (s != nullptr) ui_vstack_arrange(s);
  ui_list_row_arrange(row);
}

namespace {

const char* text_of_key(const char* key) { return text_lookup_by_key(key != nullptr ? key : ""); }

// The creators' shared course; the entry's words are counted from 1.
UiRecordRow* create(int32_t id, const UiRecordRowRecord* record, const char* const* entry, const char* format,
                    int name_word, int caption_word, int icon_word) {
  // A longer label is cut to this size.
  char label[uc::kRecordLabelSize];
  std::snprintf(label, sizeof label, format, text_of_key(entry[name_word - 1]),
                get_message_text(uc::kRecordLabelMessage));
  auto* row = new UiRecordRow(id, record, label);
  row->row_set_title(get_message_text(uc::kRecordRowText));
  ui_record_row_build(row);
  // All four items are added, with no test for an empty caption. The caption words are keys to
  // look up, while the icon words are passed on as they are; a null word is accepted in either
  // place.
  for (int i = 0; i < 4; ++i)
    ui_record_row_set_item_a(row, i, text_of_key(entry[caption_word - 1 + i]), entry[icon_word - 1 + i]);
  ui_record_row_arrange(row);
  ui_list_row_arrange(row);
  return row;
}

}  // namespace

UiRecordRow* ui_record_row_create_a(int32_t id, const UiRecordRowRecord* record, const char* const* entry) {
  // Reads the label key at entry[0], the captions at entry[11] to entry[14] and the icons at
  // entry[15] to entry[18], so the entry needs at least 19 words.
  return create(id, record, entry, uc::kRecordLabelFormatA, 1, 12, 16);
}

UiRecordRow* ui_record_row_create_b(int32_t id, const UiRecordRowRecord* record, const char* const* entry) {
  // Reads the label key at entry[2], the captions at entry[6] to entry[9] and the icons at
  // entry[10] to entry[13]; at least 14 words are needed.
  return create(id, record, entry, uc::kRecordLabelFormatB, 3, 7, 11);
}

}  // namespace vantor
