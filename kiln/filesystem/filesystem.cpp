/*
 * Converts paths to and from UTF-8 text, locates the executable's and the user's folders through
 * Linux and POSIX calls, and finds a file whatever the case of its last name. The lookup compares
 * names through the same UTF-8 conversion. The folder functions fall back step by step when a
 * source gives nothing.
 */
#include "kiln/filesystem/filesystem.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace kiln {

std::string path_to_utf8(const std::filesystem::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

std::filesystem::path path_from_utf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

namespace filesystem {

std::filesystem::path GetExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

std::filesystem::path GetUserFolder() {
  // A relative XDG_DATA_HOME is passed over, as the XDG base directory rules ask, and HOME is
  // tried next.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg);
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (!home || !*home) return std::filesystem::temp_directory_path();
  return std::filesystem::path(home) / ".local" / "share";
}

}  // namespace filesystem
}  // namespace kiln

#include "kiln/string/utf8.h"

namespace kiln::filesystem {

std::optional<std::filesystem::path> FindFileCaseInsensitive(const std::filesystem::path& full) {
  std::error_code ec;
  // An exact match wins over entries that differ only in case and saves scanning the folder.
  if (std::filesystem::is_regular_file(full, ec)) return full;
  const std::filesystem::path parent = full.parent_path();
  const std::string wanted = path_to_utf8(full.filename());
  if (wanted.empty() || !std::filesystem::is_directory(parent, ec)) return std::nullopt;
  std::filesystem::directory_iterator it(parent, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const auto& entry = *it;
    // The loop ends on ec, so each entry's type check has its own code: one unreadable entry is
    // skipped and the scan goes on.
    std::error_code type_ec;
    // Symbolic links and entries of unknown type: the file's status decides.
    bool regular = entry.is_symlink(type_ec) ? std::filesystem::is_regular_file(entry.path(), type_ec)
                                             : entry.is_regular_file(type_ec);
    if (type_ec || !regular) continue;
    if (kiln::string::utf8_equal_case(path_to_utf8(entry.path().filename()), wanted))
      return entry.path();
  }
  return std::nullopt;
}

}  // namespace kiln::filesystem
