// Files under device roots: a root name ("save:", "dlc0:") stands for a host
// folder while it is mapped; paths are "root:\folder\file". The content
// services map and unmap the roots of open packages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kiln/kernel/kernel_types.h"

namespace kiln::kernel {

// Maps the root name (without ':') onto the host folder, replacing an
// earlier mapping of the name. False for an empty name or one with ':', '\'
// or '/'.
bool MapDeviceRoot(std::string_view name, const std::filesystem::path& host_folder);
// False when the name was not mapped. New files written under the root and
// not committed are dropped, as is what a new mapping of the name replaces.
bool UnmapDeviceRoot(std::string_view name);
// Puts the new files closed under the root in place of their old ones;
// false when one could not be renamed (its old file stays), and false with
// nothing put in place when a file created under the root failed. replace_all
// also removes the root's other files, once every rename succeeded.
bool CommitDeviceRoot(std::string_view name, bool replace_all = false);
bool DeviceRootMapped(std::string_view name);
// The host path of "root:\a\b": empty when the root is not mapped or a
// component is "." or ".." (a path may not leave its root).
std::filesystem::path ResolveDevicePath(std::string_view path);

// Flushes the folder's entries to the disk, so a file renamed into it stays
// renamed after a power loss.
void SyncFolder(const std::filesystem::path& folder);

// What stands where a saved file is read from. A pipe or a device is no
// missing file: its open would wait for a writer, and taken for none it would
// be saved over. Nor is a folder: no save can replace it, so taken for none
// every later save would fail. A path that cannot be examined (a folder on
// the way that cannot be searched) may hold the file.
enum class HostEntry { kNone, kFile, kFolder, kNotAFile, kUnexamined };
HostEntry HostEntryAt(const std::filesystem::path& host);
// Opens the file at host (O_RDONLY, O_RDWR, or O_WRONLY with O_CREAT and
// O_TRUNC) for reads and writes that block as usual, without waiting in the
// open itself: a pipe put there after HostEntryAt looked would. -1 when the
// open fails (errno says why) or what it opened is no regular file (errno
// left as it was).
int OpenRegularFile(const std::filesystem::path& host, int flags);

// Access and disposition values the callers pass.
constexpr uint32_t kFileGenericRead = 0x80000000;
constexpr uint32_t kFileGenericWrite = 0x40000000;
constexpr uint32_t kFileCreateAlways = 2;
constexpr uint32_t kFileOpenExisting = 3;

constexpr X_HANDLE kInvalidFileHandle = 0xFFFFFFFF;

// Opens (disposition 3) or creates (disposition 2) the file; the handle is
// closed with NtClose. A created file is written as "<name>.new" (see
// OpenUnfinishedFile) and replaces
// the file of its name only when its root is committed after it was closed
// with every write succeeded, so a write cut short, failed or not committed
// leaves the previous file. Fails with X_STATUS_NO_SUCH_FILE when
// the path does not resolve or the file is missing, with
// X_STATUS_ACCESS_DENIED when it cannot be examined or opened.
X_STATUS NtCreateFile(X_HANDLE* handle, uint32_t desired_access, std::string_view path, uint32_t share_access,
                      uint32_t disposition, uint32_t attributes);
// Synchronous; *done gets the bytes moved.
X_STATUS NtReadFile(X_HANDLE handle, void* buffer, uint32_t length, uint32_t* done);
X_STATUS NtWriteFile(X_HANDLE handle, const void* buffer, uint32_t length, uint32_t* done);
X_STATUS NtQueryFileSize(X_HANDLE handle, uint64_t* size);
// The file's times in the platform's form (100-nanosecond ticks since
// 1601-01-01); any output may be null. Fails with the reads' test failure.
X_STATUS NtQueryFileTimes(X_HANDLE handle, uint64_t* creation, uint64_t* last_access, uint64_t* last_write);
// A host time (seconds and nanoseconds since 1970) in that form.
uint64_t FileTimeFromUnix(int64_t seconds, int64_t nanoseconds);

inline constexpr const char* kUnfinishedFileSuffix = ".new";

// Opens a new file for writing ("w+b"), to be renamed over target once
// written: "<target>.new", or, when a folder stands there (which no open
// for writing takes), the first "<target>.<n>.new" that is no folder, so
// that place does not fail every save. *temp gets the name; null when none
// can be made (errno says why).
std::FILE* OpenUnfinishedFile(const std::filesystem::path& target, std::filesystem::path* temp);

// Whether a new file of a few blocks can be written into the folder and
// flushed to the disk; leaves nothing behind. False, with the host's reason
// in *why, when the storage takes no file at all (read-only, full, or
// refused by the test knob below), so a failed save is the device's fault
// and not one of its places'.
bool FolderTakesFiles(const std::filesystem::path& folder, std::string* why);

// Why a write under a device root failed, for the line that reports the
// save: "<path>: <reason>" of the first host failure since the last take
// (what follows it is its consequence), empty when none happened.
void NoteFileFailure(const std::filesystem::path& path, const std::string& reason);
std::string TakeFileFailure();

// Tests: the next reads (and writes, and time queries) fail with
// X_STATUS_UNSUCCESSFUL.
void SetFileIoFailure(bool fail);
// Tests: creating a file for writing fails, as on storage that takes none
// (FolderTakesFiles answers false too).
void SetFileCreateFailure(bool fail);
// Tests: a created file takes at most n bytes, as if the machine lost power
// there (the unfinished file stays, nothing is renamed, the write fails).
void SetFileWriteCut(std::optional<size_t> n);

}  // namespace kiln::kernel
