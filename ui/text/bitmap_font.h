// The bitmap font: a registered font whose descriptor gives each character
// its place in the font's page texture and its metrics. The first time a
// character is laid out its glyph record is made (texture rectangle in page
// coordinates, offsets from the baseline, advance) and kept in the glyph
// cache; a character without a descriptor gets a copy of the '*' glyph.
// Laying out a text turns it into runs: one glyph per character, and the
// markup's "~<tag>" as inline image or colour runs, kept in the tag map.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/text/font_descriptor.h"
#include "core/text/font_stack.h"

namespace vantor {

struct Texture;

// 1 after the last glyph creation fell back to the substitute, 0 after one
// that found its descriptor.
extern uint8_t glyph_missing;
// Set: substitute glyphs are not cached (a later call makes them again).
extern uint8_t glyph_cache_off;
// Counts the substitutes handed out without entering the cache: a layout
// that made none asks nothing the next time but the cache.
extern uint32_t glyph_uncached_count;

class BitmapFont : public Font {
 public:
  // font_construct: reads the descriptor at path, requests the page named
  // after it and makes the '*' glyph.
  BitmapFont(const char* path, const FontDefinition& definition);
  // font_destruct: the glyphs, the tag runs (and their images' uses), the
  // descriptor and the page's use go.
  ~BitmapFont() override;

  // text_font_append_runs: the runs of the UTF-8 text; markup allows tags,
  // a length other than -1 cuts the text (at most 1,020 characters and
  // three dots).
  void layout(std::vector<Glyph*>* out, const char* text, uint8_t markup, int32_t length) override;

  // The glyph of code, made when the cache has none. Never null.
  Glyph* glyph_of(uint32_t code);
  // The same answer through the glyph cache's map alone.
  Glyph* glyph_of_in_map(uint32_t code);

  std::map<uint32_t, Glyph*> glyph_cache;  // owned
  std::map<std::string, Glyph*> tag_map;   // resolved tags' runs, owned
  FontDescriptor descriptor;               // descriptors, texture name and baseline
  int32_t pixel_size = 0;                  // scales inline images
  // The substitute handed out while the cache is off; the same record for
  // every code, so one is enough.
  std::unique_ptr<Glyph> uncached;
  // Never the same for two fonts of the run, even at one address.
  uint32_t serial = 0;
  // The cached glyphs of the first codes, looked up without the map: the
  // records never move once made, so a pointer here stays the cache's.
  static constexpr uint32_t kDirectCodes = 256;
  Glyph* direct[kDirectCodes] = {};
};

// The font as a bitmap font, or null: dynamic_cast's answer, found at once
// for a font of exactly this class (a measure asks for every text).
inline const BitmapFont* bitmap_font_of(const Font* font) {
  if (font == nullptr) return nullptr;
  if (typeid(*font) == typeid(BitmapFont)) return static_cast<const BitmapFont*>(font);
  return dynamic_cast<const BitmapFont*>(font);
}

// The page texture; null when it could not be had.
Texture* bitmap_font_texture(const BitmapFont* font);
// Tags that resolved to nothing.
extern uint32_t unresolved_text_tag_count;

void text_font_append_runs(BitmapFont* font, std::vector<Glyph*>* runs, const char* text, uint32_t tags_allowed,
                           int32_t character_limit);
// The same runs, always through the transcoded codes; an all-ASCII text
// that goes uncut is read from its bytes above.
void text_font_append_runs_plain(BitmapFont* font, std::vector<Glyph*>* runs, const char* text,
                                 uint32_t tags_allowed, int32_t character_limit);
// The destructor, and the deleting form (frees when bit 0 of flags is set).
void text_font_destroy(BitmapFont* font);
BitmapFont* text_font_delete(BitmapFont* font, uint32_t flags);

// Makes the glyph of code and enters it in the cache (a substitute only
// while the cache is on). Returns 1.
int32_t font_glyph_create(BitmapFont* font, uint32_t code);
// Destroys a descriptor value of the font's: its maps and its name.
void font_value_destroy(FontDescriptor* value);
// The maker the font registry builds bitmap fonts with (null when the
// allocation fails).
Font* bitmap_font_make(const char* path, const FontDefinition& definition);

}  // namespace vantor
