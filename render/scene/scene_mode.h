// The drawn scene's mode: which scene the front end builds behind its
// menus (0 the default scene of the shared block, 2 the scene of the menu
// grid's selected item, falling back to the default), and the rebuild of
// the scene when play starts.
#pragma once

#include <cstdint>

namespace vantor {

struct FieldRenderRecord;

// The mode of the scene while a game is played.
inline constexpr int32_t kPlaySceneMode = 2;

// Nothing when the mode is already current; otherwise the definition is
// chosen and the scene rebuilt: animated meshes, shape mesh, overlay and
// props.
void scene_mode_set(int32_t mode);
// The mode of the scene that is built.
int32_t scene_mode_get();
inline void render_mode_set(int32_t mode) { scene_mode_set(mode); }
// The scene definition of the menu grid's selected item (its own scene
// link, else its fallback chain), or null; the front end installs it.
using MenuItemSceneSource = const FieldRenderRecord* (*)();
void scene_menu_item_source_set(MenuItemSceneSource source);
// Forgets the built mode, so that the next switch builds (tests).
void scene_mode_forget();

// The start-up table's entry: no scene definition chosen and no mode
// built, the boost at 1.0, the auxiliary level 0 and no overlay refresh.
void scene_globals_start();

// At the start of play: the animated meshes, the field's simulated mesh,
// the shape mesh, the effect templates and the props built anew, and the
// scaled level recomputed; the overlay stays.
void scene_play_rebuild();

}  // namespace vantor
