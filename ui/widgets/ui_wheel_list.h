// The wheel list: a list whose entries stand round a drum turning about the
// horizontal axis, the selected entry facing the viewer and its neighbours
// tilting away; entries further than the visible angle from the front are
// hidden. Moving the selection starts a timed scroll of the drum, during
// which the highlight colour flashes.
#pragma once

#include <cstdint>

#include "ui/widgets/ui_list_widget.h"

namespace vantor {

class UiWheelList : public UiListWidget {
 public:
  explicit UiWheelList(UiPage* owner);  // ui_wheel_list_construct
  bool append(UiListEntry* entry) override;  // onto the drum
  // Previous and next inside the list start a scroll (sound 25); accept and
  // back as the base list.
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  void update(float dt) override;  // ui_wheel_list_update

  uint8_t initialised = 0;
  int32_t scroll_target = -1;  // -1: no scroll running
  float position = 0.0f;       // the drum's angle; entry i rests at i x the step
  float scroll_start = 0.0f;
  float scroll_end = 0.0f;
  float scroll_progress = 0.0f;
  UiElement* drum = nullptr;  // carries the entries
};

UiWheelList* ui_wheel_list_create(UiPage* owner);
// The fixed children and the drum on the panel; the list takes input.
void ui_wheel_list_init(UiWheelList* list);
// When dirty: the panel at the fixed size, the drum on its middle.
void ui_wheel_list_layout(UiWheelList* list);
void ui_wheel_list_update(UiWheelList* list, float dt);

}  // namespace vantor
