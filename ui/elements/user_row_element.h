// One person in a row: the gamer picture beside the name, optionally a value
// text under the name. The row keeps itself current: a user event for its
// user, a changed identity or a requested refresh applies the person again.
#pragma once

#include <cstdint>

#include "core/people/user_ref.h"
#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class GamerPictureElement;
class UiStack;
class UiText;

class UserRowElement : public UiElement, public UserListener {
 public:
  // Registered as a user listener until it goes.
  UserRowElement();
  ~UserRowElement() override;

  void update(float dt) override;   // user_row_update
  void update_bounds() override;    // user_row_update_bounds
  void on_user_changed(int32_t user_index) override;  // user_row_on_user_changed

  UserRef user;
  UiStack* hstack = nullptr;
  float reserved_width = 0.0f;
  GamerPictureElement* picture = nullptr;
  UiStack* vstack = nullptr;
  UiText* name_text = nullptr;
  UiText* value_text = nullptr;
  int32_t value_font = -2;
  float width = 0.0f;
  uint8_t built = 0;
  uint8_t fixed_width = 0;
  uint8_t refresh_pending = 0;
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  uint32_t identity_hash = 0;
  int32_t name_style = -1;
};

// Builds the row's children once (picture, gap, the name in a vertical stack)
// and applies the person; a built row only applies the person. The font is
// the name's and the value text's and picks the gap (3: the preset pair's
// first value, 1: the row gap, others none); a null picture name keeps the
// placeholder.
void ui_composite_row_build(UserRowElement* row, const UserRef& user, int32_t font, int32_t picture_mode,
                            const char* picture_name, float width);

void user_row_set_user(UserRowElement* row, const UserRef& user);
void user_row_poll_user(UserRowElement* row);
void user_row_set_width(UserRowElement* row, float width);
void user_row_set_value_text(UserRowElement* row, const char* text);
void user_row_set_name_colour(UserRowElement* row, const Vec4& colour);
void user_row_set_name_colour2(UserRowElement* row, const Vec4& colour);
void user_row_set_name_colour3(UserRowElement* row, const Vec4& colour);
void user_row_set_name_style(UserRowElement* row, int32_t word);
void user_row_set_colour(UserRowElement* row, const Vec4& colour);
void user_row_set_fixed_width(UserRowElement* row, uint8_t value);
void user_row_request_refresh(UserRowElement* row);
void user_row_set_picture_framed(UserRowElement* row, uint8_t on);
void user_row_set_picture_frame_colour(UserRowElement* row, const Vec4& colour);

}  // namespace vantor
