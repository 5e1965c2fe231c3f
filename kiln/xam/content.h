// Content storage: each user slot's saved data kept as files under the user
// data root, one file per user slot and container, as the platform's content
// packages would hold them. Writes are atomic (new file, flush, rename over
// the old one), so a write cut short at any byte leaves the previous data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kiln::xam {

// The host sets the user data root before the title runs. Setting it also
// removes what writes cut short by a kill left beside their containers (the
// containers keep their previous data), puts back in its place what a kill
// left being set aside, and reports a root that is not a folder (nothing
// can be saved under it until it is set aside or moved away).
void content_set_user_data_root(const std::filesystem::path& root);
std::filesystem::path content_user_data_root();

// Where a container of a user slot lives; empty for a bad name or slot.
std::filesystem::path content_file_path(uint32_t user_index, std::string_view container);

// Results are platform error codes: 0 success, X_ERROR_FILE_NOT_FOUND when no
// data was saved yet (no file at the container's place), X_ERROR_INVALID_PARAMETER
// for a bad name or slot, X_ERROR_FUNCTION_FAILED for an I/O failure (also a
// file there that cannot be opened, a folder in its place, or a place that
// cannot be examined),
// X_ERROR_INSUFFICIENT_BUFFER when the
// stored data is larger than max_size.
uint32_t content_write(uint32_t user_index, std::string_view container, std::span<const uint8_t> data);
uint32_t content_read(uint32_t user_index, std::string_view container, std::vector<uint8_t>& out,
                      size_t max_size);

// Test knob: every later write (of containers and of package files) stops
// after n bytes, as if the machine lost power there (the new file is left behind unfinished, nothing is renamed and
// the write reports failure). nullopt restores normal writes.
void content_set_write_cut_for_test(std::optional<size_t> n);

inline constexpr uint32_t kContentUserSlots = 4;

// ---- Content packages: one host folder per package,
// <user data root>/content/<owner xuid>/<title id>/<content type>/<file name>/
// (owner 0 for marketplace content), on the one stand-in device.

struct XOVERLAPPED;

inline constexpr uint32_t kContentDevice = 1;
inline constexpr uint32_t kContentTypeSavedGame = 1;
inline constexpr uint32_t kContentTypeMarketplace = 2;

// The console's content descriptor as enumerations return it.
struct XCONTENT_DATA {
  uint32_t device_id = 0;
  uint32_t content_type = 0;
  char display_name[256] = {};
  char file_name[42] = {};
};

// The title id the package folders are named by (0 until set).
void content_set_title_id(uint32_t title_id);

// Enumerates the user's packages of the type on the device (0: any device);
// marketplace packages include those of no owner. Fails with 1627 when a
// folder of them cannot be read or searched, or when a file stands where a
// folder of their tree should be; a missing one holds none. Something other
// than a folder in a package's place (the stand-in's own side files aside)
// is listed: its open fails as a damaged package's.
uint32_t XamContentCreateEnumerator(uint32_t user_index, uint32_t device_id, uint32_t content_type, uint32_t flags,
                                    uint32_t items, uint32_t* buffer_size, uint32_t* handle);
// Dispositions: 1 create new, 2 create always, 3 open existing, 4 open
// always. Create always replaces the package when it is closed: the files
// written replace their old ones, the package's other files go and the
// opening user becomes its creator; a write cut short or a failed close keeps
// the previous package. Completion maps root_name (without
// ':') onto the package's folder; opening a missing package fails with
// 0x80070003, and one whose place holds no folder but a file (or whose
// creator mark's place holds a folder) fails as damaged (1392 for a saved
// game, 0x80070570 for marketplace content).
uint32_t XamContentCreateEx(uint32_t user_index, const char* root_name, const XCONTENT_DATA* content,
                            uint32_t disposition, uint32_t* disposition_out, uint32_t* license_mask,
                            uint32_t cache_size, uint64_t content_size, XOVERLAPPED* overlapped);
// Completion commits the files written into the package (each replacing its
// old one) and unmaps the root; a close that fails commits nothing.
uint32_t XamContentClose(const char* root_name, XOVERLAPPED* overlapped);
uint32_t XamContentGetCreator(uint32_t user_index, const XCONTENT_DATA* content, uint32_t* is_creator,
                              uint64_t* creator_xuid, XOVERLAPPED* overlapped);
// 0 while the device is there, 1167 once a test removed it or once a save
// failed on it and it took no file at all (for as long as the user data
// root stays the same; the system then says its storage devices changed).
uint32_t XamContentGetDeviceState(uint32_t device_id, XOVERLAPPED* overlapped);
// Completes with the chosen device in *device (0 when cancelled).
uint32_t XamShowDeviceSelectorUI(uint32_t user_index, uint32_t content_type, uint32_t flags, uint64_t total_size,
                                 uint32_t* device, XOVERLAPPED* overlapped);
uint32_t XamContentCalculateSize(uint64_t data_size, uint32_t directories);

// Moves what stands at a file's place in the user's package (a file, or a
// folder in its stead) out of the package, to
// <owner>/<title id>/set_aside/<package>.<file> beside the content type
// folders (".2", ".3", ... added when taken), where no enumeration lists it
// and no close of the package removes it. 0 with *kept set once moved,
// X_ERROR_FILE_NOT_FOUND when nothing is there, X_ERROR_INVALID_PARAMETER for
// a bad name or user, X_ERROR_FUNCTION_FAILED when it cannot be moved.
uint32_t content_package_file_set_aside(uint32_t user_index, uint32_t content_type, std::string_view package,
                                        std::string_view file, std::filesystem::path* kept);
// A place high in the tree (the title's folder or one above it, or the
// set_aside folder) is renamed to <name><this> beside itself while the
// folder that keeps it is made, and then moved into that folder. A kill in
// between leaves it so: the next content_set_user_data_root puts it back.
inline constexpr const char kSetAsideUnderwaySuffix[] = ".being_set_aside";

// Moves what stands in the place of the user's package folder, or of a
// folder above it up to the user data root, when it is not a folder (a file, say,
// which no package can be made under) to set_aside/<its name>, as above (the
// set_aside folder made where the title's folder belongs); and a folder
// standing in the place of the package's creator mark, to
// set_aside/<package>.creator. 0 with each
// place moved to added to *kept, X_ERROR_FILE_NOT_FOUND when nothing needed
// moving, X_ERROR_INVALID_PARAMETER for a bad name or user,
// X_ERROR_FUNCTION_FAILED when one cannot be moved.
uint32_t content_package_set_aside(uint32_t user_index, uint32_t content_type, std::string_view package,
                                   std::vector<std::filesystem::path>* kept);

// ---- Test interface.
// Makes the package folder (with a creator other than the owner when given)
// and answers it, empty when the names are bad.
std::filesystem::path ContentPackageCreateForTest(uint64_t owner_xuid, uint32_t content_type,
                                                  std::string_view file_name, std::string_view display_name,
                                                  std::optional<uint64_t> creator_xuid = std::nullopt);
void ContentDeviceRemoveForTest(uint32_t device_id);
// Every device back, the selector choosing the stand-in device.
void ContentDevicesResetForTest();
void DeviceSelectorChoiceForTest(uint32_t device);

}  // namespace kiln::xam
