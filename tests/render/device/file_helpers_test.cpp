// The render device layer's file helpers: a file's last-write time, a whole
// file read, a PNG read into RGBA pixels, and a shader rebuilt from its
// source when the file has become newer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kiln/kernel/kernel_files.h"
#include "render/api/draws.h"
#include "render/device/file_helpers.h"
#include "render/shaders/shader_catalogue.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "../image_fixtures.h"
#include "../render_fixture.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
namespace gfx = kiln::gfx;
namespace kk = kiln::kernel;

constexpr const char* kRoot = "helpers";

// A temporary folder mapped as the device root "helpers:".
class MappedFolder {
 public:
  // The mapping is global to the process. dir_ is built before this body runs and destroyed after
  // the destructor's body, so the root never points at a deleted folder.
  MappedFolder() { kk::MapDeviceRoot(kRoot, dir_.path()); }
  ~MappedFolder() { kk::UnmapDeviceRoot(kRoot); }
  // Returns the host path, for changing the file's time directly; path() gives the device path of
  // the same file, which the helpers under test expect.
  fs::path put(const std::string& name, const std::string& bytes) const { return dir_.write(name, bytes); }
  static std::string path(const std::string& name) { return std::string(kRoot) + ":\\" + name; }

 private:
  test::TempDir dir_;
};

// Works out the expected time from the host file system, without the helper under test. The
// nanoseconds are split into whole seconds and a remainder, so 1.5 seconds is passed as 1 and
// 500000000.
uint64_t host_write_time(const fs::path& p) {
  const auto t = fs::last_write_time(p);
  const auto since = std::chrono::file_clock::to_sys(t).time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  return kk::FileTimeFromUnix(ns / 1000000000, ns % 1000000000);
}

TEST(FileHelpersTest, TheLastWriteTimeOfAFileAndZeroWithoutOne) {
  MappedFolder folder;
  const fs::path file = folder.put("a.txt", "abc");
  // Moved a day back so that the result has to come from the file and cannot be the current time.
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24));
  const uint64_t t = file_last_write_time(MappedFolder::path("a.txt").c_str());
  EXPECT_EQ(t, host_write_time(file));
  EXPECT_GT(t, kk::FileTimeFromUnix(1500000000, 0));
  EXPECT_EQ(file_last_write_time(MappedFolder::path("missing.txt").c_str()), 0u);
  EXPECT_EQ(file_last_write_time("nowhere:\\a.txt"), 0u);
  EXPECT_EQ(file_last_write_time(nullptr), 0u);
  // The failure switch is global, so it is turned off again straight after the call it is meant
  // for.
  kk::SetFileIoFailure(true);
  EXPECT_EQ(file_last_write_time(MappedFolder::path("a.txt").c_str()), 0u);
  kk::SetFileIoFailure(false);
  // One second later is one second of ticks later.
  EXPECT_EQ(kk::FileTimeFromUnix(101, 5) - kk::FileTimeFromUnix(100, 5), 10000000u);
}

TEST(FileHelpersTest, AWholeFileIsReadOnlyWhenItIsThereAndNotEmpty) {
  MappedFolder folder;
  folder.put("empty.bin", "");
  // The length is given explicitly because the data holds a zero byte, at which a plain string
  // would end.
  folder.put("data.bin", std::string("\x01\x00\x02\x03", 4));
  struct Case {
    const char* name;
    bool io_failure;
    bool ok;
    uint32_t size;
  } cases[] = {
      {"missing.bin", false, false, 0},
      {"empty.bin", false, false, 0},
      {"data.bin", false, true, 4},
      {"data.bin", true, false, 4},
  };
  // A failed read of data.bin still reports size 4, so the size alone does not tell success; the
  // return value does. Missing and empty files both report 0 and drop the buffer that the caller
  // passed in.
  for (const Case& c : cases) {
    // The size and the buffer start with contents so that the test can tell a reset output from an
    // untouched one.
    uint32_t size = 99;
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[1]);
    kk::SetFileIoFailure(c.io_failure);
    const bool ok = file_read_whole(MappedFolder::path(c.name).c_str(), &size, &buffer);
    kk::SetFileIoFailure(false);
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(size, c.size) << c.name;
    if (c.size == 0) {
      EXPECT_EQ(buffer, nullptr) << c.name;
    }
    if (c.ok) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.get()), size), std::string("\x01\x00\x02\x03", 4));
    }
  }
}

TEST(FileHelpersTest, APngIsReadIntoRgbaAndADamagedOneLeavesTheOutputsAlone) {
  test::SearchRoot root;
  std::vector<uint8_t> rgba;
  // Six pixels for a 2 by 3 image, each with its own red and green. The largest red is 5 * 40 =
  // 200, which still fits a byte.
  for (int i = 0; i < 6; ++i) rgba.insert(rgba.end(), {uint8_t(i * 40), uint8_t(i), 7, 255});
  const std::vector<uint8_t> png = test::png_rgba(2, 3, rgba);
  root.put("media/ok.png", png);
  // The signature and header chunk only: the header reads, the body does not.
  root.put("media/cut.png", std::vector<uint8_t>(png.begin(), png.begin() + 33));
  root.put("media/body.png", [&] {
    std::vector<uint8_t> damaged = png;
    // Skips the 8-byte signature, the 25-byte header chunk and the next chunk's 8 bytes of length
    // and type, and spares the 12-byte end chunk. The chunk structure stays readable while the
    // image data is damaged.
    for (size_t i = 41; i < damaged.size() - 12; ++i) damaged[i] ^= 0x5A;
    return damaged;
  }());
  // A real image in another format, to show that the contents have to be PNG.
  root.put("media/photo.jpg", test::jpeg_of(2, 2, 1, {0, 1, 2, 3}));

  uint32_t w = 0, h = 0, bpp = 0;
  std::unique_ptr<uint8_t[]> pixels;
  ASSERT_TRUE(png_file_read_rgba("media/ok.png", &w, &h, &bpp, &pixels));
  EXPECT_EQ(w, 2u);
  EXPECT_EQ(h, 3u);
  EXPECT_EQ(bpp, 4u);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(pixels.get(), pixels.get() + 24), rgba);

  for (const char* bad : {"media/missing.png", "media/cut.png", "media/body.png", "media/photo.jpg"}) {
    // Outputs are written only once the whole image has decoded. The damaged files matter most
    // here, because their headers already supply a valid size before the failure comes.
    uint32_t bw = 11, bh = 12, bb = 13;
    std::unique_ptr<uint8_t[]> kept(new uint8_t[1]{42});
    EXPECT_FALSE(png_file_read_rgba(bad, &bw, &bh, &bb, &kept)) << bad;
    EXPECT_EQ(bw, 11u) << bad;
    EXPECT_EQ(bh, 12u) << bad;
    EXPECT_EQ(bb, 13u) << bad;
    ASSERT_NE(kept, nullptr) << bad;
    EXPECT_EQ(kept[0], 42) << bad;
  }
}

// A file that cannot be opened gives an empty string rather than an error, so the caller checks
// for that before using the text.
std::string source_text(const char* file) {
  std::ifstream in(fs::path(VANTOR_SOURCE_DIR) / "render/shaders/glsl" / file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Follows one shader through its reloads, with the stored time deciding each one. The file's time
// is always set by hand, since quick successive writes could otherwise carry times too close
// together to tell apart.
TEST_F(RenderTest, AShaderIsRebuiltOnceWhenItsSourceBecomesNewer) {
  MappedFolder folder;
  const int32_t row = kFirstImmediateShaderRow;
  const std::string text = source_text("imm_colour2.vert");
  ASSERT_FALSE(text.empty());
  const fs::path file = folder.put("v.vert", text);
  const std::string path = MappedFolder::path("v.vert");
  const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(file, base);
  uint64_t time = file_last_write_time(path.c_str());
  ASSERT_NE(time, 0u);

  // The shader in use, bound on the device.
  gfx::Shader* shader = nullptr;
  // A stored time of 0 is older than that of any existing file here, so this first call builds the
  // shader.
  uint64_t none = 0;
  ASSERT_TRUE(vertex_shader_reload(path.c_str(), row, &shader, &none));
  ASSERT_NE(shader, nullptr);
  gfx::Shader* old = shader;
  // Bound so that the reload has a binding to undo before it releases the old shader.
  render_bind_vertex_shader(old);

  // The same time: nothing happens, not even a wait for the GPU.
  dev().clear_events();
  EXPECT_FALSE(vertex_shader_reload(path.c_str(), row, &shader, &time));
  EXPECT_EQ(shader, old);
  EXPECT_EQ(dev().count("block_until_idle"), 0u);
  EXPECT_EQ(dev().state().vertex_shader, old);

  // One second newer: unbound, the GPU waited for, replaced, the time kept.
  fs::last_write_time(file, base + std::chrono::seconds(1));
  const uint64_t newer = file_last_write_time(path.c_str());
  EXPECT_EQ(newer - time, 10000000u);
  // The reload releases the old shader itself and leaves the vertex stage unbound, so a caller has
  // to use the updated pointer and bind it again.
  EXPECT_TRUE(vertex_shader_reload(path.c_str(), row, &shader, &time));
  EXPECT_NE(shader, old);
  EXPECT_FALSE(dev().is_live(old));
  EXPECT_EQ(dev().state().vertex_shader, nullptr);
  EXPECT_EQ(dev().count("block_until_idle"), 1u);
  EXPECT_EQ(time, newer);
  EXPECT_FALSE(vertex_shader_reload(path.c_str(), row, &shader, &time));

  // A source that does not build keeps the shader and the time: the next
  // call tries again.
  folder.put("v.vert", "void main() {}\n");  // no version line
  // Writing the file gave it the current time, nearly an hour after base, so it is set back to one
  // second past the last good build.
  fs::last_write_time(file, base + std::chrono::seconds(2));
  gfx::Shader* kept = shader;
  std::string error;
  // The error text is an optional last argument, which the other calls leave out.
  EXPECT_FALSE(vertex_shader_reload(path.c_str(), row, &shader, &time, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(shader, kept);
  EXPECT_EQ(time, newer);
  folder.put("v.vert", text);
  // The same time as the source that failed. The reload succeeds only because the failure did not
  // store that time.
  fs::last_write_time(file, base + std::chrono::seconds(2));
  EXPECT_TRUE(vertex_shader_reload(path.c_str(), row, &shader, &time));

  // A missing file never reloads; the pixel stage rebuilds the same way.
  uint64_t zero = 0;
  // A missing file's time reads as 0, which is not newer than the stored 0.
  EXPECT_FALSE(vertex_shader_reload(MappedFolder::path("gone.vert").c_str(), row, &shader, &zero));
  folder.put("p.frag", source_text("imm_colour.frag"));
  gfx::Shader* pixel = nullptr;
  EXPECT_TRUE(pixel_shader_reload(MappedFolder::path("p.frag").c_str(), row, &pixel, &zero));
  EXPECT_NE(pixel, nullptr);
  // The test owns the shaders it ends up with; the replaced ones were released by the reloads.
  gfx::d3d_resource_release(shader);
  gfx::d3d_resource_release(pixel);
}

}  // namespace
}  // namespace vantor
