// The HUD of game flow 6: the local HUD, plus a roster entry in the bottom
// row for each local user who takes part, its card tinted in the
// participant's colour and showing its total and count (blinking message
// 407 while its play entry is marked).
#pragma once

#include <cstdint>

#include "ui/hud/hud_constants.h"
#include "ui/hud/hud_root.h"

namespace vantor {

class UiHudBottomRow;
class UiHudRosterEntry;
class UiParticipantCard;

class UiHudParticipants : public UiHudRoot {
 public:
  UiHudParticipants();             // ui_hud_participants_construct
  void build() override;           // ui_hud_participants_build
  void update(float dt) override;  // ui_hud_participants_update

  struct Entry {
    UiHudRosterEntry* entry = nullptr;
    UiParticipantCard* card = nullptr;  // the entry's
    float blink_time = 0.0f;
    int32_t user_index = -1;
  };
  Entry entries[hud_constants::kParticipantEntries];
  UiHudBottomRow* card_list = nullptr;
};

UiHudParticipants* ui_hud_participants_create();
// 1 when the first value is greater: larger values first.
int32_t hud_record_order_by_value(int64_t a, int64_t b);

}  // namespace vantor
