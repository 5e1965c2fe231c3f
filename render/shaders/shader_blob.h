// The shader blob container: one compiled vertex or pixel program with its
// constant table, literal definitions, vertex-element and interpolator
// records, and its data area. Big-endian throughout. Our programs carry
// their GLSL text, NUL-terminated and padded to 12-byte slots, where the
// console microcode was.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/shaders/shader_sources.h"

namespace vantor {

constexpr uint32_t kVertexBlobMagic = 0x102A1101;
constexpr uint32_t kPixelBlobMagic = 0x102A1100;
constexpr uint32_t kBlobHeaderSize = 36;
constexpr uint32_t kConstantTableHeaderSize = 28;
constexpr uint32_t kConstantRecordSize = 20;
constexpr uint32_t kConstantTypeSize = 16;
constexpr uint32_t kVertexTableVersion = 0xFFFE0300;
constexpr uint32_t kPixelTableVersion = 0xFFFF0300;
constexpr uint32_t kVertexInfoWord = 0x00000290;
constexpr uint32_t kMicrocodeSlotBytes = 12;
constexpr uint16_t kRegisterSetFloat4 = 2;
constexpr uint16_t kRegisterSetSampler = 3;

// Declaration usages, in the graphics library's numbering.
constexpr uint8_t kUsagePosition = 0;
constexpr uint8_t kUsageNormal = 3;
constexpr uint8_t kUsageTexcoord = 5;
constexpr uint8_t kUsageColour = 10;

struct ShaderConstantType {
  uint16_t cls = 0;  // 0 scalar, 1 vector, 3 matrix by columns, 4 object
  uint16_t type = 0; // 3 float, 12 two-dimensional sampler
  uint16_t rows = 1;
  uint16_t columns = 1;
  uint16_t elements = 1;
  bool operator==(const ShaderConstantType&) const = default;
};

struct ShaderConstant {
  std::string name;
  uint16_t register_set = kRegisterSetFloat4;
  uint16_t register_index = 0;
  uint16_t register_count = 1;
  ShaderConstantType type;
  bool operator==(const ShaderConstant&) const = default;
};

// One integer literal definition: register field and its values.
struct ShaderIntDefinition {
  uint16_t register_field = 0;
  std::vector<uint32_t> values;
  bool operator==(const ShaderIntDefinition&) const = default;
};

struct ShaderFloatDefinition {
  uint16_t first_register = 0;
  uint16_t float_count = 0;
  uint32_t data_offset = 0;
  bool operator==(const ShaderFloatDefinition&) const = default;
};

// Everything a blob holds, field by field. Records are kept as their u32
// words; the accessors below decode them.
struct ShaderBlobDesc {
  ShaderStage stage = ShaderStage::Vertex;
  // Constant table.
  std::vector<ShaderConstant> constants;  // in record order (ascending names)
  uint32_t table_flags = 0;
  std::string target;   // "vs_3_0" / "ps_3_0"
  std::string creator;  // "2.0.21256.0"
  // Literal-definition table; present when has_literal_table.
  bool has_literal_table = false;
  std::vector<ShaderFloatDefinition> float_definitions;
  std::vector<ShaderIntDefinition> int_definitions;
  // Shader information.
  uint32_t control = 0;
  uint32_t interpolator_kinds = 0;
  uint32_t integer_flag = 0;
  uint32_t interpolators_word = 0;
  uint32_t masks = 0;
  uint32_t count_or_outputs = 0;
  uint32_t vertex_word = kVertexInfoWord;  // vertex blobs only
  std::vector<uint32_t> elements;       // vertex blobs only
  std::vector<uint32_t> interpolators;
  std::vector<uint32_t> exports;        // vertex blobs only
  // Data area: literal registers (0 or 64 bytes), then the program body.
  std::vector<uint8_t> literal_data;
  std::vector<uint8_t> microcode;

  bool operator==(const ShaderBlobDesc&) const = default;
};

// Vertex-element record fields.
inline uint32_t element_slot(uint32_t w) { return w & 0xFFF; }
inline uint8_t element_usage(uint32_t w) { return uint8_t((w >> 12) & 0xF); }
inline uint8_t element_usage_index(uint32_t w) { return uint8_t((w >> 16) & 0xF); }
inline uint32_t element_record(uint32_t slot, uint8_t usage, uint8_t index, bool first_flag, bool last_flag) {
  return (slot & 0xFFF) | (uint32_t(usage & 0xF) << 12) | (uint32_t(index & 0xF) << 16) |
         (first_flag ? 1u << 20 : 0u) | (last_flag ? 1u << 21 : 0u);
}
// Interpolator record fields.
inline uint8_t interpolator_usage_index(uint32_t w) { return uint8_t(w & 0xF); }
inline uint8_t interpolator_usage(uint32_t w) { return uint8_t((w >> 4) & 0xF); }
inline uint8_t interpolator_register(uint32_t w) { return uint8_t((w >> 8) & 0xF); }
inline uint8_t interpolator_mask(uint32_t w) { return uint8_t((w >> 12) & 0xF); }
inline uint8_t interpolator_first_export(uint32_t w) { return uint8_t((w >> 16) & 0xF); }
inline uint32_t interpolator_record(uint8_t index, uint8_t usage, uint8_t reg, uint8_t mask, uint8_t first_export) {
  return uint32_t(index & 0xF) | (uint32_t(usage & 0xF) << 4) | (uint32_t(reg & 0xF) << 8) |
         (uint32_t(mask & 0xF) << 12) | (uint32_t(first_export & 0xF) << 16);
}

// Writes the blob. The constant table is laid out canonically: records,
// then each name followed by its type record (a type already written is
// shared), then the target and creator strings, padded with 0xAB.
std::vector<uint8_t> shader_blob_write(const ShaderBlobDesc& desc);

// The blob's length from its header (data_offset + data_size), or 0 when
// the header does not fit in `available` bytes or the sum overflows.
uint32_t shader_blob_length(std::span<const uint8_t> available);

// Reads and validates a blob at the start of `bytes` (which may run on past
// it). Every offset is checked against the bytes given. On failure returns
// false and says why in *error.
bool shader_blob_read(std::span<const uint8_t> bytes, ShaderBlobDesc* out, std::string* error);

// The GLSL text of a blob's body: the bytes up to its first NUL, or empty
// when the body holds no NUL.
std::string_view shader_blob_source_text(const ShaderBlobDesc& desc);

}  // namespace vantor
