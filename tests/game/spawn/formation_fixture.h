// The formation tests' game data root: formation files written under a
// temporary root that the file search finds, and a cache emptied around
// each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/spawn/formations.h"
#include "platform/system/file_layer.h"
#include "support/temp_dir.h"
#include "tools/sample_kinds.h"

namespace vantor::test {

class FormationFilesTest : public ::testing::Test {
 public:
  // The tools' two formations: the wedge and its mark, the cross and its mark.
  static const std::vector<tools::FormationFile>& files() {
    static const std::vector<tools::FormationFile> f = tools::sample_formation_files();
    return f;
  }

 protected:
  void SetUp() override {
    formation_images_release();
    file_layer_set_game_root(root.path().string());
    ASSERT_TRUE(search_root_add("game:\\"));
    file_set_subdir_a(0);
    file_set_subdir_b(1);
  }
  void TearDown() override {
    formation_images_release();
    search_root_remove("game:\\");
    file_layer_set_game_root("");
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    root.write("formations/" + name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  TempDir root;
};

}  // namespace vantor::test
