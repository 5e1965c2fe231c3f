// The consumables: the screen a play held at its start shows (six tiles, a
// unit bought in rush for a tile with none, one chosen for the play and
// spent when play goes on) and the buy dialog the item play screen opens
// for one of them.
#pragma once

#include <cstdint>

#include "ui/dialogs/message_dialogs.h"
#include "ui/toolkit/ui_screen.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {

class ChoiceTile;
class PlayerRecord;
class UiFramedWidgetA;
class UiStack;
class UiText;

// The record of the local player (the record set at the local peer index).
PlayerRecord* consumable_record_get();

class ConsumableScreen : public UiScreen {
 public:
  ConsumableScreen(int32_t page_id, ElementParams* record);
  // A row of a consumable with no units buys one (the shortfall notice when
  // short), of one held toggles the choice; the last row continues play.
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;
  bool on_back() override;  // continues play
  void refresh();           // consumable_screen_refresh

  ChoiceTile* tiles[6] = {};
  UiText* description_text = nullptr;
  UiFramedWidgetA* description_frame = nullptr;
  UiText* chosen_marker = nullptr;
  UiStack* tile_row = nullptr;
  UiMenuColumn* list = nullptr;
  UiListTextEntry* rows[6] = {};
  UiListTextEntry* play_row = nullptr;
  uint8_t closed = 0;
};

ConsumableScreen* consumable_screen_create(int32_t page_id);
void consumable_screen_open(int32_t page_id);
// No label while the record shows none; message 42 with units, 240 without.
void consumable_labels_update(ConsumableScreen* screen);
void consumable_toggle(ConsumableScreen* screen, int32_t index);
// Play resumes under the plain layer; a chosen consumable loses a unit and
// its effect reaches the local participant.
void consumable_use_chosen(ConsumableScreen* screen);

class ConsumableBuyDialog : public UiMessageDialog {
 public:
  explicit ConsumableBuyDialog(int32_t index);
  // Not yet held: buys a unit (the shortfall notice over the dialog when
  // short, which stays); then closes.
  int32_t on_accept() override;

  int32_t index;
};
ConsumableBuyDialog* consumable_buy_dialog_create(int32_t index);

}  // namespace vantor
