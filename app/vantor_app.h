#pragma once

#include <memory>

#include "app/kiln_app.h"

namespace vantor::host {

// The title's application: the host with the title's name and image.
class VantorApp final : public KilnApp {
 public:
  explicit VantorApp(kiln::ui::WindowedAppContext& app_context);
  ~VantorApp() override;
};

using ApplicationFactory =
    std::function<std::unique_ptr<KilnApp>(kiln::ui::WindowedAppContext& app_context)>;
// The factory that builds the title's application.
ApplicationFactory create_application();

}  // namespace vantor::host
