#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/vantor_app.h"

namespace vantor::host {

// What the entry builds; tests replace the context and the application.
struct HostEntryServices {
  std::function<std::unique_ptr<kiln::ui::WindowedAppContext>()> make_context;
  ApplicationFactory create_application;
};

// The process entry over UTF-8 arguments (the program path first); returns
// the exit code.
int host_entry(const std::vector<std::string>& args);
int host_entry(const std::vector<std::string>& args, const HostEntryServices& services);

// Positional arguments stored under the application's option names.
std::map<std::string, std::string> MapPositionalOptions(const std::vector<std::string>& names,
                                                        const std::vector<std::string>& args);

}  // namespace vantor::host
