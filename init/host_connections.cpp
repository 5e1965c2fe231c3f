#include "init/host_connections.h"

#include "data/records/save_scheduler.h"
#include "kiln/filesystem/filesystem.h"
#include "kiln/gfx/gfx.h"
#include "kiln/gfx/null_backend.h"
#include "kiln/gpu/graphics_system.h"
#include "kiln/xam/content.h"
#include "kiln/xam/xam_achievements.h"
#include "kiln/xam/xam_people.h"
#include "online/platform/platform_save.h"
#include "platform/system/file_layer.h"
#include "render/device/surfaces.h"
#include "core/text/message_texts.h"
#include "ui/constants.h"
#include "ui/dialogs/notice_queue.h"
#include "ui/dialogs/ui_notice.h"

namespace vantor {
namespace {

// The save and load notices as toolkit notices: made with the message's
// text, posted to the notice queue, asked to slide out. A notice the
// toolkit no longer holds (it went with a teardown) is left alone.
class ToolkitSaveNotices final : public SaveNotices {
 public:
  void* ui_notice_create(int style, int message_id, float) override {
    return ui_notice_new(style, get_message_text(message_id), ui_constants::kSaveNoticeTime);
  }
  void ui_notice_show(void* notice) override { ui_notice_queue_post(static_cast<UiNotice*>(notice)); }
  void ui_notice_close(void* notice, int value) override {
    auto* n = static_cast<UiNotice*>(notice);
    if (ui_notice_queue_holds(n)) ui_notice_request_close(n, uint8_t(value != 0 ? 1 : 0));
  }
};

kiln::gpu::GraphicsSystem* g_graphics = nullptr;

// A long run must not keep a log of every call, nor a copy of every upload.
kiln::gfx::NullBackend& null_backend() {
  static kiln::gfx::NullBackend backend;
  static const bool quiet = (backend.set_recording(false), backend.set_constant_mirror(false), true);
  (void)quiet;
  return backend;
}

}  // namespace

SaveNotices& title_save_notices() {
  static ToolkitSaveNotices notices;
  return notices;
}

void title_host_connect(const std::filesystem::path& game_data_root,
                        const std::filesystem::path& user_data_root,
                        kiln::gpu::GraphicsSystem* graphics) {
  g_graphics = graphics;
  file_layer_set_game_root(kiln::path_to_utf8(game_data_root));
  // Texture files are named below the same root.
  render_set_data_root((kiln::path_to_utf8(game_data_root) + "/").c_str());
  kiln::xam::content_set_user_data_root(user_data_root);
  // The people the system stand-in knows, when the data root brings a table.
  kiln::xam::ProfilesLoadFile(game_data_root / "stand_in" / "profiles.toml");
  // The title's achievements the system's view lists.
  kiln::xam::TitleAchievementsLoadFile(game_data_root / "stand_in" / "achievements.toml");
  SaveScheduler& scheduler = save_scheduler();
  scheduler.platform = &content_save_platform();
  scheduler.notices = &title_save_notices();
  // The graphics library draws through the null back end until a GPU back
  // end of its own is installed.
  if (!kiln::gfx::backend()) kiln::gfx::set_backend(&null_backend());
}

std::unique_ptr<kiln::gpu::TitleBackend> title_graphics_install() {
  // The null plug-in has none: its back end was installed at connection.
  return g_graphics ? g_graphics->InstallTitleBackend() : nullptr;
}

void title_host_disconnect() {
  g_graphics = nullptr;
  render_set_data_root("");
  if (kiln::gfx::backend() == &null_backend()) kiln::gfx::set_backend(nullptr);
  SaveScheduler& scheduler = save_scheduler();
  if (scheduler.platform == &content_save_platform()) scheduler.platform = nullptr;
  if (scheduler.notices == &title_save_notices()) scheduler.notices = nullptr;
}

}  // namespace vantor
