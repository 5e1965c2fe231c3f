// The scene's mode enter operations (scene, previous mode).
#pragma once

#include <cstdint>

namespace vantor {

class MenuScene;
struct PlayResults;

// The session's eight result flags in their order: passed, the three tiers
// reached, then the next-item flag and the three new-tier flags.
uint8_t session_flag(const PlayResults* results, int32_t n);
// The level a finished session shows its item at (may be below 0); 0
// without a session or when it goes on to the next item.
int32_t session_result_level(const PlayResults* results);

// The per-item effect buffers sized for the available items.
void menu_scene_prepare_item_buffers(MenuScene* scene);

void menu_scene_enter_selected(MenuScene* scene, uint32_t previous);
void menu_scene_enter_all_cells(MenuScene* scene, uint32_t previous);
void menu_scene_enter_session_item(MenuScene* scene, uint32_t previous);
void menu_scene_enter_session_item_drop(MenuScene* scene, uint32_t previous);
void menu_scene_enter_results(MenuScene* scene, uint32_t previous);
void menu_scene_enter_next_item(MenuScene* scene, uint32_t previous);
void menu_scene_enter_snap_scroll(MenuScene* scene, uint32_t previous);
void menu_scene_enter_shift_scroll(MenuScene* scene, uint32_t previous);
void menu_scene_enter_layout(MenuScene* scene, uint32_t previous);
void menu_scene_enter_full(MenuScene* scene, uint32_t previous);
void menu_scene_update_preview(MenuScene* scene);
// The standard scene's preview: shown once the selection has rested, then
// drawn turning over the selected item with its looping sound.
void menu_scene_preview_trigger(MenuScene* scene, float step);
void menu_scene_full_draw(MenuScene* scene);

}  // namespace vantor
