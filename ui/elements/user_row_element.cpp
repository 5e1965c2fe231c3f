/*
 * Lays a person out as nested stacks: a horizontal one holds the picture, a gap and a vertical
 * one, which holds the name and, once given, the value text. user_row_set_user applies the person
 * and keeps the identity's hash, and each update compares that hash with the current one through
 * user_row_poll_user. User events and refresh requests only set refresh_pending, so their work
 * waits for the next update. ui_composite_row_build must run before the row shows anything; a
 * person set earlier is only stored.
 */
#include "ui/elements/user_row_element.h"

#include <algorithm>

#include "ui/bars/layout_presets.h"
#include "ui/constants.h"
#include "ui/elements/gamer_picture_element.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// The vertical stack goes first because it lies inside the horizontal one, which then places it in
// its new shape.
void arrange(UserRowElement* row) {
  if (row->vstack) ui_vstack_arrange(row->vstack);
  if (row->hstack) ui_hstack_arrange(row->hstack);
}

}  // namespace

UserRowElement::UserRowElement() {
  user_ref_init_empty(&user);
  user_listener_register(this);
}

UserRowElement::~UserRowElement() { user_listener_unregister(this); }

void UserRowElement::update(float dt) {
  UiElement::update(dt);
  // Applied on each update, so user_row_set_colour only has to store the colour and may be called
  // before the value text exists.
  if (value_text) ui_text_set_colour(value_text, &colour);
  user_row_poll_user(this);
}

void UserRowElement::update_bounds() {
  if (!built) return;
  if (hstack) ui_element_get_bounds(bounds, hstack);
  // Moves the right edge to the width given at build, whatever space the name really takes.
  if (fixed_width) bounds[2] = width;
}

void UserRowElement::on_user_changed(int32_t user_index) {
  // An index of -1 matches nothing, not even an event that carries -1.
  if (user.user_index != -1 && user.user_index == user_index) refresh_pending = 1;
}

void ui_composite_row_build(UserRowElement* row, const UserRef& user, int32_t font, int32_t picture_mode,
                            const char* picture_name, float width) {
  // The row is built once; later calls only apply the person.
  if (row->built) {
    user_row_set_user(row, user);
    return;
  }
  row->width = width;
  row->value_font = font;
  float gap = 0.0f;
  if (font == 3) {
    float pair[2];
    gap = ui_preset_pair_select_keep(pair)[0];
  } else if (font == 1) {
    gap = uc::kUserRowGap;
  }
  // reserved_width collects what the name cannot use: the gap here and the picture's width below.
  row->reserved_width += gap;
  row->hstack = new UiStack(1);
  ui_element_add_child(row, row->hstack);
  row->picture = new GamerPictureElement(picture_mode, picture_name ? picture_name : uc::kGamerPicturePlaceholder);
  row->hstack->add_child(row->picture);
  row->reserved_width += row->picture->width;
  row->hstack->add_child(ui_spacer_create(gap, 0.0f));
  row->vstack = new UiStack(0);
  row->hstack->add_child(row->vstack);
  row->name_text = new UiText;
  ui_text_set_markup(row->name_text, 0);
  ui_text_set_font(row->name_text, font);
  ui_text_set_char_limit(row->name_text, row->name_style);
  // At width 200 with a gap of 6 and a picture 40 wide, the name gets 154; a row narrower than its
  // reserve gives 0, not a negative width.
  ui_text_set_line_width(row->name_text, std::max(width - row->reserved_width, 0.0f));
  row->vstack->add_child(row->name_text);
  ui_hstack_set_align(row->hstack, 1);
  // Must be set before the next call, since user_row_set_user stops after storing the person on a
  // row that is not built.
  row->built = 1;
  user_row_set_user(row, user);
}

void user_row_set_user(UserRowElement* row, const UserRef& user) {
  // The poll passes the row's own user back in, and the test avoids copying it onto itself.
  if (&user != &row->user) row->user = user;
  if (!row->built) return;
  // This is the value the poll compares with, so storing it here keeps an applied person from
  // being applied again on the next update.
  row->identity_hash = user_id_hash(*user_ref_identity(&row->user));
  if (row->picture) {
    // The picture is built for its first user and only switched for later ones.
    if (gamer_picture_element_has_user(row->picture))
      gamer_picture_element_set_user(row->picture, row->user);
    else
      gamer_picture_element_build(row->picture, row->user);
  }
  if (row->name_text) ui_text_set_string(row->name_text, user_ref_name(&row->user));
  arrange(row);
}

void user_row_poll_user(UserRowElement* row) {
  // Catches an identity that changed without a user event.
  if (!row->refresh_pending && user_id_hash(*user_ref_identity(&row->user)) != row->identity_hash)
    row->refresh_pending = 1;
  if (row->refresh_pending) {
    user_row_set_user(row, row->user);
    row->refresh_pending = 0;
  }
}

void user_row_set_width(UserRowElement* row, float width) {
  if (row->name_text) ui_text_set_line_width(row->name_text, std::max(width - row->reserved_width, 0.0f));
  if (row->hstack) ui_hstack_arrange(row->hstack);
}

void user_row_set_value_text(UserRowElement* row, const char* text) {
  // Before the build there is no stack to hold the text, so the call is dropped and the string is
  // not kept.
  if (!row->vstack) return;
  // The value text is made on the first call, in the font kept from the build, and lands under the
  // name because it is added after it.
  if (!row->value_text) {
    row->value_text = new UiText;
    ui_text_set_markup(row->value_text, 0);
    ui_text_set_font(row->value_text, row->value_font);
    ui_text_set_line_width(row->value_text, row->width);
    ui_element_add_child(row->vstack, row->value_text);
    ui_text_set_string(row->value_text, uc::kUserRowInitialValueText);
    arrange(row);
  }
  ui_text_set_string(row->value_text, text);
  ui_vstack_arrange(row->vstack);
}

void user_row_set_name_colour(UserRowElement* row, const Vec4& colour) {
  if (row->name_text) ui_text_set_colour(row->name_text, &colour);
}
void user_row_set_name_colour2(UserRowElement* row, const Vec4& colour) {
  if (row->name_text) ui_text_set_colour2(row->name_text, &colour);
}
void user_row_set_name_colour3(UserRowElement* row, const Vec4& colour) {
  if (row->name_text) ui_text_set_colour3(row->name_text, &colour);
}
void user_row_set_name_style(UserRowElement* row, int32_t word) {
  // Kept as well as applied, so a limit set before the build reaches the name text when that is
  // made.
  row->name_style = word;
  if (row->name_text) ui_text_set_char_limit(row->name_text, word);
}
void user_row_set_colour(UserRowElement* row, const Vec4& colour) { row->colour = colour; }
void user_row_set_fixed_width(UserRowElement* row, uint8_t value) { row->fixed_width = value; }
void user_row_request_refresh(UserRowElement* row) { row->refresh_pending = 1; }
void user_row_set_picture_framed(UserRowElement* row, uint8_t on) {
  if (row->picture) gamer_picture_element_set_framed(row->picture, on);
}
void user_row_set_picture_frame_colour(UserRowElement* row, const Vec4& colour) {
  if (row->picture) gamer_picture_element_set_frame_colour(row->picture, colour);
}

}  // namespace vantor
