#include "frontend/after_play/ranked_entry_list.h"

#include <algorithm>
#include <cstdio>

#include "core/text/number_format.h"
#include "frontend/constants.h"
#include "game/data/data_lookup.h"
#include "game/data/data_records.h"
#include "game/flow/state_requests.h"
#include "game/play/play_state.h"
#include "game/scoring/play_results.h"
#include "online/platform/match_awards.h"
#include "render/device/render_state.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_player_card.h"

namespace vantor {

namespace fc = frontend_constants;

bool ranked_entry_greater(const RankedEntry& a, const RankedEntry& b) { return a.score > b.score; }

int64_t play_entry_score(const PlayEntry* entry) {
  PlayState& state = play_state();
  if (entry == nullptr || entry < state.entries || entry >= state.entries + play_constants::kLocalPlayers) return 0;
  const ParticipantRecord* record = play_record_get(state, entry->record_index);
  return record != nullptr ? record->score : 0;
}

bool slot_colour_get(uint32_t slot, Vec4* out) {
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  if (params == nullptr) return false;
  const auto* list = static_cast<const VectorList*>(data_handle_resolve(params->vector_list));
  if (list == nullptr || list->entries.data == nullptr || slot >= list->entries.count) return false;
  const VectorListEntry& e = static_cast<const VectorListEntry*>(list->entries.data)[slot];
  *out = Vec4{e.vector[0], e.vector[1], e.vector[2], e.vector[3]};
  return true;
}

// --- Rows ---

RankedEntryRow::RankedEntryRow(float width, float height, int32_t index, UiListView* list)
    : UiValueRow(fc::kRankedRowMode, fc::kRankedRowParts, width, height, index, list) {}

void RankedEntryRow::even_row_colour(Vec4* out) {
  if (override != 0) *out = override_colour;
  else UiValueRow::even_row_colour(out);
}

void RankedEntryRow::odd_row_colour(Vec4* out) {
  if (override != 0) *out = override_colour;
  else UiValueRow::odd_row_colour(out);
}

void RankedEntryRow::style_frame(UiFrame* f, uint8_t even) {
  UiValueRow::style_frame(f, even);
  if (override == 0) return;
  blend_mode = fc::kRankedRowBlend;
  render_state_set_blend_bits(ui_frame_render_state(f), fc::kRankedRowBlend);
}

// --- The list ---

RankedEntryList::RankedEntryList() {
  list = new UiListView(this, this, fc::kRankedListRows, 0);
  add_child(list);
}

void RankedEntryList::fill(const void* session) {
  entries.clear();
  int32_t k = 0;
  for (uint32_t i = 0; i < 32; ++i) {
    if ((frontend_request_value_get() & (1u << i)) == 0) continue;
    // The k-th set bit takes play entry k.
    const PlayEntry* entry = play_entry_get(play_state(), k++);
    if (entry == nullptr) continue;
    // After the play its record is gone: the results keep each entry's score.
    const auto* results = static_cast<const PlayResults*>(session);
    const int64_t score = results != nullptr ? results->players.scores[k - 1] : play_entry_score(entry);
    const int32_t award = results != nullptr ? results->players.award_slots[k - 1] : -1;
    entries.push_back({i, entry, score, award});
  }
  std::sort(entries.begin(), entries.end(), ranked_entry_greater);
  refresh(session);
  list->refresh_needed = 1;
  ui_list_view_fill_rows(list);
}

void RankedEntryList::layout() {
  ListPanelElement::layout();
  ui_clip_panel_set_size(list, width, height * fc::kRankedListHeightFactor);
  ui_element_set_position(list, 0.0f, height * fc::kRankedListHeightFactor, 0.0f);
  // The caption heads the rows: it stands on their top edge (its text
  // hangs above its place), not at the container's corner over the titles;
  // a little above it, so the first row's picture does not touch its text.
  if (caption != nullptr)
    ui_element_set_position(caption, fc::kRankedCaptionInset, height * fc::kRankedListHeightFactor - fc::kRankedCaptionLift,
                            0.0f);
}

int32_t RankedEntryList::row_count() { return int32_t(uint16_t(play_state().entries_in_play)); }

UiValueRow* RankedEntryList::create_row(float w, float h, int32_t index) {
  return ui_value_row_built(new RankedEntryRow(w, h, index, list));
}

void RankedEntryList::bind_row(UiValueRow* view, int32_t c) {
  auto* row = dynamic_cast<RankedEntryRow*>(view);
  if (row == nullptr) return;
  row->build();
  if (c < 0 || c >= row_count() || size_t(c) >= entries.size()) {
    row->clear_content();
    return;
  }
  const RankedEntry& e = entries[size_t(c)];
  // Without the slot's colour (no table, or none for the slot) the row keeps
  // the list's own row colours, which its white texts read on; white rows
  // over the page's light panel did not.
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  if (slot_colour_get(e.slot, &colour)) {
    row->override = 1;
    row->override_colour = Vec4{colour.x, colour.y, colour.z, fc::kRankedRowAlpha};
  }
  if (row->frame != nullptr) row->style_frame(row->frame, (c & 1) == 0 ? 1 : 0);
  // A team match's award names the row's player beside its slot.
  char number[160];
  if (e.award_slot >= 0)
    std::snprintf(number, sizeof number, fc::kRankedAwardFormat, int32_t(e.slot + 1), slot_label_text(e.award_slot));
  else
    std::snprintf(number, sizeof number, fc::kRankedSlotFormat, int32_t(e.slot + 1));
  UiObjectRecord record;
  ui_object_record_fill(&record, nullptr, 0, number);
  ui_value_row_rebuild(row, &record, 0);
  ui_value_row_set_number(row, e.score);
  ui_value_row_set_text(row, c + 1);
  if (row->content != nullptr) ui_element_set_visible(row->content, 1);
  row->refresh_content();
}

}  // namespace vantor
