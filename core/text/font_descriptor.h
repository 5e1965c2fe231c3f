// The bitmap-font descriptor reader: the text form of the common bitmap-font
// format (info, common, page, chars, char, kernings and kerning lines) into
// glyphs, kernings, padding, line height and page name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace vantor {

struct FontGlyph {
  uint32_t id = 0;
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  int16_t xoffset = 0;
  int16_t yoffset = 0;
  int16_t xadvance = 0;
};

struct FontDescriptor {
  std::map<uint32_t, FontGlyph> glyphs;
  int32_t pad_left = 0;
  int32_t pad_top = 0;
  int32_t pad_right = 0;
  int32_t pad_bottom = 0;
  std::string page_name;
  int32_t line_height = 0;
  std::map<int32_t, int32_t> kernings;
  std::set<uint32_t> chars;
};

// The low 16 bits of first above those of second.
int32_t kerning_pair_key(int32_t first, int32_t second);

// Reads the descriptor file found through the search roots: 1 when it was
// opened and read, 0 (descriptor unchanged) when it does not open or its
// buffer cannot be had.
int font_descriptor_load(FontDescriptor* descriptor, const char* path);
// The parse of a read file: the text up to its first zero byte, line by line.
void font_descriptor_parse(FontDescriptor* descriptor, const char* data, size_t size, const char* path);

// The line handlers. An attribute the line lacks, or whose value does not
// scan, leaves its field unchanged.
void font_parse_margins(FontDescriptor* descriptor, std::string_view line);
void font_parse_char_line(std::string_view line, FontGlyph* glyph);
void font_common_line_parse(FontDescriptor* descriptor, std::string_view line);
void font_page_line_parse(FontDescriptor* descriptor, std::string_view line, const char* path);
// Stores nothing unless first, second and amount all scan.
void font_kerning_line_parse(FontDescriptor* descriptor, std::string_view line);

}  // namespace vantor
