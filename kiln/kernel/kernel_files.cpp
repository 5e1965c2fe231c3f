#include "kiln/kernel/kernel_files.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "kiln/kernel/kernel_objects.h"

namespace kiln::kernel {

namespace {

struct OpenFile {
  std::FILE* stream = nullptr;
  ~OpenFile() {
    if (stream) std::fclose(stream);
  }
};

struct FileState {
  std::mutex lock;
  std::map<std::string, std::filesystem::path> roots;
  std::unordered_map<X_HANDLE, std::shared_ptr<OpenFile>> files;
  bool io_failure = false;
};

FileState& state() {
  static FileState* s = new FileState;  // handles may close during exit
  return *s;
}

bool root_name_ok(std::string_view name) {
  return !name.empty() && name.find_first_of(":\\/") == std::string_view::npos;
}

std::shared_ptr<OpenFile> find(X_HANDLE handle) {
  std::lock_guard<std::mutex> guard(state().lock);
  auto it = state().files.find(handle);
  return it == state().files.end() ? nullptr : it->second;
}

}  // namespace

bool MapDeviceRoot(std::string_view name, const std::filesystem::path& host_folder) {
  if (!root_name_ok(name)) return false;
  std::lock_guard<std::mutex> guard(state().lock);
  state().roots[std::string(name)] = host_folder;
  return true;
}

bool UnmapDeviceRoot(std::string_view name) {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().roots.erase(std::string(name)) != 0;
}

bool DeviceRootMapped(std::string_view name) {
  std::lock_guard<std::mutex> guard(state().lock);
  return state().roots.count(std::string(name)) != 0;
}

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
  std::error_code ec;
  if (disposition == kFileOpenExisting && !std::filesystem::is_regular_file(host, ec)) return X_STATUS_NO_SUCH_FILE;
  auto file = std::make_shared<OpenFile>();
  file->stream = std::fopen(host.c_str(), mode);
  if (!file->stream) return X_STATUS_NO_SUCH_FILE;
  // Closing the kernel's handle drops the record and with it the stream.
  auto cell = std::make_shared<X_HANDLE>(kInvalidFileHandle);
  const X_HANDLE h = ObCreateExternalHandle([cell] {
    std::lock_guard<std::mutex> guard(state().lock);
    state().files.erase(*cell);
  });
  {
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
  return std::ferror(file->stream) ? X_STATUS_UNSUCCESSFUL : X_STATUS_SUCCESS;
}

X_STATUS NtWriteFile(X_HANDLE handle, const void* buffer, uint32_t length, uint32_t* done) {
  if (done) *done = 0;
  auto file = find(handle);
  if (!file) return X_STATUS_INVALID_HANDLE;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    if (state().io_failure) return X_STATUS_UNSUCCESSFUL;
  }
  const size_t n = std::fwrite(buffer, 1, length, file->stream);
  if (done) *done = uint32_t(n);
  return (n == length && std::fflush(file->stream) == 0) ? X_STATUS_SUCCESS : X_STATUS_UNSUCCESSFUL;
}

X_STATUS NtQueryFileSize(X_HANDLE handle, uint64_t* size) {
  auto file = find(handle);
  if (!file || !size) return X_STATUS_INVALID_HANDLE;
  const long at = std::ftell(file->stream);
  std::fseek(file->stream, 0, SEEK_END);
  const long end = std::ftell(file->stream);
  std::fseek(file->stream, at, SEEK_SET);
  if (end < 0) return X_STATUS_UNSUCCESSFUL;
  *size = uint64_t(end);
  return X_STATUS_SUCCESS;
}

void SetFileIoFailure(bool fail) {
  std::lock_guard<std::mutex> guard(state().lock);
  state().io_failure = fail;
}

}  // namespace kiln::kernel
