/*
 * Builds two kinds of modal dialog and turns input into accept or cancel calls. A dialog is
 * constructed, given its text, image, extra element and buttons, then finished once; finishing
 * stacks whatever was set into one column, focuses a button if there is one, and sizes the frame
 * round the column. A button's event passes through an adaptor from route_to to
 * ui_dialog_route_event and on to the dialog's on_child_event, which compares the element with the
 * stored accept and cancel buttons. Confirm input takes the same road by sending the focused
 * button a release event.
 */
#include "ui/dialogs/message_dialogs.h"

#include <algorithm>

#include "core/text/action_queue.h"
#include "platform/system/user_slot.h"
#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/item_cells.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"
#include "ui/widgets/ui_titled_panel.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
// Parts a dialog made but never attached go with it.
void release_loose(std::initializer_list<UiElement*> parts) {
  // Null entries are parts that were not set, and a part with a parent is left to that parent. A
  // dialog finished without buttons, for instance, still has its buttons stack loose, so it is
  // released here.
  for (UiElement* e : parts)
    if (e != nullptr && e->parent == nullptr) ui_element_release(e);
}

// The parameter type turns the dialog into a UiDialogBase pointer before it is stored as the
// owner. ui_dialog_route_event casts the void pointer back to exactly that type, which matters for
// a dialog with several base classes.
UiHandlerAdaptor* route_to(UiDialogBase* dialog) { return new UiHandlerAdaptor(dialog, &ui_dialog_route_event); }

UiText* text_of(const char* string) {
  auto* text = new UiText(uc::kDialogTextName);
  ui_text_set_string(text, string);
  return text;
}

UiImage* image_of(const char* name) {
  auto* image = new UiImage(uc::kDialogImageName);
  ui_image_set_texture(image, name, 0);
  return image;
}

// The column's optional parts, each after a gap: the image, the text
// (centred, at the line width), the extra element and the buttons.
void stack_parts(UiStack* body, UiImage* image, UiText* text, float line_width, UiElement* extra, UiElement* buttons) {
  // The gap belongs to the part that follows it, so an absent part leaves no double gap: an image
  // and buttons without text give gap, image, gap, buttons.
  auto gap_then = [&](UiElement* e) {
    body->add_child(ui_spacer_create(0.0f, uc::kDialogContentGap));
    body->add_child(e);
  };
  if (image != nullptr) gap_then(image);
  if (text != nullptr) {
    gap_then(text);
    ui_text_set_halign(text, 2);
    ui_text_set_line_width(text, line_width);
  }
  if (extra != nullptr) gap_then(extra);
  if (buttons != nullptr) gap_then(buttons);
}
}  // namespace

// ---- The base.

UiDialogBase::UiDialogBase(int32_t tag_) : UiElement(uc::kDialogName), tag(tag_) {}

bool UiDialogBase::handle_input(int32_t kind, const UiInputEvent* event) {
  if (ui_element_notify_handler(this, kind, event) != 0) return true;
  const uint32_t keys = event != nullptr ? event->reserved_word : 0;
  // Back is tested before the list-only filter below because it also counts in a release-inside
  // event. A dialog with another tag lets back fall through.
  if (tag == 0 && (kind == kUiInputList || kind == kUiPointerReleaseInside) && (keys & kUiKeyBack) != 0)
    return on_cancel() != 0;
  if (kind != kUiInputList) return false;
  if ((keys & kUiKeyConfirm) != 0) {
    UiElement* button = focused != nullptr ? focused : accept_button;
    if (button == nullptr) return false;
    // The button's own handler gets the event, so confirm works for buttons with custom handlers
    // too, not only for accept and cancel.
    ui_element_notify_handler(button, kUiPointerReleaseInside, event);
    return true;
  }
  // Up and down do the same thing, since there are just two places to go. From anything but the
  // accept button, including no focus, the focus lands on accept.
  if ((keys & (kUiKeyUp | kUiKeyDown)) != 0 && accept_button != nullptr && cancel_button != nullptr) {
    ui_dialog_focus(this, focused == accept_button ? cancel_button : accept_button);
    sound_trigger(uc::kSoundMove);
    return true;
  }
  return false;
}

int32_t UiDialogBase::on_child_event(UiElement* element, int32_t code, const void*) {
  return ui_dialog_base_on_child_event(this, element, code);
}

int32_t UiDialogBase::on_accept() { return 1; }
// The nonzero answer matters to handle_input, which reports a back event as handled only if
// on_cancel returns nonzero.
int32_t UiDialogBase::on_cancel() { return 1; }

int32_t ui_dialog_base_on_child_event(UiDialogBase* dialog, UiElement* element, int32_t) {
  // A disabled button's event is still answered with 1, but runs neither accept nor cancel.
  if (element == nullptr || ui_element_is_enabled(element) == 0) return 1;
  if (element == dialog->accept_button) return dialog->on_accept();
  if (element == dialog->cancel_button) return dialog->on_cancel();
  return 1;
}

void ui_dialog_focus(UiDialogBase* dialog, UiElement* button) {
  // The old button is switched off before the new one is switched on, so focusing the same button
  // again leaves it on. A null button just clears the focus.
  if (dialog->focused != nullptr) ui_element_set_pointer_inside(dialog->focused, 0);
  dialog->focused = button;
  if (button != nullptr) ui_element_set_pointer_inside(button, 1);
}

int32_t ui_dialog_route_event(void* owner, UiElement* element, int32_t code, const UiInputEvent* event) {
  return static_cast<UiDialogBase*>(owner)->on_child_event(element, code, event);
}

int32_t ui_modal_close_with_sound_b(UiElement* dialog) { return ui_modal_close_with_sound(dialog); }

int32_t ui_modal_cancel_with_sound(UiElement* dialog) { return ui_modal_close_with_sound_26(dialog); }

// ---- The message dialog.

UiMessageDialog::UiMessageDialog(int32_t tag_, int32_t marker_kind, const char* title)
    : UiDialogBase(tag_),
      panel(ui_titled_panel_b_construct(marker_kind, title, route_to(this))),
      body(ui_vstack_construct()),
      buttons(ui_vstack_construct()),
      centre_y(uc::kDialogTextSize) {
  // centre_y starts from kDialogTextSize, which is also the text's line width, so changing that
  // constant moves the dialog as well as rewrapping its text.
  ui_vstack_set_align(body, 2);
}

UiMessageDialog::~UiMessageDialog() { release_loose({panel, body, buttons, text, image, extra}); }

void UiMessageDialog::update_bounds() {
  ui_element_bounds_from(this, panel);
}

int32_t UiMessageDialog::on_child_event(UiElement* element, int32_t code, const void* param) {
  ui_dialog_base_on_child_event(this, element, code);
  // The close marker is neither the accept nor the cancel button, so the base call does nothing
  // for it. It pops the dialog directly, without going through on_cancel and its sound.
  if (code == kUiPointerReleaseInside && element != nullptr && element == ui_titled_panel_get_marker(panel))
    ui_modal_pop(this);
  return 1;
}

int32_t UiMessageDialog::on_accept() { return ui_modal_close_with_sound_b(this); }
int32_t UiMessageDialog::on_cancel() { return ui_modal_cancel_with_sound(this); }

// Call the setters before the finish, which puts only the parts set by then into the column.
void ui_message_dialog_set_text(UiMessageDialog* dialog, const char* string) { dialog->text = text_of(string); }
void ui_message_dialog_set_image(UiMessageDialog* dialog, const char* name) { dialog->image = image_of(name); }

UiElement* ui_message_dialog_add_button(UiMessageDialog* dialog, const char* label, UiEventHandler* handler) {
  // The gap goes before every button but the first, so three buttons make five children and child
  // 0 is a button, which ui_message_dialog_finish relies on.
  if (dialog->button_count > 0) dialog->buttons->add_child(ui_spacer_create(uc::kDialogContentGap, uc::kDialogContentGap));
  UiButtonA* button = ui_button_a_create(label);
  dialog->buttons->add_child(button);
  ui_element_set_handler(button, handler);
  dialog->button_count += 1;
  return button;
}

UiElement* ui_message_dialog_add_accept_button(UiMessageDialog* dialog, const char* label) {
  dialog->accept_button = ui_message_dialog_add_button(dialog, label, route_to(dialog));
  return dialog->accept_button;
}

void ui_message_dialog_add_accept_cancel_buttons(UiMessageDialog* dialog, const char* accept_label,
                                                 const char* cancel_label) {
  // Each button gets an adaptor of its own because a button owns its handler; sharing one would
  // give it two owners.
  dialog->accept_button = ui_message_dialog_add_button(dialog, accept_label, route_to(dialog));
  dialog->cancel_button = ui_message_dialog_add_button(dialog, cancel_label, route_to(dialog));
}

void ui_message_dialog_fill(UiMessageDialog* dialog, const char* text, const char* accept_label,
                            const char* cancel_label) {
  ui_message_dialog_set_text(dialog, text);
  if (cancel_label != nullptr)
    ui_message_dialog_add_accept_cancel_buttons(dialog, accept_label, cancel_label);
  else
    ui_message_dialog_add_accept_button(dialog, accept_label);
  ui_message_dialog_finish(dialog);
}

// stack_parts sets alignment and line width for the main text alone, so a text used as the extra
// element must bring its own.
UiText* ui_dialog_text_create(const char* string) {
  UiText* text = text_of(string);
  ui_text_set_halign(text, 2);
  ui_text_set_line_width(text, uc::kDialogTextSize);
  return text;
}

void ui_message_dialog_finish(UiMessageDialog* dialog) {
  dialog->add_child(dialog->panel);
  dialog->add_child(dialog->body);
  UiStack* body = dialog->body;
  // The margins close the column at both ends. A text with buttons gives margin, gap, text, gap,
  // buttons, margin, and the panel takes its height from that sum.
  body->add_child(ui_spacer_create(0.0f, uc::kDialogMargin));
  stack_parts(body, dialog->image, dialog->text, uc::kDialogTextSize, dialog->extra,
              dialog->button_count > 0 ? dialog->buttons : nullptr);
  body->add_child(ui_spacer_create(0.0f, uc::kDialogMargin));
  // The controller's accept takes the first button until the focus moves.
  UiElement* first = dialog->accept_button;
  // Buttons added through ui_message_dialog_add_button alone leave accept_button null, so the
  // first one in the stack takes the focus instead. With no buttons the focus stays null and
  // confirm is not handled.
  if (first == nullptr && dialog->button_count > 0) first = ui_element_get_child(dialog->buttons, 0);
  ui_dialog_focus(dialog, first);
  ui_element_set_pointer_target(dialog, 1);
  ui_message_dialog_arrange(dialog);
  dialog->state |= kDialogBuilt;
}

// Works from the inside out: the button stack, then the column that contains it, then the panel
// sized to the column's height. Bounds are left, top, right, bottom, so a column from 20 to 320
// vertically gives a panel 300 high. The dialog is centred last because its own bounds come from
// the panel.
void ui_message_dialog_arrange(UiMessageDialog* dialog) {
  if (dialog->buttons != nullptr) ui_vstack_arrange(dialog->buttons);
  ui_vstack_arrange(dialog->body);
  float b[4];
  ui_element_get_bounds(b, dialog->body);
  dialog->panel->set_size(uc::kDialogPanelWidth, b[3] - b[1]);
  float p[4];
  ui_element_get_bounds(p, dialog->panel);
  ui_element_set_centre(dialog->body, (p[2] - p[0]) * uc::kHalfFactor, (p[3] - p[1]) * uc::kHalfFactor);
  ui_element_set_centre(dialog, uc::kScreenCentreX, dialog->centre_y);
}

// ---- The prompt dialog.

UiPromptDialog::UiPromptDialog(int32_t tag_, const char* title, float centre_y_, int32_t open_sound_)
    : UiDialogBase(tag_),
      header(new UiFramedLabel(title, uc::kTitledPanelTitleFont, uc::kDialogHeaderName, uc::kStyleFirstBackground)),
      gap(ui_spacer_create(0.0f, 0.0f)),
      body(ui_vstack_construct()),
      buttons(ui_hstack_construct()),
      centre_y(centre_y_),
      open_sound(open_sound_),
      opening_action(action_queue_last_action(action_queue_get())) {
  ui_vstack_set_align(body, 2);
  ui_hstack_set_align(buttons, 1);
}

UiPromptDialog::~UiPromptDialog() { release_loose({header, gap, body, buttons, text, image, extra}); }

void UiPromptDialog::update(float dt) {
  UiDialogBase::update(dt);
  // With trigger_controls set, two controls are polled here in addition to the events of
  // handle_input. They call on_accept and on_cancel directly, whatever button has the focus, and
  // cancel keeps the tag-0 rule of the back key.
  if (trigger_controls == 0) return;
  if (input_control_sum(uc::kPromptAcceptControl) > 0.0f) on_accept();
  if (tag == 0 && input_control_sum(uc::kPromptCancelControl) > 0.0f) on_cancel();
}

void UiPromptDialog::update_bounds() {
  ui_element_bounds_from(this, header);
}

int32_t UiPromptDialog::on_accept() { return ui_modal_close_with_sound(this); }
int32_t UiPromptDialog::on_cancel() { return ui_prompt_dialog_cancel(this); }

void UiPromptDialog::add_buttons(const char* accept_label, const char* cancel_label) {
  for (const char* label : {accept_label, cancel_label}) {
    // A null label adds neither button nor gap, so a cancel label alone makes a single button
    // stored as cancel_button. The pointer, not the text, decides which field is set.
    if (label == nullptr) continue;
    if (button_count > 0) buttons->add_child(ui_spacer_create(uc::kDialogContentGap, 0.0f));
    UiButtonA* button = ui_button_a_create(label);
    ui_element_set_handler(button, route_to(this));
    buttons->add_child(button);
    (label == accept_label ? accept_button : cancel_button) = button;
    button_count += 1;
  }
}

int32_t ui_prompt_dialog_cancel(UiElement* dialog) { return ui_modal_cancel_with_sound(dialog); }

void ui_prompt_dialog_set_text(UiPromptDialog* dialog, const char* string) { dialog->text = text_of(string); }
void ui_prompt_dialog_set_image(UiPromptDialog* dialog, const char* name) { dialog->image = image_of(name); }

void ui_prompt_dialog_finish(UiPromptDialog* dialog) {
  dialog->add_child(dialog->header);
  dialog->add_child(dialog->body);
  UiStack* body = dialog->body;
  body->add_child(dialog->gap);
  stack_parts(body, dialog->image, dialog->text, uc::kPromptTextSize, dialog->extra,
              dialog->button_count >= 1 ? dialog->buttons : nullptr);
  body->add_child(ui_spacer_create(0.0f, uc::kDialogContentGap));
  // A prompt with only a cancel button focuses that one, so confirm then cancels.
  ui_dialog_focus(dialog, dialog->accept_button != nullptr ? dialog->accept_button : dialog->cancel_button);
  ui_element_set_pointer_target(dialog, 1);
  ui_prompt_dialog_arrange(dialog);
  dialog->state |= kDialogBuilt;
  sound_trigger(uint32_t(dialog->open_sound));
}

void ui_prompt_dialog_arrange(UiPromptDialog* dialog) {
  ui_hstack_arrange(dialog->buttons);
  ui_vstack_arrange(dialog->body);
  // The column starts below the header's title part and the header is stretched to enclose it.
  // With a top offset of 60 and a column 200 high, the header becomes 260 high and ends level with
  // the column.
  const float top = dialog->header->top_offset();
  float b[4];
  ui_element_get_bounds(b, dialog->body);
  ui_element_set_position(dialog->body, uc::kPromptBodyX - (b[2] - b[0]) * uc::kHalfFactor, top, 0.0f);
  dialog->header->set_size(uc::kPromptHeaderWidth, top + (b[3] - b[1]));
  dialog->header->layout();
  ui_element_set_centre(dialog, uc::kScreenCentreX, dialog->centre_y);
}

int32_t ui_prompt_dialog_on_event(UiPromptDialog* dialog, int32_t code, const UiInputEvent* event) {
  // The qualified call bypasses virtual dispatch, so an override of handle_input in a derived
  // dialog is not run from here.
  return dialog->UiDialogBase::handle_input(code, event) ? 1 : 0;
}

}  // namespace vantor
