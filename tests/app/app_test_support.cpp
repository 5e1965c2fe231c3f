/*
 * Helpers for tests that run the host: an app whose start-up and teardown are steered by its
 * public fields, writers for the game folders it starts on, and a call that runs the host entry
 * and ends the process. The folder helpers take the module's bytes from title_module, and
 * exit_with_host_entry expects the game/ folder they make.
 */
#include "app_test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "generated/default/function_table.h"
#include "generated/default/vantor_config.h"
#include "kiln/logging/logging.h"
#include "kiln/runtime/xex_module.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"

namespace vantor::host::test {

ScriptedApp::ScriptedApp(kiln::ui::WindowedAppContext& context)
    : KilnApp(context, "vantor", vantor::guest::image_info()) {}

// The base start-up is not called, so a true result brings up nothing of KilnApp's own; the quit
// handed to the UI thread is what ends the loop.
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

std::string title_module(bool bare) {
  kiln::XexModuleInfo info;
  info.entry_point = vantor::guest::kTitleStartupAddress;
  info.image_base = vantor::guest::kImageBase;
  if (!bare) {
    info.has_execution_info = true;
    info.title_id = 0x56540801;
  }
  const auto bytes = kiln::BuildXexHeader(info);
  // Built from the iterator range, so zero bytes in the header are kept.
  return std::string(bytes.begin(), bytes.end());
}

void write_title_game(const vantor::test::TempDir& dir) {
  dir.write("game/default.xex", title_module());
  const std::vector<uint8_t> core = tools::core_file().write();
  dir.write("game/data/core.flsk", std::string(core.begin(), core.end()));
}

void make_bare_game_folder(const std::filesystem::path& folder) {
  // Removing the old folder first also removes a run.log left by an earlier run, which a test
  // could otherwise read as its own.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "game");
  const std::string module = title_module(true);
  std::ofstream(folder / "game" / "default.xex", std::ios::binary)
      .write(module.data(), std::streamsize(module.size()));
}

void exit_with_host_entry(const std::filesystem::path& folder, const HostEntryServices& services) {
  const int result = host_entry({"vantor", "--game_data_root=" + (folder / "game").string(),
                                 "--user_data_root=" + (folder / "user").string(),
                                 "--log_file=" + (folder / "run.log").string(), "--gpu_plugin=null"},
                                services);
  // The entry's result is the process's; nothing after the entry runs.
  kiln::FlushLogging();
  // _exit runs no destructors or exit handlers, so the log has to be flushed before it.
  _exit(result);
}

}  // namespace vantor::host::test
