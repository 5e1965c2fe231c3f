#include "ui/text/ui_status_text.h"

#include "ui/constants.h"
#include "ui/toolkit/ui_manager.h"

namespace vantor {

namespace uc = ui_constants;

UiStatusText::UiStatusText() = default;

UiStatusText* ui_status_text_create(int32_t, const char* text, float) {
  auto* status = new UiStatusText;
  ui_text_set_string(status, text != nullptr ? text : "");
  ui_text_set_halign(status, 2);
  // The toolkit's first font: the start-up's busy text shows while the load
  // that brings the other fonts runs.
  ui_text_set_font(status, uc::kUiFontFirst);
  return status;
}

void ui_status_text_start(UiStatusText* status) {
  if (status == nullptr || status->shown) return;
  UiManager* m = ui_manager_get();
  if (m == nullptr || m->overlay == nullptr) return;
  ui_element_set_layer(status, uc::kStatusTextLayer);
  ui_element_set_centre(status, uc::kStatusTextX, uc::kStatusTextY);
  ui_element_add_child(m->overlay, status);
  status->shown = 1;
}

void ui_status_text_finish(UiStatusText* status, int32_t) {
  if (status != nullptr) ui_element_release(status);
}

}  // namespace vantor
