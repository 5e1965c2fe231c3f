// The file services in the audio middleware's callback form: reads, seeks
// and the asynchronous request clamped at the end of the file.
#include "sound/frontend/middleware_hooks.h"
#include "platform/system/service_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kiln/soundmw/constants.h"
#include "platform/system/file_layer.h"
#include "support/temp_dir.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;

// Each test gets its own temporary directory and a fresh ten-byte file whose digits equal their
// offsets, so any text read back shows where the read began. A test that closes the handle itself
// must null file, since TearDown closes whatever is still set.
class MiddlewareHooks : public testing::Test {
 protected:
  void SetUp() override {
    path = dir.write("data.bin", "0123456789").string();
    file = file_open(path.c_str(), 0);
    ASSERT_NE(file, nullptr);
  }
  void TearDown() override {
    if (file) {
      EXPECT_EQ(sound_file_close(file, nullptr), mw::kOk);
    }
  }
  test::TempDir dir;
  std::string path;
  GameFile* file = nullptr;
};

TEST_F(MiddlewareHooks, ReadsAndSeeksReportTheMiddlewaresCodes) {
  char buffer[16] = {};
  uint32_t n = 0;
  EXPECT_EQ(sound_file_seek(file, 6, nullptr), mw::kOk);
  // Only four bytes remain after offset 6, so a request for 8 still answers kOk with n at 4. The
  // error comes on the next read, which gets nothing.
  EXPECT_EQ(sound_file_read(file, buffer, 8, &n, nullptr), mw::kOk);
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(buffer, n), "6789");
  EXPECT_EQ(sound_file_read(file, buffer, 8, &n, nullptr), mw::kErrFileBad);  // nothing left
  EXPECT_EQ(n, 0u);
  // This offset is one more than the largest signed 32-bit value.
  EXPECT_EQ(sound_file_seek(file, 0x80000000u, nullptr), mw::kErrFileSeek);
  // Closing frees the handle and the per-file block.
  EXPECT_EQ(sound_file_close(file, std::malloc(8)), mw::kOk);
  // Keeps TearDown from closing the freed handle a second time.
  file = nullptr;
  EXPECT_EQ(sound_file_close(nullptr, nullptr), mw::kOk);
}

TEST_F(MiddlewareHooks, AnAsynchronousReadIsClampedAtTheEndOfTheFile) {
  struct Case {
    const char* name;
    uint32_t offset, size;
    uint32_t got;
    int result;
    const char* text;
  };
  // The expected count is the smaller of size and 10 - offset, or zero once the offset passes the
  // end. Offset 4 with size 6 is delivered in full yet answers kErrFileEof, because 4 + 6 reaches
  // the end exactly; 2 + 3 stops at 5 and answers kOk.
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
    EXPECT_EQ(sound_file_async_read(&request, nullptr), c.result);
    EXPECT_EQ(request.bytes_read, c.got);
    EXPECT_EQ(request.result, c.result);
    EXPECT_EQ(std::string(buffer, request.bytes_read), c.text);
  }
  void* block = std::malloc(4);
  // Cancel takes the address of the pointer, so it can null the caller's copy.
  EXPECT_EQ(sound_file_async_cancel(&block, nullptr), mw::kOk);
  EXPECT_EQ(block, nullptr);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

class RecordingSoundService : public SoundPlacementService {
 public:
  void handle_issue(uint32_t handle[2]) override {
    handle[0] = 7;
    handle[1] = 9;
    ++issued;
  }
  void handle_release(uint32_t first, uint32_t second) override { released = {first, second}; }
  void placement_update(uint32_t first, uint32_t, const Mat44& transform, const Vec4& vector) override {
    updated_first = first;
    // Adding the two inputs lets one number show that both arrived: 2.0 + 0.5 gives 2.5.
    updated_x = transform.m[3][0] + vector.x;
  }
  int issued = 0;
  std::pair<uint32_t, uint32_t> released{0, 0};
  uint32_t updated_first = 0;
  float updated_x = 0.0f;
};

TEST(SoundPlacement, TalksToTheSoundServiceOnlyWhileItsSlotHoldsOne) {
  SoundPlacement p;
  sound_placement_init(&p);
  EXPECT_EQ(p.handle[0], 0u);
  EXPECT_EQ(p.handle[1], 0xFFFFFFFFu);
  EXPECT_EQ(sound_placement_transform(&p)->m[0][0], 1.0f);
  Mat44 moved;
  mat44_identity(&moved);
  moved.m[3][0] = 2.0f;
  const Vec4 v{0.5f, 0.0f, 0.0f, 0.0f};
  // No registry: nothing is asked, the record still takes the values.
  sound_placement_acquire(&p);
  sound_placement_update(&p, moved, v);
  EXPECT_EQ(p.handle[1], 0xFFFFFFFFu);
  EXPECT_EQ(sound_placement_vector(&p)->x, 0.5f);
  EXPECT_EQ(sound_placement_transform(&p)->m[3][0], 2.0f);

  // The slot id and the registry must both exist before service_registry_set files the service
  // under that slot.
  service_slot_id_init();
  service_registry_create();
  RecordingSoundService service;
  service_registry_set(sound_service_slot, &service);
  // The same record that got no handle earlier now receives 7 and 9.
  sound_placement_acquire(&p);
  EXPECT_EQ(service.issued, 1);
  EXPECT_EQ(p.handle[0], 7u);
  sound_placement_update(&p, moved, v);
  EXPECT_EQ(service.updated_first, 7u);
  EXPECT_EQ(service.updated_x, 2.5f);
  sound_placement_release(&p);
  EXPECT_EQ(service.released, std::make_pair(7u, 9u));
  delete service_registry;
  // The registry is a global, so nulling it restores the state that the first half of this test
  // depends on.
  service_registry = nullptr;
}

}  // namespace
}  // namespace vantor
