/*
 * Opens, reads, writes and measures files named by game paths. game_path_to_host turns a path into
 * a host path, open_game_file opens it if it is a regular file, and file_open wraps the stream in
 * a record held by a cell. Lookups by bare name go through the search roots and subdirectories,
 * which file_system_start fills, and paths with a game prefix need the game root set beforehand.
 */
#include "platform/system/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <strings.h>

#include "kiln/kernel/kernel_files.h"
#include "platform/system/layer_constants.h"
#include "platform/system/platform_services.h"

#include <spdlog/spdlog.h>

namespace vantor {

namespace {

// One GiB, which keeps the size within the 32-bit count that file_read takes.
constexpr uint64_t kWholeFileLimit = uint64_t(1) << 30;

std::string& game_root() {
  static std::string root;
  return root;
}

// The first g_search_root_count entries own their copied strings; the others are null.
char* g_search_roots[kSearchRootCapacity] = {};
int32_t g_search_root_count = 0;
// A null ends the list for file_open_search. The two setters fill the first two places, which
// leaves the third as the end mark.
const char* g_search_subdirs[3] = {nullptr, nullptr, nullptr};

// A selector out of range leaves *out as it was, so a refused choice keeps the earlier
// subdirectory.
template <size_t N>
bool pick(const char* const (&table)[N], int32_t selector, const char** out) {
  if (selector < 0 || size_t(selector) >= N) return false;
  *out = table[selector];
  return true;
}

// True when a '/'-separated relative path climbs above its start with "..".
bool steps_above_start(std::string_view path) {
  // "a/../b" goes 1, 0, 1 and passes; "a/../../b" meets its second ".." at depth 0 and fails.
  // Empty and "." parts add no depth, so they cannot pay for a step up.
  int32_t depth = 0;
  while (!path.empty()) {
    const size_t end = path.find('/');
    const std::string_view part = path.substr(0, end);
    if (part == "..") {
      if (depth == 0) return true;
      depth -= 1;
    } else if (!part.empty() && part != ".") {
      depth += 1;
    }
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

void file_layer_set_game_root(const std::string& host_folder) { game_root() = host_folder; }
const std::string& file_layer_game_root() { return game_root(); }

bool game_path_to_host(const char* path, std::string* host_path) {
  host_path->clear();
  // rest stays equal to path when no prefix matches, which is how the steps below tell the two
  // cases apart.
  const char* rest = path;
  for (const char* prefix : kGameRootPrefixes) {
    const size_t n = std::strlen(prefix);
    if (strncasecmp(path, prefix, n) == 0) {
      if (game_root().empty()) return false;
      *host_path = game_root();
      if (host_path->back() != '/') host_path->push_back('/');
      rest = path + n;
      break;
    }
  }
  if (rest == path) {
    // A mounted content package's root ("dlc0:\\...") names its own folder.
    const std::filesystem::path mounted = kiln::kernel::ResolveDevicePath(path);
    if (!mounted.empty()) {
      *host_path = mounted.string();
      return true;
    }
  }
  // Marks where the path's own part begins, so that ".." inside the configured root folder is not
  // judged.
  const size_t start = host_path->size();
  // Separators are converted before the check below, because steps_above_start splits at '/' only.
  for (const char* p = rest; *p; ++p) host_path->push_back(*p == '\\' ? '/' : *p);
  // A name out of a data file stays under the game root.
  if (rest != path && steps_above_start(std::string_view(*host_path).substr(start))) {
    spdlog::warn("game file {} lies outside the game root; it is not opened", path);
    host_path->clear();
    return false;
  }
  return true;
}

namespace {

// The open itself takes only a regular file, so a pipe put at the path after
// any look would not hold it up waiting for a writer. What is there but is no
// file is said; so is a file that cannot be opened, or it looks like a
// missing one (a search probes places with nothing there, which says nothing).
std::FILE* open_game_file(const std::string& host, int flags, const char* mode) {
  // Cleared so that a refusal with no system error behind it leaves cause at 0, which is reported
  // below as not a file.
  errno = 0;
  const int fd = kiln::kernel::OpenRegularFile(host, flags);
  if (fd >= 0) {
    std::FILE* stream = fdopen(fd, mode);
    // fdopen takes over the descriptor only when it succeeds; after a failure it is still ours to
    // close.
    if (stream == nullptr) close(fd);
    return stream;
  }
  // Saved at once, since stat and the logging may change errno.
  const int cause = errno;
  struct stat st;
  if (cause == 0 || (stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)))
    spdlog::warn("game file {} is not a file", host);
  else if (cause != ENOENT && cause != ENOTDIR)
    spdlog::warn("game file {} cannot be opened: {}", host, std::strerror(cause));
  return nullptr;
}

}  // namespace

GameFile* file_open(const char* path, uint32_t mode) {
  // Mode 0 reads an existing file; mode 1 creates it or empties it for writing.
  if (path == nullptr || mode > 1) return nullptr;
  std::string host;
  if (!game_path_to_host(path, &host)) return nullptr;
  std::FILE* stream = mode == 0 ? open_game_file(host, O_RDONLY, kReadMode)
                                 : open_game_file(host, O_WRONLY | O_CREAT | O_TRUNC, kWriteMode);
  if (stream == nullptr) return nullptr;
  auto* record = static_cast<FileRecord*>(std::malloc(sizeof(FileRecord)));
  if (record == nullptr) {
    std::fclose(stream);
    return nullptr;
  }
  // Zeroing leaves size_known clear, so file_get_size measures the file on its first call.
  std::memset(record, 0, sizeof *record);
  record->stream = stream;
  record->mode = mode;
  hook_file_open();
  auto* cell = static_cast<GameFile*>(std::malloc(sizeof(GameFile)));
  if (cell == nullptr) {
    std::fclose(stream);
    std::free(record);
    return nullptr;
  }
  cell->record = record;
  return cell;
}

void file_close(GameFile* file) {
  // A closed cell has a null record, so closing twice does nothing and file_close_free may follow
  // file_close.
  if (file == nullptr || file->record == nullptr) return;
  std::fclose(file->record->stream);
  std::free(file->record);
  file->record = nullptr;
}

void file_close_free(GameFile* file) {
  if (file == nullptr) return;
  file_close(file);
  std::free(file);
}

void file_ref_assign(FileRef* ref, GameFile* file) { ref->file = file; }
GameFile* file_ref_get(const FileRef* ref) { return ref->file; }

void file_ref_release(FileRef* ref) {
  if (ref->file == nullptr) return;
  file_close_free(ref->file);
}

void platform_free(void* pointer) { std::free(pointer); }
void* file_layer_malloc(size_t size) { return std::malloc(size); }

// The cell must be open, as its record is used without a test. With an item size of 1 the result
// is in bytes, and is below count at the end of the file or on an error.
uint32_t file_read(GameFile* file, void* buffer, uint32_t count) {
  return uint32_t(std::fread(buffer, 1, count, file->record->stream));
}

uint32_t file_write(GameFile* file, const void* buffer, uint32_t count) {
  return uint32_t(std::fwrite(buffer, 1, count, file->record->stream));
}

bool file_seek(GameFile* file, int32_t offset) { return std::fseek(file->record->stream, offset, SEEK_SET) == 0; }

int32_t file_tell(GameFile* file) { return int32_t(std::ftell(file->record->stream)); }

uint64_t file_get_size(GameFile* file) {
  FileRecord* r = file->record;
  // Only a file open for reading is measured, and only once; a file open for writing answers with
  // the size in its record, which file_open set to 0.
  if (r->mode != 0 || r->size_known) return r->size;
  const long p = std::ftell(r->stream);
  std::fseek(r->stream, 0, SEEK_END);
  const long size = std::ftell(r->stream);
  // Puts the position back, so the size may be asked for between two reads.
  std::fseek(r->stream, p < 0 ? 0 : p, SEEK_SET);
  r->size = size < 0 ? 0 : uint64_t(size);
  r->size_known = 1;
  return r->size;
}

int32_t file_size_by_name(const char* path) {
  std::string host;
  if (path == nullptr || !game_path_to_host(path, &host)) return -1;
  std::FILE* stream = open_game_file(host, O_RDONLY, kProbeMode);
  if (stream == nullptr) return -1;
  std::fseek(stream, 0, SEEK_END);
  const long size = std::ftell(stream);
  std::fclose(stream);
  return int32_t(size);
}

// Stores its own copy, so the caller's string may go away. A root added twice is held twice, and
// search_root_remove takes out one of them per call.
bool search_root_add(const char* root) {
  if (root == nullptr || g_search_root_count >= kSearchRootCapacity) return false;
  const size_t n = std::strlen(root) + 1;
  char* copy = new (std::nothrow) char[n];
  if (copy == nullptr) return false;
  std::memcpy(copy, root, n);
  g_search_roots[g_search_root_count] = copy;
  g_search_root_count += 1;
  return true;
}

bool search_root_remove(const char* root) {
  if (root == nullptr) return false;
  for (int32_t i = 0; i < g_search_root_count; ++i) {
    if (std::strcmp(g_search_roots[i], root) != 0) continue;
    delete[] g_search_roots[i];
    g_search_root_count -= 1;
    // The last root fills the gap, which changes the search order: removing A from A, B, C leaves
    // C, B. When the removed root is the last one, the next line clears its stale pointer.
    g_search_roots[i] = g_search_roots[g_search_root_count];
    g_search_roots[g_search_root_count] = nullptr;
    return true;
  }
  return false;
}

int32_t search_root_count() { return g_search_root_count; }

// The string belongs to the list and is gone once search_root_remove drops that root.
const char* search_root_get(int32_t index) {
  return index >= 0 && index < g_search_root_count ? g_search_roots[index] : nullptr;
}

const char** search_subdirs() { return g_search_subdirs; }

// The first hit wins, with every subdirectory of one root tried before the next root: R1 with A,
// R1 with B, then R2 with A. An empty subdirectory means the root folder itself.
GameFile* file_open_search(const char* name) {
  if (name == nullptr || g_search_root_count <= 0) return nullptr;
  char path[kPathBufferSize];
  for (int32_t i = 0; i < g_search_root_count; ++i) {
    if (g_search_subdirs[0] == nullptr) continue;
    for (int k = 0; g_search_subdirs[k] != nullptr; ++k) {
      const char* subdir = g_search_subdirs[k];
      const int n = subdir[0] == '\0'
                        ? std::snprintf(path, sizeof path, kSearchFormatRoot, g_search_roots[i], name)
                        : std::snprintf(path, sizeof path, kSearchFormatSubdir, g_search_roots[i], subdir, name);
      if (n < 0 || size_t(n) >= sizeof path) continue;  // would not fit: not tried
      for (char* p = path; *p; ++p)
        if (*p == '/') *p = '\\';
      if (GameFile* file = file_open(path, 0)) return file;
    }
  }
  return nullptr;
}

GameFile* file_open_in_base_root(const char* name, uint32_t mode) {
  if (name == nullptr) return nullptr;
  char path[kPathBufferSize];
  const int n = std::snprintf(path, sizeof path, kBaseRootFormat, const_text_get(2), name);
  if (n < 0 || size_t(n) >= sizeof path) return nullptr;
  return file_open(path, mode);
}

bool file_set_subdir_a(int32_t selector) { return pick(kSubdirTableA, selector, &g_search_subdirs[0]); }
bool file_set_subdir_b(int32_t selector) { return pick(kSubdirTableB, selector, &g_search_subdirs[1]); }

bool file_system_start(int32_t selector_a, int32_t selector_b) {
  bool ok = true;
  if (!file_set_subdir_a(selector_a)) {
    // Empty and not null, because a null first entry would end the list and hide the second one
    // too.
    g_search_subdirs[0] = "";
    ok = false;
  }
  if (!file_set_subdir_b(selector_b)) {
    g_search_subdirs[1] = "";
    ok = false;
  }
  // The call stands before ok so that the root is added even when a selector was refused.
  return search_root_add(const_text_get(2)) && ok;
}

WholeFile file_read_whole(const char* name, uint64_t limit) {
  WholeFile whole;
  GameFile* file = file_open_search(name);
  if (file == nullptr) return whole;
  whole.size = file_get_size(file);
  // The extra byte holds the terminator. Over the limit nothing is allocated, so bytes stays null.
  if (whole.size <= limit) whole.bytes.reset(new (std::nothrow) char[size_t(whole.size) + 1]);
  if (whole.bytes != nullptr) {
    if (whole.size > 0) whole.got = file_read(file, whole.bytes.get(), uint32_t(whole.size));
    // Placed after the bytes actually read, so a short read is terminated as well.
    whole.bytes[whole.got] = '\0';
  }
  file_close_free(file);
  using R = WholeFile::Result;
  // The size is tested first, because a file over the limit also has null bytes and would
  // otherwise count as a failed allocation.
  whole.result = whole.size > limit ? R::kTooLarge : whole.bytes == nullptr ? R::kNoBuffer : R::kRead;
  return whole;
}

bool file_load_whole(const char* name, std::vector<uint8_t>* bytes) {
  bytes->clear();
  const WholeFile whole = file_read_whole(name, kWholeFileLimit);
  if (!whole.whole()) return false;
  // Copies only the bytes read, without the terminator.
  bytes->assign(whole.bytes.get(), whole.bytes.get() + whole.got);
  return true;
}

}  // namespace vantor
