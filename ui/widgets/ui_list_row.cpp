/*
 * Builds a dialog-like row: a highlight behind a vertical stack of texts, an optional icon and a
 * strip of up to two buttons. Setters create the parts without a parent, ui_list_row_build makes
 * the buttons, and ui_list_row_arrange puts the parts into the stack, measures it and sizes the
 * highlight to fit. Buttons report through a handler adaptor to button_activated, which picks
 * confirm or cancel; the back key reaches cancel through handle_input.
 */
#include "ui/widgets/ui_list_row.h"

#include <algorithm>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/constants.h"
#include "ui/elements/ui_button_prompt.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
constexpr const char kRowName[] = "ui_list_row";
constexpr const char kRowTextName[] = "ui_list_row_text";

UiText* centred_text(const char* string) {
  auto* t = new UiText(kRowTextName);
  ui_text_set_string(t, string != nullptr ? string : "");
  ui_text_set_halign(t, 2);
  return t;
}

// A slot filled here for the first time holds a text with no parent, which shows up in the stack
// only at the next arrange. A null string clears an existing text rather than removing it.
void set_child_text(UiListRow* row, UiText** slot, const char* string) {
  if (*slot == nullptr)
    *slot = centred_text(string);
  else
    ui_text_set_string(*slot, string != nullptr ? string : "");
}
}  // namespace

// ---- The base.

UiListRowBase::UiListRowBase(int32_t kind_) : UiElement(kRowName), kind(kind_) {}

void UiListRowBase::focus_gained() {
  UiElement::focus_gained();
  UiPanelHost* host = ui_panel_host_get();
  if (host == nullptr) return;
  if (kind == 0) {
    ui_panel_host_set_text(host, get_message_text(uc::kListRowHintMessage));
    ui_panel_host_show(host, 0);
  } else {
    ui_panel_host_set_text(host, uc::kListRowFixedHint);
  }
}

// The hook sees every event, even those the handler then takes. A row of kind 0 swallows whatever
// is neither list input nor a release inside; of those two, only an event with the back bit
// cancels, and the rest are reported as not taken.
bool UiListRowBase::handle_input(int32_t input_kind, const UiInputEvent* event) {
  ui_game_services().list_row_input_hook(this, input_kind, event);
  if (ui_element_notify_handler(this, input_kind, event) != 0) return true;
  if (kind != 0) return false;
  if (input_kind != kUiInputList && input_kind != kUiPointerReleaseInside) return true;
  if (event != nullptr && (event->reserved_word & kUiKeyBack) != 0) return cancel() != 0;
  return false;
}

// Null, disabled and unknown elements answer 1 without confirming or cancelling.
int32_t UiListRowBase::button_activated(UiElement* element) {
  if (element == nullptr || ui_element_is_enabled(element) == 0) return 1;
  if (element == first_button) return confirm();
  if (element == second_button) return cancel();
  return 1;
}

int32_t ui_list_row_button_event(void* row, UiElement* source, int32_t, const UiInputEvent*) {
  return static_cast<UiListRowBase*>(row)->button_activated(source);
}

// ---- The row.

UiListRow::UiListRow(int32_t kind_, int32_t style_, const char* string, int32_t id_, float centre_y_)
    : UiListRowBase(kind_),
      highlight(new UiRowHighlight(nullptr)),
      spacer(ui_spacer_create(0.0f, 0.0f)),
      text_stack(ui_vstack_construct()),
      button_strip(ui_hstack_construct()),
      centre_y(centre_y_),
      id(id_),
      opening_action(action_queue_last_action(action_queue_get())),
      style(style_) {
  ui_vstack_set_align(text_stack, 2);
  ui_element_set_pointer_target(this, 1);
  add_child(highlight);
  add_child(text_stack);
  if (string != nullptr) text = centred_text(string);
}

UiListRow::UiListRow(const char* heading, int32_t id_, float width_)
    : UiListRow(0, 0, heading, id_, uc::kPlatformDialogRowY) {
  width = width_;
}

// The strip and spacer are in the tree only once arranged.
UiListRow::~UiListRow() {
  // A part with a parent belongs to the tree and goes with it, so only parts that were never
  // arranged are released here.
  for (UiElement* e : {static_cast<UiElement*>(button_strip), static_cast<UiElement*>(spacer),
                       static_cast<UiElement*>(text), static_cast<UiElement*>(caption),
                       static_cast<UiElement*>(label), static_cast<UiElement*>(body), static_cast<UiElement*>(icon)})
    if (e != nullptr && e->parent == nullptr) ui_element_release(e);
}

void UiListRow::update_bounds() {
  // The bounds are the highlight's, so they follow the content only once arrange has sized it.
  ui_element_bounds_from(this, highlight);
}

int32_t UiListRow::button_activated(UiElement* element) { return UiListRowBase::button_activated(element); }

void UiListRow::prepare() { ui_list_row_arrange(this); }
void UiListRow::row_set_title(const char* string) { set_child_text(this, &caption, string); }
void UiListRow::row_set_text(const char* string) { set_child_text(this, &body, string); }
void UiListRow::row_layout() { ui_list_row_arrange(this); }

// The second word doubles as the row's style and the float is its centre height; all three words
// are also kept as given.
UiListRowB::UiListRowB(int32_t a, int32_t b, int32_t c, const char* string, float value)
    : UiListRow(0, b, string, 0, value), words{a, b, c} {}

void ui_list_row_set_label(UiListRow* row, const char* string) { set_child_text(row, &row->label, string); }

void ui_list_row_set_icon(UiListRow* row, const char* name) {
  row->icon = new UiImage(uc::kListRowIconName);
  ui_image_set_texture(row->icon, name, 0);
}

void ui_list_row_label_bounds(float* out, UiListRow* row) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (row->label == nullptr) return;
  // The label is measured in a fixed font, then gets its own font back, so the result does not
  // depend on the font it is shown in.
  const int32_t font = row->label->font;
  ui_text_set_font(row->label, uc::kListRowLabelFont);
  ui_element_get_bounds(out, row->label);
  ui_text_set_font(row->label, font);
}

namespace {
UiElement* row_button(UiListRow* row, int32_t message, int32_t icon_kind, uint32_t mask) {
  UiButtonPrompt* button = ui_button_prompt_create(get_message_text(message), icon_kind, uc::kListRowButtonVariant,
                                                   mask, 0.0f, 0.0f);
  ui_element_set_handler(button, new UiHandlerAdaptor(row, &ui_list_row_button_event));
  row->button_strip->add_child(button);
  row->button_count += 1;
  return button;
}
}  // namespace

void ui_list_row_build(UiListRow* row, int32_t first, int32_t second) {
  // Buttons are built once: after a call that made one, later calls do nothing. A message of 0
  // means no button, and a call with both at 0 leaves the row open to a later build.
  if (row->button_count != 0) return;
  if (first != 0) {
    row->first_button = row_button(row, first, uc::kListRowFirstIcon, kUiKeyConfirm);
    row->first_button_text = first;
  }
  if (second != 0) {
    row->button_strip->add_child(ui_spacer_create(uc::kListRowButtonGap, 0.0f));
    row->second_button = row_button(row, second, uc::kListRowSecondIcon, kUiKeyBack);
    row->second_button_text = second;
  }
}

void ui_list_row_arrange(UiListRow* row) {
  UiStack* stack = row->text_stack;
  for (UiElement* e : {static_cast<UiElement*>(row->spacer), static_cast<UiElement*>(row->caption),
                       static_cast<UiElement*>(row->text), static_cast<UiElement*>(row->icon),
                       static_cast<UiElement*>(row->label), static_cast<UiElement*>(row->body)}) {
    // The parent test lets arrange run again without adding a part twice. The list gives the
    // stacking order for the first run; a part created later is added after those already there,
    // the buttons included.
    if (e != nullptr && e->parent == nullptr) stack->add_child(e);
  }
  if (row->button_count > 0 && row->button_strip->parent == nullptr) {
    stack->add_child(ui_spacer_create(0.0f, uc::kListRowButtonsGap));
    stack->add_child(row->button_strip);
  }
  // The strip is arranged before the stack that holds it, so that the stack works with the strip's
  // final size.
  ui_hstack_arrange(row->button_strip);
  ui_vstack_arrange(stack);
  float b[4];
  ui_element_get_bounds(b, stack);
  // The row's width is a minimum, while the height follows the content. With content 300 wide, a
  // margin of 20 and a row width of 400, w is max(400, 340) = 400, and the 100 left over is scaled
  // by kHalfFactor to give the stack's x.
  const float w = std::max(row->width, (b[2] - b[0]) + 2.0f * uc::kListRowHighlightMargin);
  const float h = (b[3] - b[1]) + 2.0f * uc::kListRowHighlightMargin;
  row->highlight->set_size(w, h);
  ui_element_set_position(stack, uc::kHalfFactor * (w - (b[2] - b[0])), uc::kListRowHighlightMargin, 0.0f);
  // Placed last because the row's bounds come from the highlight, which has its new size only now.
  ui_element_set_centre(row, uc::kListRowPageX, row->centre_y);
}

}  // namespace vantor
