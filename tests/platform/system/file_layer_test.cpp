/*
 * Exercises the game file layer on real files in a temporary directory: looking names up across
 * roots and subdirectories, mapping game paths to host paths, loading whole files, and reading,
 * seeking and writing. The search roots, the subdirectory table and the game root are global
 * state, so the fixture clears or restores them around a test. A typical test writes files, adds a
 * root, sets the first subdirectory and then calls found(), which turns a hit into the file's
 * contents and a miss into "(none)". Other tests put a folder or a pipe where a file is expected
 * and check both the result and the captured log.
 */
#include "platform/system/file_layer.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "platform/system/startup.h"
#include "platform/threads/thread.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/pipe_wait.h"

namespace vantor {
namespace {

// The string is sized from the reported file size, then cut to the count file_read returns, so a
// short read leaves no trailing zero bytes.
std::string read_all(GameFile* f) {
  std::string s(size_t(file_get_size(f)), '\0');
  s.resize(file_read(f, s.data(), uint32_t(s.size())));
  return s;
}

// Opens by search and returns the contents, or "(none)".
std::string found(const char* name) {
  GameFile* f = file_open_search(name);
  if (f == nullptr) return "(none)";
  std::string s = read_all(f);
  // Closing does not release the GameFile itself, so it is freed separately, after its contents
  // have been copied out.
  file_close(f);
  platform_free(f);
  return s;
}

class FileLayer : public ::testing::Test {
 protected:
  // Removing root 0 until the count reaches zero works because the last root moves into the freed
  // place, so index 0 stays valid while a root remains.
  void SetUp() override {
    saved_root_ = file_layer_game_root();
    while (search_root_count() > 0) search_root_remove(search_root_get(0));
    // A null first entry makes a search find nothing, so a test has to choose its subdirectories
    // before it expects a hit.
    search_subdirs()[0] = search_subdirs()[1] = nullptr;
  }
  void TearDown() override {
    while (search_root_count() > 0) search_root_remove(search_root_get(0));
    search_subdirs()[0] = search_subdirs()[1] = nullptr;
    // Puts back the root read in SetUp, since several tests point it at their own directory or
    // empty it.
    file_layer_set_game_root(saved_root_);
  }
  // The closing slash belongs to the root: the layer joins root and name directly, as the expected
  // log text for "folder" shows.
  std::string root(const char* sub) const { return (dir_.path() / sub).string() + "/"; }

  test::TempDir dir_;
  std::string saved_root_;
};

TEST_F(FileLayer, SearchOrderIsRootsThenSubdirectories) {
  // Listed in the expected order of priority. Each file holds its own relative path, so the text
  // found tells which copy was opened.
  const char* places[] = {"r0/s0/data/x.bin", "r0/data/x.bin", "r1/s0/data/x.bin", "r1/data/x.bin"};
  for (const char* p : places) dir_.write(p, p);
  ASSERT_TRUE(search_root_add(root("r0").c_str()));
  ASSERT_TRUE(search_root_add(root("r1").c_str()));
  search_subdirs()[0] = "s0";
  search_subdirs()[1] = "";
  for (const char* p : places) {
    EXPECT_EQ(found("data/x.bin"), p);
    // Removing the winner lets the next place show through: r0/s0, then r0 itself, then r1/s0,
    // then r1. Both subdirectories of one root are therefore tried before the next root.
    std::filesystem::remove(dir_.path() / p);
  }
  EXPECT_EQ(found("data/x.bin"), "(none)");
}

TEST_F(FileLayer, NothingFoundWithoutRootsOrFirstSubdirectory) {
  dir_.write("r0/a.txt", "a");
  search_subdirs()[0] = "";
  EXPECT_EQ(found("a.txt"), "(none)");  // no root yet
  ASSERT_TRUE(search_root_add(root("r0").c_str()));
  EXPECT_EQ(found("a.txt"), "a");
  // An empty string means the root itself, while null ends the list: the "" in the second entry is
  // not reached once the first is null.
  search_subdirs()[0] = nullptr;
  search_subdirs()[1] = "";
  EXPECT_EQ(found("a.txt"), "(none)");
}

TEST_F(FileLayer, RootTableCapacityAndRemovalOrder) {
  std::vector<std::string> roots;
  for (int i = 0; i < 11; ++i) roots.push_back("root" + std::to_string(i) + "/");
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(search_root_add(roots[i].c_str()));
  EXPECT_FALSE(search_root_add(roots[10].c_str()));  // an eleventh is refused
  EXPECT_EQ(search_root_count(), 10);
  // Leaves root0, root1 and root2 in places 0 to 2, because the holes made here all lie behind
  // them.
  for (int i = 3; i < 10; ++i) search_root_remove(roots[i].c_str());

  // With three roots left, removing the one in place 0 moves root2 there and leaves root1 in place
  // 1, so removal does not keep the order of search.
  EXPECT_TRUE(search_root_remove(roots[0].c_str()));
  EXPECT_EQ(search_root_count(), 2);
  EXPECT_EQ(std::string(search_root_get(0)), roots[2]);  // the last moved into the hole
  EXPECT_EQ(std::string(search_root_get(1)), roots[1]);
  EXPECT_FALSE(search_root_remove("never/"));
  EXPECT_FALSE(search_root_remove(roots[0].c_str()));
}

TEST_F(FileLayer, GamePathsMapOntoTheGameRoot) {
  file_layer_set_game_root("/data/game");
  // The prefixes game: and d: both stand for the game root, and the prefix is matched without
  // regard to case. A path without a prefix keeps its place on the host and only has its
  // backslashes turned.
  const struct { const char* path; const char* host; } cases[] = {
      {"game:\\default.xex", "/data/game/default.xex"},
      {"GAME:\\hd\\a\\b.txt", "/data/game/hd/a/b.txt"},
      {"d:\\x.bin", "/data/game/x.bin"},
      {"/tmp/plain\\name", "/tmp/plain/name"},
  };
  for (const auto& c : cases) {
    std::string host;
    ASSERT_TRUE(game_path_to_host(c.path, &host));
    EXPECT_EQ(host, c.host);
  }
  // Without a game root a prefixed path is refused, not mapped to the top of the host's file
  // system.
  file_layer_set_game_root("");
  std::string host;
  EXPECT_FALSE(game_path_to_host("game:\\x", &host));
}

TEST_F(FileLayer, StartUpSearchesTheGameRootWithSlashesMapped) {
  dir_.write("game/hd/scripts/main.lua", "hd");
  dir_.write("game/scripts/other.lua", "root");
  file_layer_set_game_root((dir_.path() / "game").string());
  // A thread of an earlier run was the main thread: the start-up names its
  // own.
  std::thread([] {
    main_thread_forget();
    (void)main_thread_id();
  }).join();
  // Confirms that the recorded id is still that of the ended thread, so the equality after the
  // start-up shows that the start-up replaced it.
  EXPECT_NE(main_thread_id(), current_thread_id());
  EXPECT_TRUE(platform_layer_init(7, 1));
  EXPECT_EQ(main_thread_id(), current_thread_id());
  // The selectors 7 and 1 give "hd" and "", so hd/ is searched before the game root itself, and
  // the null after them ends the list.
  EXPECT_STREQ(search_subdirs()[0], "hd");
  EXPECT_STREQ(search_subdirs()[1], "");
  EXPECT_EQ(search_subdirs()[2], nullptr);
  EXPECT_EQ(found("scripts/main.lua"), "hd");
  EXPECT_EQ(found("scripts/other.lua"), "root");
  // Written after the start-up, so the search must also find files that appear later. The name
  // mixes both kinds of slash.
  dir_.write("game/scripts/sub/deep.lua", "deep");
  EXPECT_EQ(found("scripts\\sub/deep.lua"), "deep");
  EXPECT_EQ(found("Scripts/other.lua"), "(none)");  // names are not case-folded
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(file_load_whole("scripts/other.lua", &bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "root");
}

TEST_F(FileLayer, ANameFromDataCannotStepOutOfTheGameRoot) {
  // This file really exists one level above the game root, so a "(none)" for it below comes from
  // the refusal and not from a missing file.
  dir_.write("outside.txt", "secret");
  dir_.write("game/inside.txt", "in");
  dir_.write("game/a..b/c.txt", "dots");
  dir_.write("game/sub/x.txt", "x");
  file_layer_set_game_root((dir_.path() / "game").string());
  // A root may itself be a game path; it is mapped to the host together with the name searched
  // for.
  ASSERT_TRUE(search_root_add("game:\\"));
  search_subdirs()[0] = "";
  EXPECT_EQ(found("inside.txt"), "in");
  EXPECT_EQ(found("a..b/c.txt"), "dots");  // dots inside a name are fine
  EXPECT_EQ(found("a..b/../inside.txt"), "in");  // and so is a step that stays inside
  EXPECT_EQ(found("../outside.txt"), "(none)");
  EXPECT_EQ(found("..\\outside.txt"), "(none)");
  // One step down and two up ends one level above the root. What counts is where the whole path
  // ends, not whether it holds "..".
  EXPECT_EQ(found("sub/../../outside.txt"), "(none)");
  std::string host;
  LogCapture log;
  EXPECT_FALSE(game_path_to_host("game:\\..\\outside.txt", &host));
  EXPECT_NE(log.take().find("lies outside the game root"), std::string::npos);
  // A refused path leaves the output string empty, so no partly mapped path is left for a caller
  // to use.
  EXPECT_TRUE(host.empty());
  EXPECT_FALSE(game_path_to_host("d:\\x\\..\\..\\y", &host));
  EXPECT_EQ(file_size_by_name("game:\\..\\outside.txt"), -1);
}

TEST_F(FileLayer, SelectorsAreRangeChecked) {
  // The first selector accepts 8 but not 9 or -1; the second accepts 0 but not 2.
  EXPECT_TRUE(file_set_subdir_a(8));
  EXPECT_FALSE(file_set_subdir_a(9));
  EXPECT_FALSE(file_set_subdir_a(-1));
  EXPECT_STREQ(search_subdirs()[0], "hd");  // unchanged by the refused ones
  EXPECT_TRUE(file_set_subdir_b(0));
  EXPECT_FALSE(file_set_subdir_b(2));
  EXPECT_STREQ(search_subdirs()[1], "base");
  // Both selectors are out of range here. The call reports failure, yet it still sets both
  // subdirectories to "" and adds one root, so files directly under that root can be searched.
  EXPECT_FALSE(file_system_start(100, -5));
  EXPECT_STREQ(search_subdirs()[0], "");
  EXPECT_STREQ(search_subdirs()[1], "");
  EXPECT_EQ(search_root_count(), 1);
}

TEST_F(FileLayer, FailuresGiveNullAndNoCrash) {
  dir_.write("r0/folder/inner.txt", "x");
  ASSERT_TRUE(search_root_add(root("r0").c_str()));
  search_subdirs()[0] = "";
  EXPECT_EQ(found("missing.txt"), "(none)");
  EXPECT_EQ(found("folder"), "(none)");  // a directory is not a readable file
  EXPECT_EQ(found(std::string(300, 'n').c_str()), "(none)");  // does not fit the path buffer
  // Starts with one byte so that the check below proves a failed load empties the vector and does
  // not leave old contents in it.
  std::vector<uint8_t> bytes{1};
  EXPECT_FALSE(file_load_whole("missing.txt", &bytes));
  EXPECT_TRUE(bytes.empty());
  // The file exists, so the null comes from the mode: 0 opens for reading and 1 for writing, and 2
  // is refused.
  EXPECT_EQ(file_open((dir_.path() / "r0/folder/inner.txt").c_str(), 2), nullptr);
  EXPECT_EQ(file_size_by_name((dir_.path() / "nope").c_str()), -1);
  EXPECT_EQ(file_open_in_base_root(std::string(300, 'n').c_str(), 0), nullptr);
}

TEST_F(FileLayer, AWholeReadIsBoundedAndEndsInAZero) {
  dir_.write("r0/four.txt", "abcd");
  dir_.write("r0/empty.txt", "");
  ASSERT_TRUE(search_root_add(root("r0").c_str()));
  search_subdirs()[0] = "";
  using R = WholeFile::Result;
  // The limit is inclusive: four bytes pass a limit of 4. The string comparison below also relies
  // on the zero stored after the last byte.
  const WholeFile at_limit = file_read_whole("four.txt", 4);
  EXPECT_EQ(at_limit.result, R::kRead);
  EXPECT_TRUE(at_limit.whole());
  EXPECT_STREQ(at_limit.bytes.get(), "abcd");
  // A file over the limit still reports its real size, 4, but carries no buffer, so a caller can
  // tell it from a missing one.
  const WholeFile over = file_read_whole("four.txt", 3);
  EXPECT_EQ(over.result, R::kTooLarge);
  EXPECT_EQ(over.size, 4u);
  EXPECT_FALSE(over.whole());
  EXPECT_EQ(over.bytes, nullptr);
  // An empty file counts as whole even with a limit of 0, and its buffer holds just the closing
  // zero; it is not null.
  const WholeFile empty = file_read_whole("empty.txt", 0);
  EXPECT_TRUE(empty.whole());
  EXPECT_STREQ(empty.bytes.get(), "");
  EXPECT_EQ(file_read_whole("missing.txt", 4).result, R::kMissing);
  EXPECT_EQ(file_read_whole(nullptr, 4).result, R::kMissing);
}

TEST_F(FileLayer, AFolderWhereAFileIsOpenedSaysSoAndAMissingFileSaysNothing) {
  dir_.write("r0/folder/inner.txt", "x");
  ASSERT_TRUE(search_root_add(root("r0").c_str()));
  search_subdirs()[0] = "";
  LogCapture log;
  EXPECT_EQ(found("missing.txt"), "(none)");
  // A miss has to stay silent, because a search normally passes places where the file is absent.
  EXPECT_EQ(log.take(), "");
  EXPECT_EQ(found("folder"), "(none)");
  const std::string text = log.take();
  EXPECT_NE(text.find("game file " + root("r0") + "folder is not a file"), std::string::npos) << text;
}

TEST_F(FileLayer, APipeWhereAFileIsOpenedSaysSoAndDoesNotWaitForAWriter) {
  dir_.write("r0/other.txt", "x");
  const std::string pipe = root("r0") + "pipe.txt";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_TRUE(search_root_add(root("r0").c_str()));
  search_subdirs()[0] = "";
  LogCapture log;
  // Opening a pipe for reading normally blocks until a writer comes, so both calls run on another
  // thread where a hang can be noticed.
  auto opened = std::async(std::launch::async, [&pipe] {
    return found("pipe.txt") + " " + std::to_string(file_size_by_name(pipe.c_str()));
  });
  // Checked before get(), which would block for as long as the open does.
  EXPECT_FALSE(waited_for_writer(opened, pipe)) << "the open of a pipe waited for a writer";
  EXPECT_EQ(opened.get(), "(none) -1");
  const std::string text = log.take();
  EXPECT_NE(text.find("game file " + pipe + " is not a file"), std::string::npos) << text;
}

// What stands at a path may change between a look and the open: a pipe
// swapped in for a data file over and over must never hold an open up.
TEST_F(FileLayer, APipeSwappedInForAFileDoesNotHoldTheOpenUp) {
  const std::string path = root("r0") + "data.bin";
  const std::string spare = root("r0") + "spare";
  dir_.write("r0/data.bin", "x");
  ASSERT_EQ(mkfifo(spare.c_str(), 0600), 0);
  LogCapture log;
  std::atomic<bool> stop{false};
  // The exchange swaps the two names in one step, so the path exists at every moment and holds
  // either the file or the pipe.
  auto swapper = std::async(std::launch::async, [&] {
    while (!stop) renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE);
  });
  auto opener = std::async(std::launch::async, [&] {
    for (int i = 0; i < 20000; ++i) {
      // The open gives null whenever the pipe stands there, and file_close_free has to accept
      // that.
      file_close_free(file_open(path.c_str(), 0));
      file_size_by_name(path.c_str());
    }
  });
  const bool waited = opener.wait_for(std::chrono::seconds(20)) != std::future_status::ready;
  // The swapper is stopped and joined first, so the two names stand still while the loop below
  // looks for the pipe and releases a held-up open.
  stop = true;
  swapper.get();
  // A held-up open waits for a writer on whichever name the pipe has now.
  while (opener.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
    for (const std::string& name : {path, spare})
      if (const int writer = open(name.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) close(writer);
  EXPECT_FALSE(waited) << "an open waited for a writer on a pipe swapped in";
  const std::string text = log.take();
  // Since the path never goes missing, a failed open would mean that a pipe was reported as an
  // open error.
  EXPECT_EQ(LogCapture::count(text, "cannot be opened"), 0u) << text.substr(0, 400);
}

TEST_F(FileLayer, SizeSeekReadWrite) {
  const std::string path = (dir_.path() / "w.bin").string();
  GameFile* w = file_open(path.c_str(), 1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(file_write(w, "hello world", 11), 11u);
  // The file was empty when opened, so the handle goes on saying 0 after eleven bytes are written;
  // the lookup by name after the close sees 11.
  EXPECT_EQ(file_get_size(w), 0u);  // write files report the size cached at open
  file_close_free(w);
  EXPECT_EQ(file_size_by_name(path.c_str()), 11);

  FileRef ref;
  // The reference takes over the handle, so the test ends with file_ref_release and does not close
  // the file itself.
  file_ref_assign(&ref, file_open(path.c_str(), 0));
  GameFile* r = file_ref_get(&ref);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(file_get_size(r), 11u);
  // Offset 6 is the "w" of "world"; reading five bytes from there moves the position to 11, the
  // end of the file.
  EXPECT_TRUE(file_seek(r, 6));
  char buf[8] = {};
  EXPECT_EQ(file_read(r, buf, 5), 5u);
  EXPECT_STREQ(buf, "world");
  EXPECT_EQ(file_tell(r), 11);
  r->record->size = 99;  // cached: not measured again
  EXPECT_EQ(file_get_size(r), 99u);
  // Seeking past the end succeeds; it is the following read that shows it, by returning 0 bytes.
  EXPECT_TRUE(file_seek(r, 1000));
  EXPECT_EQ(file_read(r, buf, 4), 0u);
  file_ref_release(&ref);
}

}  // namespace
}  // namespace vantor
