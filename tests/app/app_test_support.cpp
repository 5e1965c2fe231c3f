#include "app_test_support.h"

#include "generated/default/function_table.h"

namespace vantor::host::test {

ScriptedApp::ScriptedApp(kiln::ui::WindowedAppContext& context)
    : KilnApp(context, "vantor", vantor::guest::image_info()) {}

bool ScriptedApp::OnInitialize() {
  if (!initialize_result) return false;
  if (quit_in_loop) app_context().CallInUIThread([this] { app_context().QuitFromUIThread(); });
  return true;
}

void ScriptedApp::OnDestroy() {
  if (destroyed) *destroyed = true;
  KilnApp::OnDestroy();
}

void ScriptedApp::OnConfigurePaths(PathConfig& paths) {
  if (configure_paths) configure_paths(paths);
}

}  // namespace vantor::host::test
