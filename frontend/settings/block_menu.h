// The block-select menu: three chained text panels over the loaded data
// blocks, sorted by name. The group panel lists them ten to a group, the
// page panel one group's names (left and right page through the groups),
// the option panel six fixed options; an option launches the chosen block
// in place of the play state that claimed the launch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bases/ui_input_event.h"
#include "data/formats/data_arena.h"
#include "ui/text/text_panel.h"

namespace vantor {

extern std::vector<DataHandle> block_menu_entries;
extern int32_t block_menu_page_start;  // a multiple of ten
extern int32_t block_menu_chosen;

// The name of the block (its first word's text), localised when it starts
// with the key prefix; empty for a handle that no longer resolves.
std::string block_display_name(const DataHandle& handle);
const char* key_text_resolve(const char* text);
bool block_name_less(const DataHandle& a, const DataHandle& b);

// The menu's entry: the blocks gathered and sorted, the group panel open.
int32_t block_menu_start();
void block_menu_open_groups();
void block_menu_open_page();
void block_menu_open_options();
void block_menu_group_chosen(UiInputEvent* input, const UiTextPanelChoice* choice);
void block_menu_page_input(UiInputEvent* input, const UiTextPanelChoice* choice);
void block_menu_option_chosen(UiInputEvent* input, const UiTextPanelChoice* choice);
// Back to the start: no entries, page 0.
void block_menu_reset();

}  // namespace vantor
