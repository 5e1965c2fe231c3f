// What the settings screens share: the way out after a confirm (the action
// queue stepped back, the panel host naming the actions now current, the
// settings request posted) and the sliders that stand beside list rows.
#pragma once

#include <cstdint>

#include "core/bases/ui_input_event.h"

namespace vantor {

class UiListTextEntry;
class UiScreen;
class UiMenuColumn;
class UiSlider;

void settings_step_back(const char* request_name);
// A slider, added to the list, at the value.
UiSlider* settings_slider_beside(UiMenuColumn* list, float value);
// The slider right of the list, level with the row.
void settings_place_beside(UiMenuColumn* list, UiSlider* slider, UiListTextEntry* row);

// Left or right on one of the two rows sets its slider moving: true when
// taken; false on another row or for any other key.
bool settings_slider_key(UiMenuColumn* list, uint32_t key, UiListTextEntry* first_row, UiSlider* first,
                         UiListTextEntry* second_row, UiSlider* second);

// The input of a screen with two slider rows: its handler first, nothing
// while the action queue's flag is set, left and right on a slider row move
// that slider; any other list key is not taken (the list has had it first,
// B included).
bool settings_slider_input(UiScreen* screen, int32_t kind, const UiInputEvent* event, UiMenuColumn* list,
                           UiListTextEntry* first_row, UiSlider* first, UiListTextEntry* second_row, UiSlider* second);

}  // namespace vantor
