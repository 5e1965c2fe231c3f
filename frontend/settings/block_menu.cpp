/*
 * Chains three text panels, each opened with the callback that takes its answer: the callback
 * stores the choice in the globals and opens the next panel, or goes a step back when there is no
 * choice. block_menu_start has to run first, because the panels read block_menu_entries and count
 * on its order. The entries are handles that are resolved again at each use, so a block may go
 * away while the menu is open. The last step sets the script variables and then starts the chosen
 * block.
 */
#include "frontend/settings/block_menu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/keyed_texts.h"
#include "frontend/constants.h"
#include "frontend/flow/play_session_state.h"
#include "game/data/data_store.h"
#include "game/flow/frontend_return.h"
#include "game/flow/state_manager.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace fc = frontend_constants;

// Both numbers below index this list from its start, not from the page.
std::vector<DataHandle> block_menu_entries;
int32_t block_menu_page_start = 0;
int32_t block_menu_chosen = 0;

namespace {

int32_t entry_count() { return int32_t(block_menu_entries.size()); }

// The index must lie inside the list. A block without a name gives a space, because the first
// character of an empty string is its terminator.
char first_char(int32_t index) {
  const std::string name = block_display_name(block_menu_entries[size_t(index)]);
  return name.empty() ? ' ' : name[0];
}

UiTextPanel* open_panel(int32_t menu, UiTextPanelHandler callback, const char* title) {
  return ui_text_panel_create_titled(menu, callback, nullptr, 1, nullptr, title);
}

// Either the confirm key or a focus marker counts as accepting; a null input does not.
bool accepted(const UiInputEvent* input) {
  return input != nullptr && ((input->reserved_word & kUiKeyConfirm) != 0 || input->has_focus_marker != 0);
}

}  // namespace

const char* key_text_resolve(const char* text) {
  if (text == nullptr) return "";
  // Only the first five characters decide. A key with no text, or an empty one, is shown as the
  // key itself, so the entry does not turn blank.
  if (std::strncmp(text, fc::kBlockKeyPrefix, 5) != 0) return text;
  const char* localised = text_lookup_by_key(text);
  return localised != nullptr && localised[0] != '\0' ? localised : text;
}

std::string block_display_name(const DataHandle& handle) {
  const void* data = data_handle_resolve(handle);
  if (data == nullptr) return {};
  const char* raw = *static_cast<const char* const*>(data);
  return raw != nullptr ? key_text_resolve(raw) : "";
}

// Names are looked up again for each comparison, so the blocks must not change during the sort.
// Bytes compare unsigned, which puts those from 0x80 up after plain ASCII; entries without a name
// come first.
bool block_name_less(const DataHandle& a, const DataHandle& b) {
  const std::string x = block_display_name(a);
  const std::string y = block_display_name(b);
  return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                      [](char p, char q) { return uint8_t(p) < uint8_t(q); });
}

int32_t block_menu_start() {
  block_menu_entries.clear();
  const DataEntryList& list = data_store().lists[fc::kBlockMenuList];
  for (int32_t i = 0; i < list.count; ++i) block_menu_entries.push_back(list.entries[i].handle);
  // Sorted before the panel opens, since a group's label is made from the first characters of its
  // first and last names.
  std::sort(block_menu_entries.begin(), block_menu_entries.end(), &block_name_less);
  block_menu_open_groups();
  // No option chosen yet; block_menu_option_chosen replaces the -1.
  script_game_vars.script_choice = -1;
  return 1;
}

void block_menu_open_groups() {
  const int32_t count = entry_count();
  UiTextPanel* panel = open_panel(fc::kBlockMenuGroups, &block_menu_group_chosen, fc::kBlockGroupTitle);
  // 23 entries give the groups 0 to 9, 10 to 19 and 20 to 22: the last one is cut at count - 1,
  // and k = 3 fails with 30 > 22. An empty list adds no line.
  for (int32_t k = 0; 10 * k <= count - 1; ++k) {
    const int32_t first = 10 * k;
    const int32_t last = std::min(first + 9, count - 1);
    char line[64];
    std::snprintf(line, sizeof line, fc::kBlockGroupFormat, first_char(first), first_char(last));
    // The panel holds 24 lines: the blocks past 240 are not offered.
    if (ui_text_panel_add_item(panel, line, &block_menu_group_chosen, nullptr, 0) < 0) break;
  }
}

void block_menu_group_chosen(UiInputEvent*, const UiTextPanelChoice* choice) {
  if (choice == nullptr || choice->index < 0) {
    frontend_return_default(0);
    return;
  }
  block_menu_page_start = choice->index * 10;
  block_menu_open_page();
}

void block_menu_open_page() {
  const int32_t count = entry_count();
  const int32_t first = block_menu_page_start;
  const int32_t last = std::min(first + 9, count - 1);
  char title[64] = {};
  // With no entry on the page, last is below first: the title stays empty and the loop adds
  // nothing.
  if (first <= last) std::snprintf(title, sizeof title, fc::kBlockPageFormat, first_char(first), first_char(last));
  UiTextPanel* panel = open_panel(fc::kBlockMenuPage, &block_menu_page_input, title);
  for (int32_t i = first; i <= last; ++i)
    ui_text_panel_add_item(panel, block_display_name(block_menu_entries[size_t(i)]).c_str(), &block_menu_page_input,
                           nullptr, 1);
}

void block_menu_page_input(UiInputEvent* input, const UiTextPanelChoice* choice) {
  const uint32_t key = input != nullptr ? input->reserved_word : 0;
  const int32_t count = entry_count();
  // Back is tested before accept, so an event that carries both returns to the groups.
  if ((key & kUiKeyBack) != 0 || choice == nullptr || choice->index < 0) {
    block_menu_open_groups();
  } else if (accepted(input)) {
    block_menu_chosen = block_menu_page_start + choice->index;
    block_menu_open_options();
  } else if (block_menu_page_start > 0 && (key & kUiKeyLeft) != 0) {
    block_menu_page_start -= 10;
    // The page is opened afresh, as its title and names both follow from the start index. With 23
    // entries the page at 20 has no right neighbour, because 30 is above 22.
    block_menu_open_page();
  } else if (block_menu_page_start + 10 <= count - 1 && (key & kUiKeyRight) != 0) {
    block_menu_page_start += 10;
    block_menu_open_page();
  }
}

void block_menu_open_options() {
  UiTextPanel* panel = open_panel(fc::kBlockMenuOptions, &block_menu_option_chosen, fc::kBlockOptionTitle);
  for (const char* option : fc::kBlockOptions) ui_text_panel_add_item(panel, option, &block_menu_option_chosen, nullptr, 1);
}

void block_menu_option_chosen(UiInputEvent*, const UiTextPanelChoice* choice) {
  if (choice == nullptr || choice->index < 0) {
    block_menu_open_page();
    return;
  }
  // A block that went away launches nothing: the options stay open.
  if (block_menu_chosen < 0 || block_menu_chosen >= entry_count()) return;
  const DataHandle& handle = block_menu_entries[size_t(block_menu_chosen)];
  if (data_handle_resolve(handle) == nullptr) return;
  // Both script variables are set before the launch at the end.
  script_game_vars.script_choice = choice->index;
  script_game_vars.script_vars_word = kScriptLaunchModeBlock;
  // Opened from the front end no play state holds the launch: the state
  // that runs the menu claims it, so the launch ends it for the block's play.
  if (launch_owner_state == nullptr && state_manager != nullptr && state_manager->current != nullptr)
    play_state_claim_launch(state_manager->current);
  launch_owner_start_block(data_handle_block_id(handle));
}

void block_menu_reset() {
  block_menu_entries.clear();
  // clear alone keeps the capacity; this asks for the memory back.
  block_menu_entries.shrink_to_fit();
  block_menu_page_start = 0;
  block_menu_chosen = 0;
}

}  // namespace vantor
