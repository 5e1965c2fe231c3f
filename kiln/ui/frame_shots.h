// Screenshots of chosen frames for scripted runs: --screenshot_frames lists
// frame numbers (counted as the pad script counts them, from the title's
// first frame), and each is written as a PNG of the window into
// --screenshot_folder once that frame has begun.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kiln::ui {

class Presenter;
class WindowedAppContext;

// Frame numbers joined with ',' (sorted, repeats dropped); null with a
// reason in *error when the text is not such a list.
std::optional<std::vector<uint64_t>> FrameShotsParse(const std::string& text, std::string* error);
// Where frame n's screenshot goes in the folder.
std::filesystem::path FrameShotPath(const std::filesystem::path& folder, uint64_t frame);
// Writes RGBA8 pixels (top row first) as a PNG; false when it cannot.
bool FrameShotWrite(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, uint32_t width,
                    uint32_t height);

// UI thread: the presenter whose frames are taken (null detaches). With
// frames asked for it starts keeping each presented frame.
void FrameShotsAttach(WindowedAppContext* context, Presenter* presenter);
// Title thread, once a frame has begun: when it is an asked-for frame the
// UI thread writes the window's last presented picture.
void FrameShotsFrameBegun(uint64_t frame);

}  // namespace kiln::ui
