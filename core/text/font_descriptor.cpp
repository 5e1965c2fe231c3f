/*
 * Reads a line-based text description of a font into a descriptor. Loading fetches the whole file
 * and hands its bytes to the parser, which cuts them into lines and picks a line parser by prefix.
 * The line parsers find each attribute by name and scan its number, and one that is missing or
 * unreadable leaves its field alone. Nothing here empties the descriptor first, so a second parse
 * adds to what it holds.
 */
#include "core/text/font_descriptor.h"

#include <cstdio>
#include <cstring>

#include <spdlog/spdlog.h>

#include "core/text/text_constants.h"
#include "platform/system/file_layer.h"

namespace vantor {

namespace {

// The attribute's text: from its name to the next blank or the line's end.
// False when the line does not hold the name.
bool attribute_token(std::string_view line, std::string_view key, std::string* token) {
  // The first occurrence counts, even inside a longer name. The token starts with the name itself,
  // so the scan format has to match the name as well as the number.
  const size_t at = line.find(key);
  if (at == std::string_view::npos) return false;
  const size_t blank = line.find(' ', at);
  token->assign(line.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at));
  return true;
}

// Scans into a local, so that a failed scan leaves the field's earlier value. T must be the type
// the format's conversion writes.
template <typename T>
void scan_one(std::string_view line, std::string_view key, const char* format, T* field) {
  // A string of its own, because sscanf needs a closing zero that a view into the line does not
  // have; it also keeps the scan from running on into the next attribute.
  std::string token;
  if (!attribute_token(line, key, &token)) return;
  T value;
  if (std::sscanf(token.c_str(), format, &value) == 1) *field = value;
}

template <typename T>
bool scan_value(std::string_view line, std::string_view key, const char* format, T* out) {
  std::string token;
  return attribute_token(line, key, &token) && std::sscanf(token.c_str(), format, out) == 1;
}

bool starts_with(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

}  // namespace

int32_t kerning_pair_key(int32_t first, int32_t second) {
  // The first id takes the high half and the second the low: 65 and 86 give 0x00410056. The mask
  // keeps a negative or large second id out of the first one's half, and the unsigned shift avoids
  // signed overflow.
  return int32_t((uint32_t(first) << 16) | (uint32_t(second) & 0xFFFFu));
}

void font_parse_margins(FontDescriptor* descriptor, std::string_view line) {
  std::string token;
  if (!attribute_token(line, kFontPaddingKey, &token)) return;
  int32_t v[4] = {};
  const int n = std::sscanf(token.c_str(), kFontPaddingFormat, &v[0], &v[1], &v[2], &v[3]);
  // The text's order is up, right, down, left.
  int32_t* fields[4] = {&descriptor->pad_top, &descriptor->pad_right, &descriptor->pad_bottom,
                        &descriptor->pad_left};
  // n is how many numbers were read: with 2, only top and right are set, and with 0 or a negative
  // result nothing is.
  for (int i = 0; i < n && i < 4; ++i) *fields[i] = v[i];
}

void font_parse_char_line(std::string_view line, FontGlyph* glyph) {
  scan_one(line, kFontIdKey, kFontIdFormat, &glyph->id);
  scan_one(line, kFontXKey, kFontXFormat, &glyph->x);
  scan_one(line, kFontYKey, kFontYFormat, &glyph->y);
  scan_one(line, kFontWidthKey, kFontWidthFormat, &glyph->width);
  scan_one(line, kFontHeightKey, kFontHeightFormat, &glyph->height);
  scan_one(line, kFontXOffsetKey, kFontXOffsetFormat, &glyph->xoffset);
  scan_one(line, kFontYOffsetKey, kFontYOffsetFormat, &glyph->yoffset);
  scan_one(line, kFontXAdvanceKey, kFontXAdvanceFormat, &glyph->xadvance);
}

void font_common_line_parse(FontDescriptor* descriptor, std::string_view line) {
  scan_one(line, kFontLineHeightKey, kFontLineHeightFormat, &descriptor->line_height);
}

void font_page_line_parse(FontDescriptor* descriptor, std::string_view line, const char* path) {
  // The page texture is named after the descriptor, not after the line.
  descriptor->page_name = path != nullptr ? path : "";
}

void font_kerning_line_parse(FontDescriptor* descriptor, std::string_view line) {
  int32_t first = 0;
  int32_t second = 0;
  int32_t amount = 0;
  // All three numbers are needed; otherwise the pair is dropped, so that no entry is stored under
  // a half-read key.
  if (!scan_value(line, kFontFirstKey, kFontFirstFormat, &first) ||
      !scan_value(line, kFontSecondKey, kFontSecondFormat, &second) ||
      !scan_value(line, kFontAmountKey, kFontAmountFormat, &amount))
    return;
  descriptor->kernings[kerning_pair_key(first, second)] = amount;
}

void font_descriptor_parse(FontDescriptor* descriptor, const char* data, size_t size, const char* path) {
  // The text ends at the first zero byte or at size, whichever comes first, so the data needs no
  // closing zero.
  const void* zero = std::memchr(data, '\0', size);
  std::string_view rest(data, zero != nullptr ? size_t(static_cast<const char*>(zero) - data) : size);
  while (!rest.empty()) {
    std::string_view line = rest;
    const size_t feed = rest.find('\n');
    if (feed == std::string_view::npos) {
      // A last line without a line feed is still parsed below; the empty rest then ends the loop.
      rest = {};
    } else {
      line = rest.substr(0, feed);
      rest = rest.substr(feed + 1);
    }
    // The first matching prefix wins. The count prefix is tested before the glyph prefix, so a
    // line that matches both makes no glyph. Lines with no known prefix are skipped.
    if (starts_with(line, kFontInfoPrefix)) {
      font_parse_margins(descriptor, line);
    } else if (starts_with(line, kFontCommonPrefix)) {
      font_common_line_parse(descriptor, line);
    } else if (starts_with(line, kFontPagePrefix)) {
      font_page_line_parse(descriptor, line, path);
    } else if (starts_with(line, kFontCharsCountPrefix)) {
      // The count line, not a glyph.
    } else if (starts_with(line, kFontCharPrefix)) {
      // Fresh for each line, so a missing attribute never takes the previous glyph's value.
      FontGlyph glyph{};
      font_parse_char_line(line, &glyph);
      // A later line with the same id replaces the glyph; the id goes into chars too, which keeps
      // the two in step.
      descriptor->glyphs[glyph.id] = glyph;
      descriptor->chars.insert(glyph.id);
    } else if (starts_with(line, kFontKerningPrefix)) {
      font_kerning_line_parse(descriptor, line);
    }
  }
}

int font_descriptor_load(FontDescriptor* descriptor, const char* path) {
  const WholeFile whole = file_read_whole(path, kTextFileLimit);
  if (whole.result == WholeFile::Result::kTooLarge)
    spdlog::warn(kFontFileTooLargeFormat, path, whole.size, kTextFileLimit);
  // Any failure leaves the descriptor untouched, and only a file that is too large is logged here.
  // An answer of 1 means the file was read, not that it held any glyph.
  if (whole.result != WholeFile::Result::kRead) return 0;
  font_descriptor_parse(descriptor, whole.bytes.get(), whole.got, path);
  return 1;
}

}  // namespace vantor
