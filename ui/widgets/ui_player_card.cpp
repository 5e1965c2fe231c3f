/*
 * Shows one data record as a row of picture, gap and text, and keeps a program-wide list of the
 * live elements. The constructor only registers the element; ui_composite_row_build creates the
 * children on its first call and afterwards just hands the record to object_record_assign. Storing
 * a record does not change the shown text, which is set through ui_custom_element_set_text.
 * ui_custom_element_mark_dirty lays the row out, and the element's bounds are taken from that row.
 */
#include "ui/widgets/ui_player_card.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ui/bars/layout_presets.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_image.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/ui_stack.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
// Only goes up, so it counts constructions; the registry holds the elements still alive.
uint32_t g_constructed = 0;
std::vector<UiCustomElement*>& registry() {
  // Built on the first call, so an element constructed during static initialisation still finds a
  // ready vector.
  static std::vector<UiCustomElement*> live;
  return live;
}
}  // namespace

UiRecordPicture::UiRecordPicture(const void* data_, const char* name) : UiImage(uc::kRecordPictureName), data(data_) {
  // The build passes null when the font is neither 3 nor 1 and the caller names no picture; no
  // texture is set then.
  if (name != nullptr) ui_image_set_texture(this, name, 0);
}

UiCustomElement::UiCustomElement() : UiElement(uc::kCustomElementName), colour(ui_colour_palette[0]) {
  ++g_constructed;
  registry().push_back(this);
}

UiCustomElement::~UiCustomElement() { std::erase(registry(), this); }

uint32_t ui_custom_element_count() { return g_constructed; }
const std::vector<UiCustomElement*>& ui_custom_element_registry() { return registry(); }

void object_record_assign(UiCustomElement* element, const UiObjectRecord* record) {
  element->record = *record;
  // A source text that fills all 256 bytes has no terminator; this one keeps the hash loop inside
  // the array.
  element->record.text[sizeof element->record.text - 1] = '\0';
  if (element->built == 0) return;
  uint32_t hash = 0;
  // Wraps at 32 bits; "ab" gives 97 * 31 + 98 = 3105. The cast makes bytes above 127 hash alike
  // whether char is signed or not.
  for (const char* c = element->record.text; *c != '\0'; ++c) hash = hash * 31u + uint8_t(*c);
  element->text_hash = hash;
}

void ui_composite_row_build(UiCustomElement* element, const UiObjectRecord* record, int32_t font,
                            const void* picture_data, const char* picture_name, float width) {
  if (element->built != 0) {
    object_record_assign(element, record);
    return;
  }
  element->text_width = width;
  element->font = font;
  float gap = 0.0f;
  const char* picture = nullptr;
  if (font == 3) {
    float pair[2];
    ui_preset_pair_select_keep(pair);
    gap = pair[0];
    picture = uc::kRecordPictures[0];
  } else if (font == 1) {
    gap = uc::kRecordRowGap;
    picture = uc::kRecordPictures[1];
  }
  if (picture_name != nullptr) picture = picture_name;
  element->used_width += gap;
  element->row = ui_hstack_construct();
  element->add_child(element->row);
  element->picture = new UiRecordPicture(picture_data, picture);
  element->row->add_child(element->picture);
  float b[4];
  ui_element_get_bounds(b, element->picture);
  element->used_width += b[2] - b[0];
  // used_width now holds gap and picture: a width of 200, a gap of 10 and a picture 50 wide leave
  // 140.
  element->text_width = width - element->used_width;
  // The negated test turns a NaN into 0 as well as a negative remainder.
  if (!(element->text_width > 0.0f)) element->text_width = 0.0f;
  element->row->add_child(ui_spacer_create(gap, 0.0f));
  element->column = ui_vstack_construct();
  element->row->add_child(element->column);
  element->name = new UiText(uc::kCustomElementTextName);
  ui_text_set_markup(element->name, 0);
  ui_text_set_font(element->name, font);
  ui_text_set_char_limit(element->name, element->text_option);
  ui_text_set_line_width(element->name, element->text_width);
  element->column->add_child(element->name);
  ui_hstack_set_align(element->row, 1);
  // Must come before the assign, which skips the hash while built is 0.
  element->built = 1;
  object_record_assign(element, record);
}

// out is reset before data and text are read, so neither may point into it.
void ui_object_record_fill(UiObjectRecord* out, const uint8_t* data, uint32_t length, const char* text) {
  *out = UiObjectRecord{};
  const uint32_t n = data != nullptr ? std::min<uint32_t>(length, sizeof out->data) : 0;
  if (n > 0) std::memcpy(out->data, data, n);
  out->length = int32_t(n);
  std::snprintf(out->text, sizeof out->text, "%s", text != nullptr ? text : "");
}

void ui_custom_element_set_text(UiCustomElement* element, const char* text) {
  if (element->name != nullptr) ui_text_set_string(element->name, text);
}

void ui_custom_element_set_colour(UiCustomElement* element, const Vec4* colour) {
  element->colour = *colour;
  if (element->name != nullptr) ui_text_set_colour(element->name, colour);
}

void ui_custom_element_mark_dirty(UiCustomElement* element) {
  element->dirty = 1;
  // Before the build there is nothing to arrange, and the dirty byte stays 1.
  if (element->row == nullptr) return;
  ui_hstack_arrange(element->row);
  element->dirty = 0;
}

void UiCustomElement::update_bounds() {
  if (row != nullptr) ui_element_bounds_from(this, row);
  else ui_element_clear_bounds(this);
}

}  // namespace vantor
