// The text label: one string in one of the five UI fonts with a line width,
// two alignments, three colours and optional maximum and minimum widths. It
// fills the text layout's parameters from its fields and its font's record,
// with the font's name pushed on the font stack, once to measure and once to
// draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/text_layout.h"
#include "platform/maths/vector_math.h"
#include "render/device/render_state.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

struct UiFontRecord;

// The text layout service of the service registry; null without one.
TextRenderContext** ui_text_layout_service();
// The font record's six words into a layout request.
void ui_text_params_set_font(TextParams* params, const UiFontRecord* record);

// Pushes the font's name on the font stack for the life of the scope: the
// font becomes current for the text layout.
class UiFontScope {
 public:
  explicit UiFontScope(int32_t font);
  ~UiFontScope();
  UiFontScope(const UiFontScope&) = delete;
  UiFontScope& operator=(const UiFontScope&) = delete;

 private:
  NameStack* stack_ = nullptr;
};

class UiText : public UiElement {
 public:
  // ui_text_construct: empty string, font 3, alignments 0, the default line
  // width, colours from palette entries 0, 1 and 50, the first default
  // render state.
  explicit UiText(const char* name = nullptr);
  // ui_text_destruct.
  ~UiText() override;

  void draw() override;           // ui_text_draw
  void update_bounds() override;  // ui_text_update_bounds

  std::string text;
  int32_t font = 3;
  int32_t halign = 0;  // 0 left, 1 right, 2 centred
  int32_t valign = 0;  // 0 top, 1 middle, 2 bottom
  float line_width;
  Vec4 colour;
  Vec4 colour2;
  Vec4 colour3;
  RenderState render_state;
  float max_width = 0.0f;  // 0: no limit; a wider text shrinks uniformly
  float min_width = 0.0f;  // 0: none; a narrower box widens on its right
  int32_t char_limit = -1;
  uint8_t markup = 1;

  // The last measure and all it was made from: a text measured again with
  // nothing changed gets it without a layout.
  struct MeasureMemo {
    bool valid = false;
    std::string text;
    const void* font = nullptr;
    uint32_t font_serial = 0;
    const void* context = nullptr;
    int32_t halign = 0;
    float line_width = 0.0f;
    uint8_t markup = 0;
    int32_t char_limit = 0;
    uint32_t words[6] = {};  // the font's words, as bits
    float rect[4] = {};
    std::vector<Glyph*> runs;  // the glyphs that layout built, for the draw
  };
  MeasureMemo measure_memo;
  // The glyph quads the last draw from the memo's glyphs made: an unchanged
  // text sends them again rather than laying its lines out.
  TextQuadMemo quad_memo;
};

void ui_text_delete(UiText* text, uint32_t flags);
// Null leaves the string as it was.
void ui_text_set_string(UiText* text, const char* string);
const char* ui_text_get_string(const UiText* text);
void ui_text_set_font(UiText* text, int32_t font);
void ui_text_set_halign(UiText* text, int32_t value);
void ui_text_set_valign(UiText* text, int32_t value);
// The layout width at which lines break (also named the layout width).
void ui_text_set_line_width(UiText* text, float width);
// colour2 := palette entry 1.
void ui_text_set_colour(UiText* text, const Vec4* colour);
// The first colour alone.
void ui_text_set_colour_only(UiText* text, const Vec4* colour);
void ui_text_set_colour2(UiText* text, const Vec4* colour);
void ui_text_set_colour3(UiText* text, const Vec4* colour);
void ui_text_set_max_width(UiText* text, float width);
void ui_text_set_min_width(UiText* text, float width);
void ui_text_set_markup(UiText* text, uint8_t markup);
// The layout word handed to the text layout.
void ui_text_set_char_limit(UiText* text, int32_t limit);
RenderState* ui_text_render_state(UiText* text);

// The rectangle (left, top, right, bottom) the string takes at the text's
// font, line width and horizontal alignment; zeros for an empty string or a
// font that is not loaded.
void ui_text_measure(float* out, UiText* text);
// The same, always through the layout (and leaving the memo alone).
void ui_text_measure_plain(float* out, UiText* text);
// The draw with the measure under a font push of its own.
void ui_text_draw_plain(UiText* text);
// The draw's matrix: the identity with s on its first two diagonal entries
// times world, the same bits as matrix_multiply gives.
void ui_text_shrunk_matrix(Mat44* out, float s, const Mat44* world);
// limit 0: 1; else 1 / (width / limit) when that ratio is above 1, else 1.
float ui_text_fit_scale(float width, float limit);
// The offset of a vertically centred text, snapped to a whole pixel with
// halves going up: the layout snaps the pen toward zero, which would put a
// text of odd height and a negative offset (more lines than one) half a
// pixel below its box. A whole offset stays as it is.
float ui_text_centred_offset_snapped(float offset);

}  // namespace vantor
