/*
 * Stores what a hosted application is constructed with; the context is kept as a plain pointer, so
 * it must outlive every use through the application.
 */
#include "kiln/ui/windowed_app.h"

#include <utility>

namespace kiln::ui {

WindowedApp::WindowedApp(WindowedAppContext& app_context, std::string name,
                         std::string description,
                         std::vector<std::string> positional_options)
    : app_context_(&app_context),
      name_(std::move(name)),
      description_(std::move(description)),
      positional_options_(std::move(positional_options)) {}

WindowedApp::~WindowedApp() = default;

}  // namespace kiln::ui
