/*
 * Writes the window's picture to a PNG when a chosen frame number comes up. Two flags fill a
 * shared, mutex-guarded state with the frame list and the folder, and FrameShotsAttach adds the
 * presenter and its UI context. FrameShotsFrameBegun looks each frame up in the list and queues a
 * capture on the UI thread. The capture reads the presenter's last frame, makes the folder and
 * writes the file, logging any failure instead of passing it on.
 */
#include "kiln/ui/frame_shots.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <sstream>

#include "kiln/cvar/cvar.h"
#include "kiln/filesystem/filesystem.h"
#include "kiln/gfx/image_encode.h"
#include "kiln/ui/constants.h"
#include "kiln/ui/presenter.h"
#include "kiln/ui/windowed_app_context.h"

namespace kiln::ui {

namespace {

// The mutex guards every other field. frames stays sorted and free of repeats, which the binary
// search in FrameShotsFrameBegun relies on, and context is null whenever presenter is.
struct Shots {
  std::mutex mutex;
  std::vector<uint64_t> frames;
  std::filesystem::path folder = kFrameShotDefaultFolder;
  WindowedAppContext* context = nullptr;
  Presenter* presenter = nullptr;
};

Shots& shots() {
  static Shots s;
  return s;
}

// Gives the list back in its stored form: setting "10,3,3" reads back as "3,10".
std::string frames_text() {
  Shots& s = shots();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::string out;
  for (uint64_t f : s.frames) out += (out.empty() ? "" : ",") + std::to_string(f);
  return out;
}

cvar::FlagRegistrar g_frames_flag([] {
  cvar::FlagEntry e;
  e.name = "screenshot_frames";
  e.type = cvar::FlagType::kString;
  e.group = "UI";
  e.help = "Frames to write as PNG screenshots, numbered as the pad script numbers them, joined with ','.";
  e.validator = [](const std::string& v) {
    std::string error;
    return FrameShotsParse(v, &error).has_value();
  };
  e.setter = [](const std::string& v) {
    std::string error;
    // Parsed before the lock is taken, so a bad list is refused and the earlier frames stay in
    // force.
    auto frames = FrameShotsParse(v, &error);
    if (!frames) {
      spdlog::error("screenshot_frames: {}", error);
      return false;
    }
    Shots& s = shots();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.frames = std::move(*frames);
    return true;
  };
  e.getter = [] { return frames_text(); };
  e.on_applied = [] {};
  e.default_value = "";
  return e;
}());

cvar::FlagRegistrar g_folder_flag([] {
  cvar::FlagEntry e;
  e.name = "screenshot_folder";
  e.type = cvar::FlagType::kString;
  e.group = "UI";
  e.help = "The folder screenshot_frames writes its PNG files into (made when missing).";
  e.validator = [](const std::string& v) { return !v.empty(); };
  e.setter = [](const std::string& v) {
    if (v.empty()) return false;
    Shots& s = shots();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.folder = kiln::path_from_utf8(v);
    return true;
  };
  e.getter = [] {
    Shots& s = shots();
    std::lock_guard<std::mutex> lock(s.mutex);
    return kiln::path_to_utf8(s.folder);
  };
  e.on_applied = [] {};
  e.default_value = kFrameShotDefaultFolder;
  return e;
}());

// UI thread: the presenter's last frame into the folder.
void take(uint64_t frame) {
  Shots& s = shots();
  Presenter* presenter = nullptr;
  std::filesystem::path folder;
  {
    // Only the copies are made under the lock; capture, encoding and disk writes would otherwise
    // hold up the title thread in FrameShotsFrameBegun. Attaching also belongs to the UI thread,
    // so the presenter cannot be detached between this copy and its use.
    std::lock_guard<std::mutex> lock(s.mutex);
    presenter = s.presenter;
    folder = s.folder;
  }
  std::vector<uint8_t> rgba;
  uint32_t width = 0, height = 0;
  if (presenter == nullptr || !presenter->CaptureLastFrame(rgba, width, height)) {
    spdlog::warn("screenshot: no presented frame to write for frame {}", frame);
    return;
  }
  std::error_code error;
  // With an error code the call reports failure without throwing, and a folder that already exists
  // is no error.
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path path = FrameShotPath(folder, frame);
  if (error || !FrameShotWrite(path, rgba, width, height)) {
    spdlog::error("screenshot: frame {} could not be written to {}", frame, kiln::path_to_utf8(path));
    return;
  }
  spdlog::info("screenshot: frame {} written to {} ({} x {})", frame, kiln::path_to_utf8(path), width, height);
}

}  // namespace

std::optional<std::vector<uint64_t>> FrameShotsParse(const std::string& text, std::string* error) {
  std::vector<uint64_t> frames;
  // std::getline yields no empty item after a final comma, so "1,2," would pass the loop below as
  // 1 and 2.
  if (!text.empty() && text.back() == ',') {
    if (error) *error = "the list ends with ','";
    return std::nullopt;
  }
  std::stringstream all(text);
  std::string item;
  while (std::getline(all, item, ',')) {
    // Nineteen digits at most keeps the value below 2^64, so strtoull cannot overflow. The empty
    // test refuses "1,,2", and signs or spaces fail the digit test. Empty text never enters the
    // loop and gives an empty, valid list.
    if (item.empty() || item.size() > 19 || !std::all_of(item.begin(), item.end(), ::isdigit)) {
      if (error) *error = "\"" + item + "\" is not a frame number";
      return std::nullopt;
    }
    frames.push_back(std::strtoull(item.c_str(), nullptr, 10));
  }
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  return frames;
}

std::filesystem::path FrameShotPath(const std::filesystem::path& folder, uint64_t frame) {
  // Room for the longest name: 6 characters of prefix, 20 digits, 4 of suffix and the null make
  // 31. Frame 42 becomes frame_000042.png, and numbers beyond six digits just lengthen the name.
  char name[48];
  std::snprintf(name, sizeof name, kFrameShotNameFormat, static_cast<unsigned long long>(frame));
  return folder / name;
}

bool FrameShotWrite(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, uint32_t width,
                    uint32_t height) {
  // The pixel buffer must match the size exactly, as the encoder gets only a bare pointer: 2 x 2
  // pixels need 16 bytes.
  if (width == 0 || height == 0 || rgba.size() != size_t{width} * height * 4) return false;
  const std::vector<uint8_t> bytes = gfx::png_encode_rgba(width, height, rgba.data());
  if (bytes.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed after a short write too. Its result counts
  // because buffered bytes may reach the disk only then.
  return std::fclose(f) == 0 && written;
}

void FrameShotsAttach(WindowedAppContext* context, Presenter* presenter) {
  Shots& s = shots();
  bool wanted = false;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // Detaching drops the context as well, so a later chosen frame is logged as having no window
    // and nothing is queued.
    s.context = presenter != nullptr ? context : nullptr;
    s.presenter = presenter;
    wanted = presenter != nullptr && !s.frames.empty();
  }
  // The first ask makes the presenter keep every frame from now on.
  if (wanted) {
    std::vector<uint8_t> rgba;
    uint32_t width = 0, height = 0;
    (void)presenter->CaptureLastFrame(rgba, width, height);
  }
}

void FrameShotsFrameBegun(uint64_t frame) {
  Shots& s = shots();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!std::binary_search(s.frames.begin(), s.frames.end(), frame)) return;
  // Asked under the lock: a detach cannot take the context away meanwhile.
  if (s.context == nullptr || !s.context->CallInUIThread([frame] { take(frame); }))
    spdlog::warn("screenshot: frame {} has no window to take", frame);
}

}  // namespace kiln::ui
