// The player pictures of the grid: a small textured quad over every open
// item that names a player, rebuilt in each frame the pictures are drawn
// and drawn in runs of equal texture.
#pragma once

#include <cstdint>

namespace vantor {

class MenuScene;
struct SceneTextureEntry;

// The picture list (sorted by texture) and its quads anew; nothing at all
// without a picture buffer.
void menu_scene_build_pictures(MenuScene* scene);
// Builds, then draws one call per run of equal texture.
void menu_scene_draw_pictures(MenuScene* scene);
bool picture_entry_less(const SceneTextureEntry& a, const SceneTextureEntry& b);

}  // namespace vantor
