// A temporary game data root that file_open_search looks in, for the text
// and font readers' tests, with the message table and the console language
// back at their start state around each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/text/message_texts.h"
#include "kiln/kernel/xconfig.h"
#include "platform/system/file_layer.h"
#include "support/temp_dir.h"

namespace vantor::test {

class TextRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_search();
    root_ = dir_.path().string() + "/";
    ASSERT_TRUE(search_root_add(root_.c_str()));
    search_subdirs()[0] = "";
    message_texts_reset();
  }
  void TearDown() override {
    message_texts_reset();
    kiln::kernel::SetConsoleLanguage(kiln::kernel::kDefaultConsoleLanguage);
    clear_search();
  }
  std::filesystem::path write(std::string_view name, std::string_view contents) const {
    return dir_.write(name, contents);
  }

 private:
  static void clear_search() {
    while (search_root_count() > 0) search_root_remove(search_root_get(0));
    search_subdirs()[0] = search_subdirs()[1] = nullptr;
  }
  TempDir dir_;
  std::string root_;
};

}  // namespace vantor::test
