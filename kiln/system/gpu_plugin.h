#pragma once

#include <memory>
#include <string>

namespace kiln::gpu { class GraphicsSystem; }

namespace kiln::system {

// The named GPU plug-in's graphics system, or none (the reason is logged in
// category "gpu"). api "any" accepts whatever the plug-in presents with.
std::unique_ptr<gpu::GraphicsSystem> LoadGpuPlugin(const std::string& name,
                                                   const std::string& api);

}  // namespace kiln::system
