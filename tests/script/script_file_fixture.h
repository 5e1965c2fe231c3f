// A search root in a temporary folder for the script file runner, over an
// empty file cache (the cache is the process's: what one test read would
// otherwise stand for another test's file of the same path).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/system/file_layer.h"
#include "script/host/script_files.h"
#include "support/temp_dir.h"

namespace vantor::test {

// The file cache holds what was read under the roots: it starts and ends
// empty with the root.
class ScriptFilesRoot {
 public:
  ScriptFilesRoot() {
    script_file_cache_clear();
    while (search_root_count() > 0) search_root_remove(search_root_get(0));
    search_subdirs()[0] = "";
    search_subdirs()[1] = nullptr;
    root_ = dir_.path().string() + "/";
    search_root_add(root_.c_str());
  }
  ~ScriptFilesRoot() {
    script_file_cache_clear();
    while (search_root_count() > 0) search_root_remove(search_root_get(0));
    search_subdirs()[0] = search_subdirs()[1] = nullptr;
  }
  // Writes the file under the game path ('\' separators).
  std::filesystem::path write(std::string game_path, const std::string& text) const {
    for (char& c : game_path)
      if (c == '\\') c = '/';
    return dir_.write(game_path, text);
  }
  void remove(std::string game_path) const {
    for (char& c : game_path)
      if (c == '\\') c = '/';
    std::filesystem::remove(dir_.path() / game_path);
  }

 private:
  TempDir dir_;
  std::string root_;
};

}  // namespace vantor::test
