/*
 * Converts an entry module's big-endian header to and from an XexModuleInfo. Parsing checks the
 * fixed fields first, then tests each offset against the declared header size before reading
 * through it, and the first check that fails supplies the message. Building lays the same blocks
 * out in a fixed order, so its result can be parsed again.
 */
#include "kiln/runtime/xex_module.h"

namespace kiln {
namespace {

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void put_be32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 24));
  out.push_back(uint8_t(v >> 16));
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

// True when [offset, offset + size) lies inside the header.
bool inside(uint64_t offset, uint64_t size, uint64_t header_size) {
  // Works by subtraction, so no sum can overflow, and the first test keeps the subtraction from
  // wrapping. With header_size 100, offset 90 accepts size 10 and refuses 11.
  return offset <= header_size && size <= header_size - offset;
}

std::optional<XexModuleInfo> reject(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<XexModuleInfo> ParseXexHeader(std::span<const uint8_t> bytes, std::string* error) {
  const uint8_t* p = bytes.data();
  if (bytes.size() < kXexFixedHeaderSize) return reject(error, "truncated header");
  if (be32(p) != kXexMagic) return reject(error, "not a module (bad magic)");
  XexModuleInfo info;
  info.module_flags = be32(p + 4);
  info.header_size = be32(p + 8);
  const uint32_t security_offset = be32(p + 16);
  const uint32_t count = be32(p + 20);
  const uint64_t header_size = info.header_size;
  // Once the declared size fits the bytes, later checks against header_size also bound the reads
  // through p. Bytes behind the header are allowed.
  if (header_size > bytes.size()) return reject(error, "truncated header");
  if (count > kXexMaxOptionalHeaders ||
      !inside(kXexFixedHeaderSize, uint64_t{count} * 8, header_size)) {
    return reject(error, "optional headers outside the header");
  }
  // The security info must also start behind the optional header table: with count 3 the table
  // ends at 24 + 3 * 8 = 48, so an offset of 40 is refused.
  if (!inside(security_offset, kXexSecurityInfoSize, header_size) ||
      security_offset < kXexFixedHeaderSize + uint64_t{count} * 8) {
    return reject(error, "security info outside the header");
  }
  info.image_size = be32(p + security_offset + 4);

  bool have_entry = false, have_base = false;
  // A key that occurs twice overwrites its fields, so the last entry stands. For the execution
  // info the value is an offset from the header's start, not the data itself.
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* h = p + kXexFixedHeaderSize + size_t{i} * 8;
    const uint32_t key = be32(h);
    const uint32_t value = be32(h + 4);
    switch (key) {
      case kXexKeyEntryPoint:
        info.entry_point = value;
        have_entry = true;
        break;
      case kXexKeyImageBase:
        info.image_base = value;
        have_base = true;
        break;
      case kXexKeyExecutionInfo: {
        if (!inside(value, kXexExecutionInfoSize, header_size))
          return reject(error, "execution info outside the header");
        const uint8_t* e = p + value;
        info.has_execution_info = true;
        info.media_id = be32(e);
        info.version = be32(e + 4);
        info.base_version = be32(e + 8);
        info.title_id = be32(e + 12);
        info.platform = e[16];
        info.executable_type = e[17];
        info.disc_number = e[18];
        info.disc_count = e[19];
        info.savegame_id = be32(e + 20);
        break;
      }
      default:
        break;  // headers the runtime does not use
    }
  }
  if (!have_entry) return reject(error, "no entry point");
  if (!have_base) return reject(error, "no image base");
  return info;
}

std::vector<uint8_t> BuildXexHeader(const XexModuleInfo& info) {
  const uint32_t count = info.has_execution_info ? 3 : 2;
  // With execution info the security info starts at 24 + 3 * 8 = 48, the execution info at 48 + 8
  // = 56, and the header ends at 80. The pushes below must keep this order, as nothing is written
  // by position.
  const uint32_t security_offset = uint32_t(kXexFixedHeaderSize) + count * 8;
  const uint32_t execution_offset = security_offset + uint32_t(kXexSecurityInfoSize);
  const uint32_t header_size =
      execution_offset + (info.has_execution_info ? uint32_t(kXexExecutionInfoSize) : 0);

  std::vector<uint8_t> out;
  out.reserve(header_size);
  put_be32(out, kXexMagic);
  put_be32(out, info.module_flags);
  put_be32(out, header_size);
  put_be32(out, 0);
  put_be32(out, security_offset);
  put_be32(out, count);
  put_be32(out, kXexKeyEntryPoint);
  put_be32(out, info.entry_point);
  put_be32(out, kXexKeyImageBase);
  put_be32(out, info.image_base);
  if (info.has_execution_info) {
    put_be32(out, kXexKeyExecutionInfo);
    put_be32(out, execution_offset);
  }
  put_be32(out, uint32_t(kXexSecurityInfoSize));
  put_be32(out, info.image_size);
  if (info.has_execution_info) {
    put_be32(out, info.media_id);
    put_be32(out, info.version);
    put_be32(out, info.base_version);
    put_be32(out, info.title_id);
    out.push_back(info.platform);
    out.push_back(info.executable_type);
    out.push_back(info.disc_number);
    out.push_back(info.disc_count);
    put_be32(out, info.savegame_id);
  }
  return out;
}

}  // namespace kiln
