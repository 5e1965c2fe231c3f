/*
 * Creates a graphics system by plug-in name and hands it over only if it presents with the
 * requested API.
 */
#include "kiln/system/gpu_plugin.h"

#include "kiln/gpu/graphics_system.h"
#include "kiln/gpu/plugin.h"
#include "kiln/logging/logging.h"

namespace kiln::system {

std::unique_ptr<gpu::GraphicsSystem> LoadGpuPlugin(const std::string& name,
                                                   const std::string& api) {
  static const LogCategoryId category = RegisterLogCategory("gpu");
  auto system = gpu::CreateGraphicsSystem(name);
  if (!system) {
    if (auto* log = GetLoggerRaw(category))
      log->error("GPU plugin '{}' did not load: {}", name, gpu::last_plugin_error());
    return nullptr;
  }
  // The API is read from the created object, so a mismatch is found only after creation; returning
  // null then destroys that object.
  if (api != "any" && system->name() != api) {
    if (auto* log = GetLoggerRaw(category))
      log->error("GPU plugin '{}' presents with '{}', not '{}'", name, system->name(), api);
    return nullptr;
  }
  return system;
}

}  // namespace kiln::system
