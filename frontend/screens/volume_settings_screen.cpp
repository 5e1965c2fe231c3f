/*
 * Lets the player try two volumes by ear before keeping them. build opens the sliders at the
 * stored values, update passes each change to the sound layer, and confirm or back then settles
 * whether the record or the sound layer is brought into line. The first slider goes with the
 * second stored volume and the second setter, and the second slider with the first ones; load,
 * preview, save and restore all share this crossing, so a change to one must be made in the
 * others.
 */
#include "frontend/screens/volume_settings_screen.h"

#include <cmath>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_services.h"
#include "frontend/constants.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "frontend/settings/settings_common.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/animation/stage_transitions.h"
#include "ui/controls/ui_slider.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

// A fresh record's volume: full.
constexpr float kDefaultVolume = 1.0f;

}  // namespace

float volume_stored_first() {
  const PlayerRecord* r = local_profile_record();
  return r != nullptr ? r->f32(rec::sound_volume_second) : kDefaultVolume;
}

float volume_stored_second() {
  const PlayerRecord* r = local_profile_record();
  return r != nullptr ? r->f32(rec::sound_volume_first) : kDefaultVolume;
}

VolumeSettingsScreen::VolumeSettingsScreen(int32_t, ElementParams* record)
    : UiScreen(nullptr, fc::kVolumeScreenName, record), sample_accumulator(fc::kVolumeStepLeft) {}

void VolumeSettingsScreen::build() {
  ui_screen_prepare(this);
  root_centre_y = fc::kVolumeScreenRootY;
  list = ui_list_widget_create(this);
  first_item = ui_list_widget_add_text_item(list, get_message_text(fc::kVolumeFirstMessage));
  second_item = ui_list_widget_add_text_item(list, get_message_text(fc::kVolumeSecondMessage));
  confirm_item = ui_list_widget_add_text_item(list, get_message_text(fc::kVolumeConfirmMessage));
  // The three rows go in before this call, because it measures the list.
  screen_menu_attach(this, list);
  // The list leaves left and right to the screen.
  ui_element_set_pointer_target(this, 1);
  // The sliders open at the stored values, whatever the sound layer has now.
  first_slider = settings_slider_beside(list, volume_stored_first());
  second_slider = settings_slider_beside(list, volume_stored_second());
  sample_accumulator = fc::kVolumeStepLeft;
}

// The restored values come from the record, not from a copy taken at opening, so without a record
// both volumes go back to full.
bool VolumeSettingsScreen::on_back() {
  RecordServices& sound = record_services();
  sound.sound_volume_set_second(volume_stored_first());
  sound.sound_volume_set_first(volume_stored_second());
  const bool back = action_queue_go_back();
  // Once this is set, update stops before it reads the sliders, so their unsaved values cannot
  // replace the volumes just restored.
  leaving = back ? 1 : 0;
  return back;
}

bool VolumeSettingsScreen::on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) {
  UiScreen::on_item_event(item, kind, event);
  if (item == nullptr || item != confirm_item) return false;
  // Without a local record nothing is stored, but the screen still steps back.
  if (PlayerRecord* r = local_profile_record()) {
    r->set_f32(rec::sound_volume_second, ui_slider_get_value(first_slider));
    r->set_f32(rec::sound_volume_first, ui_slider_get_value(second_slider));
    local_record_save();
  }
  settings_step_back(fc::kVolumeRequestName);
  return true;
}

bool VolumeSettingsScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  return settings_slider_input(this, kind, event, list, first_item, first_slider, second_item, second_slider);
}

void VolumeSettingsScreen::update(float dt) {
  UiScreen::update(dt);
  // The sliders are placed again on each update, even while the screen is leaving, so they stay
  // beside their rows.
  settings_place_beside(list, first_slider, first_item);
  settings_place_beside(list, second_slider, second_item);
  if (leaving != 0 || first_slider == nullptr || second_slider == nullptr) return;
  RecordServices& sound = record_services();
  const float a = ui_slider_get_value(first_slider);
  const float b = ui_slider_get_value(second_slider);
  if (a != last_first) {
    sound.sound_volume_set_second(a);
    if (sample_accumulator < 0.0f) {
      // A negative count marks the first change seen, such as the step from the initial 0 in
      // last_first to a stored 0.8 at opening. It is taken in without a sample.
      sample_accumulator = 0.0f;
    } else {
      // Movement adds up in either direction. With an interval of 0.1, steps of 0.04 from zero
      // give 0.04, 0.08 and 0.12, so the third plays the sample and the count starts again.
      sample_accumulator += std::fabs(last_first - a);
      if (sample_accumulator >= fc::kVolumeSampleInterval) {
        sound_trigger(fc::kVolumeSampleSound);
        sample_accumulator = 0.0f;
      }
    }
  } else {
    // A frame at rest loads a full interval, so the next movement is heard at once.
    sample_accumulator = fc::kVolumeSampleInterval;
  }
  if (b != last_second) sound.sound_volume_set_first(b);
  last_first = a;
  last_second = b;
}

VolumeSettingsScreen* volume_screen_create(int32_t owner) {
  return screen_built_from_record<VolumeSettingsScreen>(1, fc::kVolumeOpenSound, owner);
}

void volume_screen_show(int32_t owner) {
  if (ui_stage_current() == nullptr) return;
  ui_stage_show(volume_screen_create(owner), ui_new_element_b());
}

}  // namespace vantor
