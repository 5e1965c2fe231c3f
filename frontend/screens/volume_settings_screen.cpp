#include "frontend/screens/volume_settings_screen.h"

#include <cmath>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "data/records/player_record.h"
#include "data/records/player_record_services.h"
#include "data/requests/json_requests.h"
#include "frontend/constants.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/profile_entry_screen.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/animation/stage_transitions.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/controls/ui_slider.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

// A fresh record's volume: full.
constexpr float kDefaultVolume = 1.0f;

UiSlider* slider_beside(UiMenuColumn* list) {
  auto* slider = new UiSlider;
  ui_slider_build(slider, nullptr, nullptr);
  ui_slider_set_size(slider, fc::kVolumeSliderWidth, fc::kVolumeSliderHeight);
  ui_element_add_child(list, slider);
  return slider;
}

void place_beside(UiMenuColumn* list, UiSlider* slider, UiListTextEntry* row) {
  if (slider == nullptr || row == nullptr) return;
  ui_element_set_position(slider, list->measured_width + fc::kVolumeSliderGap,
                          row->placed_y - fc::kVolumeSliderHeight * 0.5f, 0.0f);
}

}  // namespace

float volume_stored_first() {
  const PlayerRecord* r = menu_active_player_record();
  return r != nullptr ? r->f32(rec::sound_volume_second) : kDefaultVolume;
}

float volume_stored_second() {
  const PlayerRecord* r = menu_active_player_record();
  return r != nullptr ? r->f32(rec::sound_volume_first) : kDefaultVolume;
}

VolumeSettingsScreen::VolumeSettingsScreen(int32_t, ElementParams* record)
    : UiScreen(nullptr, fc::kVolumeScreenName, record), sample_accumulator(fc::kVolumeStepLeft) {}

void VolumeSettingsScreen::build() {
  ui_screen_prepare(this);
  list = ui_list_widget_create(this);
  first_item = ui_list_widget_add_text_item(list, get_message_text(fc::kVolumeFirstMessage));
  second_item = ui_list_widget_add_text_item(list, get_message_text(fc::kVolumeSecondMessage));
  confirm_item = ui_list_widget_add_text_item(list, get_message_text(fc::kVolumeConfirmMessage));
  ui_screen_attach_root(this, list);
  ui_menu_list_measure(list);
  ui_screen_centre_elements(this);
  // The list leaves left and right to the screen.
  ui_element_set_pointer_target(this, 1);
  first_slider = slider_beside(list);
  second_slider = slider_beside(list);
  // The sliders open at the stored values, whatever the sound layer has now.
  ui_slider_set_value(first_slider, volume_stored_first());
  ui_slider_set_value(second_slider, volume_stored_second());
  sample_accumulator = fc::kVolumeStepLeft;
}

bool VolumeSettingsScreen::on_back() {
  RecordServices& sound = record_services();
  sound.sound_volume_set_second(volume_stored_first());
  sound.sound_volume_set_first(volume_stored_second());
  const bool back = action_queue_go_back();
  leaving = back ? 1 : 0;
  return back;
}

bool VolumeSettingsScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  UiScreen::on_item_event(item, kind, event);
  if (item == nullptr || item != confirm_item) return false;
  // Without a controlling user there is no record to write.
  if (PlayerRecord* r = menu_active_player_record()) {
    r->set_f32(rec::sound_volume_second, ui_slider_get_value(first_slider));
    r->set_f32(rec::sound_volume_first, ui_slider_get_value(second_slider));
    active_record_save();
  }
  ActionQueue* queue = action_queue_get();
  if (action_queue_back(queue)) {
    char header[3 * 128] = {};
    str_copy_trunc128(header, get_message_text(id_table_lookup(action_queue_last_action(queue))));
    str_copy_trunc128(header + 256, get_message_text(id_table_lookup(action_queue_previous_action(queue))));
    if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_open(host, header);
  }
  json_request_build_5(fc::kVolumeRequestName);
  return true;
}

bool VolumeSettingsScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if ((ui_element_notify_handler(this, kind, event) & 0xFF) != 0) return true;
  if (action_queue_flag(action_queue_get())) return false;
  if (kind != kUiInputList) return true;
  const uint32_t key = event->reserved_word;
  float step;
  if ((key & kUiKeyLeft) != 0)
    step = fc::kVolumeStepLeft;
  else if ((key & kUiKeyRight) != 0)
    step = fc::kVolumeStepRight;
  else
    return UiScreen::handle_input(kind, event);
  if (list == nullptr || list->selected < 0 || list->selected >= list->count) return false;
  UiListEntry* row = list->entries[list->selected];
  UiSlider* slider = row == first_item ? first_slider : row == second_item ? second_slider : nullptr;
  if (slider == nullptr) return false;
  ui_slider_set_speed(slider, step);
  return true;
}

void VolumeSettingsScreen::update(float dt) {
  UiScreen::update(dt);
  place_beside(list, first_slider, first_item);
  place_beside(list, second_slider, second_item);
  if (leaving != 0 || first_slider == nullptr || second_slider == nullptr) return;
  RecordServices& sound = record_services();
  const float a = ui_slider_get_value(first_slider);
  const float b = ui_slider_get_value(second_slider);
  if (a != last_first) {
    sound.sound_volume_set_second(a);
    if (sample_accumulator < 0.0f) {
      sample_accumulator = 0.0f;
    } else {
      sample_accumulator += std::fabs(last_first - a);
      if (sample_accumulator >= fc::kVolumeSampleInterval) {
        sound_trigger(fc::kVolumeSampleSound);
        sample_accumulator = 0.0f;
      }
    }
  } else {
    sample_accumulator = fc::kVolumeSampleInterval;
  }
  if (b != last_second) sound.sound_volume_set_first(b);
  last_first = a;
  last_second = b;
}

VolumeSettingsScreen* volume_screen_create(int32_t owner) {
  ElementParams params;
  element_params_init(&params, 1, fc::kVolumeOpenSound);
  auto* screen = new VolumeSettingsScreen(owner, &params);
  element_params_destroy(&params);
  screen->build();
  screen->layout();
  return screen;
}

void volume_screen_show(int32_t owner) {
  if (ui_stage_current() == nullptr) return;
  ui_stage_show(volume_screen_create(owner), ui_new_element_b());
}

}  // namespace vantor
