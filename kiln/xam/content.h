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
// containers keep their previous data).
void content_set_user_data_root(const std::filesystem::path& root);
std::filesystem::path content_user_data_root();

// Where a container of a user slot lives; empty for a bad name or slot.
std::filesystem::path content_file_path(uint32_t user_index, std::string_view container);

// Results are platform error codes: 0 success, X_ERROR_FILE_NOT_FOUND when no
// data was saved yet, X_ERROR_INVALID_PARAMETER for a bad name or slot,
// X_ERROR_FUNCTION_FAILED for an I/O failure, X_ERROR_INSUFFICIENT_BUFFER when
// the stored data is larger than max_size.
uint32_t content_write(uint32_t user_index, std::string_view container, std::span<const uint8_t> data);
uint32_t content_read(uint32_t user_index, std::string_view container, std::vector<uint8_t>& out,
                      size_t max_size);

// Test knob: every later write stops after n bytes, as if the machine lost
// power there (the new file is left behind unfinished, nothing is renamed and
// the write reports failure). nullopt restores normal writes.
void content_set_write_cut_for_test(std::optional<size_t> n);

inline constexpr uint32_t kContentUserSlots = 4;

}  // namespace kiln::xam
