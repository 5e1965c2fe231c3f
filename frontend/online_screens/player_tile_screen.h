// After an online game: the game's players as up to eight tiles in rows of
// four inside a framed title, short rows centred, and one entry that moves
// the front end on; once the overlay's countdown has run out it raises the
// session's event once.
#pragma once

#include <cstdint>

#include "frontend/screens/front_screen.h"
#include "game/flow/player_table.h"

namespace vantor {

class UiCustomElement;
class UiFramedLabel;
class UiImage;
class UiListEntry;
class UiStack;
class UiText;
struct UiObjectRecord;

// One player: the player's row, the slot's image and its label stacked.
class PlayerTile : public UiElement {
 public:
  PlayerTile(const UiObjectRecord* row_record, const char* label, const char* image_name, float width,
             float height);
  void update_bounds() override;  // (0, 0, width, height)

  float width;
  float height;
  UiStack* stack = nullptr;
  UiCustomElement* row = nullptr;
  UiImage* image = nullptr;
  UiText* label_text = nullptr;
};

class PlayerTileScreen : public FrontScreen {
 public:
  explicit PlayerTileScreen(int32_t argument);
  bool build() override;
  void arrange() override;
  void update(float dt) override;
  bool on_item_event(UiElement* item, int32_t kind, const UiInputEvent* event) override;
  // The friend selection its entry opens is a dialog over the tiles: its
  // row goes from the queue once the tiles have the focus again.
  void focus_gained() override;
  bool on_back() override;

  UiFramedLabel* title_frame = nullptr;
  UiListEntry* continue_entry = nullptr;
  PlayerTile* tiles[8] = {};
  int32_t tile_count = 0;
  UiStack* rows[2] = {};
  int32_t tile_row_count = 0;
  uint8_t fade_event_sent = 0;
  uint8_t grid_built = 0;
};

// The tiles of the table's first eight occupied slots in rows of four.
void player_tile_grid_build(PlayerTileScreen* screen, const PlayerTable* table);
PlayerTileScreen* player_tile_screen_create(int32_t argument);
void player_tile_screen_open(int32_t argument);

}  // namespace vantor
