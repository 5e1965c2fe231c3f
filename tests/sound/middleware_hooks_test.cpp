// The file services in the audio middleware's callback form: reads, seeks
// and the asynchronous request clamped at the end of the file.
#include "sound/frontend/middleware_hooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kiln/soundmw/constants.h"
#include "platform/system/file_layer.h"
#include "support/temp_dir.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;

class MiddlewareHooks : public testing::Test {
 protected:
  void SetUp() override {
    path = dir.write("data.bin", "0123456789").string();
    file = file_open(path.c_str(), 0);
    ASSERT_NE(file, nullptr);
  }
  void TearDown() override {
    if (file) {
      EXPECT_EQ(middleware_file_close(file, nullptr), mw::kOk);
    }
  }
  test::TempDir dir;
  std::string path;
  GameFile* file = nullptr;
};

TEST_F(MiddlewareHooks, ReadsAndSeeksReportTheMiddlewaresCodes) {
  char buffer[16] = {};
  uint32_t n = 0;
  EXPECT_EQ(middleware_file_seek(file, 6, nullptr), mw::kOk);
  EXPECT_EQ(middleware_file_read(file, buffer, 8, &n, nullptr), mw::kOk);
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(buffer, n), "6789");
  EXPECT_EQ(middleware_file_read(file, buffer, 8, &n, nullptr), mw::kErrFileBad);  // nothing left
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(middleware_file_seek(file, 0x80000000u, nullptr), mw::kErrFileSeek);
  // Closing frees the handle and the per-file block.
  EXPECT_EQ(middleware_file_close(file, std::malloc(8)), mw::kOk);
  file = nullptr;
  EXPECT_EQ(middleware_file_close(nullptr, nullptr), mw::kOk);
}

TEST_F(MiddlewareHooks, AnAsynchronousReadIsClampedAtTheEndOfTheFile) {
  struct Case {
    const char* name;
    uint32_t offset, size;
    uint32_t got;
    int result;
    const char* text;
  };
  const Case cases[] = {
      {"inside", 2, 3, 3, mw::kOk, "234"},
      {"up to the end", 4, 6, 6, mw::kErrFileEof, "456789"},
      {"past the end", 8, 10, 2, mw::kErrFileEof, "89"},
      {"beyond the file", 20, 4, 0, mw::kErrFileEof, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char buffer[16] = {};
    mw::AsyncReadInfo request;
    request.handle = file;
    request.offset = c.offset;
    request.size_bytes = c.size;
    request.buffer = buffer;
    EXPECT_EQ(middleware_file_async_read(&request, nullptr), c.result);
    EXPECT_EQ(request.bytes_read, c.got);
    EXPECT_EQ(request.result, c.result);
    EXPECT_EQ(std::string(buffer, request.bytes_read), c.text);
  }
  void* block = std::malloc(4);
  EXPECT_EQ(middleware_file_async_cancel(&block, nullptr), mw::kOk);
  EXPECT_EQ(block, nullptr);
}

}  // namespace
}  // namespace vantor
