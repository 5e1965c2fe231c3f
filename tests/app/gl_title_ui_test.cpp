// The widget toolkit in the running title on the gl plug-in under a real X
// server (Xvfb): a coloured element shown on the main stage is drawn by the
// toolkit's row of the render passes at its place. Skipped where there is no
// display.
#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

#include "app/host_entry.h"
#include "app/vantor_app.h"
#include "gl_title_capture.h"
#include "game/frame.h"
#include "game/game_main.h"
#include "game/game_object.h"
#include "generated/default/function_table.h"
#include "generated/default/vantor_config.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/cvar/cvar.h"
#include "kiln/gpu/graphics_system.h"
#include "kiln/logging/logging.h"
#include "kiln/runtime/xex_module.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/presenter.h"
#include "kiln/ui/sdl_windowed_app_context.h"
#include "kiln/ui/window.h"
#include "kiln/ui/windowed_app_context.h"
#include "render/api/textures.h"
#include "render/draw_pools.h"
#include "render/render_state.h"
#include "render/shader_object.h"
#include "ui/stage_transitions.h"
#include "ui/ui_layer.h"
#include "ui/ui_stage.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VANTOR_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VANTOR_TEST_SANITIZED 1
#endif
#endif

namespace vantor::host {
namespace {

constexpr int kFramesBeforeCapture = 3;
constexpr int kFramesCaptured = 5;

struct Capture {
  std::vector<uint8_t> rgba;
  uint32_t width = 0, height = 0;
  bool ok = false;
};

std::atomic<KilnApp*> g_app{nullptr};
std::atomic<bool> g_backend_installed{false};
std::atomic<int> g_frames{0};
Capture g_capture;  // written by the title thread, read after the run

// Asks the UI thread for the presenter's last frame (the first call turns
// capturing on) and waits for the answer.
Capture CaptureOnUIThread() {
  auto answer = std::make_shared<std::promise<Capture>>();
  std::future<Capture> result = answer->get_future();
  KilnApp* app = g_app.load();
  app->app_context().CallInUIThread([app, answer] {
    Capture c;
    kiln::ui::Presenter* presenter = app->window() ? app->window()->presenter() : nullptr;
    if (presenter) c.ok = presenter->CaptureLastFrame(c.rgba, c.width, c.height);
    answer->set_value(std::move(c));
  });
  if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return {};
  return result.get();
}

constexpr float kQuadX = 160.0f, kQuadY = 120.0f, kQuadW = 240.0f, kQuadH = 160.0f;

// One green quad of its size at its world transform, through a white texture.
class GreenQuad : public UiElement {
 public:
  explicit GreenQuad(Texture* white) {
    render_state_copy_construct(&state_, &render_state_defaults()[1]);
    render_state_set_program(&state_, &built_in_shader_objects()[39]);
    render_state_set_texture(&state_, white);
    render_state_set_blend_bits(&state_, 0);
    render_state_set_depth_bits(&state_, 1);
    render_state_set_cull_bits(&state_, 0);
  }
  void draw() override {
    static const Vec4 green{0, 1, 0, 1};
    draw_set_transform(ui_element_world_matrix(this));
    draw_pool_append_command(0, 0, kQuadW, kQuadH, 0, 0, 1, 1, &green, &green, &state_);
    draw_set_transform(nullptr);
  }

 private:
  RenderState state_;
};

void ShowGreenQuad() {
  static const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 255, 255, 255};
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = 2;
  d.height.factor = 2;
  d.format = 1;
  d.source_pixel_bytes = 4;
  d.initial_data = white;
  Texture* texture = texture_create(d);
  auto* page = new UiLayer;
  auto* quad = new GreenQuad(texture);
  ui_element_set_position(quad, kQuadX, kQuadY, 0);
  page->add_child(quad);
  ui_stage_show(page, ui_new_element_c());
}

// The title's start-up, a green quad on the main stage and a few frames.
int CapturingTitleMain() {
  title_services_install();
  const auto graphics = title_graphics_install();
  g_backend_installed = graphics != nullptr;
  if (!app_init(startup_block_default())) return 1;
  test::title_without_first_state();
  ShowGreenQuad();
  int frames = 0;
  for (; frames < kFramesBeforeCapture && run_frame() != 1; ++frames) {
  }
  (void)CaptureOnUIThread();
  for (int i = 0; i < kFramesCaptured && run_frame() != 1; ++i) ++frames;
  g_capture = CaptureOnUIThread();
  g_frames = frames;
  game_shutdown();
  return 0;
}

std::string SampleModule() {
  kiln::XexModuleInfo info;
  info.entry_point = vantor::guest::kTitleStartupAddress;
  info.image_base = vantor::guest::kImageBase;
  info.has_execution_info = true;
  info.title_id = 0x56540801;
  const auto bytes = kiln::BuildXexHeader(info);
  return std::string(bytes.begin(), bytes.end());
}

TEST(GlTitleUiTest, AnElementOnTheMainStageIsDrawnAtItsPlace) {
#ifdef VANTOR_TEST_SANITIZED
  GTEST_SKIP() << "the system OpenGL driver is not built with sanitizers";
#endif
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (!SDL_getenv("DISPLAY") || (driver && std::strcmp(driver, "x11") != 0))
    GTEST_SKIP() << "no X display";

  vantor::test::TempDir dir;
  dir.write("game/default.xex", SampleModule());
  // Without its core data the title would stop at the damaged-disc screen.
  const std::vector<uint8_t> core = tools::core_file().write();
  dir.write("game/data/core.flsk", std::string(core.begin(), core.end()));
  kiln::cvar::ResetForTesting();
  kiln::SetMessageBoxMode(kiln::MessageBoxMode::kRecordOnly);
  const std::vector<std::string> args = {
      "vantor", "--log_file=" + (dir.path() / "run.log").string(),
      "--user_data_root=" + (dir.path() / "user").string(),
      "--cache_root=" + (dir.path() / "cache").string(),
      "--game_data_root=" + (dir.path() / "game").string(), "--gpu_plugin=gl"};
  HostEntryServices services;
  services.make_context = [] { return std::make_unique<kiln::ui::SDLWindowedAppContext>(); };
  services.create_application = [](kiln::ui::WindowedAppContext& ctx) -> std::unique_ptr<KilnApp> {
    auto app = std::make_unique<VantorApp>(ctx, &CapturingTitleMain);
    g_app = app.get();
    return app;
  };
  const int result = host_entry(args, services);
  g_app = nullptr;
  vantor::guest::SetTitleMain(nullptr);
  kiln::SetMessageBoxMode(kiln::MessageBoxMode::kAuto);
  kiln::cvar::ResetForTesting();
  kiln::ui::Window::SetOpenGLWindowsRequested(false);
  kiln::InitLogging(kiln::BuildLogConfig(std::nullopt, "info", {}));

  EXPECT_EQ(result, 0);
  if (!g_backend_installed) GTEST_SKIP() << "the gl plug-in could not run here";
  EXPECT_EQ(g_frames.load(), kFramesBeforeCapture + kFramesCaptured);
  ASSERT_TRUE(g_capture.ok);
  EXPECT_EQ(g_capture.width, 1280u);
  EXPECT_EQ(g_capture.height, 720u);
  ASSERT_EQ(g_capture.rgba.size(), size_t{g_capture.width} * g_capture.height * 4);

  // Inside the quad green, around it the hub's clear colour (black).
  auto at = [&](uint32_t x, uint32_t y) { return &g_capture.rgba[(size_t{y} * g_capture.width + x) * 4]; };
  auto is_green = [](const uint8_t* p) { return p[0] <= 2 && p[1] >= 253 && p[2] <= 2; };
  auto is_clear = [](const uint8_t* p) { return p[0] <= 2 && p[1] <= 2 && p[2] <= 2; };
  const uint32_t x0 = uint32_t(kQuadX), y0 = uint32_t(kQuadY);
  const uint32_t x1 = uint32_t(kQuadX + kQuadW), y1 = uint32_t(kQuadY + kQuadH);
  for (auto [x, y] : {std::pair{x0 + 2, y0 + 2}, {x1 - 3, y0 + 2}, {x0 + 2, y1 - 3}, {(x0 + x1) / 2, (y0 + y1) / 2}})
    EXPECT_TRUE(is_green(at(x, y))) << x << "," << y << ": " << int(at(x, y)[0]) << "," << int(at(x, y)[1]) << ","
                                    << int(at(x, y)[2]);
  for (auto [x, y] : {std::pair{x0 - 3, y0 + 10}, {x1 + 2, y0 + 10}, {x0 + 10, y0 - 3}, {x0 + 10, y1 + 2},
                      {g_capture.width / 2 + 200, g_capture.height / 2}})
    EXPECT_TRUE(is_clear(at(x, y))) << x << "," << y;
}

}  // namespace
}  // namespace vantor::host
