// The front-end player card: a picture and a name in a row, filled from an
// identity record (a user's index, or an identity of its own with a name).
#pragma once

#include <cstdint>

#include "core/session/blob_record.h"
#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiImage;
class UiStack;
class UiText;

class UiCustomElement : public UiElement {
 public:
  // ui_custom_element_construct: empty until a build.
  UiCustomElement();
  void update_bounds() override;  // the row's bounds

  UiStack* row = nullptr;
  UiImage* picture = nullptr;
  UiText* name = nullptr;
  Vec4 text_colour{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 text_colour3{1.0f, 1.0f, 1.0f, 1.0f};
};

// Builds the card's children anew from the record at the width: the picture,
// a gap and the name (a user's shown name when the record names a user, else
// its own name), the name shrunk to what the width leaves.
void ui_composite_row_build(UiCustomElement* card, const BlobRecord* record, uint8_t flag_a, uint8_t flag_b,
                            uint8_t flag_c, float width);
void ui_custom_element_set_text_colour(UiCustomElement* card, const Vec4* colour);
void ui_custom_element_set_text_colour3(UiCustomElement* card, const Vec4* colour);

}  // namespace vantor
