#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kiln {

// A path as UTF-8 text.
std::string path_to_utf8(const std::filesystem::path& path);
// UTF-8 text as a path.
std::filesystem::path path_from_utf8(const std::string& text);

namespace filesystem {

// Folder of the running executable; the current folder if it cannot be told.
std::filesystem::path GetExecutableFolder();
// Per-user data folder: $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path GetUserFolder();

}  // namespace filesystem
}  // namespace kiln

namespace kiln::filesystem {

// `full` when it is a regular file; otherwise the first regular file in its
// parent folder (directory order) whose name equals full's last component
// under Unicode case folding. Folders above must match exactly. Unreadable
// entries count as absent.
std::optional<std::filesystem::path> FindFileCaseInsensitive(const std::filesystem::path& full);

}  // namespace kiln::filesystem
