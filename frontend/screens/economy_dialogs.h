// The notices of the front end's economy: the allowance dialog (no plays
// left: the time to the refill, ticking, a refill-now button paid in rush and
// a friends button) and the shortfall dialog (a balance too small for what
// was paid: the entry, the consumable or the balance named). Both are modal
// dialog boxes pushed on the modal stack with argument 0.
#pragma once

#include <cstdint>

#include "ui/dialogs/message_dialogs.h"

namespace vantor {

struct KeyedRecord16;
class UiElement;
class UiFramedWidgetA;
class UiProgressBar;
class UiText;

// An entry's data block as the screens read it: its unlock terms come from
// the level record of id 0, the upgrades from the records of level + 1.
struct EntryData {
  uint32_t name_key = 0;
  // The keys of its name, its text once owned and its text while locked;
  // null when the data gives none.
  const char* name = nullptr;
  const char* owned_text = nullptr;
  const char* locked_text = nullptr;
  uint32_t picture = 0;  // which of the six entry pictures
  int32_t unlock_price = 0;
  uint32_t unlock_minutes = 0;
  int32_t rush_price = 0;
  const KeyedRecord16* levels = nullptr;
  uint32_t level_count = 0;
};

// Seconds from now to the active record's refill time (negative once it has
// passed); 0 without an active record.
int32_t allowance_seconds_left();
// Whole minutes and the seconds after them, each raised to 0 when negative.
void allowance_time_split(int32_t seconds, int32_t* minutes, int32_t* rest);

// The friends button's page: the friend selection (tests put in their own;
// nothing while unset).
extern void (*allowance_friends_page_open)();

class AllowanceDialog : public UiMessageDialog {
 public:
  // The text is not read.
  explicit AllowanceDialog(const char* text);
  ~AllowanceDialog() override;
  void update(float dt) override;  // allowance_dialog_update
  // The refill button refills now, the friends button opens the friend
  // list; the close marker closes. Always 1.
  int32_t on_child_event(UiElement* element, int32_t code, const void* param) override;
  int32_t on_accept() override;  // allowance_refill_now

  UiText* minutes_text = nullptr;
  UiText* seconds_text = nullptr;
  UiProgressBar* wait_gauge = nullptr;
  UiElement* refill_button = nullptr;
  UiElement* friends_button = nullptr;
  UiText* header_text = nullptr;
  UiText* offer_text = nullptr;  // over the refill button
  UiImage* picture = nullptr;
  UiFramedWidgetA* picture_frame = nullptr;
};

// Pays the refill price in rush: the allowance becomes the refill amount, the
// record is saved and the dialog closes; short, the shortfall notice opens
// over it and nothing changes. True when paid.
bool allowance_refill_now(AllowanceDialog* dialog);

// Makes the dialog and pushes it; null when nothing could be shown.
AllowanceDialog* allowance_dialog_open(const char* text);
// The dialog made but not pushed: the footer's page, which the footer
// pushes itself.
AllowanceDialog* allowance_dialog_create(const char* text);
AllowanceDialog* allowance_dialog_current();

class ShortfallDialog : public UiMessageDialog {
 public:
  // kind 1: the rush balance, 0: the coin balance; entry data (copied) or
  // null; a consumable index 0 to 5 or -1.
  // The entry data names the entry, shows its picture and its unlock price;
  // without it a consumable shows its picture and price; with neither the
  // kind picks the balance's title and text. While one exists the radial
  // wipes draw nothing: its making and every update set the flag, its end
  // clears it.
  ShortfallDialog(uint8_t kind, const EntryData* entry_data, int32_t consumable);
  ~ShortfallDialog() override;  // shortfall_dialog_destroy
  void update(float dt) override;  // shortfall_dialog_update

  uint8_t kind;
  const char* picture = nullptr;  // null: none
  uint8_t has_entry_data;
  EntryData entry_data;
  int32_t consumable;
};

ShortfallDialog* shortfall_dialog_open(uint8_t kind, const EntryData* entry_data, int32_t consumable);

}  // namespace vantor
