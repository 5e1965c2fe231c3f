#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kiln/kernel/kernel_files.h"
#include "kiln/logging/logging.h"
#include "kiln/xam/content.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"
#include "kiln/xam/xam_users.h"

namespace kiln::xam {

namespace {

constexpr const char kDisplaySuffix[] = ".display";
constexpr const char kCreatorSuffix[] = ".creator";

struct PackageState {
  std::mutex lock;
  uint32_t title_id = 0;
  std::set<uint32_t> removed_devices;
  // A package opened with create always: its close replaces it, and it is
  // then the creating user's.
  struct Replacing {
    std::filesystem::path mark;
    uint64_t creator = 0;
  };
  std::map<std::string, Replacing> replacing_roots;
  uint32_t selector_choice = kContentDevice;
  // The user data root whose storage took no file at all: the device is
  // gone while that is the root (another root is another device).
  std::filesystem::path lost_root;
  // Side files found not to be files: each is read at every listing, and
  // said once.
  std::set<std::string> unreadable_reported;
};

PackageState& state() {
  static PackageState* s = new PackageState;
  return *s;
}

bool file_name_ok(std::string_view name) {
  if (name.empty() || name.size() >= sizeof(XCONTENT_DATA::file_name) || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

std::string hex(uint64_t value, int digits) {
  char text[17];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

std::filesystem::path type_folder(uint64_t owner, uint32_t type) {
  const std::filesystem::path root = content_user_data_root();
  if (root.empty()) return {};
  uint32_t title;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    title = state().title_id;
  }
  return root / "content" / hex(owner, 16) / hex(title, 8) / hex(type, 8);
}

// A folder that is not there holds nothing; one that cannot be read or
// searched may hold packages.
bool missing(const std::error_code& ec) {
  return ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

// The files the stand-in keeps beside the package folders, and what a write
// of one cut short leaves.
bool side_file(std::string_view name) {
  return name.ends_with(kDisplaySuffix) || name.ends_with(kCreatorSuffix) || name.ends_with(".new");
}

// What stands at a package's place: nothing, its folder, or something else
// (a file, a pipe, a dangling link), which holds no package files any more
// and is a damaged package, not a missing one.
enum class Place { None, Folder, Other, Unknown };

Place place_of(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) return Place::Folder;
  if (ec && ec != std::errc::no_such_file_or_directory)
    return ec == std::errc::not_a_directory ? Place::None : Place::Unknown;
  const std::filesystem::file_status link = std::filesystem::symlink_status(path, ec);
  if (std::filesystem::exists(link)) return Place::Other;
  return ec && !missing(ec) ? Place::Unknown : Place::None;
}

bool device_present(uint32_t device) {
  const std::filesystem::path root = content_user_data_root();
  std::lock_guard<std::mutex> guard(state().lock);
  return device == kContentDevice && state().removed_devices.count(device) == 0 &&
         (state().lost_root.empty() || state().lost_root != root);
}

// Storage that takes no file at all (read-only, full) fails every save the
// same way, and a failed save alone tells the player nothing: the device is
// taken as removed for the rest of the run (what it holds stays as it is on
// the disk) and the system says its storage devices changed, so the title
// tells the player as it does of a device pulled out. A save that failed on
// one place of the tree only, the device still taking files, changes nothing.
void device_check_after_failure() {
  const std::filesystem::path root = content_user_data_root();
  if (root.empty() || !device_present(kContentDevice)) return;
  std::error_code ec;
  std::filesystem::path folder = root / "content";
  if (!std::filesystem::is_directory(folder, ec)) folder = root;
  std::string why;
  if (!std::filesystem::is_directory(folder, ec)) {
    // A file in the root's place is no device fault: a start-over sets it aside.
    if (std::filesystem::exists(std::filesystem::symlink_status(root, ec))) return;
    std::filesystem::create_directories(root, ec);
    if (ec) why = ec.message();
  }
  if (why.empty() && kernel::FolderTakesFiles(folder, &why)) return;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    state().lost_root = root;
  }
  static const LogCategoryId category = RegisterLogCategory("xam");
  if (auto* log = GetLoggerRaw(category))
    log->warn("storage device {} takes no file ({}: {}); it is taken as removed for the rest of the run, and what "
              "it holds is left as it is",
              kContentDevice, folder.string(), why);
  XNotifyPost(kNotifyStorageDevicesChanged, 0);
}

// The first line, or nothing when the file cannot be read. Only a file is
// read: the open takes nothing else (a pipe's would wait for a writer).
std::string read_sidecar(const std::filesystem::path& path) {
  std::string line;
  const int fd = kernel::OpenRegularFile(path, O_RDONLY);
  if (std::FILE* in = fd >= 0 ? ::fdopen(fd, "r") : nullptr) {
    char text[512];
    if (std::fgets(text, sizeof text, in)) line.assign(text, std::strcspn(text, "\n"));
    std::fclose(in);
    return line;
  }
  if (fd >= 0) ::close(fd);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    bool first;
    {
      std::lock_guard<std::mutex> guard(state().lock);
      first = state().unreadable_reported.insert(path.string()).second;
    }
    static const LogCategoryId category = RegisterLogCategory("xam");
    if (auto* log = first ? GetLoggerRaw(category) : nullptr)
      log->error("content package file {} is not a file; it is not read", path.string());
  }
  return line;
}

std::filesystem::path creator_mark(const std::filesystem::path& package) {
  return package.parent_path() / (package.filename().string() + kCreatorSuffix);
}

// Written whole: a torn mark would name another profile. On the disk before
// its rename and the rename after it, as the record file is: a mark lost to a
// power cut would leave a package just taken over refused at the next load.
// A mark that already holds these bytes is left as it is: every save of a
// package replaces it, and writing the same bytes again cost two disk
// flushes a save.
bool write_creator_mark(const std::filesystem::path& mark, uint64_t creator) {
  const std::string text = hex(creator, 16) + "\n";
  if (const int fd = kernel::OpenRegularFile(mark, O_RDONLY); fd >= 0) {
    char held[64];
    const ssize_t got = ::read(fd, held, sizeof held);
    ::close(fd);
    if (got == ssize_t(text.size()) && std::memcmp(held, text.data(), text.size()) == 0) return true;
  }
  std::filesystem::path temp;
  std::FILE* out = kernel::OpenUnfinishedFile(mark, &temp);
  bool ok = out != nullptr && std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0 &&
            ::fsync(fileno(out)) == 0;
  ok = out != nullptr && std::fclose(out) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, mark, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  kernel::SyncFolder(mark.parent_path());
  return true;
}

// A folder in a creator mark's place: no mark can be read there, nor
// written by the package's next close (anything else there the close's
// rename replaces).
bool mark_damaged(const std::filesystem::path& package) {
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::symlink_status(creator_mark(package), ec));
}

uint64_t user_xuid(uint32_t user_index) {
  const UserPosition u = UserGet(user_index);
  return u.state == kSignedOut ? 0 : u.xuid;
}

// The owners whose packages of the type the user sees.
std::vector<uint64_t> owners(uint32_t user_index, uint32_t type) {
  std::vector<uint64_t> out;
  if (type == kContentTypeMarketplace) out.push_back(0);
  if (const uint64_t x = user_xuid(user_index); x != 0) out.push_back(x);
  return out;
}

// False when a folder of the owners cannot be read or searched: an empty
// list would pass for no package.
bool list_packages(uint32_t user_index, uint32_t device, uint32_t type, std::vector<XCONTENT_DATA>& out) {
  if (device != 0 && !device_present(device)) return true;
  if (!device_present(kContentDevice)) return true;
  for (uint64_t owner : owners(user_index, type)) {
    const std::filesystem::path folder = type_folder(owner, type);
    std::error_code ec;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      // Looked up through the folder, not taken from the listing: a folder
      // that lists but cannot be searched fails here.
      const std::string name = it->path().filename().string();
      if (!file_name_ok(name)) continue;
      const Place place = place_of(folder / name);
      if (place == Place::Unknown) return false;
      // Listed, a file in a package's place is opened and found damaged:
      // left out, it would pass for no package and every save would fail on it.
      if (place == Place::Folder || (place == Place::Other && !side_file(name))) names.push_back(name);
    }
    // A file where a folder of the tree should be is no empty folder either:
    // every package made under it would fail.
    if (ec && ec != std::errc::no_such_file_or_directory) return false;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      XCONTENT_DATA d;
      d.device_id = kContentDevice;
      d.content_type = type;
      std::string display = read_sidecar(folder / (name + kDisplaySuffix));
      if (display.empty()) display = name;
      std::snprintf(d.display_name, sizeof d.display_name, "%s", display.c_str());
      std::snprintf(d.file_name, sizeof d.file_name, "%s", name.c_str());
      out.push_back(d);
    }
  }
  return true;
}

// Where an existing package lies: a marketplace package may have no owner.
std::filesystem::path package_folder(uint32_t user_index, const XCONTENT_DATA& content) {
  const std::string name(content.file_name, strnlen(content.file_name, sizeof content.file_name));
  if (!file_name_ok(name)) return {};
  for (uint64_t owner : owners(user_index, content.content_type)) {
    std::filesystem::path p = type_folder(owner, content.content_type);
    if (p.empty()) continue;
    p /= name;
    if (place_of(p) != Place::None) return p;
  }
  const uint64_t x = user_xuid(user_index);
  if (x == 0) return {};
  std::filesystem::path p = type_folder(x, content.content_type);
  return p.empty() ? p : p / name;
}

std::string root_of(const char* root_name) {
  std::string root = root_name ? root_name : "";
  if (!root.empty() && root.back() == ':') root.pop_back();
  return root;
}

}  // namespace

void content_set_title_id(uint32_t title_id) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().title_id = title_id;
}

uint32_t XamContentCreateEnumerator(uint32_t user_index, uint32_t device_id, uint32_t content_type, uint32_t flags,
                                    uint32_t items, uint32_t* buffer_size, uint32_t* handle) {
  if (!buffer_size || !handle || user_index >= kContentUserSlots) return kErrorInvalidParameter;
  if (auto fault = TakeXamFault("XamContentCreateEnumerator")) {
    *handle = 0xFFFFFFFFu;
    return fault->result != 0 ? fault->result : fault->completion_error;
  }
  std::vector<XCONTENT_DATA> found;
  if (!list_packages(user_index, device_id, content_type, found)) {
    *handle = 0xFFFFFFFFu;
    return kErrorFunctionFailed;
  }
  if (found.size() > items) found.resize(items);
  *buffer_size = uint32_t(items * sizeof(XCONTENT_DATA));
  *handle = EnumeratorCreate("XamContentCreateEnumerator", [found](void* buffer, uint32_t capacity) {
    const uint32_t n = std::min<uint32_t>(uint32_t(found.size()), capacity / sizeof(XCONTENT_DATA));
    if (n > 0) std::memcpy(buffer, found.data(), n * sizeof(XCONTENT_DATA));
    return n;
  });
  return 0;
}

uint32_t XamContentCreateEx(uint32_t user_index, const char* root_name, const XCONTENT_DATA* content,
                            uint32_t disposition, uint32_t* disposition_out, uint32_t* license_mask,
                            uint32_t cache_size, uint64_t content_size, XOVERLAPPED* overlapped) {
  const std::string root = root_of(root_name);
  if (!content || root.empty() || user_index >= kContentUserSlots || disposition < 1 || disposition > 4)
    return kErrorInvalidParameter;
  const XCONTENT_DATA data = *content;
  return AsyncBegin("XamContentCreateEx", overlapped, [=]() {
    if (!device_present(kContentDevice)) return AsyncResult{kErrorDeviceNotConnected, 0};
    const std::filesystem::path folder = package_folder(user_index, data);
    if (folder.empty()) return AsyncResult{kErrorPathNotFound, 0};
    const Place place = place_of(folder);
    const bool exists = place != Place::None;
    if ((disposition == 3 && !exists) || (disposition == 1 && exists)) return AsyncResult{kErrorPathNotFound, 0};
    // Something else in the package's place, or in its creator mark's, is a
    // damaged package; a new one can only be made once the title has set it
    // aside.
    if ((place == Place::Other || (place == Place::Folder && mark_damaged(folder))) && disposition != 2)
      return AsyncResult{data.content_type == kContentTypeMarketplace ? kErrorFileCorrupt : kErrorFileCorruptCode, 0};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      kernel::NoteFileFailure(folder, ec.message());
      device_check_after_failure();
      return AsyncResult{kErrorFunctionFailed, 0};
    }
    if (!kernel::MapDeviceRoot(root, folder)) return AsyncResult{kErrorInvalidParameter, 0};
    std::lock_guard<std::mutex> guard(state().lock);
    if (disposition == 2)
      state().replacing_roots[root] = {creator_mark(folder), user_xuid(user_index)};
    else
      state().replacing_roots.erase(root);
    return AsyncResult{0, 0};
  });
}

uint32_t XamContentClose(const char* root_name, XOVERLAPPED* overlapped) {
  const std::string root = root_of(root_name);
  if (root.empty()) return kErrorInvalidParameter;
  return AsyncBegin("XamContentClose", overlapped, [root]() {
    // Closing commits what was written into the package.
    if (!kernel::DeviceRootMapped(root)) return AsyncResult{kErrorPathNotFound, 0};
    std::optional<PackageState::Replacing> replacing;
    {
      std::lock_guard<std::mutex> guard(state().lock);
      if (auto it = state().replacing_roots.find(root); it != state().replacing_roots.end()) {
        replacing = it->second;
        state().replacing_roots.erase(it);
      }
    }
    // The old creator's mark goes with the old package: left, the next load
    // would still take the package for another profile's.
    const bool committed = kernel::CommitDeviceRoot(root, replacing.has_value()) &&
                           (!replacing || write_creator_mark(replacing->mark, replacing->creator));
    kernel::UnmapDeviceRoot(root);
    if (!committed) device_check_after_failure();
    return AsyncResult{committed ? 0u : kErrorFunctionFailed, 0};
  });
}

uint32_t XamContentGetCreator(uint32_t user_index, const XCONTENT_DATA* content, uint32_t* is_creator,
                              uint64_t* creator_xuid, XOVERLAPPED* overlapped) {
  if (!content || !is_creator || user_index >= kContentUserSlots) return kErrorInvalidParameter;
  if (auto fault = TakeXamFault("XamContentGetCreator")) return fault->result != 0 ? fault->result : fault->completion_error;
  const std::filesystem::path folder = package_folder(user_index, *content);
  if (folder.empty() || place_of(folder) == Place::None) return kErrorPathNotFound;
  uint64_t creator = 0;
  const std::string text = read_sidecar(creator_mark(folder));
  if (!text.empty()) {
    creator = std::strtoull(text.c_str(), nullptr, 16);
  } else {
    // Without a mark the package is its owner's: the owner folder's name.
    creator = std::strtoull(folder.parent_path().parent_path().parent_path().filename().c_str(), nullptr, 16);
  }
  const uint64_t self = user_xuid(user_index);
  *is_creator = (self != 0 && creator == self) ? 1 : 0;
  if (creator_xuid) *creator_xuid = creator;
  return 0;
}

uint32_t XamContentGetDeviceState(uint32_t device_id, XOVERLAPPED* overlapped) {
  const bool present = device_present(device_id);
  return AsyncBegin("XamContentGetDeviceState", overlapped,
                    [present] { return AsyncResult{present ? 0u : kErrorDeviceNotConnected, 0}; });
}

uint32_t XamShowDeviceSelectorUI(uint32_t user_index, uint32_t content_type, uint32_t flags, uint64_t total_size,
                                 uint32_t* device, XOVERLAPPED* overlapped) {
  if (!device || user_index >= kContentUserSlots) return kErrorInvalidParameter;
  return AsyncBegin("XamShowDeviceSelectorUI", overlapped, [device] {
    uint32_t choice;
    {
      std::lock_guard<std::mutex> guard(state().lock);
      choice = state().selector_choice;
    }
    *device = choice;
    return AsyncResult{0, 0};
  });
}

uint32_t XamContentCalculateSize(uint64_t data_size, uint32_t directories) {
  constexpr uint64_t kBlock = 0x4000;
  const uint64_t blocks = (data_size + kBlock - 1) / kBlock + directories;
  return uint32_t(std::min<uint64_t>(blocks * kBlock, 0xFFFFFFFFu));
}

namespace {

// Moves from into <type folder's parent>/set_aside/<base>, never over an
// earlier one there.
uint32_t move_aside(const std::filesystem::path& from, const std::filesystem::path& type, const std::string& base,
                    std::filesystem::path* kept) {
  std::error_code ec;
  const std::filesystem::path folder = type.parent_path() / "set_aside";
  if (place_of(folder) == Place::Other) {
    // A file in the folder's own place goes into the folder first: nothing
    // could be set aside (and so no damaged package replaced) past it.
    std::filesystem::path out = folder;
    out += kSetAsideUnderwaySuffix;
    if (std::filesystem::exists(std::filesystem::symlink_status(out, ec))) {
      kernel::NoteFileFailure(out, "is in the way");
      return kernel::X_ERROR_FUNCTION_FAILED;
    }
    std::filesystem::rename(folder, out, ec);
    if (!ec) std::filesystem::create_directory(folder, ec);
    if (!ec) std::filesystem::rename(out, folder / "set_aside", ec);
    if (ec) {
      kernel::NoteFileFailure(folder, ec.message());
      std::error_code back;
      if (std::filesystem::exists(std::filesystem::symlink_status(out, back))) {
        std::filesystem::remove(folder, back);  // only the empty folder just made
        std::filesystem::rename(out, folder, back);
      }
      return kernel::X_ERROR_FUNCTION_FAILED;
    }
  }
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    kernel::NoteFileFailure(folder, ec.message());
    return kernel::X_ERROR_FUNCTION_FAILED;
  }
  // An earlier one set aside is never replaced.
  std::filesystem::path to = folder / base;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(to, ec)); ++n) {
    if (n > 999) {
      kernel::NoteFileFailure(folder, "no free name left");
      return kernel::X_ERROR_FUNCTION_FAILED;
    }
    to = folder / (base + "." + std::to_string(n));
  }
  std::filesystem::rename(from, to, ec);
  if (ec) {
    kernel::NoteFileFailure(from, ec.message());
    return kernel::X_ERROR_FUNCTION_FAILED;
  }
  kernel::SyncFolder(folder);
  kernel::SyncFolder(from.parent_path());
  if (kept) *kept = to;
  return 0;
}

// The user's folder of the content type; empty for a bad user or name.
std::filesystem::path own_type_folder(uint32_t user_index, uint32_t content_type) {
  if (user_index >= kContentUserSlots) return {};
  const uint64_t owner = user_xuid(user_index);
  return owner == 0 ? std::filesystem::path() : type_folder(owner, content_type);
}

}  // namespace

uint32_t content_package_file_set_aside(uint32_t user_index, uint32_t content_type, std::string_view package,
                                        std::string_view file, std::filesystem::path* kept) {
  if (!file_name_ok(package) || !file_name_ok(file)) return kernel::X_ERROR_INVALID_PARAMETER;
  const std::filesystem::path type = own_type_folder(user_index, content_type);
  if (type.empty()) return kernel::X_ERROR_INVALID_PARAMETER;
  const std::filesystem::path from = type / std::string(package) / std::string(file);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(from, ec);
  if (!std::filesystem::exists(status)) {
    if (!ec || missing(ec)) return kernel::X_ERROR_FILE_NOT_FOUND;
    kernel::NoteFileFailure(from, ec.message());
    return kernel::X_ERROR_FUNCTION_FAILED;
  }
  return move_aside(from, type, std::string(package) + "." + std::string(file), kept);
}

uint32_t content_package_set_aside(uint32_t user_index, uint32_t content_type, std::string_view package,
                                   std::vector<std::filesystem::path>* kept) {
  if (!file_name_ok(package)) return kernel::X_ERROR_INVALID_PARAMETER;
  const std::filesystem::path type = own_type_folder(user_index, content_type);
  if (type.empty()) return kernel::X_ERROR_INVALID_PARAMETER;
  const std::filesystem::path from = type / std::string(package);
  auto moved = [&](const std::filesystem::path& place, const std::string& base) {
    std::filesystem::path to;
    const uint32_t result = move_aside(place, type, base, &to);
    if (result == 0 && kept) kept->push_back(to);
    return result;
  };
  uint32_t result = kernel::X_ERROR_FILE_NOT_FOUND;
  if (mark_damaged(from)) {
    result = moved(creator_mark(from), creator_mark(from).filename().string());
    if (result != 0) return result;
  }
  // The folders on the way down (the user data root, content/, the
  // owner's, the title's, the type's, the package's): the highest one that
  // is not a folder is set aside, as nothing under it can be there.
  std::vector<std::filesystem::path> way;
  std::filesystem::path p = from;
  for (int level = 0; level < 6; ++level, p = p.parent_path()) way.insert(way.begin(), p);
  const std::filesystem::path title = type.parent_path();
  for (const std::filesystem::path& place : way) {
    switch (place_of(place)) {
      case Place::Folder: continue;
      case Place::None: return result;
      case Place::Unknown:
        kernel::NoteFileFailure(place, "cannot be examined");
        return kernel::X_ERROR_FUNCTION_FAILED;
      case Place::Other: break;
    }
    if (place == from || place == type) return moved(place, place.filename().string());
    // In the place of the title's folder or one above it (up to the user
    // data root, which goes beside itself): out of the way first, so the
    // folder that keeps what is set aside can be made.
    std::filesystem::path out = place;
    out += kSetAsideUnderwaySuffix;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(out, ec))) {
      kernel::NoteFileFailure(out, "is in the way");
      return kernel::X_ERROR_FUNCTION_FAILED;
    }
    std::filesystem::rename(place, out, ec);
    if (ec) {
      kernel::NoteFileFailure(place, ec.message());
      return kernel::X_ERROR_FUNCTION_FAILED;
    }
    result = moved(out, place.filename().string());
    if (result != 0) {
      // Back in its place, with the empty folders the failed move made gone.
      for (std::filesystem::path made = title / "set_aside"; made != place.parent_path(); made = made.parent_path())
        std::filesystem::remove(made, ec);
      std::filesystem::rename(out, place, ec);
    }
    return result;
  }
  return result;
}

std::filesystem::path ContentPackageCreateForTest(uint64_t owner_xuid, uint32_t content_type,
                                                  std::string_view file_name, std::string_view display_name,
                                                  std::optional<uint64_t> creator_xuid) {
  if (!file_name_ok(file_name)) return {};
  const std::filesystem::path folder = type_folder(owner_xuid, content_type);
  if (folder.empty()) return {};
  std::error_code ec;
  const std::filesystem::path package = folder / std::string(file_name);
  std::filesystem::create_directories(package, ec);
  if (ec) return {};
  if (!display_name.empty()) std::ofstream(folder / (std::string(file_name) + kDisplaySuffix)) << display_name << '\n';
  if (creator_xuid && !write_creator_mark(creator_mark(package), *creator_xuid)) return {};
  return package;
}

void ContentDeviceRemoveForTest(uint32_t device_id) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().removed_devices.insert(device_id);
}

void ContentDevicesResetForTest() {
  std::lock_guard<std::mutex> guard(state().lock);
  state().removed_devices.clear();
  state().lost_root.clear();
  state().selector_choice = kContentDevice;
}

void DeviceSelectorChoiceForTest(uint32_t device) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().selector_choice = device;
}

}  // namespace kiln::xam
