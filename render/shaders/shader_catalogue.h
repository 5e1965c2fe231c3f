// The catalogue of the 79 built-in shader programs, in creation order: the
// program object each row fills, the vertex format its programs read, and
// the constant and sampler registers of its two programs. A parameter name
// has one register per stage across every program that declares it. After
// them come the rows of the immediate builder's programs, whose stages the
// builder makes one at a time: they fill no program object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "render/shaders/shader_blob.h"

namespace vantor {

class ShaderProgram;

constexpr int kBuiltInShaderRows = 79;
// Rows 1..68 are the title's own set, which built_in_shaders_create makes;
// rows 69..79 are the programs the project adds beside it (the model
// views', the strips', the ribbons' and the menu
// drum's), made apart by added_shaders_create.
constexpr int kTitleShaderRows = 68;
constexpr int kFirstAddedShaderRow = kTitleShaderRows;
// Rows 79..84: colour, texture, colour and texture, for 2- then
// 3-component positions.
constexpr int kFirstImmediateShaderRow = kBuiltInShaderRows;
constexpr int kImmediateShaderRows = 6;
constexpr int kShaderCatalogueRows = kBuiltInShaderRows + kImmediateShaderRows;
// The object index of a row that fills no program object.
constexpr uint8_t kNoShaderObject = 0xFF;

enum class ConstantKind : uint8_t {
  None,       // ends a row's list
  Scalar,     // f1
  Vector2,    // f2
  Vector4,    // f4
  Matrix,     // 4x4 by columns, four registers
  Matrix3,    // 4x4 by columns of which three registers are read
  MatrixArray,  // 46 matrices
  VectorArray,  // 46 vectors
  Sampler,    // two-dimensional sampler
};

struct CatalogueConstant {
  const char* name = nullptr;
  uint16_t reg = 0;
  ConstantKind kind = ConstantKind::None;
};

struct BuiltinShaderProgram {
  const char* object_name;
  uint8_t object_index;  // position in built_in_shader_objects()
  uint8_t format_entry;  // entry of the vertex-format name in the layout registry
  CatalogueConstant vertex[8];
  CatalogueConstant pixel[10];
};

extern const BuiltinShaderProgram built_in_shader_catalogue[kShaderCatalogueRows];

// Row 0..78 (catalogue row 1..79).
const BuiltinShaderProgram& built_in_shader_row(int row);
// Null for a row that fills no program object.
ShaderProgram* built_in_shader_object(int row);
const char* built_in_shader_format_name(int row);

// The constant-table records of one stage of a row, ascending by name.
std::vector<ShaderConstant> built_in_shader_constants(int row, ShaderStage stage);
ShaderConstant catalogue_constant_record(const CatalogueConstant& c);

}  // namespace vantor
