// The title's connections to the host: where its files and saves live and
// which graphics back end it draws through. The host
// makes them once the runtime is ready, before the title's main thread runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>


namespace kiln::gpu {
class GraphicsSystem;
class TitleBackend;
}  // namespace kiln::gpu

namespace vantor {

class SaveNotices;

// graphics (may be null) is the GPU plug-in the title draws through.
void title_host_connect(const std::filesystem::path& game_data_root,
                        const std::filesystem::path& user_data_root,
                        kiln::gpu::GraphicsSystem* graphics = nullptr);
// Undoes what title_host_connect installed (after the title has ended).
void title_host_disconnect();

// On the title's drawing thread, before render set-up: the plug-in's own
// back end when it has one (held until the title ends); none keeps the null
// back end.
std::unique_ptr<kiln::gpu::TitleBackend> title_graphics_install();

// The save scheduler's notices as toolkit notice elements.
SaveNotices& title_save_notices();

}  // namespace vantor
