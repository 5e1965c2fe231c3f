#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/kiln_app.h"

namespace vantor::host::test {

// A host whose later start-up steps are scripted by the test.
class ScriptedApp : public KilnApp {
 public:
  explicit ScriptedApp(kiln::ui::WindowedAppContext& context);
  bool OnInitialize() override;
  void OnDestroy() override;
  void OnConfigurePaths(PathConfig& paths) override;

  bool initialize_result = true;
  bool quit_in_loop = true;
  bool* destroyed = nullptr;
  std::function<void(PathConfig&)> configure_paths;
};

}  // namespace vantor::host::test
