// A friend's picture as the running title downloads it: the loopback HTTP
// service answers the picture's address with a JPEG or a PNG, the download
// job on the job queue's main-thread list hands the bytes to the title's
// request services, and the image decoder's from-memory entry points make
// the texture the entry then holds; bytes that are no picture leave none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/requests/picture_downloads.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "kiln/gfx/image_encode.h"
#include "render/api/textures.h"
#include "support/http_service.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "tools/jpeg_encode.h"

namespace vantor {
namespace {

TEST(TitlePictures, ADownloadedPictureBecomesATextureOfItsSize) {
  const test::TempDir user;
  ASSERT_TRUE(test::title_start(user.path()));
  testing::HttpService http;
  const std::vector<uint8_t> rgb(5 * 3 * 3, 200);
  const std::vector<uint8_t> rgba(4 * 2 * 4, 90);
  const std::vector<uint8_t> jpeg = tools::jpeg_encode(5, 3, 3, rgb.data(), false, true);
  const std::vector<uint8_t> png = kiln::gfx::png_encode_rgba(4, 2, rgba.data());
  const struct {
    const char* name;
    std::string body;
    int32_t width, height;  // 0: no picture
  } cases[] = {
      {"jpeg", std::string(jpeg.begin(), jpeg.end()), 5, 3},
      {"png", std::string(png.begin(), png.end()), 4, 2},
      {"no picture", "<html>not here</html>", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    http.set(testing::HttpService::kReply, 200, c.body);
    picture_list().assign(1, PictureSlot{});
    PictureEntry& entry = picture_list()[0].entry;
    entry.key = "u:friend";
    entry.picture_address = "http://127.0.0.1:" + std::to_string(http.port()) + "/friend.pic";
    const size_t asked = http.requests().size();
    picture_download_queue(&entry);
    // The job goes with its last step; the frames run until then.
    for (int i = 0; i < 20000 && !job_queue_instance()->list_a.empty(); ++i) (void)run_frame();
    EXPECT_TRUE(job_queue_instance()->list_a.empty());
    EXPECT_EQ(http.requests().size(), asked + 1);
    Texture* t = picture_list()[0].entry.picture;
    if (c.width == 0) {
      EXPECT_EQ(t, nullptr);
      continue;
    }
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(surface_size_resolve(t->desc.width), c.width);
    EXPECT_EQ(surface_size_resolve(t->desc.height), c.height);
    texture_release(&t);
  }
  picture_list().clear();
  game_shutdown();
  test::title_end();
}

}  // namespace
}  // namespace vantor
