/*
 * Runs a list whose entries are fixed round a drum, and scrolls by turning the drum, not by moving
 * entries. Input changes the selection at once and records a start and end angle; the updates that
 * follow carry position between them. Each update then places the entries, turns the drum to
 * position and colours the highlight. ui_wheel_list_init must run before entries are appended,
 * because the drum that carries them is made there.
 */
#include "ui/widgets/ui_wheel_list.h"

#include <cmath>

#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/nine_image_frame.h"

namespace vantor {

namespace uc = ui_constants;

UiWheelList::UiWheelList(UiPage* owner_) : UiListWidget(owner_) {
  // Starts dirty so that the first update sizes the panel and centres the drum.
  dirty = 1;
  selected = 0;
  pending = -1;
}

UiWheelList* ui_wheel_list_create(UiPage* owner) {
  auto* list = new UiWheelList(owner);
  ui_wheel_list_init(list);
  return list;
}

void ui_wheel_list_init(UiWheelList* list) {
  ui_list_widget_build(list);
  list->drum = new UiElement(uc::kWheelDrumName);
  list->panel->add_child(list->drum);
  ui_element_set_pointer_target(list, 1);
  list->initialised = 1;
}

bool UiWheelList::append(UiListEntry* entry) {
  if (entry == nullptr) return false;
  // Checked before the base append, so an entry that finds the list full is not attached to the
  // drum.
  if (count < uc::kListEntryCapacity && drum != nullptr) drum->add_child(entry);
  return UiListWidget::append(entry);
}

bool UiWheelList::handle_input(int32_t kind, const UiInputEvent* event) {
  if (UiListWidget::handle_input(kind, event)) return true;
  if (kind != kUiInputList || event == nullptr) return false;
  const uint32_t key = event->reserved_word;
  int32_t to = selected;
  if ((key & kUiKeyUp) != 0) to = selected - 1;
  else if ((key & kUiKeyDown) != 0) to = selected + 1;
  else return false;
  // A step past either end is consumed without sound or scroll: with 3 entries and entry 2
  // selected, down gives 3 and nothing changes.
  if (to < 0 || to >= count) return true;
  selected = to;
  scroll_target = to;
  // Starting from the current angle, not the old entry's, lets a key pressed in mid-scroll carry
  // on without a jump. Every scroll takes the same time, however far it has to turn.
  scroll_start = position;
  scroll_end = float(to) * uc::kWheelStep;
  scroll_progress = 0.0f;
  sound_trigger(uc::kSoundMove);
  return true;
}

void UiWheelList::update(float dt) { ui_wheel_list_update(this, dt); }

void ui_wheel_list_layout(UiWheelList* list) {
  if (list->dirty == 0) return;
  list->panel->set_size(uc::kMenuListWidth, uc::kWheelHeight);
  list->panel->layout();
  float p[4];
  ui_element_get_bounds(p, list->panel);
  ui_element_set_position(list->drum, (p[2] - p[0]) / 2.0f, (p[3] - p[1]) / 2.0f, uc::kWheelDepth);
  list->dirty = 0;
}

void ui_wheel_list_update(UiWheelList* list, float dt) {
  list->UiListWidget::update(dt);
  ui_list_widget_announce(list);
  ui_wheel_list_layout(list);
  float p[4];
  ui_element_get_bounds(p, list->panel);
  if (list->scroll_target != -1) {
    list->scroll_progress += dt * uc::kWheelScrollRate;
    if (list->scroll_progress < 1.0f) {
      list->position = list->scroll_start + (list->scroll_end - list->scroll_start) * list->scroll_progress;
    } else {
      list->scroll_progress = 0.0f;
      list->scroll_target = -1;
    }
  }
  // With no scroll running, the angle is taken straight from the selection. This lands a finished
  // scroll exactly on its entry, and a selection changed by other means jumps there.
  if (list->scroll_target == -1) list->position = float(list->selected) * uc::kWheelStep;
  const Vec4 axis{1.0f, 0.0f, 0.0f, 0.0f};
  for (int32_t i = 0; i < list->count; ++i) {
    const float a = uc::kWheelStep * float(i);
    Mat44 out, turn, m;
    mat44_identity(&out);
    out.m[3][2] = uc::kWheelRadius;
    rotation_from_axis_angle(&turn, &axis, -a);
    // The entry is pushed out by the radius first and then turned; the other order would leave all
    // entries at one point. With a step of 0.5, entry 2 is turned by -1.0, which the drum's angle
    // of 1.0 cancels when it is selected.
    matrix_multiply(&m, &out, &turn);
    UiElement* target = list->entries[i]->target != nullptr ? list->entries[i]->target : list->entries[i];
    ui_element_set_matrix(target, &m);
    // With a step of 0.5, position 1.0 and a visible angle of 0.6, entries 1 to 3 show and the
    // rest are hidden.
    ui_element_set_visible(target, std::fabs(a - list->position) <= uc::kWheelVisibleAngle ? 1 : 0);
  }
  ui_element_set_rotation_x(list->drum, list->position);
  ui_element_set_position(list->drum, (p[2] - p[0]) / 2.0f, (p[3] - p[1]) / 2.0f, uc::kWheelDepth);
  UiListEntry* chosen = ui_list_widget_selected_entry(list);
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  if (chosen == nullptr) {
    ui_element_set_visible(list->highlight, 0);
    ui_list_widget_show_hint(list, 0);
  } else {
    ui_element_set_visible(list->highlight, 1);
    ui_list_widget_show_hint(list, 1);
    if (ui_element_is_enabled(chosen) != 0)
      colour = ui_colour_blink_is_active(&list->blink0) ? *ui_colour_blink_colour(&list->blink0)
                                                        : *ui_colour_fade_colour(&list->pulse0);
    else
      colour = ui_colour_palette[uc::kWheelDisabledColour];
  }
  if (list->scroll_target != -1) {
    // The flash weight is 0 at the start of a scroll. The visible angle also serves as the sine's
    // range here, so changing it alters the flash as well as which entries show.
    const float f = std::sin(list->scroll_progress * uc::kWheelVisibleAngle);
    const Vec4& flash = ui_colour_palette[uc::kWheelFlashColour];
    colour.x += (flash.x - colour.x) * f;
    colour.y += (flash.y - colour.y) * f;
    colour.z += (flash.z - colour.z) * f;
    colour.w += (flash.w - colour.w) * f;
  }
  ui_list_widget_place_highlight(list, (p[3] - p[1]) / 2.0f, colour);
}

}  // namespace vantor
