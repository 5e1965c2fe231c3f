// The profile entry list: the active record's six profile entries as tiles,
// judged against the grid's selected item. Choosing an available tile
// remembers its index for the entry screen and raises its event; entries
// not yet available, or excluded for the item, are shown but refuse.
#pragma once

#include <cstdint>

#include "ui/elements/ui_fit_box.h"
#include "ui/toolkit/ui_page.h"

namespace vantor {

class UiButtonA;
class UiFramedWidgetA;
class UiText;

class UiImage;

class ProfileEntryTile : public UiFramedTile {
 public:
  ProfileEntryTile(int32_t entry_index, uint32_t name_key, float x, float y);
  bool handle_input(int32_t kind, const UiInputEvent* event) override;

  int32_t entry_index;
  uint32_t name_key;
  UiFramedWidgetA* frame = nullptr;
  UiText* label = nullptr;        // the entry's name
  UiImage* picture = nullptr;     // the entry's picture; the default one while not available
  UiText* status_text = nullptr;  // its level, price or time left
  uint32_t state = 0;             // the entry's state when the tile was made
};

// The entries' framed panel is the page's content.
class ProfileEntryListScreen : public UiContentPage {
 public:
  explicit ProfileEntryListScreen(int32_t page_id);  // entry_list_screen_construct
  void build() {}
  bool handle_input(int32_t kind, const UiInputEvent* event) override;

  UiFramedWidgetA* panel = nullptr;
  UiText* caption = nullptr;
  UiButtonA* close_control = nullptr;
  void update(float dt) override;

  ProfileEntryTile* tiles[6] = {};
  int32_t focus = 0;  // the pad's tile
  uint64_t refreshed_at = 0;  // the clock second of the last refresh
};

// The tiles' names, pictures' enabled states and status lines from the
// record, then the grid; the screen runs it every clock second.
void entry_list_refresh(ProfileEntryListScreen* screen);
// The first entry levelling up; -1 when none is.
int32_t entry_list_first_levelling();

// Places the six tiles in two rows of three.
void entry_tile_layout(ProfileEntryListScreen* screen);
ProfileEntryListScreen* entry_list_screen_create(int32_t page_id);
void entry_list_screen_open(int32_t page_id);
int32_t entry_list_screen_on_event(void* screen, UiElement* element, int32_t kind, const UiInputEvent* event);

}  // namespace vantor
