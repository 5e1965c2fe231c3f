/*
 * Serves file handles on host files found through a table of mapped root names. A created file
 * goes through three stages: NtCreateFile opens an unfinished file, closing the handle flushes it
 * and queues it under its root, and CommitDeviceRoot renames the queued files over their targets.
 * A failure while creating, writing or closing marks the root, and its next commit drops the queue
 * instead. The tables, the test knobs and the first failure's text share one lock that is not
 * recursive, so helpers that take it, such as NoteFileFailure, must be called without it.
 */
#include "kiln/kernel/kernel_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kiln/kernel/kernel_objects.h"

namespace kiln::kernel {

namespace {

// A file created for writing is written beside its place; closed after
// every write succeeded and flushed to the disk, it waits for its root's
// commit (the package's close), which renames it over the old file. So a
// write cut short, failed, or not committed leaves the previous file.
struct OpenFile {
  std::FILE* stream = nullptr;
  std::string root;
  std::filesystem::path target;  // set while the file is a new one
  std::filesystem::path temp;
  bool failed = false;
  // Set when the test cut stopped a write; close_file then leaves the unfinished file on the disk
  // instead of removing it.
  bool cut_short = false;
  // Bytes taken over all writes to the file: the cut limits this total, not a single write.
  size_t written = 0;
};

struct FileState {
  std::mutex lock;
  std::map<std::string, std::filesystem::path> roots;
  std::unordered_map<X_HANDLE, std::shared_ptr<OpenFile>> files;
  // Per root: the closed new files (unfinished, final) its commit renames,
  // and the roots where a new file failed: their commit puts nothing in place.
  std::map<std::string, std::vector<std::pair<std::filesystem::path, std::filesystem::path>>> pending;
  std::set<std::string> failed_roots;
  std::string failure;
  bool io_failure = false;
  bool create_failure = false;
  std::optional<size_t> write_cut;
};

FileState& state() {
  static FileState* s = new FileState;  // handles may close during exit
  return *s;
}

// ResolveDevicePath takes the name up to the first ':', so a root with one in its name could not
// be found again.
bool root_name_ok(std::string_view name) {
  return !name.empty() && name.find_first_of(":\\/") == std::string_view::npos;
}

// Reads errno, so it must come right after the call that failed, and with the state lock free.
void note_errno(const std::filesystem::path& path) { NoteFileFailure(path, std::strerror(errno)); }

std::shared_ptr<OpenFile> find(X_HANDLE handle) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto it = state().files.find(handle);
  return it == state().files.end() ? nullptr : it->second;
}

// Callers hold the state lock. A file that cannot be removed is passed over, and the list ends up
// empty either way.
void drop_pending(std::vector<std::pair<std::filesystem::path, std::filesystem::path>>& files) {
  std::error_code ec;
  for (const auto& [temp, target] : files) std::filesystem::remove(temp, ec);
  files.clear();
}

// Closes the stream; a new file that was written whole waits for its root's commit.
void close_file(OpenFile& file) {
  if (!file.stream) return;
  if (file.target.empty()) {
    std::fclose(file.stream);
    return;
  }
  // The order matters: fflush hands the stream's buffer to the kernel, and only then can fsync put
  // those bytes on the disk. Without both, a later rename could replace the old file with one
  // whose data is lost in a power failure.
  bool ok = !file.failed && std::fflush(file.stream) == 0 && ::fsync(fileno(file.stream)) == 0;
  // fclose stands left of the && so that the stream is closed even when an earlier step failed.
  ok = std::fclose(file.stream) == 0 && ok;
  if (!ok && !file.failed) note_errno(file.temp);
  file.stream = nullptr;
  std::error_code ec;
  if (!ok) {
    // A cut write keeps its unfinished file, as a machine stopped there
    // would; the next start removes it.
    if (!file.cut_short) std::filesystem::remove(file.temp, ec);
    std::lock_guard<std::mutex> guard(state().lock);
    state().failed_roots.insert(file.root);
    return;
  }
  std::lock_guard<std::mutex> guard(state().lock);
  state().pending[file.root].emplace_back(file.temp, file.target);
}

}  // namespace

// The queue is moved out under the lock and the renames run after it is released, since note_errno
// takes the same lock. The queue is used up whatever the result, so a second commit does not retry
// a failed rename.
bool CommitDeviceRoot(std::string_view name, bool replace_all) {
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> files;
  std::filesystem::path folder;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    auto root = state().roots.find(std::string(name));
    if (root != state().roots.end()) folder = root->second;
    auto it = state().pending.find(std::string(name));
    if (it != state().pending.end()) {
      files = std::move(it->second);
      state().pending.erase(it);
    }
    // Erasing tests and clears the mark in one step: this commit fails, and the next one starts
    // afresh.
    if (state().failed_roots.erase(std::string(name)) != 0) {
      // A package with a file that did not complete keeps what it held.
      drop_pending(files);
      return false;
    }
  }
  bool ok = true;
  std::error_code ec;
  for (const auto& [temp, target] : files) {
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
      note_errno(target);
      std::filesystem::remove(temp, ec);
      ok = false;
      // One failed rename does not stop the others, so a false result can still leave some new
      // files in place.
      continue;
    }
    SyncFolder(target.parent_path());
  }
  if (replace_all && ok && !folder.empty()) {
    // Only what was written now is left: the rest belonged to the old package.
    std::vector<std::filesystem::path> old;
    // Paths are collected first and removed afterwards, so the tree does not change under the
    // iterator. An error ends the walk without throwing.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code type_ec;
      // is_regular_file follows links, so a link to a file passes the first test; the second one
      // spares it.
      if (!it->is_regular_file(type_ec) || it->is_symlink(type_ec)) continue;
      bool kept = false;
      for (const auto& [temp, target] : files) kept = kept || it->path() == target;
      if (!kept) old.push_back(it->path());
    }
    for (const auto& path : old) std::filesystem::remove(path, ec);
  }
  return ok;
}

bool MapDeviceRoot(std::string_view name, const std::filesystem::path& host_folder) {
  if (!root_name_ok(name)) return false;
  std::lock_guard<std::mutex> guard(state().lock);
  state().roots[std::string(name)] = host_folder;
  // What an earlier mapping left uncommitted is not committed now.
  drop_pending(state().pending[std::string(name)]);
  state().failed_roots.erase(std::string(name));
  return true;
}

bool UnmapDeviceRoot(std::string_view name) {
  std::lock_guard<std::mutex> guard(state().lock);
  drop_pending(state().pending[std::string(name)]);
  state().failed_roots.erase(std::string(name));
  return state().roots.erase(std::string(name)) != 0;
}

bool DeviceRootMapped(std::string_view name) {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().roots.count(std::string(name)) != 0;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// For a target "a" the names tried are a.new, a.1.new, and so on up to a.99.new. Only a folder
// moves the search on: any other entry ends it, and a failing fopen returns null with its own
// errno. A leftover unfinished file is emptied by the "w+b" mode.
std::FILE* OpenUnfinishedFile(const std::filesystem::path& target, std::filesystem::path* temp) {
  std::filesystem::path name = target;
  name += kUnfinishedFileSuffix;
  for (int n = 1;; ++n) {
    const HostEntry entry = HostEntryAt(name);
    if (entry != HostEntry::kFolder) {
      *temp = name;
      return std::fopen(name.c_str(), "w+b");
    }
    if (n > 99) {
      errno = EEXIST;
      return nullptr;
    }
    name = target;
    name += "." + std::to_string(n) + kUnfinishedFileSuffix;
  }
}

HostEntry HostEntryAt(const std::filesystem::path& host) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(host, ec);
  // Two errors mean that nothing is there: the name is missing, or something on the way to it is
  // not a folder. Any other error leaves the question open and must not be reported as kNone.
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
    return HostEntry::kUnexamined;
  if (!std::filesystem::exists(status)) return HostEntry::kNone;
  if (std::filesystem::is_directory(status)) return HostEntry::kFolder;
  return std::filesystem::is_regular_file(status) ? HostEntry::kFile : HostEntry::kNotAFile;
}

int OpenRegularFile(const std::filesystem::path& host, int flags) {
  // O_NONBLOCK keeps the open of a pipe from waiting for its other end; it is taken off again
  // below once the descriptor proves to be a regular file. The mode 0666 matters only when the
  // flags hold O_CREAT.
  const int fd = ::open(host.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st;
  const int status = ::fcntl(fd, F_GETFL);
  // fstat examines what was really opened, so a path swapped since an earlier look cannot mislead
  // the check.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 ||
      ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// With "save" mapped to /s, "save:\a\\b/c" gives /s/a/b/c: both slashes separate, and empty parts
// are skipped. "save:" alone gives the folder itself. The root is copied under the lock, and the
// rest is worked out without it.
std::filesystem::path ResolveDevicePath(std::string_view path) {
  const size_t colon = path.find(':');
  if (colon == std::string_view::npos) return {};
  std::filesystem::path host;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    auto it = state().roots.find(std::string(path.substr(0, colon)));
    if (it == state().roots.end()) return {};
    host = it->second;
  }
  std::string_view rest = path.substr(colon + 1);
  while (!rest.empty()) {
    const size_t end = rest.find_first_of("\\/");
    const std::string_view part = rest.substr(0, end);
    if (part == "." || part == ".." || part.find(':') != std::string_view::npos) return {};
    if (!part.empty()) host /= std::string(part);
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  return host;
}

X_STATUS NtCreateFile(X_HANDLE* handle, uint32_t desired_access, std::string_view path, uint32_t share_access,
                      uint32_t disposition, uint32_t attributes) {
  if (!handle) return X_STATUS_INVALID_PARAMETER;
  *handle = kInvalidFileHandle;
  const std::filesystem::path host = ResolveDevicePath(path);
  if (host.empty()) return X_STATUS_NO_SUCH_FILE;
  const char* mode = nullptr;
  if (disposition == kFileOpenExisting)
    mode = (desired_access & kFileGenericWrite) ? "r+b" : "rb";
  else if (disposition == kFileCreateAlways)
    mode = "w+b";
  else
    return X_STATUS_INVALID_PARAMETER;
  // Looking first gives a missing file, a folder and other entries their own status;
  // OpenRegularFile checks the type again on the opened descriptor.
  if (disposition == kFileOpenExisting) {
    const HostEntry entry = HostEntryAt(host);
    if (entry == HostEntry::kNone) return X_STATUS_NO_SUCH_FILE;
    if (entry == HostEntry::kFolder) return X_STATUS_FILE_IS_A_DIRECTORY;
    if (entry != HostEntry::kFile) return X_STATUS_ACCESS_DENIED;
  }
  auto file = std::make_shared<OpenFile>();
  if (disposition == kFileCreateAlways) {
    file->root = std::string(path.substr(0, path.find(':')));
    file->target = host;
    file->temp = host;
    file->temp += kUnfinishedFileSuffix;
    // The knob is copied under the lock, and the file is made after its release because note_errno
    // below locks again.
    bool refused;
    {
      std::lock_guard<std::mutex> guard(state().lock);
      refused = state().create_failure;
    }
    if (!refused) file->stream = OpenUnfinishedFile(host, &file->temp);
    if (!file->stream) {
      if (!refused) note_errno(file->temp);
      // A package whose file could not be made is not replaced.
      std::lock_guard<std::mutex> guard(state().lock);
      state().failed_roots.insert(file->root);
      return X_STATUS_UNSUCCESSFUL;
    }
  } else if (const int fd = OpenRegularFile(host, (desired_access & kFileGenericWrite) ? O_RDWR : O_RDONLY);
             fd >= 0) {
    file->stream = ::fdopen(fd, mode);
    if (!file->stream) ::close(fd);
  }
  // The file is there: one that cannot be opened is not a missing one.
  if (!file->stream) return X_STATUS_ACCESS_DENIED;
  // Closing the kernel's handle drops the record and with it the stream.
  auto cell = std::make_shared<X_HANDLE>(kInvalidFileHandle);
  // The callback needs the handle, which is known only once this call returns, so both share a
  // cell that is filled in afterwards. The record leaves the table under the lock, but close_file
  // runs outside it because it takes the lock itself.
  const X_HANDLE h = ObCreateExternalHandle([cell] {
    std::shared_ptr<OpenFile> closing;
    {
      std::lock_guard<std::mutex> guard(state().lock);
      auto it = state().files.find(*cell);
      if (it == state().files.end()) return;
      closing = std::move(it->second);
      state().files.erase(it);
    }
    close_file(*closing);
  });
  {
    // The cell and the table entry are set under one lock, so the callback finds either both or
    // neither.
    std::lock_guard<std::mutex> guard(state().lock);
    *cell = h;
    state().files[h] = std::move(file);
  }
  *handle = h;
  return X_STATUS_SUCCESS;
}

X_STATUS NtReadFile(X_HANDLE handle, void* buffer, uint32_t length, uint32_t* done) {
  if (done) *done = 0;
  auto file = find(handle);
  if (!file) return X_STATUS_INVALID_HANDLE;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    if (state().io_failure) return X_STATUS_UNSUCCESSFUL;
  }
  const size_t n = std::fread(buffer, 1, length, file->stream);
  if (done) *done = uint32_t(n);
  // Reaching the end of the file is a success with fewer bytes, down to 0; only a stream error
  // fails the read.
  return std::ferror(file->stream) ? X_STATUS_UNSUCCESSFUL : X_STATUS_SUCCESS;
}

X_STATUS NtWriteFile(X_HANDLE handle, const void* buffer, uint32_t length, uint32_t* done) {
  if (done) *done = 0;
  auto file = find(handle);
  if (!file) return X_STATUS_INVALID_HANDLE;
  std::optional<size_t> cut;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    if (state().io_failure) {
      file->failed = true;
      return X_STATUS_UNSUCCESSFUL;
    }
    cut = state().write_cut;
  }
  size_t allowed = length;
  bool stopped = false;
  if (cut && !file->target.empty()) {
    // With a cut of 10 and 8 bytes written, a write of 4 is allowed 2 and stops there. Files
    // opened as existing have no target and are not cut.
    allowed = file->written >= *cut ? 0 : std::min<size_t>(length, *cut - file->written);
    // The machine stops once the cut is reached, even after the last byte.
    stopped = file->written + allowed >= *cut;
  }
  const size_t n = std::fwrite(buffer, 1, allowed, file->stream);
  file->written += n;
  if (done) *done = uint32_t(n);
  // Flushing on each write makes an error such as a full disk show up in this call and not first
  // at the close.
  const bool ok = !stopped && n == length && std::fflush(file->stream) == 0;
  if (!ok && !stopped && !file->target.empty()) note_errno(file->temp);
  if (!ok) {
    // Pushes out the bytes taken before the cut, so that the unfinished file holds them. The
    // failed mark is not cleared by later writes: close_file will not queue the file.
    std::fflush(file->stream);
    file->failed = true;
    file->cut_short = stopped;
  }
  return ok ? X_STATUS_SUCCESS : X_STATUS_UNSUCCESSFUL;
}

X_STATUS NtQueryFileSize(X_HANDLE handle, uint64_t* size) {
  auto file = find(handle);
  if (!file || !size) return X_STATUS_INVALID_HANDLE;
  // The size is found by seeking to the end; the old position is then restored so that the next
  // read or write goes on where it was.
  const long at = std::ftell(file->stream);
  std::fseek(file->stream, 0, SEEK_END);
  const long end = std::ftell(file->stream);
  std::fseek(file->stream, at, SEEK_SET);
  if (end < 0) return X_STATUS_UNSUCCESSFUL;
  *size = uint64_t(end);
  return X_STATUS_SUCCESS;
}

uint64_t FileTimeFromUnix(int64_t seconds, int64_t nanoseconds) {
  // 1601-01-01 to 1970-01-01, in ticks of 100 ns.
  constexpr int64_t kEpochTicks = 116444736000000000;
  // 1 second and 250 ns add 10,000,002 ticks to the epoch's count, as the odd 50 ns are cut off.
  // Times before 1601 would be negative and become 0.
  const int64_t ticks = kEpochTicks + seconds * 10000000 + nanoseconds / 100;
  return ticks < 0 ? 0 : uint64_t(ticks);
}

X_STATUS NtQueryFileTimes(X_HANDLE handle, uint64_t* creation, uint64_t* last_access, uint64_t* last_write) {
  auto file = find(handle);
  if (!file) return X_STATUS_INVALID_HANDLE;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    if (state().io_failure) return X_STATUS_UNSUCCESSFUL;
  }
  struct stat st;
  if (::fstat(fileno(file->stream), &st) != 0) return X_STATUS_UNSUCCESSFUL;
  // The host keeps no creation time: the last status change stands for it.
  if (creation) *creation = FileTimeFromUnix(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
  if (last_access) *last_access = FileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
  if (last_write) *last_write = FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  return X_STATUS_SUCCESS;
}

bool FolderTakesFiles(const std::filesystem::path& folder, std::string* why) {
  {
    std::lock_guard<std::mutex> guard(state().lock);
    if (state().create_failure) {
      if (why) *why = "no file can be created";
      return false;
    }
  }
  // A file with no name goes with its descriptor; where the file system has
  // none, a named one is unlinked as soon as it is open.
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  // These errors can mean that nameless files are not supported here. Others, such as a denied
  // permission, would stop a named file as well and are reported at once.
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    const std::filesystem::path probe = folder / ".storage_probe";
    ::unlink(probe.c_str());  // one a kill left
    // O_EXCL makes the open fail if something still stands at that name, instead of writing into
    // it.
    fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) ::unlink(probe.c_str());
  }
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  // A full disk may still take an empty file: the blocks must fit as well.
  std::vector<uint8_t> block(16384, 0);
  bool ok = true;
  for (size_t done = 0; ok && done < block.size();) {
    const ssize_t n = ::write(fd, block.data() + done, block.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 sets no errno, so a reason is supplied for the message below. Short
    // writes just go round the loop again for the rest.
    if (n == 0) errno = ENOSPC;
    ok = n > 0;
    if (ok) done += size_t(n);
  }
  // A file system may put off finding room for the blocks until they are flushed, so the writes
  // alone do not prove that they fit.
  ok = ok && ::fsync(fd) == 0;
  // The text is taken before close, which may change errno.
  if (!ok && why) *why = std::strerror(errno);
  ::close(fd);
  return ok;
}

void NoteFileFailure(const std::filesystem::path& path, const std::string& reason) {
  std::lock_guard<std::mutex> guard(state().lock);
  if (state().failure.empty()) state().failure = path.string() + ": " + reason;
}

std::string TakeFileFailure() {
  std::lock_guard<std::mutex> guard(state().lock);
  return std::exchange(state().failure, std::string());
}

// Lasts until it is switched off, unlike the counted failures of InjectKernelFault.
void SetFileIoFailure(bool fail) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().io_failure = fail;
}

void SetFileCreateFailure(bool fail) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().create_failure = fail;
}

// An empty value lifts the limit, while 0 stops a created file at its first write.
void SetFileWriteCut(std::optional<size_t> n) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().write_cut = n;
}

}  // namespace kiln::kernel
