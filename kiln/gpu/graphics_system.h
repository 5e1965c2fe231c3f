#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "kiln/kernel/kernel_types.h"

namespace kiln::ui {
class ImmediateDrawerProvider;
class Presenter;
class WindowedAppContext;
}  // namespace kiln::ui

namespace kiln::gpu {

// Held by the title's drawing thread while the graphics library draws
// through a plug-in; destroying it (on that thread) puts the library back to
// no back end and gives the drawing context back.
class TitleBackend {
 public:
  virtual ~TitleBackend() = default;
};

// What the host and the graphics library need of a GPU plug-in.
class GraphicsSystem {
 public:
  virtual ~GraphicsSystem() = default;

  virtual std::string_view name() const = 0;

  // Prepares presentation on the context's window system; a status at or
  // above 0x40000000 is a failure.
  virtual kernel::X_STATUS SetupPresentation(ui::WindowedAppContext& app_context) = 0;
  // None before SetupPresentation or when the plug-in presents nothing.
  virtual ui::Presenter* presenter() = 0;
  virtual ui::ImmediateDrawerProvider* immediate_drawer_provider() = 0;

  // Opens (creating when needed) the title's shader storage under the cache
  // root.
  virtual bool InitializeShaderStorage(const std::filesystem::path& cache_root,
                                       uint32_t title_id, bool blocking) = 0;

  // Installs, on the calling thread (the title's drawing thread), a
  // graphics-library back end whose presented frames the presenter shows
  // with the overlays on top. None (nothing changed) when the plug-in draws
  // nothing or its window has no drawing context to give.
  virtual std::unique_ptr<TitleBackend> InstallTitleBackend() { return nullptr; }
};

// Shader storage folder of a title under the cache root.
std::filesystem::path ShaderStoragePath(const std::filesystem::path& cache_root,
                                        uint32_t title_id);

}  // namespace kiln::gpu
