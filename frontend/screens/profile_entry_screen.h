// The profile entry screen: one of the six profile entries of the active
// user's record against the grid's selected item, with a status button that
// unlocks or upgrades it and a play button that takes it into play; and the
// two rush dialogs that finish running unlocks and upgrades at once.
#pragma once

#include <cstdint>

#include "frontend/screens/economy_dialogs.h"
#include "ui/dialogs/message_dialogs.h"
#include "ui/widgets/ui_image.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_page.h"

namespace vantor {

class PlayerRecord;
class UiButtonA;
class UiFramedWidgetA;
class UiText;
class UiVStack;
class UiWipeProgressPanel;

// Which of the six profile entries the entry screens work on.
extern int32_t selected_entry_index;
void selected_entry_index_init();

// False (out cleared) when the entry's data handle is stale.
bool entry_data_get(const uint8_t* entry, EntryData* out);
// The level record with that id, or null.
const KeyedRecord16* entry_level_record(const EntryData& data, uint32_t id);
// Price words of a level record: upgrade price, minutes, rush price.
int32_t level_upgrade_price(const KeyedRecord16* level);
int32_t level_rush_price(const KeyedRecord16* level);

PlayerRecord* active_player_record_get();
// Profile entry i of the active record, null without one or out of range.
uint8_t* active_profile_entry(int32_t index);
// The entry's state for the grid's selected item (5: excluded for it).
uint32_t active_entry_state(int32_t index);
// While the upgrade runs, the next level's rush price; otherwise the data's.
int32_t entry_rush_price(const uint8_t* entry);
// The first entry of the active record whose upgrade runs, or -1.
int32_t entry_first_upgrading();
// Marks the record of a user slot changed and schedules its save; a slot
// outside the set does nothing.
void record_slot_save(int32_t user);
// Flushes the active record after a payment.
void active_record_save();
// The local player's record in the profile store (the slot of
// local_peer_index_get), null without one; local_record_save flushes it.
PlayerRecord* local_profile_record();
void local_record_save();

// Its framed panel, captioned with the entry's name, is the page's content;
// the picture, the two texts and the status and play buttons stand on it.
// On a pad up and down move the focus over the enabled buttons, A presses
// the focused one and B the close control.
class ProfileEntryScreen : public UiContentPage {
 public:
  ProfileEntryScreen(int32_t page_id, ElementParams* record);  // entry_screen_construct
  void refresh();
  void layout() override;  // the panel centred, then what stands on it
  void update(float dt) override;
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  // A step back puts the pad's focus on the button the screen was left by.
  void page_restore_extra(int32_t extra) override;

  UiFramedWidgetA* panel = nullptr;
  UiText* caption_text = nullptr;  // the entry's name
  UiButtonA* close_control = nullptr;
  UiButtonA* status_button = nullptr;
  UiButtonA* play_button = nullptr;
  UiVStack* content_stack = nullptr;  // the framed picture over the two texts
  UiFramedWidgetA* picture_frame = nullptr;
  UiImage* picture = nullptr;
  UiText* entry_text = nullptr;
  UiText* info_text = nullptr;
  UiWipeProgressPanel* work_wipe = nullptr;  // over the picture while an unlock or upgrade runs
  int64_t shown_seconds = -1;  // the time left the status line shows; -1 while no timer runs
  int32_t focus = 0;           // the pad's button: 0 status, 1 play
};
// Every adaptor of the screen reaches it; answers 1.
int32_t entry_screen_on_event(void* screen, UiElement* element, int32_t kind, const UiInputEvent* event);
ProfileEntryScreen* entry_screen_create(int32_t page_id);
// An entry's picture: its own once it is there, else the one of an entry
// not yet there (its tile on the list shows the same).
const char* entry_picture_name(uint32_t state, const EntryData& data);
void entry_screen_open(int32_t page_id);

// What a press of the play button did.
enum class EntryPlayPress { Nothing, Played, AllowanceDialog };
EntryPlayPress entry_play_pressed();
// The status button's action.
void entry_buy_or_upgrade(ProfileEntryScreen* screen);
// Stores the entry in the record and requests play with the grid's item.
void entry_play_start();
void busy_rush_dialog_open(int32_t entry_index, int32_t busy_index);

class EntryRushDialog : public UiMessageDialog {
 public:
  explicit EntryRushDialog(int32_t entry_index);
  int32_t on_accept() override;  // entry_rush_dialog_confirm

  int32_t entry_index;
};
// True when the rush was paid and the dialog closed.
bool entry_rush_dialog_confirm(EntryRushDialog* dialog);

class BusyEntryRushDialog : public UiMessageDialog {
 public:
  BusyEntryRushDialog(int32_t target_index, int32_t busy_index);  // busy_rush_dialog_construct
  int32_t on_accept() override;

  int32_t target_index;
  int32_t busy_index;
};
bool busy_rush_dialog_confirm(BusyEntryRushDialog* dialog);

}  // namespace vantor
