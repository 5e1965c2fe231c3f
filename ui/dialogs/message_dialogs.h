// The modal dialogs of the toolkit. The dialog base keeps a tag, an accept
// and a cancel button and turns their events into on_accept and on_cancel;
// a back input cancels a dialog of tag 0, and the controller's accept runs
// the focused button (the accept button at first; previous and next move
// the focus, which pulses). The message dialog is a titled panel behind one
// centred column of an optional image, text, extra element and its buttons;
// the prompt dialog a header over a column that ends in a row of buttons,
// which can also answer the controller's accept and cancel controls.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiImage;
class UiSpacer;
class UiStack;
class UiText;
class UiTitledPanelB;
class UiFramedLabel;

class UiDialogBase : public UiElement {
 public:
  explicit UiDialogBase(int32_t tag);  // ui_dialog_base_construct
  // The handler first; a tag-0 dialog cancels on back in a list or
  // release-inside event; the controller's accept runs the focused button.
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  // An enabled accept button runs on_accept, an enabled cancel button
  // on_cancel (whatever the code); 1 otherwise.
  virtual int32_t on_child_event(UiElement* element, int32_t code, const void* param);
  virtual int32_t on_accept();  // the base answers 1
  virtual int32_t on_cancel();  // the base answers 1

  int32_t tag;
  UiElement* accept_button = nullptr;
  UiElement* cancel_button = nullptr;
  UiElement* focused = nullptr;  // the button the controller's accept runs
};

int32_t ui_dialog_base_on_child_event(UiDialogBase* dialog, UiElement* element, int32_t code);
// Moves the focus to the button (its pulse on, the old one's off).
void ui_dialog_focus(UiDialogBase* dialog, UiElement* button);
// The routine of the dialogs' adaptors: the owner's on_child_event.
int32_t ui_dialog_route_event(void* owner, UiElement* element, int32_t code, const UiInputEvent* event);
inline int32_t ui_message_dialog_route_event(void* owner, UiElement* element, int32_t code,
                                             const UiInputEvent* event) {
  return ui_dialog_route_event(owner, element, code, event);
}

class UiMessageDialog : public UiDialogBase {
 public:
  // ui_message_dialog_construct: marker_kind 1 gives the panel a close
  // marker; title null a panel without title.
  UiMessageDialog(int32_t tag, int32_t marker_kind, const char* title);
  ~UiMessageDialog() override;
  void update_bounds() override;  // the panel's bounds
  int32_t on_child_event(UiElement* element, int32_t code, const void* param) override;
  int32_t on_accept() override;  // ui_modal_close_with_sound_b
  int32_t on_cancel() override;  // ui_modal_cancel_with_sound

  UiTitledPanelB* panel;
  UiText* text = nullptr;
  UiImage* image = nullptr;
  UiElement* extra = nullptr;
  int32_t button_count = 0;
  UiStack* body;
  UiStack* buttons;
  float centre_y;
  uint8_t state = 0;  // 0x80: built
};

inline constexpr uint8_t kDialogBuilt = 0x80;

void ui_message_dialog_set_text(UiMessageDialog* dialog, const char* string);
void ui_message_dialog_set_image(UiMessageDialog* dialog, const char* image_name);
inline void ui_message_dialog_set_extra(UiMessageDialog* dialog, UiElement* element) { dialog->extra = element; }
// A labelled button A with the handler (owned by the button), under the
// ones before it with a square gap.
UiElement* ui_message_dialog_add_button(UiMessageDialog* dialog, const char* label, UiEventHandler* handler);
UiElement* ui_message_dialog_add_accept_button(UiMessageDialog* dialog, const char* label);
// The accept and the cancel button, one under the other.
void ui_message_dialog_add_accept_cancel_buttons(UiMessageDialog* dialog, const char* accept_label,
                                                 const char* cancel_label);
// The form the front end's confirmations share: the text, an accept button
// and a cancel button (null: the accept button alone), then the finish.
void ui_message_dialog_fill(UiMessageDialog* dialog, const char* text, const char* accept_label,
                            const char* cancel_label);
// A centred text in the dialogs' font and line width, for an extra line.
UiText* ui_dialog_text_create(const char* string);
// Builds the body and arranges the dialog; once, after the setters.
void ui_message_dialog_finish(UiMessageDialog* dialog);
void ui_message_dialog_arrange(UiMessageDialog* dialog);
inline UiTitledPanelB* ui_message_dialog_get_panel(UiMessageDialog* dialog) { return dialog->panel; }
// The closing routines: sound 27 or 26, then the dialog popped; 1.
int32_t ui_modal_close_with_sound_b(UiElement* dialog);
int32_t ui_modal_cancel_with_sound(UiElement* dialog);

class UiPromptDialog : public UiDialogBase {
 public:
  // The header shows the title; the dialog is centred on centre_y and
  // plays open_sound when finished.
  UiPromptDialog(int32_t tag, const char* title, float centre_y, int32_t open_sound);
  ~UiPromptDialog() override;  // ui_prompt_dialog_destruct
  void update(float dt) override;  // ui_prompt_dialog_update
  void update_bounds() override;   // the header's bounds
  int32_t on_accept() override;    // ui_modal_close_with_sound
  int32_t on_cancel() override;    // ui_prompt_dialog_cancel
  // A labelled button for each label given, the first the accept button,
  // the second the cancel button, in the button row.
  virtual void add_buttons(const char* accept_label, const char* cancel_label);

  UiFramedLabel* header;
  UiText* text = nullptr;
  UiImage* image = nullptr;
  UiElement* extra = nullptr;
  UiSpacer* gap;
  UiStack* body;
  UiStack* buttons;
  int32_t button_count = 0;
  float centre_y;
  int32_t open_sound;
  uint8_t state = 0;  // 0x80: built
  uint8_t trigger_controls = 0;
  int32_t opening_action;
};

void ui_prompt_dialog_set_text(UiPromptDialog* dialog, const char* string);
void ui_prompt_dialog_set_image(UiPromptDialog* dialog, const char* image_name);
inline void ui_prompt_dialog_set_extra(UiPromptDialog* dialog, UiElement* element) { dialog->extra = element; }
inline void ui_prompt_dialog_set_trigger_controls(UiPromptDialog* dialog, uint8_t on) { dialog->trigger_controls = on; }
inline UiFramedLabel* ui_prompt_dialog_header(UiPromptDialog* dialog) { return dialog->header; }
inline void ui_prompt_dialog_add_accept_button(UiPromptDialog* dialog, const char* label) {
  dialog->add_buttons(label, nullptr);
}
void ui_prompt_dialog_arrange(UiPromptDialog* dialog);
void ui_prompt_dialog_finish(UiPromptDialog* dialog);
// The base's event handling, any handled answer as 1.
int32_t ui_prompt_dialog_on_event(UiPromptDialog* dialog, int32_t code, const UiInputEvent* event);
int32_t ui_prompt_dialog_cancel(UiElement* dialog);

}  // namespace vantor
