/*
 * Shows one of the player's profile entries and lets it be bought, upgraded, rushed or taken into
 * play. selected_entry_index names the entry for the whole screen; refresh turns its effective
 * state into the status label, the countdown and the buttons that act, and entry_buy_or_upgrade
 * switches on the same state. Pointer and pad presses meet in entry_screen_on_event. States 2 and
 * 4 are timed work: update follows their countdown, and both rush dialogs end it early through
 * rush_entry. A change is paid for first, then applied to the entry, then announced and saved.
 */
#include "frontend/screens/profile_entry_screen.h"

#include <algorithm>
#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "core/text/text_copy.h"
#include "core/text/keyed_texts.h"
#include "core/text/text_services.h"
#include "data/requests/json_requests.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_statistics.h"
#include "data/records/player_record_wallet.h"
#include "data/records/profile_store.h"
#include "data/requests/request_values.h"
#include "frontend/constants.h"
#include "frontend/menus/menu_list_screen.h"
#include "frontend/model/play_item_handle.h"
#include "frontend/screens/economy_dialogs.h"
#include "frontend/screens/item_screens.h"
#include "frontend/model/menu_object.h"
#include "frontend/screens/screen_pattern.h"
#include "game/data/data_param_records.h"
#include "game/data/data_records.h"
#include "game/play/play_phase.h"
#include "game/flow/state_requests.h"
#include "ui/toolkit/popup_layers.h"
#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/toolkit/ui_stage.h"
#include "ui/text/ui_text.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/constants.h"
#include "ui/elements/ui_radial_wipe.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace fc = frontend_constants;

// Shared by the screen and the free functions below. A value outside the table is tolerated: the
// entry lookup gives null, and names and texts fall back to entry 0.
int32_t selected_entry_index = 0;
void selected_entry_index_init() { selected_entry_index = 0; }

namespace {

// snprintf cuts a longer label at 127 characters and still terminates it.
constexpr size_t kLabelSize = 128;

bool index_ok(int32_t i) { return i >= 0 && i < kProfileEntries; }

// The state as stored, big-endian in the raw record. It can differ from active_entry_state, which
// also weighs the play item in force.
uint32_t entry_state_word(const uint8_t* entry) { return load_be32(entry + rec::pe_state); }

const char* name_of(int32_t index) { return get_message_text(fc::kEntryNameMessages[index_ok(index) ? index : 0]); }

void label_number(char* out, int32_t message, int32_t value) {
  std::snprintf(out, kLabelSize, fc::kLabelWithNumber, get_message_text(message), value);
}

void label_text(char* out, int32_t message, const char* text) {
  std::snprintf(out, kLabelSize, fc::kLabelWithText, get_message_text(message), text);
}

void set_label(UiButtonA* button, const char* text) {
  if (button != nullptr) ui_button_a_set_text(button, text);
}

void set_enabled(UiElement* element, bool on) {
  if (element != nullptr) ui_element_set_enabled(element, on ? 1 : 0);
}

}  // namespace

// The output is reset before anything can fail, so callers that ignore the result, as refresh and
// the constructor do, still read default values and not leftovers. It fails on a null entry and on
// an id with no definition.
bool entry_data_get(const uint8_t* entry, EntryData* out) {
  *out = EntryData{};
  if (entry == nullptr) return false;
  const uint32_t id = load_be32(entry + rec::pe_definition_id);
  const auto* def = static_cast<const ProfileDefinitionRecord*>(data_handle_get_by_id(&id));
  if (def == nullptr) return false;
  out->name_key = def->name_key;
  out->name = def->name;
  out->owned_text = def->owned_text;
  out->locked_text = def->locked_text;
  // The entry's slot picks its name and picture among the six.
  out->picture = def->slot % uint32_t(kProfileEntries);
  out->unlock_minutes = def->run_minutes;
  out->levels = static_cast<const KeyedRecord16*>(def->levels.records.data);
  out->level_count = out->levels != nullptr ? def->levels.records.count : 0;
  // The level record with key 0 holds the prices of the first purchase; the upgrades start at key
  // 1.
  if (const KeyedRecord16* unlock = entry_level_record(*out, 0)) {
    out->unlock_price = level_upgrade_price(unlock);
    out->rush_price = level_rush_price(unlock);
  }
  return true;
}

// Searches by key, not by position, so the records may come in any order and have gaps. Callers
// ask for the current level plus one and take null to mean that there is no further level.
const KeyedRecord16* entry_level_record(const EntryData& data, uint32_t id) {
  for (uint32_t i = 0; i < data.level_count; ++i)
    if (data.levels[i].key == id) return &data.levels[i];
  return nullptr;
}

// Word 0 of a level record is its price and word 2 its rush price; a missing level costs 0 in
// both.
int32_t level_upgrade_price(const KeyedRecord16* level) { return level ? int32_t(level->words[0]) : 0; }
int32_t level_rush_price(const KeyedRecord16* level) { return level ? int32_t(level->words[2]) : 0; }

PlayerRecord* active_player_record_get() { return menu_active_player_record(); }

// The pointer leads into the player record itself, so writing through it changes the record in
// memory; record_slot_save is still needed to store the change.
uint8_t* active_profile_entry(int32_t index) {
  PlayerRecord* record = active_player_record_get();
  if (record == nullptr || !index_ok(index)) return nullptr;
  return record->at(PlayerRecord::profile(index));
}

// A missing entry reads 0, so it is shown just like an entry whose state really is 0.
uint32_t active_entry_state(int32_t index) {
  const uint8_t* entry = active_profile_entry(index);
  if (entry == nullptr) return 0;
  // Judged against the play item in force: the entries it leaves out read 5.
  const ProfileContext context = play_item_entry_context();
  return entry_effective_state(entry, &context);
}

int32_t entry_rush_price(const uint8_t* entry) {
  EntryData data;
  if (!entry_data_get(entry, &data)) return 0;
  // An upgrade in progress is priced by the level it leads to: an entry at level 2 in state 4
  // costs word 2 of the record with key 3. In every other state the price comes from key 0.
  if (entry_state_word(entry) == 4) return level_rush_price(entry_level_record(data, entry_level_get(entry) + 1));
  return data.rush_price;
}

// Gives the lowest index whose upgrade is running, or -1. It reads the stored state, so an entry
// that the play item leaves out still counts as busy.
int32_t entry_first_upgrading() {
  for (int32_t i = 0; i < kProfileEntries; ++i) {
    const uint8_t* entry = active_profile_entry(i);
    if (entry != nullptr && entry_state_word(entry) == 4) return i;
  }
  return -1;
}

void record_slot_save(int32_t user) {
  PlayerRecordSet* set = profile_store_get();
  if (set == nullptr || user < 0 || user >= kRecordSlots) return;
  // A change made in memory only is marked so that the flush really saves it.
  profile_mark_dirty(*set, user);
  profile_slot_flush(*set, user);
}

void active_record_save() { record_slot_save(active_user_index_get()); }

// Goes by the local peer's slot, where active_player_record_get goes through the menu's active
// player. The result points into the store and is null when there is no store or the slot is out
// of range.
PlayerRecord* local_profile_record() {
  PlayerRecordSet* set = profile_store_get();
  const int32_t slot = local_peer_index_get();
  if (set == nullptr || slot < 0 || slot >= kRecordSlots) return nullptr;
  return &set->records[size_t(slot)];
}

void local_record_save() { record_slot_save(local_peer_index_get()); }

// --- The screen ---

namespace {

// A width of 0 keeps the size the button was created with. All three buttons report to
// entry_screen_on_event, which tells them apart by pointer.
UiButtonA* entry_button(ProfileEntryScreen* screen, const char* label, float width) {
  UiButtonA* button = ui_button_a_create(label);
  // The status labels carry a price or a time: wider than a menu's button.
  if (width > 0.0f) {
    button->background->set_size(width, fc::kEntryButtonHeight);
    ui_button_a_layout(button);
  }
  ui_element_set_handler(button, new UiHandlerAdaptor(screen, &entry_screen_on_event));
  ui_element_add_child(screen, button);
  return button;
}

UiText* entry_line(const char* string) {
  auto* text = new UiText;
  ui_text_set_halign(text, 2);
  ui_text_set_string(text, string);
  return text;
}

// The pad's buttons, in the order up and down move over them.
UiButtonA* focus_button(ProfileEntryScreen* screen, int32_t index) {
  // Any other index gives null. Moving the focus relies on this: stepping to -1 or 2 finds no
  // usable button, so the ends need no range check.
  return index == 0 ? screen->status_button : index == 1 ? screen->play_button : nullptr;
}

// The highlight is the button's pointer-inside state. The old button is put out before the index
// changes, as afterwards it could no longer be found through focus.
void focus_on(ProfileEntryScreen* screen, int32_t index) {
  if (UiButtonA* before = focus_button(screen, screen->focus)) ui_element_set_pointer_inside(before, 0);
  screen->focus = index;
  if (UiButtonA* now = focus_button(screen, index)) ui_element_set_pointer_inside(now, 1);
}

bool usable(UiButtonA* button) { return button != nullptr && ui_element_is_enabled(button) != 0; }

// The stack is arranged again whenever a text changes: its lines are centred
// on the widest.
void arrange_content(ProfileEntryScreen* screen) {
  if (screen->content_stack == nullptr) return;
  ui_vstack_arrange(screen->content_stack);
  ui_element_set_position_hcentred(screen->content_stack, fc::kEntryX, fc::kEntryStackTop);
}

}  // namespace

ProfileEntryScreen::ProfileEntryScreen(int32_t, ElementParams* record)
    : UiContentPage(nullptr, fc::kEntryScreenName, record) {
  panel = new UiFramedWidgetA(fc::kEntryPanelName, fc::kEntryPanelStyle);
  ui_element_set_handler(panel, new UiHandlerAdaptor(this, &entry_screen_on_event));
  ui_content_page_set_content(this, panel, fc::kEntryPanelWidth, fc::kEntryPanelHeight);
  ui_content_page_recentre(this);

  // The texts and the picture data use this checked index, since the message table is indexed with
  // it directly.
  const int32_t i = index_ok(selected_entry_index) ? selected_entry_index : 0;
  caption_text = entry_line(name_of(i));
  ui_element_add_child(this, caption_text);
  close_control = entry_button(this, get_message_text(fc::kEntryCloseMessage), 0.0f);
  // The caption is empty until refresh writes it, so refresh has to run after construction, as
  // entry_screen_create does.
  status_button = entry_button(this, "", fc::kEntryButtonWidth);
  play_button = entry_button(this, get_message_text(fc::kEntryPlayMessage), fc::kEntryButtonWidth);
  set_enabled(play_button, active_entry_state(selected_entry_index) == 3);

  content_stack = ui_vstack_construct();
  ui_vstack_set_align(content_stack, 2);
  ui_element_add_child(this, content_stack);
  EntryData data;
  entry_data_get(active_profile_entry(i), &data);
  picture = new UiImage(fc::kEntryPictureName);
  ui_image_set_texture(picture, entry_picture_name(active_entry_state(i), data), 0);
  // The frame fits the picture and the wipe that comes over it.
  float p[4];
  ui_element_get_bounds(p, picture);
  const float inner_w = std::max(p[2] - p[0], fc::kEntryWorkSize);
  const float inner_h = std::max(p[3] - p[1], fc::kEntryWorkSize);
  const float frame_w = inner_w + 2.0f * fc::kEntryPictureMargin;
  const float frame_h = inner_h + 2.0f * fc::kEntryPictureMargin;
  picture_frame = new UiFramedWidgetA(fc::kEntryPictureFrameName, 2);
  picture_frame->set_size(frame_w, frame_h);
  picture_frame->layout();
  ui_element_add_child(picture_frame, picture);
  ui_element_set_centre(picture, frame_w * 0.5f, frame_h * 0.5f);
  picture_frame->set_colour(&ui_colour_palette[fc::kEntryPictureFramePalette]);
  work_wipe = new UiWipeProgressPanel(fc::kEntryWorkImages, fc::kEntryPictures[data.picture % kProfileEntries],
                                      fc::kEntryWorkSize, fc::kEntryWorkSize);
  // Shares the picture's centre and stays hidden until refresh finds timed work.
  ui_element_set_visible(work_wipe, 0);
  ui_element_add_child(picture_frame, work_wipe);
  ui_element_set_centre(work_wipe, frame_w * 0.5f, frame_h * 0.5f);
  content_stack->add_child(picture_frame);
  content_stack->add_child(ui_spacer_create(0.0f, fc::kEntryStackGap));
  entry_text = entry_line(get_message_text(fc::kEntryTextMessages[i]));
  content_stack->add_child(entry_text);
  content_stack->add_child(ui_spacer_create(0.0f, fc::kEntryStackGap));
  info_text = entry_line("");
  content_stack->add_child(info_text);
  arrange_content(this);

  ui_element_set_pointer_target(this, 1);
  // The pad's focus shows from the start; the refresh moves it off a button
  // that does not act.
  focus_on(this, 0);
  tip_popup_show_once(fc::kEntryTipShown);
}

// States 0 and 5 show the default picture in place of the entry's own. The remainder keeps the
// index inside the picture table.
const char* entry_picture_name(uint32_t state, const EntryData& data) {
  return state == 0 || state == 5 ? fc::kEntryTileDefaultPicture : fc::kEntryPictures[data.picture % kProfileEntries];
}

void ProfileEntryScreen::layout() {
  UiContentPage::layout();
  ui_element_set_centre(caption_text, fc::kEntryX, fc::kEntryCaptionY);
  arrange_content(this);
  ui_element_set_centre(status_button, fc::kEntryX, fc::kEntryStatusY);
  ui_element_set_centre(play_button, fc::kEntryX, fc::kEntryPlayY);
  ui_element_set_centre(close_control, fc::kEntryX, fc::kEntryCloseY);
}

// Works out every part that depends on the state afresh from the record, so it can be called after
// any change. The status button is enabled first and disabled again only when no further level
// exists.
void ProfileEntryScreen::refresh() {
  char label[kLabelSize] = {};
  char info[kLabelSize] = {};
  uint8_t* entry = active_profile_entry(selected_entry_index);
  EntryData data;
  entry_data_get(entry, &data);
  const uint32_t state = active_entry_state(selected_entry_index);
  set_enabled(status_button, true);
  // -1 means that no timer is shown. The timed states below replace it; the wipe's visibility and
  // the early return in update both hang on it.
  shown_seconds = -1;
  switch (state) {
    case 0: label_number(label, 107, data.unlock_price); break;
    case 1: label_number(label, 104, data.unlock_price); break;
    case 3:
      // At level 2 this looks up key 3 and puts its price on the button.
      if (const KeyedRecord16* next = entry_level_record(data, entry_level_get(entry) + 1)) {
        label_number(label, 118, level_upgrade_price(next));
      } else {
        std::snprintf(label, kLabelSize, "%s", get_message_text(112));
        // Besides greying the button, this stops entry_buy_or_upgrade, which returns on a disabled
        // status button before it prices a level that does not exist.
        set_enabled(status_button, false);
      }
      break;
    case 2:
    case 4: {
      const uint32_t left = uint32_t(
          state == 2 ? profile_entry_run_seconds_left(entry) : profile_entry_wait_seconds_left(entry));
      shown_seconds = int64_t(left);
      if (work_wipe != nullptr) {
        const int32_t total = profile_entry_work_seconds(entry);
        work_wipe->total = double(total);
        // The wipe wants the time done, not the time left: with a total of 600 and 150 left it is
        // set to 450. Should more be left than the total, it stays at 0 and does not go negative.
        work_wipe->current = double(total > int32_t(left) ? total - int32_t(left) : 0);
      }
      label_text(info, 498, format_duration_hms(left));
      std::snprintf(label, kLabelSize, "%s", get_message_text(state == 2 ? 497 : 496));
      break;
    }
    default: break;
  }
  // An excluded entry keeps the caption it had.
  if (label[0] != 0) set_label(status_button, label);
  // Outside the timed states info is empty, which wipes out the last countdown.
  if (info_text != nullptr) ui_text_set_string(info_text, info);
  if (work_wipe != nullptr) ui_element_set_visible(work_wipe, shown_seconds >= 0 ? 1 : 0);
  set_enabled(play_button, state == 3);
  // The focus stays lit: on a button that acts whenever one does.
  if (!usable(focus_button(this, focus)))
    for (int32_t k = 0; k < 2; ++k)
      if (usable(focus_button(this, k))) {
        // The status button is tried before the play button. When neither acts, the focus stays
        // where it was.
        focus_on(this, k);
        break;
      }
  arrange_content(this);
}

void ProfileEntryScreen::update(float dt) {
  UiContentPage::update(dt);
  // A running timer ticks on the status line and ends into the finished state.
  if (shown_seconds < 0) return;
  const uint8_t* entry = active_profile_entry(selected_entry_index);
  const uint32_t state = active_entry_state(selected_entry_index);
  const int32_t left = state == 2 ? profile_entry_run_seconds_left(entry)
                       : state == 4 ? profile_entry_wait_seconds_left(entry)
                                    : -1;
  // Runs once per changed second, not per frame: with 30 shown and 29 left the screen is
  // refreshed. When the state leaves 2 and 4, left is -1, which also differs, so one last refresh
  // clears the timer.
  if (int64_t(left) != shown_seconds) refresh();
}

// A pad: up and down move the focus to the other button when it acts, A
// presses the focused one (one that does not act only sounds), B the close
// control.
bool ProfileEntryScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  // An attached handler sees the input first; a nonzero low byte in its answer means that the
  // input is used up.
  if ((ui_element_notify_handler(this, kind, event) & 0xFF) != 0) return true;
  if (kind != kUiInputList || event == nullptr) return UiContentPage::handle_input(kind, event);
  const uint32_t key = event->reserved_word;
  if ((key & (kUiKeyUp | kUiKeyDown)) != 0) {
    // Down wins when both keys are set. The key is used up even when the focus cannot move.
    const int32_t to = (key & kUiKeyDown) != 0 ? focus + 1 : focus - 1;
    if (usable(focus_button(this, to))) {
      focus_on(this, to);
      sound_trigger(ui_constants::kSoundMove);
    }
    return true;
  }
  UiButtonA* focused = focus_button(this, focus);
  // Caught here so that a confirm on a disabled or missing button does not get as far as
  // pad_press_focused.
  if ((key & kUiKeyConfirm) != 0 && !usable(focused)) {
    sound_trigger(ui_constants::kSoundBack);
    return true;
  }
  if ((key & kUiKeyConfirm) != 0) sound_trigger(ui_constants::kSoundAccept);
  if ((key & kUiKeyBack) != 0) sound_trigger(ui_constants::kSoundBack);
  // The pad press is given the same handler as the pointer, so both run the same code; the focused
  // button and the close control are its two targets.
  if (pad_press_focused(this, &entry_screen_on_event, focused, close_control, event)) return true;
  return UiContentPage::handle_input(kind, event);
}

// The extra is the focus index that entry_screen_on_event stored, 1 for play and 0 for status. If
// that button does not act now, the present focus is kept.
void ProfileEntryScreen::page_restore_extra(int32_t extra) {
  if (usable(focus_button(this, extra))) focus_on(this, extra);
}

// Only a release inside an element counts. The focus index is stored with the newest action before
// the press is carried out, because the press may open something else and the way back needs the
// index.
int32_t entry_screen_on_event(void* target, UiElement* element, int32_t kind, const UiInputEvent*) {
  auto* screen = static_cast<ProfileEntryScreen*>(target);
  if (kind != kUiPointerReleaseInside || element == nullptr) return 1;
  if (element == screen->play_button) {
    // A step back from the play, or from a dialog it opens, comes back to
    // this button.
    action_queue_set_newest_extra(action_queue_get(), 1);
    entry_play_pressed();
  } else if (element == screen->status_button) {
    action_queue_set_newest_extra(action_queue_get(), 0);
    entry_buy_or_upgrade(screen);
    screen->refresh();
  } else if (element == screen->close_control) {
    screen->on_back();
  }
  return 1;
}

EntryPlayPress entry_play_pressed() {
  // Tested again here, so a call that does not come from the enabled button starts nothing either.
  if (active_entry_state(selected_entry_index) != 3) return EntryPlayPress::Nothing;
  PlayerRecord* record = active_player_record_get();
  // Play may start only while the allowance is above 0; a negative one refuses too.
  if (record != nullptr && play_allowance(*record) > 0) {
    entry_play_start();
    return EntryPlayPress::Played;
  }
  allowance_dialog_open("");
  return EntryPlayPress::AllowanceDialog;
}

void entry_play_start() {
  PlayerRecord* record = active_player_record_get();
  // Written before the request, so the record already names the entry when play is asked for. It
  // changes memory only; nothing is saved here.
  if (record != nullptr) record->set_i32(rec::selected_profile_entry, selected_entry_index);
  MenuGridItem* item = menu_object != nullptr ? grid_selected_item(menu_object) : nullptr;
  // The item selected in the menu grid goes first; without a menu or a selection the separately
  // kept item is used. A negative id means no item, and no play is requested.
  const int32_t id = item != nullptr ? item->element_index : selected_item_get();
  if (id < 0) return;
  spdlog::info("profile entry: play requested for item {} with entry {}", id, selected_entry_index);
  grid_item_play_request(id);
}

// State 1 buys the entry and starts its run, state 3 pays for the next level and starts its wait,
// and states 2 and 4 offer a rush. In states 0 and 5 nothing happens. The screen may be null; then
// only the label and button changes are skipped.
void entry_buy_or_upgrade(ProfileEntryScreen* screen) {
  uint8_t* entry = active_profile_entry(selected_entry_index);
  PlayerRecord* record = active_player_record_get();
  if (entry == nullptr || record == nullptr) return;
  EntryData data;
  entry_data_get(entry, &data);
  switch (active_entry_state(selected_entry_index)) {
    case 1:
      // Checks and takes the price in one call; on 0 the entry is left as it was and the shortfall
      // dialog opens.
      if (counter_try_deduct(*record, data.unlock_price) == 0) {
        shortfall_dialog_open(1, entry_data_get(entry, &data) ? &data : nullptr, -1);
        return;
      }
      profile_entry_start_run(entry);
      tip_popup_show_once(fc::kEntryTipUnlocked);
      stats_changed_raise();
      json_request_build_7(fc::kEntryPaidEvent, data.unlock_price, 0, 1, fc::kEntryPaidKind,
                           enum_name_a(uint32_t(selected_entry_index)));
      // Saved after both the deduction and the new state, so the two are stored together.
      active_record_save();
      break;
    case 3: {
      if (screen != nullptr && screen->status_button != nullptr && !ui_element_is_enabled(screen->status_button))
        return;
      const KeyedRecord16* next = entry_level_record(data, entry_level_get(entry) + 1);
      // One upgrade runs at a time. With entry 1 in state 4, upgrading entry 3 opens the dialog
      // that offers to rush entry 1, and nothing is charged.
      const int32_t busy = entry_first_upgrading();
      if (busy != -1) {
        busy_rush_dialog_open(selected_entry_index, busy);
        return;
      }
      const int32_t price = level_upgrade_price(next);
      if (counter_try_deduct(*record, price) == 0) {
        shortfall_dialog_open(0, nullptr, -1);
        return;
      }
      // Started only after the payment went through; the remaining time read below for the label
      // depends on it.
      profile_entry_start_wait(entry);
      tip_popup_show_once(fc::kEntryTipUpgraded);
      stats_changed_raise();
      active_record_save();
      if (screen != nullptr) {
        char label[kLabelSize] = {};
        label_text(label, 498, format_duration_hms(uint32_t(profile_entry_wait_seconds_left(entry))));
        set_label(screen->status_button, label);
      }
      json_request_build_7(fc::kEntryPaidEvent, price, 0, 1, fc::kEntryPaidEvent,
                           enum_name_a(uint32_t(selected_entry_index)));
      break;
    }
    case 2:
    case 4: {
      // Nothing is charged yet. The dialog takes its price in tokens, not from the counter that
      // pays for purchases and upgrades.
      ui_modal_push(new EntryRushDialog(selected_entry_index), 0);
      if (screen != nullptr) set_enabled(screen->play_button, false);
      break;
    }
    default: break;
  }
}

// The constructor leaves the positions and the status text open, so both calls are needed before
// the screen is shown.
ProfileEntryScreen* entry_screen_create(int32_t page_id) {
  auto* screen = screen_from_record<ProfileEntryScreen>(fc::kPlainPageHeaderMode, fc::kEntryOpenSound, page_id);
  screen->layout();
  screen->refresh();
  return screen;
}

void entry_screen_open(int32_t page_id) {
  if (ui_stage_current() == nullptr) return;
  // The screen's transition starts one screen width away along x.
  const Vec4 start{fc::kScreenWidth, 0.0f, 0.0f, 0.0f};
  ui_stage_show(entry_screen_create(page_id), ui_new_element_d(&start, 0));
}

// --- The rush dialogs ---

namespace {
// The entry's picture over the dialog's text; its one button is labelled
// with the rush price.
void rush_dialog_picture(UiMessageDialog* dialog, int32_t index) {
  EntryData data;
  entry_data_get(active_profile_entry(index), &data);
  ui_message_dialog_set_image(dialog, entry_picture_name(active_entry_state(index), data));
}

// Has to be the last step of a dialog's constructor, as it also finishes the dialog. The price on
// the button is fixed here, while rush_entry works it out again on accept.
void rush_dialog_option(UiMessageDialog* dialog, int32_t index) {
  char price[kLabelSize] = {};
  std::snprintf(price, kLabelSize, fc::kRushPriceFormat, entry_rush_price(active_profile_entry(index)));
  ui_message_dialog_add_accept_button(dialog, price);
  ui_message_dialog_finish(dialog);
}
}  // namespace

EntryRushDialog::EntryRushDialog(int32_t entry_index)
    : UiMessageDialog(0, 1, get_message_text(253)), entry_index(entry_index) {
  rush_dialog_picture(this, entry_index);
  ui_message_dialog_set_text(this, get_message_text(502));
  rush_dialog_option(this, entry_index);
}

int32_t EntryRushDialog::on_accept() { return entry_rush_dialog_confirm(this) ? 1 : 0; }

namespace {
// Pays the rush and finishes the entry's running work; only running work
// is finished, so work that ended while a dialog was open is not charged.
enum class RushOutcome { Paid, Short, NotRunning };
// Both rush dialogs pay here. The state is read without a play item, so work on an entry that the
// item leaves out can still be rushed. Each check comes before the deduction, and the work is
// finished only once the tokens are taken.
RushOutcome rush_entry(int32_t index) {
  uint8_t* entry = active_profile_entry(index);
  PlayerRecord* record = active_player_record_get();
  if (entry == nullptr || record == nullptr) return RushOutcome::NotRunning;
  const uint32_t state = entry_effective_state(entry, nullptr);
  if (state != 2 && state != 4) return RushOutcome::NotRunning;
  // A level-up with no level after it has nothing to finish: nothing is charged.
  EntryData data;
  if (state == 4 && (!entry_data_get(entry, &data) || entry_level_record(data, entry_level_get(entry) + 1) == nullptr))
    return RushOutcome::NotRunning;
  if (tokens_try_deduct(*record, uint32_t(entry_rush_price(entry))) == 0) {
    shortfall_dialog_open(1, nullptr, -1);
    return RushOutcome::Short;
  }
  // Uses the state read before the payment: 2 ends the run, 4 ends the wait for the next level.
  if (state == 2)
    profile_entry_finish_run(entry);
  else
    profile_entry_finish_wait_now(entry);
  stats_changed_raise();
  active_record_save();
  return RushOutcome::Paid;
}
}  // namespace

bool entry_rush_dialog_confirm(EntryRushDialog* dialog) {
  switch (rush_entry(dialog->entry_index)) {
    case RushOutcome::Paid: ui_modal_pop(dialog); return true;
    // The work already finished: nothing to pay for.
    case RushOutcome::NotRunning: ui_modal_pop(dialog); return false;
    // The rush dialog stays open under the shortfall dialog, so the player can accept again once
    // there are enough tokens.
    case RushOutcome::Short: return false;
  }
  return false;
}

void busy_rush_dialog_open(int32_t entry_index, int32_t busy_index) {
  ui_modal_push(new BusyEntryRushDialog(entry_index, busy_index), 0);
}

// Two entries are involved: with target 3 and busy 1 the picture shows entry 3, while the price on
// the button is that of entry 1, whose work is rushed.
BusyEntryRushDialog::BusyEntryRushDialog(int32_t target_index, int32_t busy_index)
    : UiMessageDialog(0, 1, text_lookup_by_key(get_message_text(495))),
      target_index(target_index),
      busy_index(busy_index) {
  rush_dialog_picture(this, target_index);
  char first[kLabelSize] = {};
  char second[kLabelSize] = {};
  // Room for both lines together; anything past 255 characters is cut.
  char body[2 * kLabelSize] = {};
  format_two_strings(first, kLabelSize, get_message_text(501), name_of(target_index), name_of(busy_index));
  format_one_string(second, kLabelSize, get_message_text(500), name_of(busy_index));
  std::snprintf(body, sizeof body, fc::kTwoLines, first, second);
  ui_message_dialog_set_text(this, body);
  rush_dialog_option(this, busy_index);
}

int32_t BusyEntryRushDialog::on_accept() { return busy_rush_dialog_confirm(this) ? 1 : 0; }

// Finishes the busy entry only. The upgrade the player first asked for is not started and has to
// be pressed again.
bool busy_rush_dialog_confirm(BusyEntryRushDialog* dialog) {
  switch (rush_entry(dialog->busy_index)) {
    case RushOutcome::Paid: ui_modal_pop(dialog); return true;
    case RushOutcome::NotRunning: ui_modal_pop(dialog); return false;
    case RushOutcome::Short: return false;
  }
  return false;
}

}  // namespace vantor
