#pragma once

#include <map>
#include <string>
#include <vector>

#include "kiln/ui/windowed_app_context.h"

namespace kiln::ui {

// Base of every windowed application the runtime hosts.
class WindowedApp {
 public:
  virtual ~WindowedApp();

  WindowedApp(const WindowedApp&) = delete;
  WindowedApp& operator=(const WindowedApp&) = delete;

  WindowedAppContext& app_context() const { return *app_context_; }
  const std::string& GetName() const { return name_; }
  const std::string& GetDescription() const { return description_; }
  const std::vector<std::string>& GetPositionalOptions() const {
    return positional_options_;
  }
  const std::map<std::string, std::string>& options() const { return options_; }
  void SetOptions(std::map<std::string, std::string> options) {
    options_ = std::move(options);
  }

  // Start-up; false ends the process with exit code 1 before the loop runs.
  virtual bool OnInitialize() = 0;
  // After the loop; the context still exists.
  virtual void OnDestroy() {}

 protected:
  WindowedApp(WindowedAppContext& app_context, std::string name,
              std::string description = {},
              std::vector<std::string> positional_options = {});

 private:
  WindowedAppContext* app_context_;
  std::string name_;
  std::string description_;
  std::vector<std::string> positional_options_;
  std::map<std::string, std::string> options_;
};

}  // namespace kiln::ui
