/*
 * Asks the plug-in loader for systems by name, covering the built-in null one, refused names and
 * the step back from gl to null, then drives the null system directly. The loader's two switches
 * and the null system's knobs outlive a test, so the tests that change them put them back before
 * they end.
 */
#include "kiln/gpu/plugin.h"

#include <gtest/gtest.h>

#include "kiln/gpu/null/null_graphics_system.h"
#include "kiln/ui/sdl_windowed_app_context.h"

namespace kiln::gpu {
namespace {

TEST(GpuPluginTest, NullIsBuiltInAndKnobMakesEveryLoadFail) {
  auto system = CreateGraphicsSystem("null");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->name(), "null");
  EXPECT_EQ(last_plugin_source(), "built-in");
  SetPluginLoadFailureForTesting(true);
  EXPECT_EQ(CreateGraphicsSystem("null"), nullptr);
  SetPluginLoadFailureForTesting(false);
}

TEST(GpuPluginTest, BadOrMissingNamesGiveNone) {
  for (const char* name : {"", "../null", "a/b", "x y", "no_such_plugin"}) {
    EXPECT_EQ(CreateGraphicsSystem(name), nullptr) << name;
    EXPECT_FALSE(last_plugin_error().empty()) << name;
  }
  // Reads the error of the loop's last pass, so no_such_plugin must stay last in the list.
  EXPECT_NE(last_plugin_error().find("libkilngpu_no_such_plugin.so"), std::string::npos);
}

// Under SDL's dummy driver the gl plug-in loads but cannot present, so the
// loader hands out the null plug-in instead, or nothing when asked not to.
TEST(GpuPluginTest, GlWithoutDisplayFallsBackToNull) {
  ui::SDLWindowedAppContext context;
  ASSERT_TRUE(context.Initialize());
  auto system = CreateGraphicsSystem("gl");
  ASSERT_NE(system, nullptr) << last_plugin_error();
  EXPECT_EQ(system->name(), "null");
  EXPECT_NE(last_plugin_error().find("falling back to 'null'"), std::string::npos);
  SetPluginFallbackToNull(false);
  EXPECT_EQ(CreateGraphicsSystem("gl"), nullptr);
  SetPluginFallbackToNull(true);
}

TEST(NullGraphicsSystemTest, RecordsPresentationAndShaderStorage) {
  null::NullGraphicsSystem system;
  ui::SDLWindowedAppContext context;
  EXPECT_EQ(system.presenter(), nullptr);  // nothing before set-up
  EXPECT_EQ(system.SetupPresentation(context), 0u);
  ASSERT_NE(system.presenter(), nullptr);
  auto* provider = system.immediate_drawer_provider();
  ASSERT_NE(provider, nullptr);
  EXPECT_NE(provider->CreateImmediateDrawer(), nullptr);
  EXPECT_TRUE(system.InitializeShaderStorage("/tmp/cache", 0x58410912, true));
  ASSERT_EQ(system.shader_storage_calls().size(), 1u);
  EXPECT_EQ(system.shader_storage_calls()[0].title_id, 0x58410912u);
  // The title id becomes eight upper-case hex digits, padded with zeros.
  EXPECT_EQ(ShaderStoragePath("/c", 0xAB), std::filesystem::path("/c/shaders/000000AB"));

  auto& knobs = null::NullGraphicsSystem::test_knobs();
  // The knobs are a reference to shared state and act on a system that is already set up: the one
  // that gave a presenter above gives none below. Assigning {} clears them in place.
  knobs.setup_status = 0x40000000;
  EXPECT_EQ(system.SetupPresentation(context), 0x40000000u);
  knobs = {};
  knobs.no_presenter = true;
  knobs.no_provider = true;
  EXPECT_EQ(system.presenter(), nullptr);
  EXPECT_EQ(system.immediate_drawer_provider(), nullptr);
  knobs = {};
}

}  // namespace
}  // namespace kiln::gpu
