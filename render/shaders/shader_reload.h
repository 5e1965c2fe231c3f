// Rebuilding the built-in programs from their source files while the game
// runs: a folder of sources (render/shaders/glsl, or a copy of it) is mapped
// as a device root, and each program whose vertex or pixel source there has
// become newer than the one in use is rebuilt and takes the old one's place.
// The first poll of a folder takes its files' times as those of the programs
// in use.
#pragma once

#include <cstdint>
#include <string>

#include "render/shaders/shader_catalogue.h"

namespace vantor {

struct ShaderReloadState {
  std::string folder;          // the folder mapped, empty for none
  bool folder_refused = false;  // the folder named is not one (said once)
  bool baselined = false;
  uint32_t steps = 0;
  uint64_t vertex_times[kBuiltInShaderRows] = {};
  uint64_t pixel_times[kBuiltInShaderRows] = {};
  // The file time whose failure was last reported, so it is said once.
  uint64_t vertex_reported[kBuiltInShaderRows] = {};
  uint64_t pixel_reported[kBuiltInShaderRows] = {};
  uint32_t reloads = 0;  // programs replaced since start-up
};

ShaderReloadState& shader_reload_state();
// The start-up table's entry: an empty state, and the exit thunk that lets
// the folder's root go.
void shader_reload_state_init();

// The device path of a source in the mapped folder.
std::string shader_reload_path(const char* source, bool vertex);
// Every kShaderReloadPollSteps calls (the first call included): maps the
// folder (empty: none) when it changed, then rebuilds what is newer. Returns
// the programs replaced by this call.
uint32_t shader_reload_step(const std::string& folder);
// The poll itself, whatever the step count.
uint32_t shader_reload_poll(const std::string& folder);

}  // namespace vantor
