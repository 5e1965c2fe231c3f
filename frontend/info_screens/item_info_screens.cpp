/*
 * Keeps a callout in step with the item selected in the menu grid and turns key presses into
 * front-end actions. Each frame, update compares the selected item's record with the last one
 * seen, has item_info_screen_refresh refill the callout on a change, and then decides whether it
 * shows. Input goes to the element's own handler first and reaches the key tests only while the
 * action queue's flag is clear. Both screens run this code and differ through the virtual methods
 * they override.
 */
#include "frontend/info_screens/item_info_screens.h"

#include "core/text/action_queue.h"
#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/item_descriptor.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/screen_pattern.h"
#include "game/flow/state_requests.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/dialogs/item_callout.h"
#include "ui/records/record_table.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_globals.h"
#include "ui/toolkit/ui_input.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

// Null stands for no menu object as well as for no selected item, so callers need only one test.
MenuGridItem* grid_choice() { return menu_object != nullptr ? grid_selected_item(menu_object) : nullptr; }
bool selected_unlocked() { return menu_object != nullptr && grid_selected_item_unlocked(menu_object) != 0; }

}  // namespace

ItemInfoScreen::ItemInfoScreen(int32_t owner) : ItemInfoScreen(owner, fc::kItemInfoName) {}

ItemInfoScreen::ItemInfoScreen(int32_t, const char* descriptor)
    : UiScreen(nullptr, descriptor, ScreenRecord(1, fc::kItemInfoOpenSound).get()) {
  // It has no list: the screen itself takes the pads' input.
  ui_element_set_pointer_target(this, 1);
  dialog = new UiItemCallout(fc::kItemInfoDialogName);
  ui_dialog_build(dialog, 1, 0, 3);
  // Hidden at first, since it has no contents yet; update shows it.
  ui_element_set_visible(dialog, 0);
  ui_element_add_child(this, dialog);
}

void ItemInfoScreen::build() {
  ui_screen_prepare(this);
  params.header_mode = fc::kItemInfoPanelMode;
}

float ItemInfoScreen::dialog_float() const { return fc::kItemInfoDialogFloat; }

bool ItemInfoScreen::item_available() { return front_selected_item_unlocked(&action_state); }

void ItemInfoScreen::update(float dt) {
  UiScreen::update(dt);
  // Records are compared by address. The new one is remembered even when the refresh gives up
  // early, so a record without a descriptor is not tried again each frame.
  MenuGridItem* item = grid_choice();
  const void* id = item != nullptr ? item->record : nullptr;
  if (id != last_item) {
    item_info_screen_refresh(this);
    last_item = id;
  }
  if (dialog == nullptr) return;
  // The callout comes with the grid: the grid's entrance holds the queue
  // busy for seconds, and the callout showed only once it was over.
  const uint32_t scene = front_end_mode();
  const bool entering = scene == fc::kItemInfoEntranceModes[0] || scene == fc::kItemInfoEntranceModes[1];
  const bool shown = menu_object != nullptr && menu_object->mode == fc::kItemInfoGridMode &&
                     (action_queue_flag(action_queue_get()) == 0 || entering);
  if (shown) ui_callout_track(dialog, 0, 0, 3, dialog_float());
  ui_element_set_visible(dialog, shown ? 1 : 0);
}

bool ItemInfoScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  // Only the low byte of the handler's result counts as its answer.
  if ((ui_element_notify_handler(this, kind, event) & 0xFF) != 0) return true;
  if (action_queue_flag(action_queue_get()) != 0 || kind != kUiInputList) return false;
  const uint32_t key = event->reserved_word;
  if ((key & kUiKeyConfirm) != 0) {
    // accepts_locked is asked first, so a screen that takes locked items never reaches the refusal
    // sound. With nothing selected such a screen uses up the key and does nothing.
    if (accepts_locked() || selected_unlocked()) {
      if (grid_choice() != nullptr) {
        if (dialog != nullptr) ui_callout_show_for_selection(dialog, 0, nullptr);
        action_invoke_id10(&action_state);
      }
    } else {
      sound_trigger(fc::kSoundRefused);
    }
    return true;
  }
  if ((key & kUiKeyBack) != 0) {
    // The key is used up whatever on_back returns; the result decides only whether the sound
    // plays.
    if (on_back()) sound_trigger(fc::kSoundRefused);
    return true;
  }
  if ((key & fc::kItemInfoExtraKey) != 0) {
    // On a locked item the key is still used up, but without an action or a sound.
    if (selected_unlocked()) action_dispatch_event(&action_state, fc::kItemInfoExtraEvent);
    return true;
  }
  // Over the grid whose mode shows the social hub's buttons, Y opens it.
  if ((key & fc::kSocialHubKey) != 0 && menu_object != nullptr && menu_object->mode == fc::kSocialHubMode) {
    action_dispatch_event(&action_state, fc::kActionSocialHub);
    return true;
  }
  return false;
}

// Fills the callout and the record table's request from the selected item. Without a selection, a
// record or a descriptor it returns early and leaves the earlier contents in place.
void item_info_screen_refresh(ItemInfoScreen* screen) {
  MenuGridItem* item = grid_choice();
  if (item == nullptr || item->record == nullptr) return;
  GridItemDescriptor d;
  if (!grid_item_descriptor(item->record, &d)) return;
  UiRecordTable* table = get_static_table_columns();
  table->request_key = d.value_word;
  // A non-null item means grid_choice found a menu object, so menu_object needs no test here.
  table->request_arg_a = menu_object->mode_index;
  table->request_arg_b = item->element_index;
  const bool available = screen->item_available();
  if (screen->dialog == nullptr) return;
  ui_callout_show_for_selection(screen->dialog, available ? 1 : 0, nullptr);
  // An available item without a description key gets an empty second text; an unavailable one gets
  // the message instead of its description.
  const char* second = available ? (d.description_key != nullptr ? text_lookup_by_key(d.description_key) : "")
                                 : get_message_text(fc::kItemInfoUnavailableMessage);
  ui_message_box_layout(screen->dialog, text_lookup_by_key(d.name_key), second, 0, 0, nullptr);
}

OpenItemInfoScreen::OpenItemInfoScreen(int32_t owner) : ItemInfoScreen(owner, fc::kOpenItemInfoName) {}

void OpenItemInfoScreen::build() {
  ItemInfoScreen::build();
  selected_table_set(2);
}

float OpenItemInfoScreen::dialog_float() const { return fc::kOpenItemInfoDialogFloat; }

bool OpenItemInfoScreen::on_back() {
  // While the queue is busy nothing is dispatched and the panel stays open, yet the result is
  // still true.
  if (action_queue_flag(action_queue_get()) == 0) {
    action_dispatch_event(&action_state, 20);
    if (UiPanelHost* host = ui_panel_host_get()) ui_panel_host_close(host, 1);
  }
  return true;
}

ItemInfoScreen* item_info_screen_create(int32_t owner) { return screen_create<ItemInfoScreen>(owner); }
void item_info_screen_show(int32_t owner) { screen_show_on<ItemInfoScreen>(&ui_new_element_b, owner); }
OpenItemInfoScreen* open_item_screen_create(int32_t owner) { return screen_create<OpenItemInfoScreen>(owner); }
void open_item_screen_show(int32_t owner) { screen_show_on<OpenItemInfoScreen>(&ui_new_element_b, owner); }

}  // namespace vantor
