// Textures loaded from image files on the recording device: the sample PNG
// and JPEG arrive in the texture's [A, R, G, B] order, a requested size cuts
// or pads the picture, and an unreadable file reaches the damaged-disc
// handler with a log line saying why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiln/gfx/gfx.h"
#include "support/log_capture.h"
#include "render/constants.h"
#include "render/device/surfaces.h"
#include "../render_fixture.h"
#include "support/temp_dir.h"
#include "../texture_files.h"

namespace vantor {
namespace {

namespace gfx = kiln::gfx;

// The damaged-disc handler is a plain function and cannot capture the fixture, so reports go to a
// global that SetUp empties for each test.
std::vector<std::string> g_reports;
void record_report(const char* text) { g_reports.push_back(text); }

class TextureFiles : public RenderTest {
 protected:
  void SetUp() override {
    render_set_data_root((sample_root() + "/").c_str());
    render_set_damaged_disc_handler(record_report);
    g_reports.clear();
  }
  void TearDown() override {
    // The handler and data root outlive the fixture, so both are reset here for the tests that
    // follow.
    render_set_damaged_disc_handler(nullptr);
    render_set_data_root("");
  }
  // Texel (x, y) as R, G, B, A from the texture's [A, R, G, B] memory.
  static std::vector<int> texel(Texture* t, uint32_t x, uint32_t y) {
    // A texel can be read only while the texture is locked, so the four bytes are copied out
    // before the unlock. Rows are stepped by the lock's pitch, which need not equal width times 4.
    TextureLock lock;
    EXPECT_EQ(texture_lock(&lock, t, 0), 1);
    const uint8_t* p = lock.bits + size_t(y) * lock.pitch + x * 4;
    std::vector<int> rgba = {p[1], p[2], p[3], p[0]};
    texture_unlock(t);
    return rgba;
  }
};

TEST_F(TextureFiles, SampleImagesLoadIntoTexturesOfTheirPixels) {
  for (const SampleImageCase& c : sample_image_cases()) {
    SCOPED_TRACE(c.name);
    Texture* t = texture_load_file(c.name, tools::kSampleImageSide, tools::kSampleImageSide);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->device_texture->format, gfx::kFormatA8R8G8B8);
    EXPECT_EQ(t->device_texture->width, tools::kSampleImageSide);
    EXPECT_EQ(t->device_texture->height, tools::kSampleImageSide);
    // The largest difference over the picture is kept and checked once against the case's own
    // tolerance, which gives one result per image instead of one per texel.
    int worst = 0;
    for (uint32_t y = 0; y < tools::kSampleImageSide; ++y)
      for (uint32_t x = 0; x < tools::kSampleImageSide; ++x)
        worst = std::max(worst, sample_difference(texel(t, x, y), x, y, c.opaque));
    EXPECT_LE(worst, c.tolerance);
    texture_delete(&t);
  }
  EXPECT_TRUE(g_reports.empty());
}

TEST_F(TextureFiles, RequestedSizeCutsOrPadsWithTransparentBlack) {
  // Neither 20 nor 12 has to match the picture: columns from kSampleImageSide on must read as
  // zeros, alpha included, while the texels inside it must match exactly, as PNG is lossless.
  Texture* t = texture_load_file(tools::kSamplePngName, 20, 12);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->device_texture->width, 20u);
  EXPECT_EQ(t->device_texture->height, 12u);
  for (uint32_t y = 0; y < 12; ++y)
    for (uint32_t x = 0; x < 20; ++x) {
      if (x < tools::kSampleImageSide)
        EXPECT_EQ(sample_difference(texel(t, x, y), x, y, false), 0) << x << "," << y;
      else
        EXPECT_EQ(texel(t, x, y), (std::vector<int>{0, 0, 0, 0})) << x << "," << y;
    }
  texture_delete(&t);

  // 0 takes the image's own size.
  gfx::TextureHeader header;
  const std::string path = sample_root() + "/media/textures/" + tools::kSampleJpegName;
  // Width is passed as 0 and height as kSizeFromFile; both come back as the picture's own side.
  // The header is a local filled in directly, so its texture is released through
  // OnTextureDestroyed and not texture_delete.
  ASSERT_EQ(gfx::d3dx_create_texture_from_file(path.c_str(), 0, gfx::kSizeFromFile, 1, 0, gfx::kFormatA8R8G8B8, 0,
                                               1, 1, 0, nullptr, nullptr, &header),
            0);
  EXPECT_EQ(header.width, tools::kSampleImageSide);
  EXPECT_EQ(header.height, tools::kSampleImageSide);
  gfx::OnTextureDestroyed(&header);
}

TEST_F(TextureFiles, UnreadableFilesReachTheDamagedDiscHandler) {
  test::TempDir dir;
  // The three files fail at different points: notes.png has a picture's name but not its content,
  // cut.jpg opens with JPEG's start bytes and then ends, and missing.png is never written.
  dir.write("media/textures/notes.png", "plain text, not a picture");
  dir.write("media/textures/cut.jpg", std::string("\xFF\xD8\xFF\xE0", 4));
  render_set_data_root((dir.path().string() + "/").c_str());
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {{"notes.png", "not a PNG or JPEG image"},
               {"cut.jpg", "damaged JPEG"},
               {"missing.png", "cannot open the file"}};
  // Taken before the failing loads and compared after them, so a load that gives up without
  // freeing its GPU memory shows as a higher count.
  const uint32_t blocks = gfx::gpu_physical_live_blocks();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_reports.clear();
    LogCapture log;
    EXPECT_EQ(texture_load_file(c.name, 16, 16), nullptr);
    // Comparing the whole list also proves that the handler ran exactly once per failed load.
    EXPECT_EQ(g_reports, (std::vector<std::string>{render_constants::kTextureLoadErrorText}));
    const std::string line = log.take();
    EXPECT_NE(line.find("[gpu] [error] d3dx_create_texture_from_file: " + dir.path().string() +
                        "/media/textures/" + c.name + ": " + c.reason),
              std::string::npos)
        << line;
  }
  EXPECT_EQ(gfx::gpu_physical_live_blocks(), blocks);
  // A texture format the loader does not write is refused the same way.
  gfx::TextureHeader header;
  const std::string path = sample_root() + "/media/textures/" + tools::kSamplePngName;
  // The file itself is readable here, so the negative result comes from the requested format; the
  // header's library_memory of 0 shows that nothing was left allocated in it.
  EXPECT_LT(gfx::d3dx_create_texture_from_file(path.c_str(), 16, 16, 1, 0, gfx::kFormatL8, 0, 1, 1, 0, nullptr,
                                               nullptr, &header),
            0);
  EXPECT_EQ(header.library_memory, 0u);
}

}  // namespace
}  // namespace vantor
