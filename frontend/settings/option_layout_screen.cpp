/*
 * Runs a settings page with one choice between two values, previews the chosen one in a framed
 * panel and stores it when the done row is pressed. The selection index is the state the methods
 * share: build takes it from the player's record, option_screen_step flips it,
 * option_screen_refresh carries it to the row's text and the panels, and on_item_event writes it
 * back. update repeats the layout after the base's own update, so the frame follows the width of
 * its texts. build must have run before the step and refresh functions are used, since they reach
 * into the list and the panels.
 */
#include "frontend/settings/option_layout_screen.h"

#include <algorithm>
#include <cstdio>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "frontend/settings/settings_common.h"
#include "online/platform/frontend_users.h"
#include "platform/system/input_poll.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;
namespace uc = ui_constants;

namespace {

UiText* panel_text(int32_t message, int32_t halign) {
  auto* text = new UiText(fc::kOptionPanelTextName);
  ui_text_set_halign(text, halign);
  if (message != 0) ui_text_set_string(text, get_message_text(message));
  return text;
}

}  // namespace

OptionLayoutPanel::OptionLayoutPanel(int32_t variant_) : UiImage(fc::kOptionPanelName), variant(variant_) {}

void OptionLayoutPanel::build() {
  ui_image_set_texture(this, variant == 2 ? fc::kOptionPanelImageSecond : fc::kOptionPanelImage, 0);
  // The table runs row by row, top left, top right, bottom left, bottom right, while the members
  // are filled column by column; hence the indices 0, 2, 1, 3.
  const int32_t* texts = fc::kOptionPanelTexts[variant];
  top_left = panel_text(texts[0], 1);
  bottom_left = panel_text(texts[2], 1);
  top_right = panel_text(texts[1], 0);
  bottom_right = panel_text(texts[3], 0);
  for (UiText* t : {top_left, bottom_left, top_right, bottom_right}) add_child(t);
}

// The columns stand one gap to either side of x, which is taken from the panel's current width, so
// this has to be repeated whenever that width changes.
void OptionLayoutPanel::place() {
  const float x = ui_element_bounds_width(this) * fc::kOptionPanelCentring;
  const float g = fc::kOptionPanelGap;
  ui_element_set_position(top_left, x - g, fc::kOptionPanelRowFirst, 0.0f);
  ui_element_set_position(bottom_left, x - g, fc::kOptionPanelRowSecond, 0.0f);
  ui_element_set_position(top_right, x + g, fc::kOptionPanelRowFirst, 0.0f);
  ui_element_set_position(bottom_right, x + g, fc::kOptionPanelRowSecond, 0.0f);
}

// The widest of the four texts sets the width for both columns, which keeps the panel even around
// its middle. The gap is counted in because place moves each column away from the centre by that
// much.
float OptionLayoutPanel::content_width() {
  float widest = 0.0f;
  for (UiText* t : {top_left, bottom_left, top_right, bottom_right})
    widest = std::max(widest, fc::kOptionPanelGap + ui_element_bounds_width(t));
  return (widest + fc::kOptionPanelMargin) * fc::kOptionPanelWidthFactor;
}

OptionLayoutScreen::OptionLayoutScreen(int32_t)
    : UiScreen(nullptr, fc::kOptionLayoutName, ScreenRecord(1, fc::kSettingsOpenSound).get()) {}

void OptionLayoutScreen::build() {
  ui_screen_prepare(this);
  list = ui_list_widget_create(this);
  option_item = ui_list_widget_add_text_item(list, get_message_text(fc::kOptionLayoutMessage));
  done_item = ui_list_widget_add_text_item(list, get_message_text(fc::kSettingsDoneMessage));
  option_selector = 1;
  ui_screen_attach_root(this, list);
  // On the input list: left and right on the option row reach handle_input.
  ui_element_set_pointer_target(this, 1);
  panel_frame = new UiFramedWidgetA(fc::kOptionFrameStyle, 2);
  panel_frame->set_size(fc::kOptionPanelMinWidth, fc::kOptionPanelHeight);
  // Kept hidden while the panels are built and the stored choice is looked up; the end of build
  // shows it.
  ui_element_set_visible(panel_frame, 0);
  add_child(panel_frame);
  for (int32_t v = 0; v < 2; ++v) {
    panels[v] = new OptionLayoutPanel(v);
    panels[v]->build();
    panel_frame->add_child(panels[v]);
  }
  page_frame = new UiFramedWidgetA(fc::kOptionFrameStyle, 2);
  ui_element_set_visible(page_frame, 0);
  for (int32_t i = 0; i < fc::kOptionPageLines; ++i) {
    SlotNameRecord value;
    pair_flag_init(&value);
    const char* label = message_text_from_id_table(fc::kOptionPageLabels[i][0], fc::kOptionPageLabels[i][1]);
    char line[256];
    std::snprintf(line, sizeof line, fc::kOptionPageFormat, label, fc::kOptionPageDefault);
    line[255] = '\0';
    page_lines[i] = new UiText;
    ui_text_set_font(page_lines[i], 3);
    ui_text_set_string(page_lines[i], line);
    page_frame->add_child(page_lines[i]);
  }
  add_child(page_frame);
  // layout reads the panels or the page lines, depending on the mode, so both frames have to be
  // filled by now.
  layout();
  mode = 0;
  // Without a controlling user there is no record: the first choice shows.
  if (const PlayerRecord* r = menu_active_player_record()) {
    // The record holds a choice's value, not its index, so the table is searched for it. If the
    // second entry's value matches, selection becomes 1 and the refresh brings the row and the
    // panels into line.
    const uint32_t stored = r->u32(rec::owner_tag);
    for (uint8_t i = 0; i < 2; ++i) {
      if (stored != fc::kOptionLayoutChoices[i].value) continue;
      selection = i;
      option_screen_refresh(this);
      break;
    }
  }
  option_selector = 1;
  ui_element_set_visible(panel_frame, 1);
}

void OptionLayoutScreen::layout() {
  ui_screen_centre_elements(this);
  if (list != nullptr) ui_menu_list_measure(list);
  if (mode == 0 && panel_frame != nullptr) {
    // The width follows the selected panel alone but does not fall below the minimum, so a short
    // text does not shrink the frame.
    const float w = std::max(fc::kOptionPanelMinWidth, panels[selection]->content_width());
    panel_frame->set_size(w, fc::kOptionPanelHeight);
    ui_element_set_centre(panel_frame, uc::kScreenCentreX, fc::kOptionPanelFrameY);
    // Measured after set_size, because the panels are centred by the frame's new bounds.
    const float bw = ui_element_bounds_width(panel_frame);
    const float bh = ui_element_bounds_height(panel_frame);
    // The hidden panel is placed as well, so both share one centre.
    for (OptionLayoutPanel* p : panels) {
      ui_element_set_centre(p, fc::kOptionPanelCentring * bw, fc::kOptionPanelCentring * bh);
      p->place();
    }
  } else if (mode == 2 && page_frame != nullptr) {
    page_frame->set_size(fc::kOptionPanelMinWidth, fc::kOptionPageHeight);
    ui_element_set_centre(page_frame, uc::kScreenCentreX, root_centre_y);
    // Lines are spaced evenly from the first: j = 2 stands two steps away from it.
    for (int32_t j = 0; j < fc::kOptionPageLines; ++j)
      ui_element_set_centre(page_lines[j], fc::kOptionPageColumn, fc::kOptionPageFirstY + float(j) * fc::kOptionPageStep);
  }
}

void OptionLayoutScreen::update(float dt) {
  UiScreen::update(dt);
  layout();
}

bool OptionLayoutScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  // An attached handler sees the event first, and a non-zero low byte of its answer ends the
  // handling here.
  if ((ui_element_notify_handler(this, kind, event) & 0xFF) != 0) return true;
  // While the queue's flag is set the event is left unhandled and does not reach the base class
  // either.
  if (action_queue_flag(action_queue_get())) return false;
  if (kind != kUiInputList || list == nullptr || option_selector != 1) return UiScreen::handle_input(kind, event);
  // The range is tested before the entry is read, since selected may lie outside the list. On
  // other rows left and right go to the base class.
  if (list->selected < 0 || list->selected >= list->count || list->entries[list->selected] != option_item)
    return UiScreen::handle_input(kind, event);
  const uint32_t key = event->reserved_word;
  if ((key & kUiKeyLeft) != 0) {
    option_screen_step(this, 0);
    return true;
  }
  if ((key & kUiKeyRight) != 0) {
    option_screen_step(this, 1);
    return true;
  }
  return UiScreen::handle_input(kind, event);
}

bool OptionLayoutScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  // The base class goes first, and what it has handled does not reach the rows below.
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item != nullptr && item == done_item) {
    // The choice is written only here, so leaving the screen another way keeps the record as it
    // was. Without a record nothing is saved, but the step back still happens.
    if (PlayerRecord* r = menu_active_player_record()) {
      r->set_u32(rec::owner_tag, fc::kOptionLayoutChoices[selection].value);
      active_record_save();
    }
    settings_step_back(fc::kOptionLayoutRequestName);
    return true;
  }
  if (item != nullptr && item == option_item && option_selector == 0) {
    action_dispatch_event(&action_state, fc::kOptionLayoutEvent);
    return true;
  }
  return false;
}

// Call this after each change of selection: it sets the row's text, leaves one panel visible and
// ends with the layout, which measures the panel now selected.
void option_screen_refresh(OptionLayoutScreen* screen) {
  ui_list_widget_set_item_text(screen->list, screen->option_item,
                               get_message_text(fc::kOptionLayoutChoices[screen->selection].message));
  for (uint8_t i = 0; i < 2; ++i) ui_element_set_visible(screen->panels[i], i == screen->selection ? 1 : 0);
  screen->layout();
}

// One step with wrap-around over two choices: either direction toggles.
void option_screen_step(OptionLayoutScreen* screen, int32_t) {
  // 0 becomes 1 and 1 becomes (1 + 1) % 2 = 0, so the index stays valid for the panels and the
  // choice table.
  screen->selection = uint8_t((screen->selection + 1) % 2);
  option_screen_refresh(screen);
  sound_trigger(fc::kSettingsStepSound);
}

OptionLayoutScreen* option_screen_create(int32_t owner) { return screen_create<OptionLayoutScreen>(owner); }

void option_screen_open(int32_t owner) { screen_show_on<OptionLayoutScreen>(&ui_new_element_b, owner); }

}  // namespace vantor
