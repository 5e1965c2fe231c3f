/*
 * Funnels pad keys and button clicks into one event routine: handle_input turns left, right, B and
 * an unfocused A into a release on the matching control, and options_screen_on_event picks the
 * action by comparing element pointers. The choice goes into the record at each step, while the
 * checks keep their state in their widgets until leave copies both and saves. The record is looked
 * up again at each use, so a null one skips the reads and writes but not the display. light_focus
 * is the one place that sets focused_check, which decides where A goes.
 */
#include "frontend/settings/options_screen.h"

#include <utility>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "frontend/constants.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/item_cells.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_titled_panel.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

// Must not exceed the length of fc::kOptionChoices: the constructor's search and step_choice index
// that table with values up to kChoices - 1.
constexpr int32_t kChoices = 6;

UiText* screen_text(OptionsScreen* screen, const char* string, float x, float y, int32_t halign, int32_t valign) {
  auto* text = new UiText;
  ui_text_set_halign(text, halign);
  ui_text_set_valign(text, valign);
  ui_text_set_string(text, string);
  ui_element_set_position(text, x, y, 0.0f);
  ui_element_add_child(screen, text);
  return text;
}

// The adaptor is bound to the screen, so a click arrives at options_screen_on_event with the
// screen as target and this button as the element to compare.
UiButtonA* screen_button(OptionsScreen* screen, int32_t message, float x, float y) {
  UiButtonA* button = ui_button_a_create(get_message_text(message));
  ui_element_set_centre(button, x, y);
  ui_element_set_handler(button, new UiHandlerAdaptor(screen, &options_screen_on_event));
  ui_element_add_child(screen, button);
  return button;
}

// Takes the record's byte as the starting state. No adaptor is attached, so a flip stays inside
// the box until leave reads its state.
UiToggle* screen_check(OptionsScreen* screen, uint8_t state, float x, float y) {
  auto* box = new UiToggle;
  ui_toggle_init_default(box, 0);
  ui_toggle_set_state(box, state);
  ui_element_set_position(box, x, y, 0.0f);
  ui_element_add_child(screen, box);
  return box;
}

// Steps with wrap-around over the six entries; the record takes the new
// value at once, unsaved.
void step_choice(OptionsScreen* screen, int32_t delta) {
  // kChoices is added before the remainder because C++ keeps the sign of the dividend. From 0 a
  // step of -1 gives (0 - 1 + 6) % 6 = 5, where -1 % 6 would give the index -1; from 5 a step of 1
  // gives 12 % 6 = 0. This holds for any delta down to -kChoices.
  screen->choice = (screen->choice + delta + kChoices) % kChoices;
  if (PlayerRecord* r = menu_active_player_record())
    r->set_u32(rec::owner_tag, fc::kOptionChoices[screen->choice].value);
  // Runs without a record too, so the shown label keeps matching choice even when nothing is
  // stored.
  ui_text_set_string(screen->choice_text, fc::kOptionChoices[screen->choice].label);
}

// The focused row's text is lit: the choice's while no check has the focus,
// else the check's label.
void light_focus(OptionsScreen* screen, UiToggle* check) {
  // A null check matches neither box, so both rows go dark and the choice text is lit instead.
  const std::pair<UiToggle*, UiText*> rows[] = {{screen->first_check, screen->first_check_label},
                                                {screen->second_check, screen->second_check_label}};
  for (const auto& [box, label] : rows) {
    // The pad has no pointer, so the box's pointer-inside mark is set by hand: 1 on the focused
    // box and 0 on the other.
    ui_element_set_pointer_inside(box, box == check ? 1 : 0);
    const int32_t colour = box == check ? fc::kOptionsFocusColour : fc::kOptionsLabelColour;
    ui_text_set_colour_only(label, &ui_colour_palette[colour]);
  }
  const int32_t choice_colour = check == nullptr ? fc::kOptionsFocusColour : fc::kOptionsLabelColour;
  ui_text_set_colour_only(screen->choice_text, &ui_colour_palette[choice_colour]);
  screen->focused_check = check;
}

// The pad's focus moves to a check (null: back to the choice).
void focus_check(OptionsScreen* screen, UiToggle* check) {
  light_focus(screen, check);
  // Played here and not in light_focus, since the constructor calls light_focus to show the first
  // focus and would sound a move on opening.
  sound_trigger(ui_constants::kSoundMove);
}

void leave(OptionsScreen* screen) {
  if (PlayerRecord* r = menu_active_player_record()) {
    // The pairing is crossed: the second check belongs to front_flag_a and the first to
    // front_flag_b. The constructor reads them the same way, so changing one side alone would swap
    // the two settings at the next visit.
    r->set_u8(rec::front_flag_a, screen->second_check->state != 0 ? 1 : 0);
    r->set_u8(rec::front_flag_b, screen->first_check->state != 0 ? 1 : 0);
    // Comes after both flags are set; it also carries the choice that step_choice has already put
    // in the record.
    active_record_save();
  }
  // Outside the record test, so the page can be left when there is no active record.
  screen->on_back();
}

}  // namespace

// The panel is built first because the close marker is fetched from it, and light_focus comes last
// because it uses both checks, both labels and the choice text.
OptionsScreen::OptionsScreen(int32_t)
    : UiContentPage(nullptr, fc::kOptionsScreenName, ScreenRecord(1, fc::kSettingsOpenSound).get()) {
  // The panel's close marker is the close control; its events reach the
  // screen's routine.
  panel = ui_titled_panel_b_construct(1, get_message_text(fc::kOptionsTitleMessage),
                                      new UiHandlerAdaptor(this, &options_screen_on_event));
  ui_content_page_set_content(this, panel, fc::kMenuListPanelWidth, fc::kMenuListPanelHeight);
  ui_content_page_recentre(this);
  close_control = ui_titled_panel_get_marker(panel);
  const PlayerRecord* r = menu_active_player_record();
  // Entry 0 stands when there is no record or the stored value matches no entry. The record is not
  // corrected here; it changes only at the first step.
  choice = 0;
  if (r != nullptr) {
    const uint32_t stored = r->u32(rec::owner_tag);
    for (int32_t i = 0; i < kChoices; ++i) {
      if (fc::kOptionChoices[i].value != stored) continue;
      choice = i;
      break;
    }
  }
  caption = screen_text(this, get_message_text(fc::kOptionsCaptionMessage), fc::kOptionsX, fc::kOptionsCaptionY, 2, 0);
  choice_text = screen_text(this, fc::kOptionChoices[choice].label, fc::kOptionsX, fc::kOptionsChoiceY, 2, 0);
  next_button = screen_button(this, fc::kOptionsNextMessage, fc::kOptionsNextX, fc::kOptionsButtonY);
  previous_button = screen_button(this, fc::kOptionsPreviousMessage, fc::kOptionsPreviousX, fc::kOptionsButtonY);
  first_check_label = screen_text(this, get_message_text(fc::kOptionsFirstCheckMessage), fc::kOptionsCheckLabelX,
                                  fc::kOptionsFirstCheckY, 1, 1);
  first_check = screen_check(this, r != nullptr ? r->u8(rec::front_flag_b) : 0, fc::kOptionsCheckX,
                             fc::kOptionsFirstCheckY);
  second_check_label = screen_text(this, get_message_text(fc::kOptionsSecondCheckMessage), fc::kOptionsCheckLabelX,
                                   fc::kOptionsSecondCheckY, 1, 1);
  second_check = screen_check(this, r != nullptr ? r->u8(rec::front_flag_a) : 0, fc::kOptionsCheckX,
                              fc::kOptionsSecondCheckY);
  ui_element_set_pointer_target(this, 1);
  // The pad's focus starts on the choice, and shows there.
  light_focus(this, nullptr);
}

// The base layout runs first and these positions are set after it, so they have the last word. The
// checks and their labels are not placed again and rely on the positions given in the constructor.
void OptionsScreen::layout() {
  UiContentPage::layout();
  ui_element_set_position(caption, fc::kOptionsX, fc::kOptionsCaptionY, 0.0f);
  ui_element_set_position(choice_text, fc::kOptionsX, fc::kOptionsChoiceY, 0.0f);
  ui_element_set_centre(next_button, fc::kOptionsNextX, fc::kOptionsButtonY);
  ui_element_set_centre(previous_button, fc::kOptionsPreviousX, fc::kOptionsButtonY);
}

// A pad: left and right step the choice, down and up move the focus over
// the choice and the two checks, A clicks the focused check, and A without
// one, or B, leaves through the close control (the screen has no list whose
// panel would take B).
bool OptionsScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  // Only the low byte of the handler's answer counts; nonzero ends the event before any key is
  // looked at.
  if ((ui_element_notify_handler(this, kind, event) & 0xFF) != 0) return true;
  // The event is read only past this line, once it is known to be list input. While the action
  // queue's flag is set, keys go to the base page and neither step nor move the focus.
  if (kind != kUiInputList || action_queue_flag(action_queue_get())) return UiContentPage::handle_input(kind, event);
  const uint32_t key = event->reserved_word;
  if ((key & (kUiKeyUp | kUiKeyDown)) != 0) {
    // The focus runs round a ring of three: choice 0, first check 1, second check 2. Down adds 1
    // and up adds 2, which is one back modulo 3: up from 0 gives 2, down from 2 gives 3 % 3 = 0.
    // If both bits are set, down wins.
    UiToggle* const stops[] = {nullptr, first_check, second_check};
    const int32_t at = focused_check == nullptr ? 0 : focused_check == first_check ? 1 : 2;
    focus_check(this, stops[(at + ((key & kUiKeyDown) != 0 ? 1 : 2)) % 3]);
    return true;
  }
  // The check takes it as a click: its sound and its flip.
  if ((key & kUiKeyConfirm) != 0 && focused_check != nullptr) {
    focused_check->handle_input(kUiPointerReleaseInside, event);
    return true;
  }
  // The order of the tests is the priority when several key bits are set: left, right, then A or
  // B. Left and right step the choice even while a check has the focus.
  UiElement* source = (key & kUiKeyLeft) != 0                     ? static_cast<UiElement*>(previous_button)
                      : (key & kUiKeyRight) != 0                  ? static_cast<UiElement*>(next_button)
                      : (key & (kUiKeyConfirm | kUiKeyBack)) != 0 ? static_cast<UiElement*>(close_control)
                                                                  : nullptr;
  if (source == nullptr) return UiContentPage::handle_input(kind, event);
  options_screen_on_event(this, source, kUiPointerReleaseInside, event);
  return true;
}

bool OptionsScreen::on_back() { return action_queue_go_back(); }

int32_t options_screen_on_event(void* target, UiElement* element, int32_t kind, const UiInputEvent*) {
  auto* screen = static_cast<OptionsScreen*>(target);
  // Other event kinds still answer 1 but change nothing, so one click steps the choice once, on
  // the release.
  if (kind != kUiPointerReleaseInside || element == nullptr) return 1;
  if (element == screen->close_control) {
    leave(screen);
  } else if (element == screen->next_button) {
    step_choice(screen, 1);
  } else if (element == screen->previous_button) {
    step_choice(screen, -1);
  }
  return 1;
}

OptionsScreen* options_screen_create(int32_t page_id) { return screen_create<OptionsScreen>(page_id); }
void options_screen_open(int32_t page_id) { screen_slide_in<OptionsScreen>(page_id); }

}  // namespace vantor
