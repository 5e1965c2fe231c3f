// The entry module's container header: magic, the fixed header fields and
// the optional headers the runtime needs (entry point, image base, execution
// info). The module's code is not read: the title's code is native.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kiln {

inline constexpr uint32_t kXexMagic = 0x58455832;  // "XEX2"
inline constexpr uint32_t kXexKeyEntryPoint = 0x00010100;
inline constexpr uint32_t kXexKeyImageBase = 0x00010201;
inline constexpr uint32_t kXexKeyExecutionInfo = 0x00040006;
inline constexpr size_t kXexFixedHeaderSize = 24;
inline constexpr size_t kXexExecutionInfoSize = 24;
inline constexpr size_t kXexSecurityInfoSize = 8;
// Headers above this are refused rather than read into memory.
inline constexpr uint32_t kXexMaxHeaderSize = 16u << 20;
inline constexpr uint32_t kXexMaxOptionalHeaders = 256;

struct XexModuleInfo {
  uint32_t module_flags = 0;
  uint32_t header_size = 0;  // where the image data would start
  uint32_t image_size = 0;
  uint32_t entry_point = 0;
  uint32_t image_base = 0;
  bool has_execution_info = false;
  uint32_t media_id = 0;
  uint32_t version = 0;
  uint32_t base_version = 0;
  uint32_t title_id = 0;
  uint8_t platform = 0;
  uint8_t executable_type = 0;
  uint8_t disc_number = 0;
  uint8_t disc_count = 0;
  uint32_t savegame_id = 0;
};

// The header's info, or none with the reason when the bytes are not a
// complete module header (wrong magic, truncated, offsets outside the
// header, no entry point or image base).
std::optional<XexModuleInfo> ParseXexHeader(std::span<const uint8_t> bytes,
                                            std::string* error = nullptr);

// A header-only module with the info's fields (module_flags, image_size,
// entry_point, image_base and, when has_execution_info, the execution info).
std::vector<uint8_t> BuildXexHeader(const XexModuleInfo& info);

}  // namespace kiln
