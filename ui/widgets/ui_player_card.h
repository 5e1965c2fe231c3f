// The front-end custom element: one record of the game's data (an id, a
// block of data bytes and a text) shown as a row of a picture, a gap and a
// text, built once; every live custom element is in a program-wide
// registry. A person is shown by the user row (ui/elements/user_row_element.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

class UiImage;
class UiStack;
class UiText;

// A record of the game's data as a custom element holds it.
struct UiObjectRecord {
  int32_t id = -1;  // -1: none
  uint8_t data[128] = {};
  int32_t length = 0;
  char text[256] = {};
};

// The record's picture: an image of the named picture at its texture's
// size; the picture data is kept for the element's own use.
class UiRecordPicture : public UiImage {
 public:
  UiRecordPicture(const void* data, const char* name);  // ui_record_picture_construct
  const void* data;
};

class UiCustomElement : public UiElement {
 public:
  // ui_custom_element_construct: empty until a build; counted and
  // registered.
  UiCustomElement();
  ~UiCustomElement() override;  // leaves the registry
  void update_bounds() override;  // the row's bounds

  UiObjectRecord record;
  UiStack* row = nullptr;
  float used_width = 0.0f;
  UiImage* picture = nullptr;
  UiStack* column = nullptr;
  UiText* name = nullptr;  // the text
  int32_t font = -2;
  float text_width = 0.0f;
  uint8_t built = 0;
  Vec4 colour;
  int32_t text_option = -1;
  uint32_t text_hash = 0;
  // The list rows' settings: the first flag, the toggle, the layout
  // parameter, and the dirty byte that asks for a new arrangement.
  uint8_t flag_a = 0;
  uint8_t toggle = 0;
  int32_t layout_param = 0;
  uint8_t dirty = 0;
};

// Every custom element constructed so far, and the live ones in the order
// they were made.
uint32_t ui_custom_element_count();
const std::vector<UiCustomElement*>& ui_custom_element_registry();
// The record row, built once: the picture (the font's default picture or
// the named one; font 3 or 1 also sets the gap after it), the gap and a
// column with the text in the font, wrapped at what the width leaves. A
// later call only assigns the record.
void ui_composite_row_build(UiCustomElement* element, const UiObjectRecord* record, int32_t font,
                            const void* picture_data, const char* picture_name, float width);
// The record copied in; once built, the hash of its text is taken again.
void object_record_assign(UiCustomElement* element, const UiObjectRecord* record);
// A record of a data block (at most 128 bytes taken) and a text (at most
// 255 characters), with no id.
void ui_object_record_fill(UiObjectRecord* out, const uint8_t* data, uint32_t length, const char* text);

// What the list rows set on a built row: its text and text colour (nothing
// before the build), its flag, toggle and layout parameter.
void ui_custom_element_set_text(UiCustomElement* element, const char* text);
void ui_custom_element_set_colour(UiCustomElement* element, const Vec4* colour);
inline void ui_custom_element_set_flag_a(UiCustomElement* element, uint8_t flag) { element->flag_a = flag; }
inline void ui_custom_element_set_toggle(UiCustomElement* element, uint8_t toggle) { element->toggle = toggle; }
inline void ui_custom_element_set_layout_param(UiCustomElement* element, int32_t value) {
  element->layout_param = value;
}
// The built row is arranged again from its texts.
void ui_custom_element_mark_dirty(UiCustomElement* element);

}  // namespace vantor
