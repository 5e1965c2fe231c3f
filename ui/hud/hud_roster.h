// The HUD's bottom row of roster entries: each entry shows one
// participant's card on its framed rows (the name line with a marker before
// it while the participant is talking, then the total and count), and the
// row lines the entries up, centred, on the safe area's bottom edge.
#pragma once

#include <cstdint>

#include "ui/hud/hud_constants.h"
#include "ui/toolkit/ui_element.h"
#include "ui/widgets/ui_player_card.h"

namespace vantor {

class UiHudRowPanel;
class UiImage;
class UiParticipantCard;
class UiStack;

class UiHudRosterEntry : public UiElement {
 public:
  explicit UiHudRosterEntry(const UiObjectRecord* record);  // ui_hud_roster_entry_construct
  void update_bounds() override;                             // the rows' bounds

  UiObjectRecord record;
  UiHudRowPanel* rows = nullptr;
  UiParticipantCard* card = nullptr;
  UiImage* marker = nullptr;
  uint8_t message_mode = 0;
  uint8_t build_flag = 0;
  uint8_t marker_shown = 0;
  int32_t last_number = 0;
};

UiHudRosterEntry* ui_hud_roster_entry_create(const UiObjectRecord* record);
void ui_hud_roster_entry_build(UiHudRosterEntry* entry, const UiObjectRecord* record);
void ui_hud_roster_entry_set_record(UiHudRosterEntry* entry, const UiObjectRecord* record);
void ui_hud_roster_entry_show_marker(UiHudRosterEntry* entry, uint8_t shown);
void ui_hud_roster_entry_set_score(UiHudRosterEntry* entry, int64_t score);
// Kept, and shown unless the entry shows its message.
void ui_hud_roster_entry_set_number(UiHudRosterEntry* entry, int32_t n);
// Both numbers (a grouped), b kept as the last number, even while the
// entry shows its message.
void ui_hud_roster_entry_set_numbers(UiHudRosterEntry* entry, int64_t a, int32_t b);
// Message 407 in place of the number, or the last number again.
void ui_hud_roster_entry_set_message_mode(UiHudRosterEntry* entry, uint8_t on);

class UiHudBottomRow : public UiElement {
 public:
  UiHudBottomRow(UiElement* const* list, int32_t count);  // ui_hud_bottom_row_construct
  void update_bounds() override;                           // the stack's bounds

  UiElement* entries[hud_constants::kBottomRowEntries] = {};
  int32_t entry_count = 0;
  UiStack* stack = nullptr;
};

// At most eight entries are taken.
UiHudBottomRow* ui_hud_bottom_row_create(UiElement* const* list, int32_t count);

}  // namespace vantor
