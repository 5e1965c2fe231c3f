// Points the file layer at a folder as the game's data root, the way the title
// mounts its disc, and takes it back.
#pragma once

#include <filesystem>

#include "platform/system/file_layer.h"

namespace vantor::test {

// False when the search root would not go in; callers assert on it.
inline bool game_root_mount(const std::filesystem::path& root) {
  file_layer_set_game_root(root.string());
  const bool added = search_root_add("game:\\");
  file_set_subdir_a(0);
  file_set_subdir_b(1);
  return added;
}

inline void game_root_unmount() {
  search_root_remove("game:\\");
  file_layer_set_game_root("");
}

}  // namespace vantor::test
