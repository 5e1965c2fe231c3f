/*
 * Adds slot 4 to the slots UiHudRoot::build fills and keeps the cards in it current. Build turns
 * the bits of the frontend request value into user indices, makes a roster entry for each of those
 * users that exists, and hands the packed list to the bottom row. Update then pairs entry i with
 * play entry i by position alone; user_index plays no part there.
 */
#include "ui/hud/hud_participants.h"

#include <cmath>

#include "ui/hud/hud_cards.h"
#include "ui/hud/hud_globals.h"
#include "ui/hud/hud_roster.h"
#include "ui/hud/hud_slot.h"
#include "ui/toolkit/ui_game_services.h"

namespace vantor {

namespace hc = hud_constants;

UiHudParticipants::UiHudParticipants() = default;

void UiHudParticipants::build() {
  UiHudRoot::build();
  UiGameServices& game = ui_game_services();
  for (Entry& e : entries) e.user_index = -1;
  int32_t next = 0;
  // Bits 1, 2 and 5 fill entries 0, 1 and 2 in that order, as far as there is room; the remaining
  // entries keep -1.
  for (int32_t bit = 0; bit < 32 && next < hc::kParticipantEntries; ++bit)
    if (game.frontend_request_value() & (1u << bit)) entries[next++].user_index = bit;
  UiElement* cards[hc::kParticipantEntries] = {};
  int32_t count = 0;
  for (Entry& e : entries) {
    e.blink_time = 0.0f;
    e.card = nullptr;
    e.entry = nullptr;
    // A skipped entry keeps a null card, which update passes over, while cards stays packed so the
    // row shows no hole.
    if (e.user_index == -1 || !game.user_record_exists(e.user_index)) continue;
    UiObjectRecord record;
    ui_object_record_fill(&record, nullptr, 0, game.user_display_name(e.user_index));
    e.entry = ui_hud_roster_entry_create(&record);
    e.card = e.entry->card;
    cards[count++] = e.entry;
  }
  card_list = ui_hud_bottom_row_create(cards, count);
  ui_hud_slot_set_content(slots[4], card_list);
}

void UiHudParticipants::update(float dt) {
  UiHudRoot::update(dt);
  UiGameServices& game = ui_game_services();
  for (Entry& e : entries) e.blink_time += dt;
  const int32_t n = game.play_entry_count();
  for (int32_t i = 0; i < n && i < hc::kParticipantEntries; ++i) {
    UiParticipantCard* card = entries[i].card;
    UiPlayEntryView view;
    if (card == nullptr || !game.play_entry_view(i, &view)) continue;
    // Colour indices 1 to 3 pass through; 0, 4 or -1 all select colour 0, which keeps the table
    // lookup in range.
    const int32_t index = view.colour_index >= 1 && view.colour_index <= 3 ? view.colour_index : 0;
    ui_participant_card_set_colour(card, &hud_participant_colours[index]);
    // The sine makes the on and off phases equally long: a blink_time of 1 gives about 0.84 and
    // alerts, 4 gives about -0.76 and does not.
    const bool blink = game.blink_suppressed() == 0 && view.state == 0 && view.delay > hc::kBlinkDelay &&
                       std::sin(entries[i].blink_time) > 0.0f;
    if (blink) {
      ui_participant_card_set_alert(card, 1);
    } else {
      ui_participant_card_set_alert(card, 0);
      // The numbers are not written during an alert phase; the next phase without it brings them
      // up to date.
      ui_participant_card_set_value_and_count(card, view.total, view.count);
    }
  }
}

UiHudParticipants* ui_hud_participants_create() {
  auto* hud = new UiHudParticipants;
  hud->build();
  return hud;
}

int32_t hud_record_order_by_value(int64_t a, int64_t b) { return a > b ? 1 : 0; }

}  // namespace vantor
