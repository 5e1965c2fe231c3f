/*
 * Declares a graphics back end that draws nothing and instead keeps counters and call records that
 * tests can read. NullGraphicsSystem owns the presenter and the drawer provider, so pointers to
 * them last only as long as it does. Each drawer the provider makes belongs to its caller and
 * keeps its own counts. None of the counters is locked.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kiln/gpu/graphics_system.h"
#include "kiln/ui/immediate_drawer.h"
#include "kiln/ui/presenter.h"

namespace kiln::gpu::null {

// Draws nothing; counts every call so tests can follow presentation.
class NullPresenter final : public ui::Presenter {
 public:
  bool AttachWindow(ui::Window* window) override;
  bool Present() override;

  uint64_t present_count() const { return present_count_; }
  uint64_t attach_count() const { return attach_count_; }

 private:
  uint64_t present_count_ = 0;
  uint64_t attach_count_ = 0;
};

class NullImmediateDrawer final : public ui::ImmediateDrawer {
 public:
  std::unique_ptr<ui::ImmediateTexture> CreateTexture(uint32_t width, uint32_t height,
                                                      const uint8_t* rgba) override;
  void Begin(ui::UIDrawContext& context, float coordinate_space_width,
             float coordinate_space_height) override;
  void BeginDrawBatch(const ui::ImmediateDrawBatch& batch) override;
  void Draw(const ui::ImmediateDraw& draw) override;
  void EndDrawBatch() override;
  void End() override;

  // Totals since the drawer was made; Begin does not reset them.
  struct Stats {
    uint64_t textures_created = 0;
    uint64_t begins = 0;
    uint64_t ends = 0;
    uint64_t batches = 0;
    uint64_t draws = 0;
    // Summed from the batch sizes, not from what the draws use.
    uint64_t vertices = 0;
    uint64_t indices = 0;
    uint64_t bad_draws = 0;  // draws outside their batch
  };
  const Stats& stats() const { return stats_; }

 private:
  Stats stats_;
  bool in_frame_ = false;
  // Copy of the last batch begun, whose counts bound the offsets Draw accepts.
  ui::ImmediateDrawBatch batch_{};
  bool in_batch_ = false;
};

class NullImmediateDrawerProvider final : public ui::ImmediateDrawerProvider {
 public:
  std::unique_ptr<ui::ImmediateDrawer> CreateImmediateDrawer() override;
};

class NullGraphicsSystem final : public GraphicsSystem {
 public:
  std::string_view name() const override { return "null"; }
  kernel::X_STATUS SetupPresentation(ui::WindowedAppContext& app_context) override;
  ui::Presenter* presenter() override;
  ui::ImmediateDrawerProvider* immediate_drawer_provider() override;
  bool InitializeShaderStorage(const std::filesystem::path& cache_root, uint32_t title_id,
                               bool blocking) override;

  // Test knobs.
  struct Knobs {
    // Returned by SetupPresentation only from 0x40000000 up; a lower value gives X_STATUS_SUCCESS.
    kernel::X_STATUS setup_status = kernel::X_STATUS_SUCCESS;
    bool no_presenter = false;
    bool no_provider = false;
  };
  // One set for the whole process: a changed knob affects each instance until it is put back.
  static Knobs& test_knobs();

  struct ShaderStorageCall {
    std::filesystem::path cache_root;
    uint32_t title_id;
    bool blocking;
  };
  const std::vector<ShaderStorageCall>& shader_storage_calls() const { return shader_calls_; }
  uint32_t setup_presentation_count() const { return setup_count_; }
  // Ignores the no_presenter knob; null until SetupPresentation has succeeded once.
  NullPresenter* null_presenter() const { return presenter_.get(); }

 private:
  uint32_t setup_count_ = 0;
  std::unique_ptr<NullPresenter> presenter_;
  NullImmediateDrawerProvider provider_;
  std::vector<ShaderStorageCall> shader_calls_;
};

}  // namespace kiln::gpu::null
