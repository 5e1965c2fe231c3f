/*
 * Rebuilds built-in shader programs during the run when their source files change.
 * shader_reload_step counts its calls and starts a poll when one is due; the poll maps the folder
 * as a device root, takes the file times as a baseline on its first pass, and on later passes
 * tries both stages of each row. One state object holds the folder, the times and the counts;
 * shader_reload_state_init resets it and registers its release at exit.
 */
#include "render/shaders/shader_reload.h"

#include <spdlog/spdlog.h>

#include <filesystem>

#include "kiln/kernel/kernel_files.h"
#include "platform/system/exit_table.h"
#include "render/device/file_helpers.h"
#include "render/device/shader_object.h"
#include "render/shaders/constants.h"
#include "render/shaders/shader_sources.h"

namespace vantor {
namespace sc = shader_constants;

namespace {

// The logger is looked up for each message, and spdlog's default logger takes over while no logger
// of that name is registered.
template <typename... Args>
void say(spdlog::level::level_enum level, spdlog::format_string_t<Args...> text, Args&&... args) {
  auto logger = spdlog::get(sc::kLogName);
  if (logger)
    logger->log(level, text, std::forward<Args>(args)...);
  else
    spdlog::log(level, text, std::forward<Args>(args)...);
}

// Lets the folder's root go and forgets every time; the count stays.
void forget_folder(ShaderReloadState& s) {
  // A refused folder was never mapped, so only an accepted one has a root to give back.
  if (!s.folder.empty() && !s.folder_refused) kiln::kernel::UnmapDeviceRoot(sc::kReloadRoot);
  const uint32_t reloads = s.reloads;
  s = ShaderReloadState{};
  s.reloads = reloads;
}

void shader_reload_exit() { forget_folder(shader_reload_state()); }

// One stage of one row: rebuilt when its file is newer, a failure said once
// per file time.
bool reload_stage(int row, bool vertex, ShaderProgram* program, ShaderReloadState& s) {
  const BuiltinShaderPair& pair = built_in_shader_pairs[row];
  const std::string path = shader_reload_path(vertex ? pair.vertex_source : pair.pixel_source, vertex);
  kiln::gfx::Shader** slot = vertex ? &program->vertex_shader : &program->pixel_shader;
  uint64_t* time = vertex ? &s.vertex_times[row] : &s.pixel_times[row];
  std::string error;
  const bool made = vertex ? vertex_shader_reload(path.c_str(), row, slot, time, &error)
                           : pixel_shader_reload(path.c_str(), row, slot, time, &error);
  const char* stage = vertex ? "vertex" : "pixel";
  if (made) {
    say(spdlog::level::info, "built-in shader {} ({}): {} program rebuilt from {}", row + 1,
        pair.object_name, stage, path);
    std::string log;
    // Both stages must exist before they can be linked; a failed link is only logged, and the
    // stage still counts as rebuilt.
    if (program->vertex_shader != nullptr && program->pixel_shader != nullptr &&
        !kiln::gfx::shaders_linked(program->vertex_shader, program->declaration, program->pixel_shader, &log))
      say(spdlog::level::err, "built-in shader {} ({}): the rebuilt pair does not link: {}", row + 1,
          pair.object_name, log);
    return true;
  }
  if (error.empty()) return false;
  // The file's time is remembered with the message, so a source that fails is reported once and
  // then stays quiet until its time changes.
  uint64_t& reported = vertex ? s.vertex_reported[row] : s.pixel_reported[row];
  const uint64_t now = file_last_write_time(path.c_str());
  if (reported != now) {
    reported = now;
    say(spdlog::level::warn, "built-in shader {} ({}): {} keeps its program: {}", row + 1, pair.object_name, path,
        error);
  }
  return false;
}

}  // namespace

ShaderReloadState& shader_reload_state() {
  static ShaderReloadState state;
  return state;
}

void shader_reload_state_init() {
  shader_reload_state() = ShaderReloadState{};
  exit_thunk_register(&shader_reload_exit, "shader_reload_state");
}

std::string shader_reload_path(const char* source, bool vertex) {
  return std::string(sc::kReloadRoot) + ":\\" + source + (vertex ? ".vert" : ".frag");
}

uint32_t shader_reload_step(const std::string& folder) {
  ShaderReloadState& s = shader_reload_state();
  // A new folder is polled at once; otherwise a poll falls due when the count is a multiple of
  // kReloadPollSteps, 0 included.
  const bool due = s.steps % sc::kReloadPollSteps == 0 || folder != s.folder;
  s.steps += 1;
  return due ? shader_reload_poll(folder) : 0;
}

uint32_t shader_reload_poll(const std::string& folder) {
  ShaderReloadState& s = shader_reload_state();
  if (folder != s.folder) {
    forget_folder(s);
    s.folder = folder;
    if (folder.empty()) return 0;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec) || !kiln::kernel::MapDeviceRoot(sc::kReloadRoot, folder)) {
      // The folder's name is kept even when refused, so the next poll does not take it for a new
      // one and neither retries it nor warns again.
      s.folder_refused = true;
      say(spdlog::level::warn, "shader sources: '{}' is not a folder; no program is rebuilt", folder);
      return 0;
    }
    say(spdlog::level::info, "shader sources: programs are rebuilt from '{}' when their files change", folder);
  }
  if (s.folder.empty() || s.folder_refused) return 0;
  if (!s.baselined) {
    // The programs in use were built from what is there now.
    for (int row = 0; row < kBuiltInShaderRows; ++row) {
      const BuiltinShaderPair& pair = built_in_shader_pairs[row];
      // The same slots are handed to the reload functions on later passes, as the times to compare
      // the files with.
      s.vertex_times[row] = file_last_write_time(shader_reload_path(pair.vertex_source, true).c_str());
      s.pixel_times[row] = file_last_write_time(shader_reload_path(pair.pixel_source, false).c_str());
    }
    s.baselined = true;
    return 0;
  }
  uint32_t made = 0;
  for (int row = 0; row < kBuiltInShaderRows; ++row) {
    ShaderProgram* program = built_in_shader_object(row);
    if (program == nullptr) continue;
    // Each stage counts by itself, so a row whose two files both changed can add 2 to the total.
    made += reload_stage(row, true, program, s) ? 1 : 0;
    made += reload_stage(row, false, program, s) ? 1 : 0;
  }
  s.reloads += made;
  return made;
}

}  // namespace vantor
