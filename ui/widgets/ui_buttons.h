// The labelled buttons and their siblings: push buttons that take input
// (pointer gestures reach them through the UI manager's routing), hand
// every gesture to their handler and, when the handler took it and the
// button is enabled, answer it with the UI sounds (a press 28, a release
// inside 27) and a colour flash. While the pressed bit (the press highlight
// or a dialog's focus) is set the body pulses in the fade's colour, or the
// flash's while it runs. A and B are a framed box with a centred label (B's
// fill drawn with blend 0, and less tall); C's body is a titled label whose
// title is the button text; the image button is an image tinted by its
// state. The two-image toggle flips between its two pictures on a release.
#pragma once

#include <cstdint>

#include "ui/animation/ui_colour_fade.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

class UiFramedLabel;
class UiFramedWidgetA;
class UiText;

// The flash is the blink record.
using UiColourFlash = UiColourBlink;
inline void ui_colour_flash_init(UiColourFlash* flash, int32_t kind) { ui_colour_blink_init(flash, kind); }
inline void ui_colour_flash_start(UiColourFlash* flash) { ui_colour_blink_start(flash); }
inline void ui_colour_flash_update(UiColourFlash* flash, float dt) { ui_colour_blink_update(flash, dt); }
inline uint8_t ui_colour_flash_active(const UiColourFlash* flash) { return ui_colour_blink_is_active(flash); }

class UiButtonA : public UiElement {
 public:
  UiButtonA();  // ui_button_a_construct
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // ui_button_a_handle_input
  void update(float dt) override;                                       // the colours
  void update_bounds() override;                                        // the background's

  UiFramedWidgetA* background;  // child
  UiText* label;                // child
  UiColourFade fade;
  UiColourFlash flash;

 protected:
  UiButtonA(UiFramedWidgetA* background, float height);
};

class UiButtonB : public UiButtonA {
 public:
  UiButtonB();  // ui_button_b_construct
};

// Allocated, constructed, the label's string set and laid out.
UiButtonA* ui_button_a_create(const char* text);
UiButtonB* ui_button_b_create(const char* text);
// The label centred on the button's bounds, which become its hit rectangle.
void ui_button_a_layout(UiButtonA* button);
inline void ui_button_b_layout(UiButtonA* button) { ui_button_a_layout(button); }
// The background resized, then the layout.
void ui_button_b_resize(UiButtonA* button, float width, float height);
void ui_button_a_set_text(UiButtonA* button, const char* text);

class UiButtonC : public UiElement {
 public:
  explicit UiButtonC(const char* text);  // ui_button_c_construct
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // ui_button_c_handle_input
  void update(float dt) override;  // the body's colour only
  void update_bounds() override;   // ui_button_c_update_bounds: the label's

  UiFramedLabel* label;  // child; its title is the button text
  UiColourFade pulse;
  UiColourFlash blink;
};
UiButtonC* ui_button_c_create(const char* text);
// The label sized, the hit rectangle (0, 0, width, height), the label laid out.
void ui_button_set_size(UiButtonC* button, float width, float height);
// The label's centre on (x, y), then its refresh.
void ui_button_c_set_centre(UiButtonC* button, float x, float y);

class UiImageButton : public UiImage {
 public:
  UiImageButton();
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // no flash
  void update(float dt) override;  // palette 20 pressed, 21 not, 25 disabled
};

// A new image button showing the picture (the option as for
// ui_image_set_texture), centred on (x, y); null when it cannot be made.
UiImageButton* ui_image_button_create(const char* picture, uint8_t option, float x, float y);

// The deleting destructors of the family.
inline void ui_button_a_delete(UiElement* button, uint32_t flags) { button->destroy(flags); }
inline void ui_button_b_delete(UiElement* button, uint32_t flags) { button->destroy(flags); }
inline void ui_button_c_delete(UiElement* button, uint32_t flags) { button->destroy(flags); }

// The two-image toggle: the on picture while its state is 1, the off one
// while it is 0; a release inside an enabled toggle that its handler leaves
// plays sound 27 and flips it. Its size is the larger picture each way.
// While the pressed bit (the press highlight or a dialog's focus) is set
// the pictures pulse in the fade's colour, as a button's body does.
class UiToggle : public UiElement {
 public:
  UiToggle();  // ui_toggle_construct
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // ui_toggle_on_pointer
  void update(float dt) override;  // the hit rectangle from the last bounds, the pictures' colour
  void update_bounds() override;   // (0, 0, widest, tallest)
  virtual void set_state(uint8_t state);

  UiImage* on_image = nullptr;   // child
  UiImage* off_image = nullptr;  // child
  uint8_t state = 0;
  UiColourFade fade;
};
void ui_toggle_init(UiToggle* toggle, const char* on_name, const char* off_name, uint8_t initial);
void ui_toggle_init_default(UiToggle* toggle, uint8_t initial);
// A default toggle, off, centred on (x, y).
UiToggle* ui_toggle_create(float x, float y);
inline void ui_toggle_set_state(UiToggle* toggle, uint8_t state) { toggle->set_state(state); }

}  // namespace vantor
