#include "ui/lists/ui_menu_carousel.h"

#include <algorithm>

#include "platform/maths/easing.h"
#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/nine_image_frame.h"

namespace vantor {

namespace uc = ui_constants;

UiMenuCarousel::UiMenuCarousel(UiPage* owner_) : UiListWidget(owner_) {
  selected = 0;
  pending = -1;
  dirty = 1;
}

UiMenuCarousel* ui_menu_carousel_create(UiPage* owner) {
  auto* list = new UiMenuCarousel(owner);
  list->strip = new UiElement(uc::kCarouselStripName);
  list->add_child(list->strip);
  ui_element_set_pointer_target(list, 1);
  list->input_active = 1;
  return list;
}

float ui_menu_carousel_offset_of(int32_t index) { return float(index) * uc::kCarouselItemSpacing; }

bool UiMenuCarousel::append(UiListEntry* entry) {
  if (entry == nullptr) return false;
  if (count < uc::kListEntryCapacity && strip != nullptr) strip->add_child(entry);
  return UiListWidget::append(entry);
}

// The panel stands behind the middle of the strip, one row high; the strip
// hangs from its middle, so the chosen entry sits on the panel.
void ui_menu_carousel_measure(UiMenuCarousel* list) {
  if (list->built == 0) return;
  float row = 0.0f;
  for (int32_t i = 0; i < list->count; ++i) {
    float r[4];
    list->entries[i]->outer_rect(r);
    row = std::max(row, r[3] - r[1]);
  }
  list->panel->set_size(uc::kMenuListWidth, row);
  list->panel->refresh();
  ui_element_set_position(list->strip, uc::kMenuListWidth * uc::kHalfFactor, 0.0f, 0.0f);
  list->row_height = row;
  list->dirty = 0;
}

namespace {

// A move towards the index from the offset reached so far, with sound 25.
void start_move(UiMenuCarousel* list, int32_t index) {
  list->scroll_from = list->scroll;
  list->selected = index;
  list->scroll_time = 0.0f;
  list->scroll_to = ui_menu_carousel_offset_of(index);
  sound_trigger(uc::kSoundMove);
}

}  // namespace

bool UiMenuCarousel::handle_input(int32_t kind, const UiInputEvent* event) {
  if (UiListWidget::handle_input(kind, event)) return true;
  if (kind != kUiInputList) return false;
  if (pending != -1) return true;
  const uint32_t key = event->reserved_word;
  if ((key & 0x04) != 0 && selected != 0) {
    const int32_t base = target_index == -1 ? selected : target_index;
    target_index = base - 1;
    if (base - 1 < 0)
      target_index = 0;
    else
      start_move(this, base - 1);
    return true;
  }
  if ((key & 0x08) != 0 && selected < count - 1) {
    const int32_t base = target_index == -1 ? selected : target_index;
    target_index = base + 1;
    if (base + 1 >= count)
      target_index = count - 1;
    else
      start_move(this, base + 1);
    return true;
  }
  return false;
}

// A selection set at once (a step back to the page) stands still there.
void UiMenuCarousel::select_index(int32_t index) {
  UiListWidget::select_index(index);
  if (selected < 0) return;
  scroll = scroll_from = scroll_to = ui_menu_carousel_offset_of(selected);
  scroll_time = uc::kCarouselMoveTime;
  target_index = -1;
}

void UiMenuCarousel::update(float dt) {
  UiListWidget::update(dt);
  ui_list_widget_announce(this);
  // The move eases the strip to its offset; once there, a press starts
  // from the selection again.
  if (scroll != scroll_to || scroll_time < uc::kCarouselMoveTime) {
    scroll_time += dt;
    if (scroll_time >= uc::kCarouselMoveTime) {
      scroll = scroll_to;
      target_index = -1;
    } else {
      scroll = ease_in_out_cubic(scroll_time, scroll_from, scroll_to - scroll_from, uc::kCarouselMoveTime);
    }
  }
  if (dirty != 0) ui_menu_carousel_measure(this);
  for (int32_t i = 0; i < count; ++i) {
    entries[i]->set_selected(i == selected ? 1 : 0);
    const float x = ui_menu_carousel_offset_of(i) - scroll;
    ui_element_set_rotation_y(entries[i], x * uc::kCarouselTurnPerUnit);
    entries[i]->place(x, row_height * uc::kHalfFactor);
  }
  // Without input the carousel shows no highlight.
  const bool has = input_active != 0 && selected >= 0 && selected < count;
  ui_list_widget_show_selection(this, has ? entries[selected] : nullptr);
}

}  // namespace vantor
