// The running title's named textures: game initialisation on the sample data
// root makes the loader, the first state requests the three shared textures
// (logged with their sizes), and the loader finds them and the sample UI
// images again by name under the asset variant's folder and the common one.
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
#include "tools/sample_images.h"
#include "ui/toolkit/ui_toolkit.h"

namespace vantor {
namespace {

TEST(TitleTextures, TheSharedTexturesExistAfterStartUpAndAreFoundByName) {
  std::ostringstream out;
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
  kiln::AddSink(sink);
  const test::TempDir user;
  ASSERT_TRUE(test::title_start(user.path()));
  (void)run_frame();  // the first fixed step makes the first state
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

  game_shutdown();
  shared_texture_1 = shared_texture_2 = shared_texture_3 = nullptr;
  test::title_end();
}

}  // namespace
}  // namespace vantor
