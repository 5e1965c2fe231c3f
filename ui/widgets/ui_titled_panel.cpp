#include "ui/widgets/ui_titled_panel.h"

#include "ui/constants.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

UiTitledPanel::UiTitledPanel(const char* text, int32_t font, const char* name, float scale)
    : UiFramedWidgetB(name, uc::kTitledPanelStyle) {
  caption = new UiText;
  ui_text_set_font(caption, font);
  ui_text_set_halign(caption, 2);
  ui_text_set_string(caption, text);
  ui_element_set_scale(caption, scale);
  ui_element_add_child(this, caption);
}

void UiTitledPanel::set_extent(float w, float h) { set_size(w, h); }

float UiTitledPanel::content_top() { return uc::kTitledPanelCaptionHeight; }

float UiTitledPanel::content_middle() {
  return content_top() + uc::kHalfFactor * (height - content_top());
}

void UiTitledPanel::relayout() {
  refresh();
  ui_element_set_position(caption, uc::kHalfFactor * width, uc::kTitledPanelCaptionY, 0.0f);
}

UiTitledPanel* ui_titled_panel_construct(const char* caption, int32_t font, const char* name, float scale) {
  auto* panel = new UiTitledPanel(caption, font, name, scale);
  panel->relayout();
  return panel;
}

}  // namespace vantor
