// The running title's named textures: game initialisation on the sample data
// root makes the loader, the first state's load requests the three shared
// textures (logged with their sizes), and the loader finds them and the sample UI
// images again by name under the asset variant's folder and the common one;
// the images the screens and the HUD ask for with a texture-format option
// load as well as those asked for without.
#include <gtest/gtest.h>

#include <spdlog/sinks/ostream_sink.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "game/data/data_params.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/logging/logging.h"
#include "platform/system/service_registry.h"
#include "render/api/textures.h"
#include "render/loader/resource_loader.h"
#include "render/device/surfaces.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "frontend/constants.h"
#include "tools/sample_images.h"
#include "ui/constants.h"
#include "ui/hud/hud_constants.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {
namespace {

TEST(TitleTextures, TheSharedTexturesExistAfterStartUpAndAreFoundByName) {
  std::ostringstream out;
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
  kiln::AddSink(sink);
  const test::TempDir user;
  ASSERT_TRUE(test::title_start(user.path()));
  // The first state's load requests them once its background loads drained.
  ASSERT_TRUE(test::title_frames_until_loaded());
  kiln::FlushLogging();
  kiln::RemoveSink(sink);

  ResourceLoader* loader = resource_loader_get();
  ASSERT_NE(loader, nullptr);
  Texture* shared[3] = {shared_texture_1, shared_texture_2, shared_texture_3};
  const std::string log = out.str();
  for (int i = 0; i < 3; ++i) {
    const tools::SampleLoaderImage& image = tools::kSampleLoaderImages[i];
    SCOPED_TRACE(image.name);
    ASSERT_NE(shared[i], nullptr);
    EXPECT_EQ(surface_size_resolve(shared[i]->desc.width), int32_t(image.width));
    EXPECT_EQ(surface_size_resolve(shared[i]->desc.height), int32_t(image.height));
    const std::string line = "resource loader: shared texture " + std::to_string(i + 1) + " \"" + image.name +
                             "\" is " + std::to_string(image.width) + "x" + std::to_string(image.height);
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(resource_request(loader, image.name, 0), shared[i]);
  }
  // The image under the variant's folder only, the one under the common
  // folder only and the packed pair.
  for (int i = 3; i < 6; ++i) {
    const tools::SampleLoaderImage& image = tools::kSampleLoaderImages[i];
    Texture* t = resource_request(loader, image.name, 0);
    ASSERT_NE(t, nullptr) << image.name;
    EXPECT_EQ(surface_size_resolve(t->desc.width), int32_t(image.width));
  }
  EXPECT_EQ(resource_request(loader, "no_such_image.png", 0), nullptr);

  // With the options their askers pass: the HUD's gauge, side bar and
  // status icons and the icon boxes' buttons with 1, the item screens'
  // badges, award icons, consumables and the profile entries' pictures
  // with 0.
  namespace fc = frontend_constants;
  namespace hc = hud_constants;
  const std::pair<const char*, uint8_t> asked[] = {
      {hc::kGaugeImage, 1},       {hc::kSideBackImage, 1},    {hc::kStatusIcons[0], 1},
      {ui_constants::kIconNames[1][0], 1},
      {fc::kBadgeImagesA[0], 0},  {fc::kBadgeImagesB[5], 0},  {fc::kAwardEarnedImage, 0},
      {fc::kAwardOpenImage, 0},  {fc::kConsumableImages[0], 0}, {fc::kConsumableImages[2], 0},
      {fc::kConsumableImages[5], 0}, {fc::kEntryPictures[0], 0}, {fc::kEntryPictures[5], 0},
      {fc::kEntryTileDefaultPicture, 0},
  };
  for (const auto& [name, option] : asked) {
    Texture* t = resource_request(loader, name, option);
    EXPECT_NE(t, nullptr) << name << " option " << int(option);
    if (t) texture_release(&t);
  }

  game_shutdown();
  shared_texture_1 = shared_texture_2 = shared_texture_3 = nullptr;
  test::title_end();
}

}  // namespace
}  // namespace vantor
