#include "kiln/xam/content.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "kiln/kernel/kernel_files.h"
#include "kiln/kernel/kernel_types.h"
#include "kiln/logging/logging.h"

namespace kiln::xam {

namespace {

constexpr const char* kUnfinishedSuffix = ".new";

struct ContentState {
  std::mutex lock;
  std::filesystem::path root;
  std::optional<size_t> write_cut;
};

ContentState& state() {
  static ContentState s;
  return s;
}

bool container_name_ok(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// Writes every byte, going on after short writes and interruptions.
bool write_all(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

// A write cut short by a kill leaves its new file beside the container or
// the package's file; that one still holds the previous data, so the new
// file goes.
void discard_unfinished_writes(const std::filesystem::path& root) {
  if (root.empty()) return;
  std::error_code ec;
  std::vector<std::filesystem::path> unfinished;
  const std::string_view suffix = kUnfinishedSuffix;
  for (std::filesystem::recursive_directory_iterator it(root / "content", ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
    if (!container_name_ok(std::string_view(name).substr(0, name.size() - suffix.size()))) continue;
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec) || it->is_symlink(type_ec)) continue;
    unfinished.push_back(it->path());
  }
  static const LogCategoryId category = RegisterLogCategory("xam");
  for (const auto& path : unfinished) {
    std::error_code remove_ec;
    std::filesystem::remove(path, remove_ec);
    // The one trace of a save the program did not live to finish.
    if (auto* log = GetLoggerRaw(category))
      log->warn("save {} was cut short when the program stopped; {}, and the save before it (if any) is kept",
                path.string(),
                remove_ec ? "it cannot be removed (" + remove_ec.message() + ")" : std::string("it is removed"));
  }
}

// True when the folder holds folders only, none of them with anything else:
// what a set-aside made before it was stopped.
bool holds_only_folders(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_directory(type_ec) || it->is_symlink(type_ec) || !holds_only_folders(it->path())) return false;
  }
  return !ec;
}

void remove_folders(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> inside;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    inside.push_back(it->path());
  for (const auto& path : inside) remove_folders(path);
  std::filesystem::remove(folder, ec);  // only ever an empty folder
}

// A set-aside stopped between its two moves left what it moved beside its
// place. Put back, the tree is as it was before the set-aside began (which
// the title starts again when it needs it); only the empty folders the
// set-aside made in its place go.
void undo_stopped_set_aside(const std::filesystem::path& held) {
  const std::string name = held.filename().string();
  const std::string_view suffix = kSetAsideUnderwaySuffix;
  if (name.size() <= suffix.size() || !name.ends_with(suffix)) return;
  const std::filesystem::path place = held.parent_path() / name.substr(0, name.size() - suffix.size());
  static const LogCategoryId category = RegisterLogCategory("xam");
  auto* log = GetLoggerRaw(category);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(place, ec);
  if (std::filesystem::is_directory(status) && holds_only_folders(place)) remove_folders(place);
  if (std::filesystem::exists(std::filesystem::symlink_status(place, ec)) || (ec && ec != std::errc::no_such_file_or_directory)) {
    if (log)
      log->error("{} was being set aside when the program stopped, and {} is taken now; both are left as they are",
                 held.string(), place.string());
    return;
  }
  std::filesystem::rename(held, place, ec);
  if (!ec) kiln::kernel::SyncFolder(place.parent_path());
  if (log)
    log->warn("{} was being set aside when the program stopped; {}", held.string(),
              ec ? "it cannot be put back (" + ec.message() + ")" : "it is put back in its place as " + place.string());
}

// Where the set-asides of the user data root, content/, an owner's or a
// title's folder, and a title's set_aside folder, leave what they move
// while they make its folder.
void undo_stopped_set_asides(const std::filesystem::path& root) {
  if (root.empty()) return;
  const std::filesystem::path whole = root.has_filename() ? root : root.parent_path();
  std::filesystem::path held = whole;
  held += kSetAsideUnderwaySuffix;
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(held, ec))) found.push_back(held);
  const std::string_view suffix = kSetAsideUnderwaySuffix;
  std::vector<std::filesystem::path> level = {whole};
  for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
    std::vector<std::filesystem::path> next;
    for (const auto& folder : level) {
      for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code type_ec;
        if (name.size() > suffix.size() && name.ends_with(suffix))
          found.push_back(it->path());
        else if (it->is_directory(type_ec) && !it->is_symlink(type_ec) && (depth > 0 || name == "content"))
          next.push_back(it->path());
      }
      ec.clear();
    }
    level = std::move(next);
  }
  for (const auto& path : found) undo_stopped_set_aside(path);
}

// No save can be kept under a root that is not a folder; the listing only
// fails, so the one line that names the place is this.
void report_root_not_a_folder(const std::filesystem::path& root) {
  if (root.empty()) return;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(root, ec);
  if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) return;
  static const LogCategoryId category = RegisterLogCategory("xam");
  if (auto* log = GetLoggerRaw(category))
    log->error("user data root {} is not a folder, so nothing can be saved there: move it away or give "
               "--user_data_root a folder (starting the saved record afresh sets it aside, keeping it)",
               root.string());
}

}  // namespace

void content_set_user_data_root(const std::filesystem::path& root) {
  {
    std::lock_guard<std::mutex> g(state().lock);
    state().root = root;
  }
  undo_stopped_set_asides(root);
  report_root_not_a_folder(root);
  discard_unfinished_writes(root);
}

std::filesystem::path content_user_data_root() {
  std::lock_guard<std::mutex> g(state().lock);
  return state().root;
}

std::filesystem::path content_file_path(uint32_t user_index, std::string_view container) {
  if (user_index >= kContentUserSlots || !container_name_ok(container)) return {};
  std::filesystem::path root = content_user_data_root();
  if (root.empty()) return {};
  return root / "content" / ("user" + std::to_string(user_index)) / std::string(container);
}

void content_set_write_cut_for_test(std::optional<size_t> n) {
  {
    std::lock_guard<std::mutex> g(state().lock);
    state().write_cut = n;
  }
  kiln::kernel::SetFileWriteCut(n);
}

uint32_t content_write(uint32_t user_index, std::string_view container, std::span<const uint8_t> data) {
  std::filesystem::path path = content_file_path(user_index, container);
  if (path.empty()) return kiln::kernel::X_ERROR_INVALID_PARAMETER;
  std::optional<size_t> cut;
  {
    std::lock_guard<std::mutex> g(state().lock);
    cut = state().write_cut;
  }
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return kiln::kernel::X_ERROR_FUNCTION_FAILED;

  std::filesystem::path temp = path;
  temp += kUnfinishedSuffix;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return kiln::kernel::X_ERROR_FUNCTION_FAILED;
  size_t to_write = cut ? std::min(*cut, data.size()) : data.size();
  bool ok = write_all(fd, data.data(), to_write);
  if (cut) {
    // The machine "stopped" here: the unfinished file stays, nothing is renamed.
    ::close(fd);
    return kiln::kernel::X_ERROR_FUNCTION_FAILED;
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    std::filesystem::remove(temp, ec);
    return kiln::kernel::X_ERROR_FUNCTION_FAILED;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::filesystem::remove(temp, ec);
    return kiln::kernel::X_ERROR_FUNCTION_FAILED;
  }
  kiln::kernel::SyncFolder(path.parent_path());
  return kiln::kernel::X_ERROR_SUCCESS;
}

uint32_t content_read(uint32_t user_index, std::string_view container, std::vector<uint8_t>& out,
                      size_t max_size) {
  out.clear();
  std::filesystem::path path = content_file_path(user_index, container);
  if (path.empty()) return kiln::kernel::X_ERROR_INVALID_PARAMETER;
  // Only a file there holds saved data; anything else but nothing is a
  // failure: the data may be there.
  const kiln::kernel::HostEntry entry = kiln::kernel::HostEntryAt(path);
  if (entry == kiln::kernel::HostEntry::kNone) return kiln::kernel::X_ERROR_FILE_NOT_FOUND;
  if (entry != kiln::kernel::HostEntry::kFile) return kiln::kernel::X_ERROR_FUNCTION_FAILED;
  int fd = kiln::kernel::OpenRegularFile(path, O_RDONLY);
  if (fd < 0) return kiln::kernel::X_ERROR_FUNCTION_FAILED;
  uint8_t buf[8192];
  uint32_t result = kiln::kernel::X_ERROR_SUCCESS;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      result = kiln::kernel::X_ERROR_FUNCTION_FAILED;
      break;
    }
    if (n == 0) break;
    if (out.size() + size_t(n) > max_size) {
      result = kiln::kernel::X_ERROR_INSUFFICIENT_BUFFER;
      break;
    }
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  if (result != kiln::kernel::X_ERROR_SUCCESS) out.clear();
  return result;
}

}  // namespace kiln::xam
