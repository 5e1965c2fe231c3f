/*
 * Decides whether an error box can go on screen, shows it through SDL and keeps a record of each
 * call. ShowSimpleMessageBox asks MessageBoxesWouldShow, which weighs the mode, the flag and the
 * display, then logs the text if no box appeared and appends the outcome to a shared list. The
 * mode and flag are atomics and the list has its own mutex, so these can be used from several
 * threads.
 */
#include "kiln/ui/message_box.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "kiln/cvar/cvar.h"
#include "kiln/logging/logging.h"

namespace kiln {
namespace {

std::atomic<MessageBoxMode> g_mode{MessageBoxMode::kAuto};
std::atomic<bool> g_flag_show{true};

// Automated runs turn boxes off so nothing ever waits for a click.
cvar::FlagRegistrar g_show_message_boxes_flag(cvar::BoolFlag(
    "show_message_boxes", "UI",
    "Show error message boxes when there is a display. Off logs them only, so "
    "automated runs never wait for a click.",
    &g_flag_show));

struct Records {
  std::mutex mutex;
  std::vector<RecordedMessageBox> boxes;
};

Records& GetRecords() {
  static Records records;
  return records;
}

// A null name gives false, so the result of getenv can be passed straight in.
bool IsHeadlessDriver(const char* name) {
  return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "offscreen") == 0 ||
                  std::strcmp(name, "evdev") == 0);
}

bool HaveDisplay() {
  // The environment is checked first because SDL's video subsystem may not have been started yet;
  // once it is running, the driver actually in use counts too.
  if (IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
  if (SDL_WasInit(SDL_INIT_VIDEO) && IsHeadlessDriver(SDL_GetCurrentVideoDriver())) return false;
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wl && *wl);
}

Uint32 SDLFlags(SimpleMessageBoxType type) {
  switch (type) {
    case SimpleMessageBoxType::kError: return SDL_MESSAGEBOX_ERROR;
    case SimpleMessageBoxType::kWarning: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

const char* Caption(SimpleMessageBoxType type) {
  switch (type) {
    case SimpleMessageBoxType::kError: return "Error";
    case SimpleMessageBoxType::kWarning: return "Warning";
    default: return "Information";
  }
}

}  // namespace

void SetMessageBoxMode(MessageBoxMode mode) { g_mode = mode; }
MessageBoxMode GetMessageBoxMode() { return g_mode; }

bool MessageBoxesWouldShow() {
  switch (g_mode.load()) {
    case MessageBoxMode::kRecordOnly: return false;
    // kShow skips both the flag and the display check; only kAuto consults them.
    case MessageBoxMode::kShow: return true;
    case MessageBoxMode::kAuto: return g_flag_show && HaveDisplay();
  }
  return false;
}

void ShowSimpleMessageBox(SimpleMessageBoxType type, std::string_view text) {
  // SDL needs a terminated string, which a string_view does not promise.
  std::string owned(text);
  bool show = MessageBoxesWouldShow();
  if (show) {
    // A box that cannot be shown (no window system after all) still returns.
    show = SDL_ShowSimpleMessageBox(SDLFlags(type), Caption(type), owned.c_str(), nullptr) == 0;
  }
  if (!show) {
    static const LogCategoryId category = RegisterLogCategory("ui");
    if (auto* log = GetLoggerRaw(category)) {
      log->info("Message box (type {}) not shown: {}", static_cast<int>(type), owned);
    }
  }
  Records& r = GetRecords();
  // Locked only after the box has closed, so an open box never blocks readers of the list. The
  // text is moved here, after its last other use.
  std::lock_guard<std::mutex> lock(r.mutex);
  r.boxes.push_back(RecordedMessageBox{type, std::move(owned), show});
}

std::vector<RecordedMessageBox> GetRecordedMessageBoxes() {
  Records& r = GetRecords();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.boxes;
}

void ClearRecordedMessageBoxes() {
  Records& r = GetRecords();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.boxes.clear();
}

}  // namespace kiln
