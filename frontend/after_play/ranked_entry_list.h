// The play entries the front end selected for the finished play, ranked by
// score (highest first), one value row each: the rank, the slot's number,
// the grouped score, and the frame in the slot's colour from the shared
// parameter block.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/after_play/online_list_screen.h"
#include "platform/maths/vector_math.h"
#include "ui/lists/ui_value_row.h"

namespace vantor {

struct PlayEntry;

struct RankedEntry {
  uint32_t slot = 0;              // the request mask's bit that chose the entry
  const PlayEntry* entry = nullptr;
  int64_t score = 0;              // the entry's participant score
  int32_t award_slot = -1;        // the match award it holds in a team play
};

// Highest score first, compared as signed 64-bit values.
bool ranked_entry_greater(const RankedEntry& a, const RankedEntry& b);
// The play entry's participant score (0 for an entry outside the play state).
int64_t play_entry_score(const PlayEntry* entry);
// The slot's colour in the shared block's per-slot table; false (out
// untouched) while the table is stale or has no record for the slot.
bool slot_colour_get(uint32_t slot, Vec4* out);

class RankedEntryRow : public UiValueRow {
 public:
  RankedEntryRow(float width, float height, int32_t index, UiListView* list);
  // Both colour queries answer the override once a fill set it.
  void even_row_colour(Vec4* out) override;  // ranked_row_colour_a
  void odd_row_colour(Vec4* out) override;   // ranked_row_colour_b
  // ranked_row_frame_state: the base's, then blend 10 while overridden.
  void style_frame(UiFrame* frame, uint8_t even) override;

  Vec4 override_colour{1.0f, 1.0f, 1.0f, 1.0f};
  uint8_t override = 0;
};

class RankedEntryList : public ListPanelElement, public UiListAdapter, public UiListListener {
 public:
  RankedEntryList();  // ranked_list_construct
  ~RankedEntryList() override = default;

  // ranked_list_fill: the entries of the request mask's set bits, bit i
  // taking the next play entry, ranked; then the texts and the rows.
  void fill(const void* session);
  void layout() override;  // ranked_list_layout

  int32_t row_count() override;  // the play state's entry count, low 16 bits
  UiValueRow* create_row(float width, float height, int32_t index) override;
  void bind_row(UiValueRow* row, int32_t index) override;  // ranked_list_fill_row

  UiListView* list = nullptr;
  float width = 0.0f;
  float height = 0.0f;
  std::vector<RankedEntry> entries;
};

}  // namespace vantor
