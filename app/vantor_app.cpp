#include "app/vantor_app.h"

#include "app/constants.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/runtime/runtime.h"

namespace vantor::host {

VantorApp::VantorApp(kiln::ui::WindowedAppContext& app_context)
    : VantorApp(app_context, &vantor::title_main) {}

VantorApp::VantorApp(kiln::ui::WindowedAppContext& app_context, vantor::guest::TitleMain title_main)
    : KilnApp(app_context, kAppName, vantor::guest::image_info(), std::string()),
      title_main_(title_main) {}

VantorApp::~VantorApp() {
  // OnDestroy has joined the watcher, so the title's main thread has ended.
  if (connected_) vantor::title_host_disconnect();
}

void VantorApp::OnRuntimeReady() {
  // Setup may have taken the plug-in into the runtime.
  kiln::gpu::GraphicsSystem* graphics = runtime() ? runtime()->graphics_system() : nullptr;
  if (!graphics) graphics = graphics_system();
  vantor::title_host_connect(game_data_root(), user_data_root(), graphics);
  connected_ = true;
}

void VantorApp::OnBeforeModuleLaunch() { vantor::guest::SetTitleMain(title_main_); }

ApplicationFactory create_application() {
  return [](kiln::ui::WindowedAppContext& app_context) -> std::unique_ptr<KilnApp> {
    return std::make_unique<VantorApp>(app_context);
  };
}

}  // namespace vantor::host
