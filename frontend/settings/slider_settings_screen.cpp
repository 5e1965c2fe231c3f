/*
 * Shows two sliders beside the first two rows of a list and writes their values out only when the
 * third row is activated. build makes the rows before the sliders, update keeps each slider next
 * to its row, and handle_input passes keys to the shared slider code. on_item_event then reads
 * both sliders, fills the record, refreshes the view, saves and leaves, in that order.
 */
#include "frontend/settings/slider_settings_screen.h"

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "frontend/constants.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "frontend/settings/settings_common.h"
#include "game/flow/flow_services.h"
#include "data/records/player_record_wallet.h"
#include "ui/controls/ui_slider.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;

SliderSettingsScreen::SliderSettingsScreen(int32_t)
    : UiScreen(nullptr, fc::kSliderScreenName, ScreenRecord(1, fc::kSettingsOpenSound).get()) {}

void SliderSettingsScreen::build() {
  ui_screen_prepare(this);
  root_centre_y = fc::kSliderScreenRootY;
  list = ui_list_widget_create(this);
  first_slider_item = ui_list_widget_add_text_item(list, get_message_text(fc::kSliderFirstMessage));
  second_slider_item = ui_list_widget_add_text_item(list, get_message_text(fc::kSliderSecondMessage));
  confirm_item = ui_list_widget_add_text_item(list, get_message_text(fc::kSettingsDoneMessage));
  screen_menu_attach(this, list);
  ui_element_set_pointer_target(this, 1);
  // Always the defaults, whatever the record holds.
  first_slider = settings_slider_beside(list, const_float_a());
  second_slider = settings_slider_beside(list, const_float_b());
}

bool SliderSettingsScreen::on_back() { return action_queue_go_back(); }

bool SliderSettingsScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  // The base class has first say, and its true ends the event. Activating a slider row falls
  // through to false below, since those rows answer only to left and right.
  if (UiScreen::on_item_event(item, kind, event)) return true;
  if (item == nullptr || item != confirm_item) return false;
  // Without a record only the two writes are skipped; the refresh, the save call and the step back
  // still run.
  if (PlayerRecord* r = local_profile_record()) {
    r->set_f32(rec::display_option_a, ui_slider_get_value(first_slider));
    r->set_f32(rec::display_option_b, ui_slider_get_value(second_slider));
  }
  // The values are in the record by now, so the refresh and the save both come after the change.
  flow_services().render_view_refresh();
  local_record_save();
  settings_step_back(fc::kSliderRequestName);
  return true;
}

bool SliderSettingsScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  return settings_slider_input(this, kind, event, list, first_slider_item, first_slider, second_slider_item, second_slider);
}

void SliderSettingsScreen::update(float dt) {
  UiScreen::update(dt);
  // Placed after the base update and again each frame, because the position depends on the list's
  // measured width and the row's placed_y, which can change after build.
  settings_place_beside(list, first_slider, first_slider_item);
  settings_place_beside(list, second_slider, second_slider_item);
}

SliderSettingsScreen* slider_screen_create(int32_t owner) { return screen_create<SliderSettingsScreen>(owner); }

void slider_screen_show(int32_t owner) { screen_show_on<SliderSettingsScreen>(&ui_new_element_b, owner); }

}  // namespace vantor
