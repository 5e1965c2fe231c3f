// The binary form of an object definition: the definition with its parts as
// built (positions, colours, lines with their indices, triangles with their
// normals), then, only when it has any, its sections (the names each stage
// hides and throws off), little-endian fields with no padding. The file is outside input:
// it is read whole through a bounded reader, and a count past the file's end
// or an index past its part's arrays refuses it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/bases/object_definition.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

struct GameFile;
struct WholeFile;

// Fills an empty definition from the bytes; false (with the reason) when
// they are refused. A refused definition keeps what was read; the caller
// drops it.
bool definition_read_binary(ObjectDefinition* definition, std::span<const uint8_t> bytes, std::string* error);
// The same from a file read whole (one too large or read short is refused).
bool definition_read_binary(ObjectDefinition* definition, const WholeFile& file, std::string* error);
// One part, line or triangle; false when refused.
bool definition_part_read(DefinitionPart* part, ByteReader* reader, std::string* error);
bool definition_line_read(DefinitionLine* line, ByteReader* reader);
bool definition_triangle_read(DefinitionTriangle* triangle, ByteReader* reader);

// The same records written; the line colours and the fields the form does
// not keep are left out.
void definition_write_binary(const ObjectDefinition* definition, ByteWriter* writer);
// Writes the whole form to an open file; false when it is written short.
bool definition_write_binary(const ObjectDefinition* definition, GameFile* file);
void definition_part_write(const DefinitionPart* part, ByteWriter* writer);
void definition_line_write(const DefinitionLine* line, ByteWriter* writer);
void definition_triangle_write(const DefinitionTriangle* triangle, ByteWriter* writer);

}  // namespace vantor
