// Creating the built-in shader programs at render initialisation: the
// title's set, then the programs added beside it. Each
// row's two blobs are made from the catalogue and the row's GLSL sources
// into a scratch pair, checked by the blob reader, and handed to
// shader_program_create.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/shaders/builtin_shaders.h"
#include "render/shaders/shader_blob.h"

namespace vantor {

// Creates the title's 68 programs (rows 0..67) in catalogue order; a row
// already created is refused by shader_program_create and stays as it is.
void built_in_shaders_create();
// Creates the programs the project needs beyond them (rows 68..78) the same
// way; its failures are added to the list of the last pass of the set.
void added_shaders_create();

// The blob of one stage of a row (0..84), or false with the reason.
bool built_in_shader_blob(int row, ShaderStage stage, std::vector<uint8_t>* out, std::string* error);
bool built_in_shader_blob_desc(int row, ShaderStage stage, ShaderBlobDesc* out, std::string* error);
// The same for a row (0..84) with a complete text of its own (a source read
// again, see shader_source_complete) in place of the embedded one.
bool shader_blob_desc_from_text(int row, ShaderStage stage, std::string_view text, ShaderBlobDesc* out,
                                std::string* error);
bool shader_blob_from_text(int row, ShaderStage stage, std::string_view text, std::vector<uint8_t>* out,
                           std::string* error);

// Rows whose blob or creation failed in the last built_in_shaders_create
// and the added_shaders_create after it.
struct BuiltinShaderFailure {
  int row;          // 0..84
  std::string stage;  // "vertex", "pixel", "declaration", "link" or "blob"
  std::string message;
};
const std::vector<BuiltinShaderFailure>& built_in_shader_failures();

// The set render initialisation calls through builtin_shaders_create: both
// passes, the title's set first.
BuiltinShaderSet& built_in_shader_set();

}  // namespace vantor
