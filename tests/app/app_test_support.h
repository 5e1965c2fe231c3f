#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/host_entry.h"
#include "app/kiln_app.h"

namespace vantor::test {
class TempDir;
}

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

// The title's module header as its file holds it; bare leaves out the
// execution info and the title id.
std::string title_module(bool bare = false);
// A game root under dir the real title starts on: its module and the
// sample's core data (without it the title stops at the damaged-disc screen).
void write_title_game(const vantor::test::TempDir& dir);
// A fresh folder whose game/ holds only the bare module.
void make_bare_game_folder(const std::filesystem::path& folder);
// The host entry over folder's game/, user/ and run.log on the null plug-in;
// ends the process with its result + 100, so a loop that returned shows as
// 100 and up.
[[noreturn]] void exit_with_host_entry(const std::filesystem::path& folder, const HostEntryServices& services);

}  // namespace vantor::host::test
