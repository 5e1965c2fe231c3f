// The volume settings screen: two sliders over the local player's two
// stored volumes and a confirm row. A slider move is heard at once (the
// effects slider plays a sample as it moves); confirm stores both in the
// local player's record and saves it; back puts the stored volumes back.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_screen.h"

namespace vantor {

class UiListTextEntry;
class UiMenuColumn;
class UiSlider;

class VolumeSettingsScreen : public UiScreen {
 public:
  VolumeSettingsScreen(int32_t owner, ElementParams* record);  // volume_screen_construct
  void build();                                                // volume_screen_build
  bool on_back() override;                                     // volume_screen_back
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;  // volume_screen_on_item
  bool handle_input(int32_t kind, const UiInputEvent* event) override;  // volume_screen_on_input
  void update(float dt) override;                                       // volume_screen_update

  UiMenuColumn* list = nullptr;
  UiListTextEntry* first_item = nullptr;
  UiListTextEntry* second_item = nullptr;
  UiListTextEntry* confirm_item = nullptr;
  UiSlider* first_slider = nullptr;   // two-category volume (effects)
  UiSlider* second_slider = nullptr;  // one-category volume (music)
  float last_first = 0.0f;
  float last_second = 0.0f;
  // Negative until a movement has been seen.
  float sample_accumulator;
  uint8_t leaving = 0;
};

VolumeSettingsScreen* volume_screen_create(int32_t owner);
// The front end's opener: the screen onto the current stage.
void volume_screen_show(int32_t owner);

// The local player's stored volumes, the defaults without a record.
float volume_stored_first();
float volume_stored_second();

}  // namespace vantor
