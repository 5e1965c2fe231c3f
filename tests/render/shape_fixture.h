// Fixtures of the shape resource tests: a recording device, a temporary data
// root that file_open_search looks in with the fixture definitions files
// under shapes/, and the program's resource cache emptied around each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "api_fixture.h"
#include "platform/system/file_layer.h"
#include "render/resources/shape_cache.h"
#include "support/temp_dir.h"
#include "tools/shape_definitions_writer.h"

namespace vantor::testing {

class ShapeFileTest : public ApiTest {
 protected:
  void SetUp() override {
    clear_search();
    root_ = dir_.path().string() + "/";
    ASSERT_TRUE(search_root_add(root_.c_str()));
    search_subdirs()[0] = "";
    for (const tools::ShapeFixture& f : tools::shape_fixture_files()) dir_.write("shapes/" + f.name, f.text);
    shape_resource_cache_reset(&shape_resource_cache());
  }
  void TearDown() override {
    shape_resource_cache_reset(&shape_resource_cache());
    clear_search();
  }
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    return dir_.write(name, text);
  }
  static std::string path(const std::string& fixture) { return "shapes/" + fixture; }

 private:
  static void clear_search() {
    while (search_root_count() > 0) search_root_remove(search_root_get(0));
    search_subdirs()[0] = search_subdirs()[1] = nullptr;
  }
  test::TempDir dir_;
  std::string root_;
};

}  // namespace vantor::testing
