// The network log file: the file is named after the network side's named
// object and kept under the log folder, every log call becomes one line of
// the history, and a flush rewrites the file only when lines were added.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/network/net_log_file.h"
#include "core/network/net_side.h"
#include "support/temp_dir.h"

namespace vantor {
namespace {

std::string g_name;

class NamedSide : public NetSideObject {
 public:
  bool named_object_name(std::string* out) override {
    if (g_name == "<none>") return false;
    *out = g_name;
    return true;
  }
};

NetSideObject* make_named() { return new NamedSide; }

std::vector<std::string> g_printed;
void printer(int32_t level, const char* channel, const char*, const char* function, int32_t line,
             const char* message) {
  // The call reaches the printer unchanged, null texts included.
  const auto text = [](const char* t) { return std::string(t ? t : "<null>"); };
  g_printed.push_back(std::to_string(level) + text(channel) + text(function) + std::to_string(line) + text(message));
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class NetLogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    net_teardown_reopen();
    net_singleton_maker_set(&make_named);
    net_log_folder_set(dir.path().string());
    g_printed.clear();
  }
  void TearDown() override {
    net_teardown_run();
    net_teardown_reopen();
    net_singleton_maker_set(nullptr);
    net_log_folder_set("logs");
    net_log_default_printer_set(nullptr);
  }
  test::TempDir dir;
};

TEST_F(NetLogFileTest, TheFileStartsWithOneByteAndFollowsTheHistory) {
  g_name = "session7";
  net_log_lines().push_back({"stale", 0});
  NetLogFile file;
  const std::filesystem::path path = dir.path() / "session7.log";
  EXPECT_EQ(file.path, path.string());
  EXPECT_EQ(read_file(path), "\n");
  // The construction emptied the history.
  EXPECT_TRUE(net_log_lines().empty());

  net_log_lines().push_back({"a", 1});
  net_log_lines().push_back({"bc", 2});
  net_log_lines().push_back({"", 3});
  net_log_file_flush(&file);
  EXPECT_EQ(read_file(path), "abc");
  EXPECT_EQ(file.written_count, 3u);
  // As many lines as last time: the file is not touched.
  std::filesystem::remove(path);
  net_log_file_flush(&file);
  EXPECT_FALSE(std::filesystem::exists(path));
  net_log_lines().push_back({"d", 4});
  net_log_file_flush(&file);
  EXPECT_EQ(read_file(path), "abcd");
}

TEST_F(NetLogFileTest, ALogCallBecomesOneLineAndReachesThePrinter) {
  g_name = "lines";
  net_log_default_printer_set(&printer);
  NetLogFile file;
  net_log_dispatch(2, "link", "src/a.cpp", "connect", 41, "refused");
  file.log_line(1, nullptr, nullptr, "poll", 7, nullptr);
  ASSERT_EQ(net_log_lines().size(), 2u);
  EXPECT_EQ(net_log_lines()[0].text, "[net]  link function: connect text refused\r\n");
  EXPECT_EQ(net_log_lines()[0].word, 2u);
  EXPECT_EQ(net_log_lines()[1].text, "[net]   function: poll text \r\n");
  EXPECT_EQ(g_printed, std::vector<std::string>({"2linkconnect41refused", "1<null>poll7<null>"}));
  net_log_file_flush(&file);
  EXPECT_EQ(read_file(dir.path() / "lines.log"),
            "[net]  link function: connect text refused\r\n[net]   function: poll text \r\n");
}

TEST_F(NetLogFileTest, NamesThatLeaveTheFolderOrNameNothingWriteNothing) {
  for (const char* name : {"../escape", "a/b", "a\\b", "game:x", "c:evil", "..", "<none>", ""}) {
    g_name = name;
    net_teardown_run();
    net_teardown_reopen();
    NetLogFile file;
    EXPECT_TRUE(file.path.empty()) << name;
    net_log_lines().push_back({"x", 0});
    net_log_file_flush(&file);
    EXPECT_EQ(file.written_count, 1u) << name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.log"));
  // Without a network side the path stays empty too.
  net_teardown_run();
  net_teardown_reopen();
  net_singleton_maker_set(nullptr);
  NetLogFile bare;
  EXPECT_TRUE(bare.path.empty());
}

}  // namespace
}  // namespace vantor
