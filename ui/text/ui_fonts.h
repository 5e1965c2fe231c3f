// The toolkit's five fonts: for each number its name and a record of six
// metrics, and the loader that registers each font file with the font
// registry under its name.
#pragma once

#include <cstdint>

#include "core/text/font_stack.h"

namespace vantor {

// Zero until its font is loaded; only the text layout interprets the words.
struct UiFontRecord {
  float texture_scale = 0.0f;  // the size factor of the font page's descriptor
  float float_a = 0.0f;        // tracking
  int32_t int_a = 0;           // horizontal inset
  int32_t int_b = 0;           // vertical inset
  float float_b = 0.0f;
  float float_c = 0.0f;        // line spacing
};

// The request the font registry loads a resource from: name, one word, the
// file path, and two floats of the loader's own.
struct NamedResourceRequest : FontDefinition {
  float value_a = 0.0f;
  float value_b = 0.0f;
};
void named_resource_request_init(NamedResourceRequest* request);

// A number outside 0 to 4 stands for font 3.
int32_t ui_font_index_checked(int32_t font);
const char* const* ui_font_table_word(int32_t font);
// string_hash31 of the font's name.
uint32_t ui_font_name_hash(int32_t font);
UiFontRecord* ui_font_record_addr(int32_t font);
// True while the font's record is still zero (not loaded, or its load
// failed).
bool ui_font_record_is_zero(const UiFontRecord* record);

// Loads one font: the file under the folder of the game's mode word,
// registered under the font's name; the record gets the page's size factor
// and the given values. A path that does not fit, a file that gives no font
// or a font without a page is logged in "core" and leaves the record zero.
void ui_font_load(int32_t font, const char* file, float float_a, int32_t int_a, int32_t int_b, float float_b,
                  float float_c);
// Font 1, at UI set-up.
void ui_fonts_load_first();
// Fonts 0, 4, 3 and 2, in this order.
void ui_fonts_load_rest();
// Zeroes every record (tests and a new set-up).
void ui_font_records_clear();

}  // namespace vantor
