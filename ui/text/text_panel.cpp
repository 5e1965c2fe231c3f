/*
 * Runs the text menus: one current panel of items, with its input, selection and highlight. Each
 * step reduces the buttons to a single key and passes the event to the tick, which gives it to the
 * focus holder; ui_text_panel_input then sends it to the panel's own handler or to the pointer or
 * pad routine. Those routines move the selection and run item actions or the back handler. An
 * action may replace or destroy the current panel, so the code here guards its use of the panel
 * after such calls. Selections are stored by menu id and outlive the panels.
 */
#include "ui/text/text_panel.h"

#include <cmath>
#include <vector>

#include "sound/sound_layer.h"
#include "ui/constants.h"
#include "ui/records/record_table.h"
#include "ui/toolkit/ui_focus_holder.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/ui_stage.h"

namespace vantor {

namespace uc = ui_constants;

// Points at the panel held by g_owned once ui_text_panel_create has run; null means no menu is
// open.
UiTextPanel* current_text_panel = nullptr;
// The selected item of each menu, kept after its panel is gone so that a reopened menu can return
// to it; -1 means no item.
int32_t text_panel_selection[kTextPanelMenus] = {};

namespace {

// A key to use in place of the pad at the next step; 0 means none is waiting.
uint32_t g_injected_key = 0;
// The buttons of the last step, needed to tell a new press from a held button.
uint32_t g_previous_buttons = 0;
// Panels replaced while current: freed at the next step, when none of their
// handlers can still be running.
std::vector<std::unique_ptr<UiTextPanel>> g_retired;
std::unique_ptr<UiTextPanel> g_owned;

// Gives a reference, so callers write straight into the stored selection. A menu id out of range
// gets a shared spare, set back to -1 at each call, so nothing written there is kept.
int32_t& selection_of(const UiTextPanel* panel) {
  static int32_t none = -1;
  if (panel->menu_id < 0 || panel->menu_id >= kTextPanelMenus) return none = -1;
  return text_panel_selection[panel->menu_id];
}

bool inside(const UiTextPanelItem& item, float x, float y) {
  return item.bounds_min[0] <= x && x <= item.bounds_max[0] && item.bounds_min[1] <= y && y <= item.bounds_max[1];
}

// The choice lives on this stack frame, so an action must copy what it wants to keep. An
// adjustable item gets no accept sound here.
void run_action(const UiTextPanelItem& item, int32_t index, UiInputEvent* event, bool sound) {
  if (item.action == nullptr) return;
  if (sound && !item.adjustable) sound_trigger(uc::kSoundAccept);
  const UiTextPanelChoice choice{index, item.message_id};
  item.action(event, &choice);
}

// In the pointer mode a modal page still takes the pad: its keys go to the
// input list first, where the page stands above its blocker.
bool modal_takes_pad(UiInputEvent* event) {
  return event->reserved_word != 0 && ui_modal_any_open() != 0 && ui_input_dispatch(event) != 0;
}

// The handler is taken by value, so the call doesn't read it from a panel that the handler itself
// may destroy. Index -1 with message 0 tells it that no item was chosen.
void run_handler(UiTextPanelHandler handler, uint32_t sound, UiInputEvent* event) {
  sound_trigger(sound);
  const UiTextPanelChoice choice{-1, 0};
  handler(event, &choice);
}

}  // namespace

UiTextPanel* ui_text_panel_create(int32_t menu_id, UiTextPanelHandler back_handler, UiTextPanelHandler,
                                  uint8_t reset_selection, UiTextPanelHandler input_handler,
                                  int32_t title_message_id) {
  // Menu 0 starts at its first item each time; other valid menus keep their last selection unless
  // a reset is asked for.
  if ((reset_selection != 0 || menu_id == 0) && menu_id >= 0 && menu_id < kTextPanelMenus)
    text_panel_selection[menu_id] = 0;
  auto panel = std::make_unique<UiTextPanel>();
  panel->menu_id = menu_id;
  panel->input_handler = input_handler;
  panel->back_handler = back_handler;
  panel->title_message_id = title_message_id;
  // Assigning over g_owned would delete the old panel at once, perhaps under the very handler that
  // is opening the new one.
  if (g_owned) g_retired.push_back(std::move(g_owned));
  g_owned = std::move(panel);
  current_text_panel = g_owned.get();
  return current_text_panel;
}

UiTextPanel* ui_text_panel_create_titled(int32_t menu_id, UiTextPanelHandler back_handler, UiTextPanelHandler unused,
                                         uint8_t reset_selection, UiTextPanelHandler input_handler,
                                         const char* title_text) {
  UiTextPanel* panel = ui_text_panel_create(menu_id, back_handler, unused, reset_selection, input_handler, 0);
  if (title_text != nullptr) panel->title = title_text;
  return panel;
}

// Returns the new item's index, or -1 when there is no panel or it is full. A null text leaves the
// label as it is.
int32_t ui_text_panel_add_item(UiTextPanel* panel, const char* text, UiTextPanelHandler action,
                               UiTextPanelLabelProducer label_producer, uint8_t adjustable) {
  if (panel == nullptr || panel->item_count >= kTextPanelItems) return -1;
  const int32_t index = panel->item_count++;
  UiTextPanelItem& item = panel->items[index];
  item.message_id = 0;
  if (text != nullptr) item.label = text;
  item.action = action;
  item.label_producer = label_producer;
  item.adjustable = adjustable;
  return index;
}

int32_t ui_text_panel_set_item_text(UiTextPanel* panel, int32_t index, const char* text) {
  if (panel == nullptr || index < 0 || index >= panel->item_count || text == nullptr) return 0;
  // The message id is cleared along with the new label, so the item no longer refers to a message.
  panel->items[index].message_id = 0;
  panel->items[index].label = text;
  return 1;
}

// The strings go in the order the panel keeps them released: the title,
// then the labels from the last item down.
void ui_text_panel_destruct(UiTextPanel* panel) {
  // Swapping with an empty string lets go of the storage, which clear() need not do. The panel
  // object itself stays.
  std::string().swap(panel->title);
  for (int32_t i = kTextPanelItems - 1; i >= 0; --i) std::string().swap(panel->items[i].label);
}

void ui_text_panel_destroy_current() {
  if (current_text_panel == nullptr) return;
  ui_text_panel_destruct(current_text_panel);
  // Unlike a replaced panel, this one is freed at once, so a caller still holding its pointer must
  // compare it with current_text_panel before using it. A panel not held by g_owned only has its
  // strings emptied.
  if (g_owned.get() == current_text_panel) g_owned.reset();
  current_text_panel = nullptr;
}

int32_t ui_text_panel_add_item_current(const char* text, UiTextPanelHandler action,
                                       UiTextPanelLabelProducer label_producer, uint8_t adjustable) {
  return ui_text_panel_add_item(current_text_panel, text, action, label_producer, adjustable);
}

int32_t ui_text_panel_set_item_text_current(int32_t index, const char* text) {
  return ui_text_panel_set_item_text(current_text_panel, index, text);
}

int32_t ui_text_panel_add_message_item(UiTextPanel* panel, int32_t message_id, UiTextPanelHandler action,
                                       UiTextPanelLabelProducer label_producer, uint8_t adjustable) {
  if (panel == nullptr || panel->item_count >= kTextPanelItems) return -1;
  const int32_t index = panel->item_count++;
  UiTextPanelItem& item = panel->items[index];
  item.message_id = message_id;
  item.action = action;
  item.label_producer = label_producer;
  item.adjustable = adjustable;
  return index;
}

int32_t ui_text_panel_add_message_item_current(int32_t message_id, UiTextPanelHandler action,
                                               UiTextPanelLabelProducer label_producer, uint8_t adjustable) {
  return ui_text_panel_add_message_item(current_text_panel, message_id, action, label_producer, adjustable);
}

void ui_text_panel_set_item_bounds(UiTextPanel* panel, int32_t index, float left, float top, float right,
                                   float bottom) {
  // Bounds can be set only for items already added, so add the item first. They are in the same
  // coordinates as the event's marker positions.
  if (panel == nullptr || index < 0 || index >= panel->item_count) return;
  UiTextPanelItem& item = panel->items[index];
  item.bounds_min[0] = left;
  item.bounds_min[1] = top;
  item.bounds_max[0] = right;
  item.bounds_max[1] = bottom;
}

void ui_text_panel_set_item_bounds_current(int32_t index, float left, float top, float right, float bottom) {
  ui_text_panel_set_item_bounds(current_text_panel, index, left, top, right, bottom);
}

bool ui_text_panel_item_contains(const UiTextPanelItem* item, const float point[2]) {
  return inside(*item, point[0], point[1]);
}

// A panel must be current: this and the small setters and highlight calls that follow use the
// pointer without testing it.
void ui_text_panel_set_empty_confirm_handler(UiTextPanelHandler handler) {
  current_text_panel->empty_confirm_handler = handler;
}
void ui_text_panel_set_item_renderer(UiTextPanelItemRenderer renderer) { current_text_panel->item_renderer = renderer; }
void ui_text_panel_set_hide_items(uint8_t hide) { current_text_panel->hide_items = hide; }
void ui_text_panel_set_title_message(int32_t message_id) { current_text_panel->title_message_id = message_id; }
void ui_text_panel_set_busy(uint8_t busy) { current_text_panel->busy = busy; }
void ui_text_panel_set_min_width(float width) { current_text_panel->min_width = width; }
void ui_text_panel_reset_highlight() { current_text_panel->highlight_phase = 0.0f; }
float ui_text_panel_get_highlight() { return current_text_panel->highlight_phase; }
UiTextPanel* ui_text_panel_get_current() { return current_text_panel; }

void ui_text_panel_element_back(UiInputEvent* event) {
  UiTextPanel* panel = current_text_panel;
  if (panel == nullptr || panel->back_handler == nullptr) return;
  run_handler(panel->back_handler, uc::kSoundBack, event);
}

UiTextPanel* ui_text_panel_current() { return current_text_panel; }

// A panel's own input handler takes the place of the default input entirely. The result is 1 in
// either case, even without a panel.
int32_t ui_text_panel_input(void*, UiInputEvent* event) {
  UiTextPanel* panel = current_text_panel;
  if (panel == nullptr) return 1;
  if (panel->input_handler != nullptr) {
    const UiTextPanelChoice choice{-1, 0};
    panel->input_handler(event, &choice);
  } else {
    ui_text_panel_default_input(panel, event);
  }
  return 1;
}

void ui_text_panel_default_input(UiTextPanel* panel, UiInputEvent* event) {
  if (ui_game_services().pointer_mode() != 0)
    ui_text_panel_pointer_input(panel, event);
  else
    ui_text_panel_pad_input(panel, event);
}

void ui_text_panel_pointer_input(UiTextPanel* panel, UiInputEvent* event) {
  if (modal_takes_pad(event)) return;
  if (ui_pointer_route(event) != 0) return;
  if (panel == nullptr) return;
  // The selection is cleared for every event, so an item stays selected only while a marker is
  // over it.
  selection_of(panel) = -1;
  if (panel->pointer_active != 0 && panel->item_count > 0) {
    // With a single item a touch anywhere runs it, without a bounds test and without the accept
    // sound.
    if (event->has_focus_marker != 0 && panel->item_count == 1) {
      run_action(panel->items[0], 0, event, false);
    } else {
      const float px = event->last_marker_position[0], py = event->last_marker_position[1];
      const float tx = event->focus_marker_position[0], ty = event->focus_marker_position[1];
      for (int32_t j = 0; j < panel->item_count; ++j) {
        const UiTextPanelItem& item = panel->items[j];
        // A marker resting on an item only selects it; the focus marker tested below is what runs
        // an action.
        if (int32_t(event->marker_count) > 0 && inside(item, px, py)) selection_of(panel) = j;
        if (event->has_focus_marker == 0 || !inside(item, tx, ty)) continue;
        selection_of(panel) = j;
        const float w = item.bounds_max[0] - item.bounds_min[0];
        // A touch near a side also counts as a left or right key, so the action can tell the
        // direction. With a zone of 0.25, an item from 100 to 300 would give left below 150 and
        // right above 250.
        if (tx < item.bounds_min[0] + w * uc::kTextPanelEdgeZone) event->reserved_word |= kUiKeyLeft;
        if (tx > item.bounds_max[0] - w * uc::kTextPanelEdgeZone) event->reserved_word |= kUiKeyRight;
        if (item.action != nullptr) {
          run_action(item, j, event, true);
          // The action may have replaced or freed this panel, so neither it nor its items may be
          // read any more.
          if (current_text_panel != panel) return;
        }
        // An action can switch the pointer off, and then the remaining items are not tried.
        if (panel->pointer_active == 0) break;
      }
    }
  }
  if ((event->reserved_word & kUiKeyBack) != 0 && panel->back_handler != nullptr)
    run_handler(panel->back_handler, uc::kSoundBack, event);
}

void ui_text_panel_pad_input(UiTextPanel* panel, UiInputEvent* event) {
  if (ui_input_dispatch(event) != 0) return;
  if (panel == nullptr) return;
  const uint32_t key = event->reserved_word;
  const int32_t n = panel->item_count;
  // An empty panel answers only confirm and back, confirm first. Leaving here also keeps the
  // divisions by n below from seeing zero.
  if (n <= 0) {
    if ((key & kUiKeyConfirm) != 0 && panel->empty_confirm_handler != nullptr)
      run_handler(panel->empty_confirm_handler, uc::kSoundAccept, event);
    else if ((key & kUiKeyBack) != 0 && panel->back_handler != nullptr)
      run_handler(panel->back_handler, uc::kSoundBack, event);
    return;
  }
  int32_t& sel = selection_of(panel);
  // The stored selection may come from a longer item list. A -1 left by pointer input passes
  // through, and then no item is run until a direction key selects one.
  if (sel >= n) sel = 0;
  auto moved = [&] {
    if (current_text_panel != nullptr) current_text_panel->highlight_phase = 0.0f;
    sound_trigger(uc::kSoundMove);
  };
  if ((key & kUiKeyUp) != 0) {
    if (n == 1) {
      sel = 0;
    } else if (n == 2) {
      // Two items don't wrap: up goes to the first and down to the second, and a key that changes
      // nothing makes no sound.
      if (sel != 0) {
        sel = 0;
        moved();
      }
    } else {
      // Adding n - 1 steps back one and wraps: with five items, 0 gives 4, and 3 gives 7, which
      // comes down to 2.
      const int32_t k = sel + n - 1;
      sel = k - (k / n) * n;
      moved();
    }
  }
  if ((key & kUiKeyDown) != 0) {
    if (n == 1) {
      sel = 0;
    } else if (n == 2) {
      if (sel != 1) {
        sel = 1;
        moved();
      }
    } else {
      // Steps forward and wraps: with five items, 4 gives 5, which comes down to 0.
      const int32_t k = sel + 1;
      sel = k - (k / n) * n;
      moved();
    }
  }
  const bool is_item = sel >= 0 && sel < n;
  // One event runs at most one of these: confirm goes before back, and back before left and right,
  // which reach only adjustable items and play no accept sound.
  if ((key & kUiKeyConfirm) != 0) {
    if (is_item) run_action(panel->items[sel], sel, event, true);
  } else if ((key & kUiKeyBack) != 0) {
    if (panel->back_handler != nullptr) run_handler(panel->back_handler, uc::kSoundBack, event);
  } else if ((key & (kUiKeyLeft | kUiKeyRight)) != 0) {
    if (is_item && panel->items[sel].adjustable) run_action(panel->items[sel], sel, event, false);
  }
}

void ui_text_panel_tick(UiInputEvent* event) {
  UiGameServices& game = ui_game_services();
  UiTextPanel* panel = current_text_panel;
  if (panel == nullptr) {
    // With no menu open the event still reaches the input list or the pointer route, so other
    // elements keep working.
    if (game.pointer_mode() == 0)
      ui_input_dispatch(event);
    else if (!modal_takes_pad(event))
      ui_pointer_route(event);
    return;
  }
  const float frame_step = game.step_length();
  panel->open_time += frame_step;
  // A stage that is still changing takes no press, but a modal page over
  // it does: a dialog pushed while a screen opens would otherwise ignore
  // the pad until the screen stood. Its blocker keeps the press from the
  // screen below.
  if ((ui_stage_current_busy() == 0 || ui_modal_any_open() != 0) && ui_focus_holder.current != nullptr)
    ui_focus_holder.current->handle_event(event);
  const float fade = game.panel_fade_level() + uc::kTextPanelFadeStep;
  // The level climbs by one step per tick and is held at 1: 0.95 with a step of 0.1 would be
  // stored as 1.
  game.panel_fade_level_set(1.0f - fade < 0.0f ? 1.0f : fade);
  // The event may have closed or replaced the panel, and its phase may be written only if it is
  // still the current one.
  if (current_text_panel == panel) {
    const float y = std::fma(frame_step, uc::kTextPanelHighlightSpeed, panel->highlight_phase);
    const double t = double(y) * uc::kTextPanelPhaseWrapInverse;
    // Taking off the nearest whole number of periods keeps the phase within half a period of zero
    // and stops it growing without limit: 1.75 periods become -0.25, while 0.3 stays.
    const double n = std::nearbyint(t);
    panel->highlight_phase = float((t - n) * uc::kTextPanelPhaseWrapPeriod);
  }
}

void ui_text_panel_step(float dt) {
  // Done before any input is handled, so no handler called from this step is running in a panel
  // being freed.
  g_retired.clear();
  UiInputEvent event;
  ui_game_services().input_event_read(&event);
  const uint32_t buttons = event.mask;
  // Keeps only buttons that went down since the last step: 0110 now and 0010 before leave 0100, so
  // a held button doesn't repeat.
  const uint32_t pressed = buttons & ~g_previous_buttons;
  uint32_t key = 0;
  // An injected key wins over the pad for one step and is then used up. The buttons are still
  // recorded below, so a press made in that step is not reported later.
  if (g_injected_key != 0) {
    key = g_injected_key;
    g_injected_key = 0;
  } else {
    // One key per step: the first mask in table order with a newly pressed bit wins, and the whole
    // mask is passed on, not just that bit.
    for (uint32_t mask : uc::kTextPanelKeyMasks) {
      if ((mask & pressed) == 0) continue;
      key = mask;
      break;
    }
  }
  event.reserved_word = key;
  g_previous_buttons = buttons;
  ui_text_panel_tick(&event);
  ui_colour_palette_refresh();
  ui_game_services().friend_ranking_step();
  ui_record_table_update(get_static_table_columns(), dt);
}

// Holds one key only; a second call before the next step replaces the first.
uint32_t ui_text_panel_inject_key(uint32_t key) {
  g_injected_key = key;
  return key;
}

// Without a panel there is no menu: 0, the menu that always starts at its
// first item.
int32_t ui_text_panel_current_menu_id() { return current_text_panel ? current_text_panel->menu_id : 0; }

// Frees the current and the replaced panels at once, so it must not be called from one of their
// handlers. Selections, the waiting key and the button history go back to their start values.
void ui_text_panel_reset() {
  g_owned.reset();
  g_retired.clear();
  current_text_panel = nullptr;
  for (int32_t& s : text_panel_selection) s = 0;
  g_injected_key = 0;
  g_previous_buttons = 0;
}

// What the panel shows when play resumes arrives with the front end's screens.
void play_resume_panel_routine(UiInputEvent*, const UiTextPanelChoice*) {}

}  // namespace vantor
