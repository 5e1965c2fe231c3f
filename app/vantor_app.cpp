#include "app/vantor_app.h"

#include "app/constants.h"
#include "generated/default/function_table.h"

namespace vantor::host {

VantorApp::VantorApp(kiln::ui::WindowedAppContext& app_context)
    : KilnApp(app_context, kAppName, vantor::guest::image_info(), std::string()) {}

VantorApp::~VantorApp() = default;

ApplicationFactory create_application() {
  return [](kiln::ui::WindowedAppContext& app_context) -> std::unique_ptr<KilnApp> {
    return std::make_unique<VantorApp>(app_context);
  };
}

}  // namespace vantor::host
