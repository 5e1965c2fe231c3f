#pragma once

#include <memory>

#include "app/kiln_app.h"
#include "generated/default/function_table.h"

namespace vantor::host {

// The title's application: the host with the title's name and image. Once
// the runtime is ready it connects the title to the host (files, saves,
// pads, graphics back end); the guest main thread runs `title_main`.
class VantorApp final : public KilnApp {
 public:
  explicit VantorApp(kiln::ui::WindowedAppContext& app_context);
  // Tests run a title of their own on the guest main thread.
  VantorApp(kiln::ui::WindowedAppContext& app_context, vantor::guest::TitleMain title_main);
  ~VantorApp() override;

  void OnRuntimeReady() override;
  void OnBeforeModuleLaunch() override;

 private:
  vantor::guest::TitleMain title_main_;
  bool connected_ = false;
};

using ApplicationFactory =
    std::function<std::unique_ptr<KilnApp>(kiln::ui::WindowedAppContext& app_context)>;
// The factory that builds the title's application.
ApplicationFactory create_application();

}  // namespace vantor::host
