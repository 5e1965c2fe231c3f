// Files under device roots: a root name ("save:", "dlc0:") stands for a host
// folder while it is mapped; paths are "root:\folder\file". The content
// services map and unmap the roots of open packages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "kiln/kernel/kernel_types.h"

namespace kiln::kernel {

// Maps the root name (without ':') onto the host folder, replacing an
// earlier mapping of the name. False for an empty name or one with ':', '\'
// or '/'.
bool MapDeviceRoot(std::string_view name, const std::filesystem::path& host_folder);
// False when the name was not mapped.
bool UnmapDeviceRoot(std::string_view name);
bool DeviceRootMapped(std::string_view name);
// The host path of "root:\a\b": empty when the root is not mapped or a
// component is "." or ".." (a path may not leave its root).
std::filesystem::path ResolveDevicePath(std::string_view path);

// Access and disposition values the callers pass.
constexpr uint32_t kFileGenericRead = 0x80000000;
constexpr uint32_t kFileGenericWrite = 0x40000000;
constexpr uint32_t kFileCreateAlways = 2;
constexpr uint32_t kFileOpenExisting = 3;

constexpr X_HANDLE kInvalidFileHandle = 0xFFFFFFFF;

// Opens (disposition 3) or creates and truncates (disposition 2) the file;
// the handle is closed with NtClose. Fails with X_STATUS_NO_SUCH_FILE when
// the path does not resolve or the file is missing.
X_STATUS NtCreateFile(X_HANDLE* handle, uint32_t desired_access, std::string_view path, uint32_t share_access,
                      uint32_t disposition, uint32_t attributes);
// Synchronous; *done gets the bytes moved.
X_STATUS NtReadFile(X_HANDLE handle, void* buffer, uint32_t length, uint32_t* done);
X_STATUS NtWriteFile(X_HANDLE handle, const void* buffer, uint32_t length, uint32_t* done);
X_STATUS NtQueryFileSize(X_HANDLE handle, uint64_t* size);

// Tests: the next reads (and writes) fail with X_STATUS_UNSUCCESSFUL.
void SetFileIoFailure(bool fail);

}  // namespace kiln::kernel
