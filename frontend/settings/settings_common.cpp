/*
 * Holds the way out shared by settings screens and the sliders beside their list rows.
 * settings_slider_beside builds a slider and its panel as children of the list, and
 * settings_place_beside puts both next to a row once the list has its measured width and row
 * positions. settings_slider_input filters a screen's events and hands list keys to
 * settings_slider_key, which only sets a speed on the slider of the selected row. The value in
 * words is written again at each update.
 */
#include "frontend/settings/settings_common.h"

#include <cmath>
#include <cstdio>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "data/requests/json_requests.h"
#include "frontend/constants.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_screen.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/controls/ui_slider.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/text/ui_text.h"
#include "ui/constants.h"

namespace vantor {

namespace fc = frontend_constants;
namespace uc = ui_constants;

void settings_step_back(const char* request_name) {
  ActionQueue* queue = action_queue_get();
  // If the queue cannot step back, the panel host is left alone, but the request below is still
  // posted.
  if (action_queue_back(queue)) {
    // The newest action's name, an empty middle text, the one below it.
    char header[3 * 128] = {};
    // Three slots of 128 bytes start at 0, 128 and 256; the zero fill above is what keeps the
    // middle one empty.
    str_copy_trunc128(header, get_message_text(id_table_lookup(action_queue_last_action(queue))));
    str_copy_trunc128(header + 256, get_message_text(id_table_lookup(action_queue_previous_action(queue))));
    if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_open(host, header);
  }
  json_request_build_5(request_name);
}

namespace {
// A settings slider: its value in words right of the track, and a panel
// behind both, so the row reads as the list's rows do.
class SettingsSlider : public UiSlider {
 public:
  void update(float dt) override {
    // The base update goes first, so the words are made from the value as it stands after this
    // frame's update.
    UiSlider::update(dt);
    show_value();
  }
  void show_value() {
    char text[16];
    // Rounded to the nearest whole number: 0.456 gives 45.6 and shows 46, where a plain cast would
    // show 45.
    std::snprintf(text, sizeof text, fc::kSliderValueFormat, int(std::lround(ui_slider_get_value(this) * 100.0f)));
    ui_text_set_string(value_text, text);
  }

  UiTriFramePanel* panel = nullptr;  // the list's child, drawn before the slider
  UiText* value_text = nullptr;      // child
};
}  // namespace

UiSlider* settings_slider_beside(UiMenuColumn* list, float value) {
  auto* slider = new SettingsSlider;
  slider->panel = new UiTriFramePanel;
  // The panel is a child of the list and not of the slider, so it does not follow the slider;
  // settings_place_beside has to move both.
  ui_element_add_child(list, slider->panel);
  // Wide enough for the track and the value text side by side, with one margin on each outer edge.
  slider->panel->set_size(fc::kVolumeSliderWidth + fc::kSliderValueWidth + 2.0f * fc::kSliderPanelMargin,
                          fc::kVolumeSliderHeight + 2.0f * fc::kSliderPanelMargin);
  slider->panel->refresh();
  ui_slider_build(slider, nullptr, nullptr);
  ui_slider_set_size(slider, fc::kVolumeSliderWidth, fc::kVolumeSliderHeight);
  slider->value_text = new UiText;
  ui_text_set_font(slider->value_text, uc::kListEntryFont);
  ui_text_set_halign(slider->value_text, 1);
  ui_text_set_valign(slider->value_text, 1);
  slider->add_child(slider->value_text);
  ui_element_set_position(slider->value_text, fc::kVolumeSliderWidth + fc::kSliderValueWidth - fc::kSliderPanelMargin,
                          fc::kVolumeSliderHeight * 0.5f, 0.0f);
  ui_element_add_child(list, slider);
  ui_slider_set_value(slider, value);
  // Fills in the words at once, so they are right before the first update.
  slider->show_value();
  return slider;
}

void settings_place_beside(UiMenuColumn* list, UiSlider* slider, UiListTextEntry* row) {
  if (slider == nullptr || row == nullptr) return;
  const float x = list->measured_width + fc::kVolumeSliderGap;
  // Centres the slider on the row's placed_y: with a height of 40 and a placed_y of 200, the
  // slider's y is 180.
  const float y = row->placed_y - fc::kVolumeSliderHeight * 0.5f;
  ui_element_set_position(slider, x, y, 0.0f);
  // A slider of another class has no panel here, so the cast gives null and only the slider is
  // placed.
  if (auto* s = dynamic_cast<SettingsSlider*>(slider))
    ui_element_set_position(s->panel, x - fc::kSliderPanelMargin, y - fc::kSliderPanelMargin, 0.0f);
}

bool settings_slider_key(UiMenuColumn* list, uint32_t key, UiListTextEntry* first_row, UiSlider* first,
                         UiListTextEntry* second_row, UiSlider* second) {
  float step;
  if ((key & kUiKeyLeft) != 0)
    step = fc::kVolumeStepLeft;
  else if ((key & kUiKeyRight) != 0)
    step = fc::kVolumeStepRight;
  else
    return false;
  // An index outside 0 to count - 1 ends here, before entries is read.
  if (list == nullptr || list->selected < 0 || list->selected >= list->count) return false;
  UiListEntry* row = list->entries[list->selected];
  UiSlider* slider = row == first_row ? first : row == second_row ? second : nullptr;
  if (slider == nullptr) return false;
  ui_slider_set_speed(slider, step);
  return true;
}

bool settings_slider_input(UiScreen* screen, int32_t kind, const UiInputEvent* event, UiMenuColumn* list,
                           UiListTextEntry* first_row, UiSlider* first, UiListTextEntry* second_row, UiSlider* second) {
  if ((ui_element_notify_handler(screen, kind, event) & 0xFF) != 0) return true;
  if (action_queue_flag(action_queue_get())) return false;
  // Other event kinds are answered as taken without reading the event, so reserved_word is used
  // for list input only.
  if (kind != kUiInputList) return true;
  return settings_slider_key(list, event->reserved_word, first_row, first, second_row, second);
}

}  // namespace vantor
