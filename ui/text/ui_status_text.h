// A status text: one line shown over everything while something runs (the
// start-up's busy text), taken away when it finishes.
#pragma once

#include <cstdint>

#include "ui/text/ui_text.h"

namespace vantor {

class UiStatusText : public UiText {
 public:
  UiStatusText();
  uint8_t shown = 0;
};

// The text, not yet shown; delay is kept for the caller's timing (unused).
UiStatusText* ui_status_text_create(int32_t style, const char* text, float delay);
// Hangs it under the UI's overlay, centred near the bottom of the view.
void ui_status_text_start(UiStatusText* status);
// Releases it (null is ignored).
void ui_status_text_finish(UiStatusText* status, int32_t argument);

}  // namespace vantor
