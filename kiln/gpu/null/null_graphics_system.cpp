/*
 * Runs the presentation path without a GPU: calls are counted and checked, and nothing is
 * rendered. SetupPresentation makes the presenter, which must exist before the drawer provider is
 * handed out. A drawer then expects Begin, BeginDrawBatch, Draw, EndDrawBatch and End in that
 * order, and counts a Draw outside a batch as bad. The shared test knobs can make setup fail or
 * withhold either object.
 */
#include "kiln/gpu/null/null_graphics_system.h"

#include "kiln/ui/window.h"

namespace kiln::gpu::null {

bool NullPresenter::AttachWindow(ui::Window* window) {
  window_ = window;
  ++attach_count_;
  return true;
}

bool NullPresenter::Present() {
  // Without a window the call fails and is not counted, and the UI drawers do not run.
  if (!window_) return false;
  ++present_count_;
  DrawUIDrawers(window_->GetActualPhysicalWidth(), window_->GetActualPhysicalHeight());
  return true;
}

namespace {
class NullTexture final : public ui::ImmediateTexture {
 public:
  using ImmediateTexture::ImmediateTexture;
};
}  // namespace

std::unique_ptr<ui::ImmediateTexture> NullImmediateDrawer::CreateTexture(uint32_t width,
                                                                         uint32_t height,
                                                                         const uint8_t* rgba) {
  if (width == 0 || height == 0 || !rgba) return nullptr;
  ++stats_.textures_created;
  return std::make_unique<NullTexture>(width, height);
}

void NullImmediateDrawer::Begin(ui::UIDrawContext&, float, float) {
  ++stats_.begins;
  in_frame_ = true;
}

void NullImmediateDrawer::BeginDrawBatch(const ui::ImmediateDrawBatch& batch) {
  ++stats_.batches;
  stats_.vertices += static_cast<uint64_t>(batch.vertex_count);
  stats_.indices += static_cast<uint64_t>(batch.index_count);
  batch_ = batch;
  // A batch begun outside Begin and End stays closed, so each of its draws counts as bad.
  in_batch_ = in_frame_;
}

void NullImmediateDrawer::Draw(const ui::ImmediateDraw& draw) {
  ++stats_.draws;
  int limit = batch_.indices ? batch_.index_count : batch_.vertex_count;
  // With 6 indices, offset 3 and count 3 reach 6 and pass; offset 4 and count 3 reach 7 and count
  // as bad.
  if (!in_batch_ || draw.count < 0 || draw.index_offset < 0 ||
      draw.index_offset + draw.count > limit) {
    ++stats_.bad_draws;
  }
}

void NullImmediateDrawer::EndDrawBatch() { in_batch_ = false; }

void NullImmediateDrawer::End() {
  ++stats_.ends;
  in_frame_ = false;
}

std::unique_ptr<ui::ImmediateDrawer> NullImmediateDrawerProvider::CreateImmediateDrawer() {
  return std::make_unique<NullImmediateDrawer>();
}

NullGraphicsSystem::Knobs& NullGraphicsSystem::test_knobs() {
  static Knobs knobs;
  return knobs;
}

kernel::X_STATUS NullGraphicsSystem::SetupPresentation(ui::WindowedAppContext&) {
  ++setup_count_;
  if (test_knobs().setup_status >= 0x40000000u) return test_knobs().setup_status;
  // A repeated setup keeps the presenter, so pointers already handed out stay valid.
  if (!presenter_) presenter_ = std::make_unique<NullPresenter>();
  return kernel::X_STATUS_SUCCESS;
}

ui::Presenter* NullGraphicsSystem::presenter() {
  if (test_knobs().no_presenter) return nullptr;
  return presenter_.get();
}

ui::ImmediateDrawerProvider* NullGraphicsSystem::immediate_drawer_provider() {
  if (test_knobs().no_provider || !presenter_) return nullptr;
  return &provider_;
}

bool NullGraphicsSystem::InitializeShaderStorage(const std::filesystem::path& cache_root,
                                                 uint32_t title_id, bool blocking) {
  // The call is recorded even when the empty root makes it fail; nothing is created on disk.
  shader_calls_.push_back({cache_root, title_id, blocking});
  return !cache_root.empty();
}

}  // namespace kiln::gpu::null
