// Notice elements: short messages the toolkit shows on top of the screens
// (the save and load notices). The toolkit keeps the shown ones in its
// notice list.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

struct UiNotice {
  int32_t style = 0;
  int32_t message_id = 0;
  float scale = 1.0f;
  uint8_t shown = 0;
  uint8_t close = 0;
};

// Null when the element cannot be allocated.
UiNotice* ui_notice_create(int32_t style, int32_t message_id, float scale);
// Sets the shown byte and appends the element to the notice list.
void ui_notice_show(UiNotice* notice);
// Stores value in the shown byte and raises the close byte; the element
// leaves the notice list and is freed.
void ui_notice_close(UiNotice* notice, int32_t value);
// Notices in the list now.
size_t ui_notice_count();

}  // namespace vantor
