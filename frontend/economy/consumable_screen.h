// The consumables: the screen a play held at its start shows (six tiles, a
// unit bought in rush for a tile with none, one chosen for the play and
// spent when play goes on) and the buy dialog the item play screen opens
// for one of them.
#pragma once

#include <cstdint>

#include "ui/dialogs/message_dialogs.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/toolkit/ui_page.h"

namespace vantor {

class ChoiceTile;
class PlayerRecord;
class UiButtonA;
class UiFramedWidgetA;
class UiImageButton;
class UiStack;
class UiText;

// The record of the local player (the record set at the local peer index).
PlayerRecord* consumable_record_get();

// A framed panel without a close control is the page's content; the tiles,
// texts and controls stand on the page over it. On a pad left and right
// move the focus along the tiles (under them, between the play control and
// the picture button beside it where there is one), down goes to the play
// control and up back to the tile it left; A presses the focused one, B
// plays on.
class ConsumableScreen : public UiContentPage {
 public:
  explicit ConsumableScreen(int32_t page_id);
  void build() {}
  void layout() override;
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  bool on_back() override;  // continues play
  void refresh();           // consumable_screen_refresh

  UiFramedWidgetA* panel = nullptr;
  UiText* caption = nullptr;
  // Only while tip 15 did not show, and where its event leads somewhere.
  UiImageButton* image_button = nullptr;
  // Covers the display: a press that lands on it plays on.
  UiElement* backdrop = nullptr;
  uint8_t tip_shown = 0;  // tip 15 showed at construction
  ChoiceTile* tiles[6] = {};
  UiText* description_text = nullptr;
  UiFramedWidgetA* description_frame = nullptr;
  UiText* chosen_marker = nullptr;
  UiStack* tile_row = nullptr;
  UiButtonA* play_button = nullptr;
  // The pad's element: 0 to 5 the tiles, then the play control and the
  // picture button.
  int32_t focus = -1;
  int32_t last_tile = 0;  // where up goes back to
  uint8_t closed = 0;
};

// Every adaptor of the screen reaches it; answers 1. A press on an enabled
// tile of a consumable with no units buys one (the shortfall notice when
// short), of one held toggles the choice; the play control continues play;
// the picture button raises its front-end event; a press landing on the
// backdrop continues play, unless tip 15 showed and nothing is chosen yet.
int32_t consumable_screen_on_event(void* screen, UiElement* element, int32_t kind, const UiInputEvent* event);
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
