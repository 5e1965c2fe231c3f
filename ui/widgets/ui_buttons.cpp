/*
 * Turns pointer gestures into handler calls, sounds and colours for the text buttons, the image
 * button and the two-picture toggle. A button's gesture goes to its handler first, and only what
 * the handler takes is sounded or flashed. Colours are chosen later, in update, from the resting,
 * pressed and disabled ones. The text buttons take their bounds from their framed child, so a new
 * size has to reach that child before the layout. The toggle reverses the input rule: it flips
 * itself when its handler leaves the release alone.
 */
#include "ui/widgets/ui_buttons.h"

#include <algorithm>
#include <new>

#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// The family's answer to a gesture: the handler first; what it took is
// sounded and flashed while the button is enabled. Controller events of the
// list dispatch are not a button's: handed on, any of them would reach the
// dialog as a press of the topmost button (a cancel on every key).
bool button_input(UiElement* button, int32_t kind, const UiInputEvent* event, UiColourFlash* flash) {
  if (kind == kUiInputList) return false;
  if (ui_element_notify_handler(button, kind, event) == 0) return false;
  // A disabled button still reports the gesture as taken, but without sound or flash.
  if (ui_element_is_enabled(button) == 0) return true;
  if (kind == kUiPointerPress) {
    // A press is sounded but starts no flash; a release outside flashes silently, and a release
    // inside does both.
    sound_trigger(uc::kSoundButtonPress);
  } else if (kind == kUiPointerReleaseOutside) {
    if (flash != nullptr) ui_colour_flash_start(flash);
  } else if (kind == kUiPointerReleaseInside) {
    sound_trigger(uc::kSoundAccept);
    if (flash != nullptr) ui_colour_flash_start(flash);
  }
  return true;
}

// The pressed colour: the flash's while it runs, else the fade's.
const Vec4* pressed_colour(const UiColourFade* fade, const UiColourFlash* flash) {
  // Both pointers lead into the caller's fade or flash, so the colour is to be used at once and
  // not kept.
  return ui_colour_flash_active(flash) != 0 ? ui_colour_blink_colour(flash) : ui_colour_fade_colour(fade);
}

}  // namespace

// ---- A and B.

UiButtonA::UiButtonA() : UiButtonA(new UiFramedWidgetA(uc::kButtonBackgroundName, uc::kStyleFirstBackground),
                                   uc::kButtonAHeight) {}

UiButtonA::UiButtonA(UiFramedWidgetA* background_, float height) : UiElement(uc::kButtonName) {
  ui_colour_fade_init(&fade, 0);
  ui_colour_flash_init(&flash, 0);
  background = background_;
  ui_element_add_child(this, background);
  label = new UiText(uc::kButtonLabelName);
  ui_element_add_child(this, label);
  ui_element_set_pointer_target(this, 1);
  // The background needs its size before the layout, which centres the label in bounds taken from
  // the background.
  background->set_size(uc::kButtonWidth, height);
  ui_button_a_layout(this);
}

// Shares all of A's behaviour; the background and the starting height are what differ.
UiButtonB::UiButtonB() : UiButtonA(ui_framed_widget_a_plain_construct(uc::kButtonBackgroundName), uc::kButtonBHeight) {}

bool UiButtonA::handle_input(int32_t kind, const UiInputEvent* event) { return button_input(this, kind, event, &flash); }

void UiButtonA::update(float dt) {
  // Pressed, the background takes the fade's colour; the label keeps its
  // own, as a label in the colour of its background cannot be read.
  if (ui_element_is_pointer_inside(this) != 0)
    background->set_colour(pressed_colour(&fade, &flash));
  else
    background->set_colour(&ui_colour_palette[uc::kButtonBackgroundColour]);
  ui_text_set_colour(label, &ui_colour_palette[uc::kButtonLabelColour]);
  // Comes after the pressed and resting choice so that the disabled colour wins even with the
  // pointer inside.
  if (ui_element_is_enabled(this) == 0) background->set_colour(&ui_colour_palette[uc::kButtonDisabledColour]);
  // Fade and flash advance after the colours are set, and they do so whether or not the button is
  // pressed, so a flash started by a release runs on to its end.
  ui_colour_fade_update(&fade, dt);
  ui_colour_flash_update(&flash, dt);
}

void UiButtonA::update_bounds() { ui_element_bounds_from(this, background); }

UiButtonA* ui_button_a_create(const char* text) {
  auto* button = new UiButtonA;
  ui_text_set_string(button->label, text);
  ui_button_a_layout(button);
  return button;
}

UiButtonB* ui_button_b_create(const char* text) {
  auto* button = new UiButtonB;
  ui_text_set_string(button->label, text);
  ui_button_b_layout(button);
  return button;
}

// The label's anchor is the middle of the button: bounds of 200 by 60 put it at 100, 30 if
// kHalfFactor is 0.5. The same bounds become the hit rectangle, so this has to run again after a
// change of size.
void ui_button_a_layout(UiButtonA* button) {
  ui_text_set_halign(button->label, 2);
  ui_text_set_valign(button->label, 1);
  float b[4];
  ui_element_get_bounds(b, button);
  ui_element_set_position(button->label, uc::kHalfFactor * (b[2] - b[0]), uc::kHalfFactor * (b[3] - b[1]), 0.0f);
  ui_element_set_hit_rect(button, b);
}

void ui_button_b_resize(UiButtonA* button, float width, float height) {
  button->background->set_size(width, height);
  ui_button_b_layout(button);
}

void ui_button_a_set_text(UiButtonA* button, const char* text) {
  ui_text_set_string(button->label, text);
  ui_button_a_layout(button);
}

// ---- C.

UiButtonC::UiButtonC(const char* text) : UiElement(uc::kButtonName) {
  ui_colour_fade_init(&pulse, 0);
  ui_colour_flash_init(&blink, 0);
  label = new UiFramedLabel(text, uc::kButtonCFont, uc::kButtonBackgroundName, uc::kStyleFirstBackground);
  ui_element_add_child(this, label);
  ui_element_set_pointer_target(this, 1);
  ui_element_set_hit_rect(this, uc::kButtonCHitRect);
  ui_button_set_size(this, uc::kButtonCWidth, uc::kButtonCHeight);
}

bool UiButtonC::handle_input(int32_t kind, const UiInputEvent* event) { return button_input(this, kind, event, &blink); }

// The colour goes to the body fill of the framed label; its header band keeps its own look.
void UiButtonC::update(float dt) {
  if (ui_element_is_pointer_inside(this) != 0)
    label->set_colour(pressed_colour(&pulse, &blink));
  else
    label->set_colour(&ui_colour_palette[uc::kButtonBackgroundColour]);
  if (ui_element_is_enabled(this) == 0) label->set_colour(&ui_colour_palette[uc::kButtonDisabledColour]);
  ui_colour_fade_update(&pulse, dt);
  ui_colour_flash_update(&blink, dt);
}

void UiButtonC::update_bounds() { ui_element_bounds_from(this, label); }

UiButtonC* ui_button_c_create(const char* text) { return new UiButtonC(text); }

// The label is resized first because the button's bounds are read from it. The hit rectangle
// starts at the button's origin, so 200 by 60 gives 0, 0, 200, 60.
void ui_button_set_size(UiButtonC* button, float width, float height) {
  button->label->set_size(width, height);
  const float rect[4] = {0.0f, 0.0f, width, height};
  ui_element_set_hit_rect(button, rect);
  button->update_bounds();
  button->label->layout();
}

// It is the label that moves, not the button, so the button's bounds are taken again after the
// move.
void ui_button_c_set_centre(UiButtonC* button, float x, float y) {
  button->update_bounds();
  ui_element_set_centre(button->label, x, y);
  button->update_bounds();
  button->label->refresh();
}

// ---- The image button.

UiImageButton::UiImageButton() : UiImage(uc::kImageButtonName) { ui_element_set_pointer_target(this, 1); }

UiImageButton* ui_image_button_create(const char* picture, uint8_t option, float x, float y) {
  auto* button = new (std::nothrow) UiImageButton;
  // Allocation here does not throw, so a caller has to be ready for null.
  if (button == nullptr) return nullptr;
  ui_image_set_texture(button, picture, option);
  ui_element_set_centre(button, x, y);
  return button;
}

bool UiImageButton::handle_input(int32_t kind, const UiInputEvent* event) {
  // Without a flash the sounds remain, and the pressed look comes from update alone.
  return button_input(this, kind, event, nullptr);
}

void UiImageButton::update(float dt) {
  UiImage::update(dt);
  const int32_t entry = ui_element_is_pointer_inside(this) != 0 ? uc::kImageButtonPressedColour
                                                                : uc::kImageButtonColour;
  ui_image_set_colour(this, ui_colour_palette[entry]);
  // Overrides the colour just chosen, so a disabled button looks the same with the pointer inside
  // or out.
  if (ui_element_is_enabled(this) == 0) ui_image_set_colour(this, ui_colour_palette[uc::kButtonDisabledColour]);
}

// ---- The toggle.

UiToggle::UiToggle() : UiElement(uc::kToggleName) { ui_colour_fade_init(&fade, 0); }

bool UiToggle::handle_input(int32_t kind, const UiInputEvent* event) {
  // A handler that takes the release replaces the built-in behaviour: no sound, and the state
  // stays as it was.
  if (ui_element_notify_handler(this, kind, event) != 0) return true;
  if (kind == kUiPointerReleaseInside && ui_element_is_enabled(this) != 0) {
    sound_trigger(uc::kSoundAccept);
    // Any nonzero state goes to 0, and 0 goes to 1.
    set_state(state == 0 ? 1 : 0);
    return true;
  }
  return false;
}

void UiToggle::update(float dt) {
  UiElement::update(dt);
  // The hit rectangle follows the bounds at every update, so a change in the size of the pictures
  // reaches it without a separate layout call.
  ui_element_set_hit_rect(this, bounds);
  // Without a colour of its own a focused toggle would look like any other.
  static constexpr Vec4 kPlain{1.0f, 1.0f, 1.0f, 1.0f};
  const Vec4& colour = ui_element_is_pointer_inside(this) != 0 ? *ui_colour_fade_colour(&fade) : kPlain;
  for (UiImage* image : {on_image, off_image})
    if (image != nullptr) ui_image_set_colour_only(image, colour);
  ui_colour_fade_update(&fade, dt);
}

// Takes the larger width and the larger height of the two pictures, so flipping does not change
// the toggle's size. Pictures of 40 by 20 and 30 by 30 give 40 by 30.
void UiToggle::update_bounds() {
  float a[4], b[4];
  ui_element_get_bounds(a, on_image);
  ui_element_get_bounds(b, off_image);
  ui_element_set_bounds_size(this, std::max(a[2] - a[0], b[2] - b[0]), std::max(a[3] - a[1], b[3] - b[1]));
}

// Shows one picture and hides the other. It neither sounds nor calls the handler, so code can set
// the state quietly.
void UiToggle::set_state(uint8_t value) {
  state = value;
  ui_element_set_visible(on_image, value);
  ui_element_set_visible(off_image, value == 0 ? 1 : 0);
}

void ui_toggle_init(UiToggle* toggle, const char* on_name, const char* off_name, uint8_t initial) {
  toggle->on_image = new UiImage(uc::kToggleImageName);
  ui_image_set_texture(toggle->on_image, on_name, 0);
  toggle->add_child(toggle->on_image);
  toggle->off_image = new UiImage(uc::kToggleImageName);
  ui_image_set_texture(toggle->off_image, off_name, 0);
  toggle->add_child(toggle->off_image);
  // Comes after both pictures are made, since setting the state switches their visibility.
  toggle->set_state(initial);
  ui_element_set_pointer_target(toggle, 1);
}

void ui_toggle_init_default(UiToggle* toggle, uint8_t initial) {
  ui_toggle_init(toggle, uc::kToggleImages[0], uc::kToggleImages[1], initial);
}

UiToggle* ui_toggle_create(float x, float y) {
  auto* toggle = new UiToggle;
  ui_toggle_init_default(toggle, 0);
  // Centred last, once the pictures that give the toggle its bounds are in place.
  ui_element_set_centre(toggle, x, y);
  return toggle;
}

}  // namespace vantor
