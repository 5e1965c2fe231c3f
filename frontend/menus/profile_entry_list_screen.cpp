/*
 * Shows six entries of the active profile as tiles, three to a row, and opens the chosen one. The
 * constructor builds the tiles, and entry_list_refresh then sets their texts and enabled flags
 * from each entry's state; update repeats that whenever the clock's value changes, so the
 * remaining times keep moving. Pointer and pad presses both end in entry_list_screen_on_event,
 * which drops presses on disabled elements. A chosen tile leaves its index in selected_entry_index
 * before the action is dispatched.
 */
#include "frontend/menus/profile_entry_list_screen.h"

#include <spdlog/spdlog.h>

#include <cstdio>

#include "core/text/message_texts.h"
#include "core/text/text_services.h"
#include "data/records/player_record_services.h"
#include "data/records/player_record_profile.h"
#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/menus/menu_list_screen.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/screen_pattern.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/toolkit/popup_layers.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_input_handler.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_image.h"

namespace vantor {

namespace fc = frontend_constants;

namespace {

// The helpers below get a bare pointer and write up to this many bytes, so a buffer passed to them
// has to be at least this large.
constexpr size_t kStatusSize = 128;

void status_set(ProfileEntryTile* tile, const char* text) {
  if (tile->status_text != nullptr) ui_text_set_string(tile->status_text, text);
}

void status_level(char* out, uint32_t level) {
  std::snprintf(out, kStatusSize, fc::kEntryTileLevelFormat, get_message_text(fc::kEntryTileLevelMessage), level);
}

void status_time(char* out, int32_t message, int32_t seconds) {
  // A negative time is raised to 0 before the cast; as unsigned, -1 would otherwise become
  // 4294967295 seconds.
  std::snprintf(out, kStatusSize, fc::kLabelWithText, get_message_text(message),
                format_duration_hms(uint32_t(seconds > 0 ? seconds : 0)));
}

}  // namespace

ProfileEntryTile::ProfileEntryTile(int32_t entry_index_, uint32_t name_key_, float x, float y)
    : entry_index(entry_index_), name_key(name_key_) {
  set_size(fc::kEntryTileWidth, fc::kEntryTileHeight);
  frame = new UiFramedWidgetA(fc::kEntryTileName, 2);
  frame->set_size(fc::kEntryTileWidth, fc::kEntryTileHeight);
  add_child(frame);
  // An index outside 0 to 5 draws entry 0, while entry_index keeps the value that was passed in.
  const int32_t i = entry_index >= 0 && entry_index < 6 ? entry_index : 0;
  label = new UiText;
  ui_text_set_halign(label, 2);
  ui_text_set_string(label, get_message_text(fc::kEntryNameMessages[i]));
  ui_element_set_position(label, fc::kEntryTileWidth * 0.5f, fc::kEntryTileNameY, 0.0f);
  add_child(label);
  // The picture: the entry's own once available, tinted when it is owned.
  const uint8_t* entry = active_profile_entry(i);
  // Picks the tile's look: 3 tints the picture, 0 shows the unavailable text, and the other states
  // start with the level.
  state = active_entry_state(i);
  EntryData data;
  entry_data_get(entry, &data);
  picture = new UiImage;
  if (state == 3) ui_image_set_colour(picture, ui_colour_palette[fc::kEntryTileOwnedPalette]);
  ui_image_set_texture(picture, entry_picture_name(state, data), 0);
  ui_element_set_centre(picture, fc::kEntryTileWidth * 0.5f, fc::kEntryTilePictureY);
  add_child(picture);
  char status[kStatusSize];
  // A first text only: the screen's refresh replaces it in states 1 to 4, while a tile in state 0
  // or 5 keeps what is set here. A missing entry counts as level 0.
  if (state != 0)
    status_level(status, entry != nullptr ? entry_level_get(entry) : 0);
  else
    std::snprintf(status, sizeof status, "%s", get_message_text(fc::kEntryTileUnavailableMessage));
  status_text = new UiText;
  ui_text_set_string(status_text, status);
  ui_text_set_halign(status_text, 2);
  ui_element_set_position(status_text, fc::kEntryTileWidth * 0.5f, fc::kEntryTileStatusY, 0.0f);
  add_child(status_text);
  const float rect[4] = {0.0f, 0.0f, fc::kEntryTileWidth, fc::kEntryTileHeight};
  ui_element_set_hit_rect(this, rect);
  ui_element_set_pointer_target(this, 1);
  ui_element_set_position(this, x, y, 0.0f);
}

// The pointer only: the pads belong to the screen, which moves over the tiles.
bool ProfileEntryTile::handle_input(int32_t kind, const UiInputEvent* event) {
  // Answering false leaves the pad's list to the screen, which holds the focus.
  if (kind == kUiInputList) return false;
  return ui_element_notify_handler(this, kind, event) != 0;
}

void entry_tile_layout(ProfileEntryListScreen* screen) {
  for (int32_t i = 0; i < 6; ++i) {
    if (screen->tiles[i] == nullptr) continue;
    // The remainder gives the column and the quotient the row: tile 4 lands in column 1, row 1,
    // one step right of and one step below the first.
    ui_element_set_centre(screen->tiles[i], fc::kEntryTileFirstX + fc::kEntryTileStepX * float(i % 3),
                          fc::kEntryTileFirstY + fc::kEntryTileStepY * float(i / 3));
  }
}

ProfileEntryListScreen::ProfileEntryListScreen(int32_t)
    : UiContentPage(nullptr, fc::kEntryScreenName, ScreenRecord(1, fc::kMenuListOpenSound).get()) {
  const MenuFrame frame =
      menu_frame_add(this, 4, fc::kEntryListPanelWidth, fc::kEntryListPanelHeight, fc::kEntryListCaptionMessage);
  panel = frame.panel;
  caption = frame.caption;
  ui_element_set_position(caption, fc::kScreenCentreX, fc::kEntryTileFirstY - fc::kEntryTileStepY * 0.75f, 0.0f);
  close_control = ui_button_a_create(get_message_text(fc::kMenuListCloseMessage));
  ui_element_set_handler(close_control, new UiHandlerAdaptor(this, &entry_list_screen_on_event));
  ui_element_set_centre(close_control, fc::kScreenCentreX, fc::kEntryTileFirstY + fc::kEntryTileStepY * 1.75f);
  ui_element_add_child(this, close_control);
  for (int32_t i = 0; i < 6; ++i) {
    const uint8_t* entry = active_profile_entry(i);
    const uint32_t state = active_entry_state(i);
    EntryData data;
    // The key is 0 when there is no entry or its data cannot be read; data is used only after a
    // successful read.
    const uint32_t name_key = entry != nullptr && entry_data_get(entry, &data) ? data.name_key : 0;
    // The tiles are made at 0, 0, since the refresh at the end of this constructor lays them out.
    auto* tile = new ProfileEntryTile(i, name_key, 0.0f, 0.0f);
    tiles[i] = tile;
    // State 5 is disabled only here: the refresh has no case for it and leaves the flag alone.
    if (state == 0 || state == 5) ui_element_set_enabled(tile, 0);
    ui_element_set_handler(tile, new UiHandlerAdaptor(this, &entry_list_screen_on_event));
    ui_element_add_child(this, tile);
  }
  // Needs the tiles in place. It also stores the clock's value, so update does not refresh again
  // until that value changes.
  entry_list_refresh(this);
  tip_popup_show_once(fc::kEntryListTip);
  ui_element_set_pointer_target(this, 1);
}

// A pad: left, right, up and down move over the tiles, A chooses, B closes.
bool ProfileEntryListScreen::handle_input(int32_t kind, const UiInputEvent* event) {
  if ((ui_element_notify_handler(this, kind, event) & 0xFF) != 0) return true;
  if (kind != kUiInputList || event == nullptr) return UiContentPage::handle_input(kind, event);
  const uint32_t key = event->reserved_word;
  const int32_t before = focus;
  // Left adds 5 in place of subtracting 1, which keeps the sum positive: 0 goes to 5 and 3 goes to
  // 2, so the move runs on across the row's end.
  if ((key & kUiKeyLeft) != 0) focus = (focus + 5) % 6;
  if ((key & kUiKeyRight) != 0) focus = (focus + 1) % 6;
  // With two rows of three, a step of 3 always lands in the other row, so up and down are the same
  // move: 1 goes to 4 and 4 back to 1.
  if ((key & (kUiKeyUp | kUiKeyDown)) != 0) focus = (focus + 3) % 6;
  // Compares the result, not the keys: left and right together add 6 and end where they began, so
  // there is no sound and the event goes on to the press test.
  if (focus != before) {
    if (tiles[before] != nullptr) ui_element_set_pointer_inside(tiles[before], 0);
    if (tiles[focus] != nullptr) ui_element_set_pointer_inside(tiles[focus], 1);
    sound_trigger(ui_constants::kSoundMove);
    return true;
  }
  if (pad_press_focused(this, &entry_list_screen_on_event, tiles[focus], close_control, event)) return true;
  return UiContentPage::handle_input(kind, event);
}

int32_t entry_list_screen_on_event(void* target, UiElement* element, int32_t kind, const UiInputEvent*) {
  auto* screen = static_cast<ProfileEntryListScreen*>(target);
  // The pad calls this routine directly with the focused tile, enabled or not, so the test here is
  // what stops a press on a disabled one.
  if (kind != kUiPointerReleaseInside || element == nullptr || ui_element_is_enabled(element) == 0) return 1;
  for (int32_t i = 0; i < 6; ++i) {
    if (element != screen->tiles[i]) continue;
    // Set before the dispatch, because the event passes only the action and not which entry was
    // chosen.
    selected_entry_index = i;
    action_dispatch_event(&action_state, fc::kActionProfileEntry);
  }
  if (element == screen->close_control) screen->on_back();
  return 1;
}

void entry_list_refresh(ProfileEntryListScreen* screen) {
  for (int32_t k = 0; k < 6; ++k) {
    ProfileEntryTile* tile = screen->tiles[k];
    if (tile == nullptr) continue;
    const uint8_t* entry = active_profile_entry(k);
    EntryData data;
    entry_data_get(entry, &data);
    ui_text_set_string(tile->label, get_message_text(fc::kEntryNameMessages[k]));
    char status[kStatusSize];
    switch (active_entry_state(k)) {
      // Only the flag changes; the status text stays as it was.
      case 0: ui_element_set_enabled(tile, 0); break;
      case 1:
        std::snprintf(status, sizeof status, fc::kEntryTileReadyFormat, data.unlock_price);
        status_set(tile, status);
        ui_element_set_enabled(tile, 1);
        break;
      // States 2 and 4 renew the time left but do not touch the enabled flag, which stays as an
      // earlier step set it.
      case 2:
        status_time(status, fc::kEntryTileRunningMessage, profile_entry_run_seconds_left(entry));
        status_set(tile, status);
        break;
      case 3:
        status_level(status, entry_level_get(entry));
        status_set(tile, status);
        ui_element_set_enabled(tile, 1);
        break;
      case 4:
        status_time(status, fc::kEntryTileLevellingMessage, profile_entry_wait_seconds_left(entry));
        status_set(tile, status);
        break;
      default: break;
    }
  }
  screen->refreshed_at = record_services().time_now();
  entry_tile_layout(screen);
}

// Answers the lowest index in state 4, or -1 when no entry is in it.
int32_t entry_list_first_levelling() {
  for (int32_t k = 0; k < 6; ++k)
    if (active_entry_state(k) == 4) return k;
  return -1;
}

void ProfileEntryListScreen::update(float dt) {
  // The base update runs first. The clock test that follows is for a difference, not for a later
  // time, so a clock set back brings a refresh too.
  UiContentPage::update(dt);
  // The time left on the tiles counts by the clock's seconds.
  if (record_services().time_now() != refreshed_at) entry_list_refresh(this);
}

ProfileEntryListScreen* entry_list_screen_create(int32_t page_id) {
  return screen_create<ProfileEntryListScreen>(page_id);
}
void entry_list_screen_open(int32_t page_id) {
  if (screen_slide_in<ProfileEntryListScreen>(page_id) != nullptr) spdlog::info("profile entry list: open");
}

}  // namespace vantor
